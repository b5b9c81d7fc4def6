#pragma once

#include "src/Runtime/ModuleTable.h"

// The reward summary of a relic exploration. Until it is built this is a seam that keeps
// whether it was asked to show.
class BackpackPanel final : public Module {
 public:
  void show(bool visible) { shown = visible; }
  bool shown = false;
};

BackpackPanel& BackpackPanel_getModule();
