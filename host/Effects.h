#pragma once

#include <memory>
#include <string>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// A host effect: a node of its own (position, scale, children such as a label) that plays one of
// its animations.
class Effect {
 public:
  virtual ~Effect() = default;
  virtual WidgetRef node() = 0;
  virtual void setLocalZOrder(int z) = 0;
  // Plays the named animation; "" plays the effect's own.
  virtual void play(const std::string& animation) = 0;
};

class EffectsManager : public HostSingleton<EffectsManager> {
 public:
  virtual ~EffectsManager() = default;
  // A new effect of that id; none when the host cannot make it.
  virtual std::shared_ptr<Effect> createEffect(int effectId) = 0;
};
