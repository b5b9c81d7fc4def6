#pragma once

#include <array>

// The tutorial's steps, their sub-steps and the level at which each step's feature opens. Every
// screen that a step passes through names its sub-step with these values.

// The steps; the server's progress mask has bit (step - 1) set for each finished step.
inline constexpr int E_Guide_Step_FirstBattle = 1;
inline constexpr int E_Guide_Step_SecondBattleResume = 2;
inline constexpr int E_Guide_Step_SecondBattle = 3;
inline constexpr int E_Guide_Step_ThirdBattleResume = 4;
inline constexpr int E_Guide_Step_ThirdBattle = 5;
inline constexpr int E_Guide_Step_BackMainMune = 6;
inline constexpr int E_Guide_Step_SetName = 7;
inline constexpr int E_Guide_Step_UnlockDefenseTower = 8;
inline constexpr int E_Guide_Step_CardUp = 9;
inline constexpr int E_Guide_Step_MainTask = 10;
inline constexpr int E_Guide_Step_OpenFreeBox = 11;
inline constexpr int E_Guide_Step_PVP = 12;
inline constexpr int E_Guide_Step_OpenArenaChest = 13;
inline constexpr int E_Guide_Step_MainUp = 14;
inline constexpr int E_Guide_Step_Shop = 15;
inline constexpr int E_Guide_Step_Achieve = 16;
inline constexpr int E_Guide_Step_Guild = 17;
inline constexpr int E_Guide_Step_DailyTask = 18;
inline constexpr int E_Guide_Step_Vitality = 19;
inline constexpr int E_Guide_Step_Sign = 20;
inline constexpr int kGuideStepCount = 20;

// The player level from which each step (by its value) may start, which is also the level at
// which the step's feature opens.
inline constexpr std::array<int, kGuideStepCount + 1> E_Unlock_Lv = {0, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4,
                                                                     5, 6, 6, 7, 8, 9, 10, 11, 12, 1};

// Tutorial skip kinds, carried as SkipType by the skip request.
inline constexpr int E_Guide_Skip_Type_Tutorial = 1;  // steps 1 to 6 and 8
inline constexpr int E_Guide_Skip_Type_All = 2;       // all twenty steps

// Sub-steps, numbered from 1 within their step.
inline constexpr int E_Guide_Sub_Step_FirstBattle_Play = 1;
inline constexpr int E_Guide_Sub_Step_SecondBattleResume_Resume = 1;
inline constexpr int E_Guide_Sub_Step_SecondBattle_Play = 1;
inline constexpr int E_Guide_Sub_Step_ThirdBattleResume_Resume = 1;
inline constexpr int E_Guide_Sub_Step_ThirdBattle_Play = 1;
inline constexpr int E_Guide_Sub_Step_BackMainMune_Back = 1;
inline constexpr int E_Guide_Sub_Step_SetName_Start = 1;

inline constexpr int E_Guide_Sub_Step_UnlockDefenseTower_Unlock = 1;
inline constexpr int E_Guide_Sub_Step_UnlockDefenseTower_Fight = 2;
inline constexpr int E_Guide_Sub_Step_UnlockDefenseTower_Map = 3;
inline constexpr int E_Guide_Sub_Step_UnlockDefenseTower_Dungeon = 4;

inline constexpr int E_Guide_Sub_Step_CardUp_Sel = 1;
inline constexpr int E_Guide_Sub_Step_CardUp_Into = 2;
inline constexpr int E_Guide_Sub_Step_CardUp_Card = 3;
inline constexpr int E_Guide_Sub_Step_CardUp_LvUp = 4;

inline constexpr int E_Guide_Sub_Step_MainTask_Task = 1;
inline constexpr int E_Guide_Sub_Step_MainTask_Goto = 2;
inline constexpr int E_Guide_Sub_Step_MainTask_Dungeon = 3;

inline constexpr int E_Guide_Sub_Step_OpenFreeBox_FreeBtn = 1;
inline constexpr int E_Guide_Sub_Step_OpenFreeBox_CardRoom = 2;
inline constexpr int E_Guide_Sub_Step_OpenFreeBox_GotoCardRoom = 3;
inline constexpr int E_Guide_Sub_Step_OpenFreeBox_CardBtn = 4;
inline constexpr int E_Guide_Sub_Step_OpenFreeBox_Formation = 5;

inline constexpr int E_Guide_Sub_Step_PVP_Start = 1;
inline constexpr int E_Guide_Sub_Step_PVP_Serch = 2;

inline constexpr int E_Guide_Sub_Step_OpenArenaChest_Start = 1;
inline constexpr int E_Guide_Sub_Step_OpenArenaChest_Unlocl = 2;
inline constexpr int E_Guide_Sub_Step_OpenArenaChest_SecOpen = 3;
inline constexpr int E_Guide_Sub_Step_OpenArenaChest_Key = 4;

inline constexpr int E_Guide_Sub_Step_MainUp_Start = 1;
inline constexpr int E_Guide_Sub_Step_MainUp_LvUpBtn = 2;
inline constexpr int E_Guide_Sub_Step_MainUp_LvUp = 3;
inline constexpr int E_Guide_Sub_Step_MainUp_Speed = 4;

inline constexpr int E_Guide_Sub_Step_Shop_Start = 1;
inline constexpr int E_Guide_Sub_Step_Shop_ClickCard = 2;
inline constexpr int E_Guide_Sub_Step_Shop_ClickGoods = 3;

inline constexpr int E_Guide_Sub_Step_Achieve_Start = 1;
inline constexpr int E_Guide_Sub_Step_Achieve_Reward = 2;

inline constexpr int E_Guide_Sub_Step_Guild_GuildBuilding = 1;
inline constexpr int E_Guide_Sub_Step_Guild_GuildBtn = 2;
inline constexpr int E_Guide_Sub_Step_Guild_Search = 3;

inline constexpr int E_Guide_Sub_Step_DailyTask_TaskBtn = 1;
inline constexpr int E_Guide_Sub_Step_DailyTask_Reward = 2;

inline constexpr int E_Guide_Sub_Step_Vitality_Start = 1;

inline constexpr int E_Guide_Sub_Step_Sign_ActBtn = 1;
inline constexpr int E_Guide_Sub_Step_Sign_Sign = 2;
