#pragma once

#include <utility>
#include <vector>

#include "src/Runtime/ModuleTable.h"

// Sub-steps of the chest tutorial steps.
inline constexpr int E_Guide_Sub_Step_OpenFreeBox_FreeBtn = 1;
// Sub-steps the city's building menu advances.
inline constexpr int E_Guide_Sub_Step_UnlockDefenseTower_Unlock = 1;
inline constexpr int E_Guide_Sub_Step_CardUp_Sel = 1;
inline constexpr int E_Guide_Sub_Step_OpenFreeBox_CardRoom = 2;
inline constexpr int E_Guide_Sub_Step_PVP_Start = 1;
inline constexpr int E_Guide_Sub_Step_PVP_Serch = 2;
inline constexpr int E_Guide_Sub_Step_MainUp_Start = 1;
inline constexpr int E_Guide_Sub_Step_MainUp_LvUpBtn = 2;
inline constexpr int E_Guide_Sub_Step_MainUp_LvUp = 3;
inline constexpr int E_Guide_Sub_Step_MainUp_Speed = 4;
inline constexpr int E_Guide_Sub_Step_Guild_GuildBuilding = 1;
inline constexpr int E_Guide_Sub_Step_OpenArenaChest_Start = 1;
inline constexpr int E_Guide_Sub_Step_OpenArenaChest_Unlocl = 2;
inline constexpr int E_Guide_Sub_Step_OpenArenaChest_SecOpen = 3;
inline constexpr int E_Guide_Sub_Step_OpenArenaChest_Key = 4;
// Sub-steps of the three battle tutorial steps: the first card played.
inline constexpr int E_Guide_Sub_Step_FirstBattle_Play = 1;
inline constexpr int E_Guide_Sub_Step_SecondBattle_Play = 1;
inline constexpr int E_Guide_Sub_Step_ThirdBattle_Play = 1;

// Sub-steps of the task and achievement tutorial steps.
inline constexpr int E_Guide_Sub_Step_MainTask_Task = 1;
inline constexpr int E_Guide_Sub_Step_Achieve_Start = 1;
inline constexpr int E_Guide_Sub_Step_Achieve_Reward = 2;
inline constexpr int E_Guide_Sub_Step_DailyTask_TaskBtn = 1;
inline constexpr int E_Guide_Sub_Step_DailyTask_Reward = 2;
inline constexpr int E_Guide_Sub_Step_Vitality_Start = 1;

// Sub-steps of the shop step.
inline constexpr int E_Guide_Sub_Step_Shop_Start = 1;
inline constexpr int E_Guide_Sub_Step_Shop_ClickCard = 2;
inline constexpr int E_Guide_Sub_Step_Shop_ClickGoods = 3;

// Sub-steps the world map and the chapter panel advance.
inline constexpr int E_Guide_Sub_Step_UnlockDefenseTower_Fight = 2;
inline constexpr int E_Guide_Sub_Step_UnlockDefenseTower_Map = 3;
inline constexpr int E_Guide_Sub_Step_UnlockDefenseTower_Dungeon = 4;
inline constexpr int E_Guide_Sub_Step_BackMainMune_Back = 1;
inline constexpr int E_Guide_Sub_Step_MainTask_Goto = 2;
inline constexpr int E_Guide_Sub_Step_MainTask_Dungeon = 3;

// The tutorial overlay. Until it is built this is a seam: no step runs, so no step advances; it
// keeps the (step, sub-step) pairs it was asked to advance.
class Guide final : public Module {
 public:
  // Moves the running step on when it stands at exactly (step, subStep); false otherwise.
  bool nextGuide(int step, int subStep) {
    asked.emplace_back(step, subStep);
    return false;
  }

  // Ends the running step; the seam counts the calls.
  void stopGuide() { ++stops; }

  std::vector<std::pair<int, int>> asked;
  int stops = 0;
};

Guide& Guide_getModule();
