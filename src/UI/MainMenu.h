#pragma once

#include "src/Runtime/ModuleTable.h"

// The home screen's HUD. Until it is built this is a seam that counts how often it was asked
// to start a pending tutorial step.
class MainMenu final : public Module {
 public:
  void isHaveGuide() { ++guideChecks; }

  int guideChecks = 0;
};

MainMenu& MainMenu_getModule();
