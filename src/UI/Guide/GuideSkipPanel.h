#pragma once

#include "src/Runtime/ModuleTable.h"

// The tutorial-skip choice. Until it is built this is a seam that keeps whether it is shown.
class GuideSkip final : public Module {
 public:
  void show(bool visible) { shown = visible; }

  bool shown = false;
};

GuideSkip& GuideSkip_getModule();
