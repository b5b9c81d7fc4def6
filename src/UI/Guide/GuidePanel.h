#pragma once

#include "src/Runtime/ModuleTable.h"

// Sub-steps of the chest tutorial steps.
inline constexpr int E_Guide_Sub_Step_OpenFreeBox_FreeBtn = 1;
inline constexpr int E_Guide_Sub_Step_OpenArenaChest_Start = 1;
inline constexpr int E_Guide_Sub_Step_OpenArenaChest_Unlocl = 2;
inline constexpr int E_Guide_Sub_Step_OpenArenaChest_SecOpen = 3;
inline constexpr int E_Guide_Sub_Step_OpenArenaChest_Key = 4;

// The tutorial's guidance. Until it is built this is a seam: the tutorial never stands at a
// step, so no advance succeeds.
class GuidePanel final : public Module {
 public:
  // Moves on when the tutorial stands at (step, subStep); true when it moved.
  bool nextGuide(int step, int subStep) {
    (void)step;
    (void)subStep;
    return false;
  }
};

GuidePanel& Guide_getModule();
