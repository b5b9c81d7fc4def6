#pragma once

#include <string>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// The host's effects (animated decorations) by id.
class EffectsManager : public HostSingleton<EffectsManager> {
 public:
  virtual ~EffectsManager() = default;
  // A new effect node under `name`, tagged with its effect id; like a widget made in code it
  // lives once added to a parent. An empty handle when the host has no such effect.
  virtual WidgetRef createEffect(int effectId, const std::string& name) = 0;
  // Starts the effect's animation.
  virtual void play(const WidgetRef& effect) = 0;
};
