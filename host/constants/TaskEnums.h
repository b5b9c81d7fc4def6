/*
 * Gives names to two unrelated sets of numbers: the condition kinds of tasks, 1 to 16 without a
 * gap, and four achievement marks, 30 to 33. The condition kinds are matched against static
 * records, so renumbering one here means changing the data too.
 */
#pragma once

// Condition kinds of a task's static record (`condition.conditionId`).
inline constexpr int E_TaskCondition_PlayerLvl = 1;
inline constexpr int E_TaskCondition_Arena_Lvl = 2;
inline constexpr int E_TaskCondition_BuildUpgrade = 3;
inline constexpr int E_TaskCondition_PassDungeon_ID = 4;
inline constexpr int E_TaskCondition_CardLvlUp = 5;
inline constexpr int E_TaskCondition_KillCard = 6;
inline constexpr int E_TaskCondition_UseCard = 7;
inline constexpr int E_TaskCondition_PVE_BATTLE = 8;
inline constexpr int E_TaskCondition_PVP_BATTLE = 9;
inline constexpr int E_TaskCondition_HeroSkillUpgrade = 10;
inline constexpr int E_TaskCondition_HeroSkillUpgradeTimes = 11;
inline constexpr int E_TaskCondition_ObtainGold = 12;
inline constexpr int E_TaskCondition_ObtainWood = 13;
inline constexpr int E_TaskCondition_ObtainForage = 14;
inline constexpr int E_TaskCondition_PlunderGold = 15;
inline constexpr int E_TaskCondition_PlunderWood = 16;

// Achievement marks whose values other features keep (the combat mark: E_AchievementMark_Combat()
// of src/Enum.h).
inline constexpr int E_AchievementMark_PictureIdx = 30;
inline constexpr int E_AchievementMark_AntiAddiction = 31;
inline constexpr int E_AchievementMark_FirstRecharge = 32;
inline constexpr int E_AchievementMark_CollectMedal = 33;
