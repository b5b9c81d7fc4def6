#pragma once

// Building animation states beyond the normal and upgrade ones, and the kinds of a building
// level's values; the host's constants, with values of ours.
inline constexpr int eBuildingAnimationState_Full = 2;
inline constexpr int eBuildingAnimationState_HalfFull = 3;
inline constexpr int eBuildingAnimationState_Few = 4;
inline constexpr int eBuildingAnimationState_Empty = 5;

inline constexpr int EBuildingResourceType_GoldSpeed = 1;
inline constexpr int EBuildingResourceType_WoodSpeed = 2;
inline constexpr int EBuildingResourceType_FoodSpeed = 3;
inline constexpr int EBuildingResourceType_StoneSpeed = 4;
inline constexpr int EBuildingResourceType_GoldProduce = 5;
inline constexpr int EBuildingResourceType_WoodProduce = 6;
inline constexpr int EBuildingResourceType_Gold = 7;
inline constexpr int EBuildingResourceType_Wood = 8;
// The explorer camp's level record (`vecValue1` resourceType) giving the explorers it holds.
inline constexpr int EBuildingResourceType_ExplorerNums = 9;
