#pragma once

#include "src/Runtime/ModuleTable.h"

// The frame of the guild screens. Until it is built this is a seam that remembers whether it
// was asked to show.
class GuildBGPanel final : public Module {
 public:
  void show(bool visible) { shown = visible; }

  bool shown = false;
};

GuildBGPanel& GuildBGPanel_getModule();
