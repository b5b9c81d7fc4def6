#pragma once

#include <memory>
#include <string>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// A host effect placed on the battle map: a node of its own (position, scale, children such as
// a label) that plays one of its animations.
class Effect {
 public:
  virtual ~Effect() = default;
  virtual WidgetRef node() = 0;
  virtual void setLocalZOrder(int z) = 0;
  // Plays the named animation; "" plays the effect's own.
  virtual void play(const std::string& animation) = 0;
};

// The host's effects (animated decorations) by id, in its two forms: an effect object for the
// battle map, and a named node, tagged with its effect id, for a panel's widget tree.
class EffectsManager : public HostSingleton<EffectsManager> {
 public:
  virtual ~EffectsManager() = default;
  // A new effect of that id; none when the host cannot make it.
  virtual std::shared_ptr<Effect> createEffect(int effectId) = 0;
  // A new effect node under `name`, tagged with its effect id; like a widget made in code it
  // lives once added to a parent. An empty handle when the host has no such effect.
  virtual WidgetRef createEffect(int effectId, const std::string& name) = 0;
  // Starts the animation of an effect node; it loops until the node goes.
  virtual void play(const WidgetRef& effect) = 0;
  // Plays the animation of an effect node once.
  virtual void playOnce(const WidgetRef& effect) { play(effect); }
  // Takes every effect node of that id off the screen.
  virtual void removeEffectById(int effectId) = 0;
};
