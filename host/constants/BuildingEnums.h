#pragma once

// Building animation states beyond the normal and upgrade ones, and the kinds of a building
// level's values; the host's constants, with values of ours.
inline constexpr int eBuildingAnimationState_Full = 2;
inline constexpr int eBuildingAnimationState_HalfFull = 3;
inline constexpr int eBuildingAnimationState_Few = 4;
inline constexpr int eBuildingAnimationState_Empty = 5;

// A producing building's rates (per minute) and caps are the same values the upgrade and
// information dialogs name as its production attributes (E_Build_AtrType_Produce*), so one level
// record serves the city's production and the dialogs alike.
inline constexpr int EBuildingResourceType_GoldSpeed = 20;
inline constexpr int EBuildingResourceType_WoodSpeed = 21;
inline constexpr int EBuildingResourceType_StoneSpeed = 22;
inline constexpr int EBuildingResourceType_FoodSpeed = 23;
inline constexpr int EBuildingResourceType_GoldProduce = 24;
inline constexpr int EBuildingResourceType_WoodProduce = 25;
inline constexpr int EBuildingResourceType_Gold = 7;
inline constexpr int EBuildingResourceType_Wood = 8;
// The explorer camp's level record (`vecValue1` resourceType) giving the explorers it holds.
inline constexpr int EBuildingResourceType_ExplorerNums = 9;

// The kinds of a building level's attributes (`vecValue1` resourceType) that the information
// and upgrade dialogs name. The main city's gold and wood capacities share their values with
// EBuildingResourceType_Gold and _Wood, and the explorer camp's capacity with
// EBuildingResourceType_ExplorerNums, so one level table serves the warehouses' fill and the
// dialogs alike. Production kinds are amounts per minute.
inline constexpr int E_Build_AtrType_MaxGold = 7;
inline constexpr int E_Build_AtrType_MaxWood = 8;
inline constexpr int E_Build_AtrType_Pioneer_Max = 9;
inline constexpr int E_Build_AtrType_ProduceGold = 20;
inline constexpr int E_Build_AtrType_ProduceWood = 21;
inline constexpr int E_Build_AtrType_ProduceBlackWater = 22;
inline constexpr int E_Build_AtrType_ProduceForage = 23;
inline constexpr int E_Build_AtrType_ProduceGold_Max = 24;
inline constexpr int E_Build_AtrType_ProduceWood_Max = 25;
inline constexpr int E_Build_AtrType_ProduceBlackWater_Max = 26;
inline constexpr int E_Build_AtrType_MaxIron = 27;
inline constexpr int E_Build_AtrType_Forage_Max = 28;
inline constexpr int E_Build_AtrType_CrystalTowerHp = 29;
inline constexpr int E_Build_AtrType_CrystalTowe_Attack = 30;
inline constexpr int E_Build_AtrType_SideTower_HP = 31;
inline constexpr int E_Build_AtrType_SideTower_Attack = 32;
inline constexpr int E_Build_AtrType_StatueEnergy_Max = 33;
inline constexpr int E_Build_AtrType_Mana_Init = 34;
inline constexpr int E_Build_AtrType_Mana_Max = 35;
inline constexpr int E_Build_AtrType_LvlLimit_Hero = 36;
inline constexpr int E_Build_AtrType_DetectDistance = 37;
inline constexpr int E_Build_AtrType_MaxProbeTimes = 38;

// The kinds of what a building's next level unlocks.
inline constexpr int eUnlockInfoType_Soldier = 1;
inline constexpr int eUnlockInfoType_Skill = 2;
inline constexpr int eUnlockInfoType_Building = 3;
