#pragma once

#include "src/Runtime/ModuleTable.h"

// The portrait picker. Until it is built this is a seam that remembers whether it was asked to
// show.
class ChangeIconPanel final : public Module {
 public:
  void show(bool visible) { shown = visible; }

  bool shown = false;
};

ChangeIconPanel& ChangeIconPanel_getModule();
