#pragma once

// Host enumerations.

inline constexpr int E_Language_CN = 0;
inline constexpr int E_Language_TW = 1;
inline constexpr int E_Language_EN = 2;
inline constexpr int E_Language_Rus = 3;
inline constexpr int E_Language_Per = 4;

inline constexpr int EBroadCastType_UserName = 1;
inline constexpr int EBroadCastType_PlayerLvl = 2;
inline constexpr int EBroadCastType_PlayerExp = 3;
inline constexpr int EBroadCastType_Honor = 4;
inline constexpr int EBroadCastType_Gold = 5;
inline constexpr int EBroadCastType_Wood = 6;
inline constexpr int EBroadCastType_Stone = 7;
inline constexpr int EBroadCastType_Dust = 8;
inline constexpr int EBroadCastType_Credit = 9;
inline constexpr int EBroadCastType_KeySilver = 10;
inline constexpr int EBroadCastType_KeyGold = 11;
inline constexpr int EBroadCastType_MaxGold = 12;
inline constexpr int EBroadCastType_MaxWood = 13;
inline constexpr int EBroadCastType_BuildingLevel = 14;
inline constexpr int EBroadCastType_ArenaLvl = 15;
inline constexpr int EBroadCastType_DungeonLvl = 16;
inline constexpr int EBroadCastType_CardAdded = 17;
inline constexpr int EBroadCastType_CardUnlocked = 18;
inline constexpr int EBroadCastType_HeroUpdate = 19;
inline constexpr int EBroadCastType_ChestNumber = 20;
inline constexpr int EBroadCastType_Count = 20;

// How the player logs in: the game's own account, the device account or the platform kit.
inline constexpr int kLoginTypeCustom = 0;
inline constexpr int kLoginTypeMAC = 1;
inline constexpr int kLoginTypeSDK = 2;

// The host's game states; the client's GameStateType names the same values.
inline constexpr int E_GameState_None = 0;
inline constexpr int E_GameState_Login = 1;
inline constexpr int E_GameState_Loading = 2;
inline constexpr int E_GameState_MainDisplay = 3;
inline constexpr int E_GameState_PveDisplay = 4;
inline constexpr int E_GameState_TestModelDisplay = 5;

// The phone platform's class of the device.
inline constexpr int kDeviceMarkTypeNormal = 0;
inline constexpr int kDeviceMarkTypeLow = 1;

// Posts in a guild, from the plain member up.
inline constexpr int E_GUILD_POST_NONE = 0;
inline constexpr int E_GUILD_POST_ELITE = 1;
inline constexpr int E_GUILD_POST_VICECHAIRMAN = 2;
inline constexpr int E_GUILD_POST_CAPTAIN = 3;
inline constexpr int E_CardType_None = 0;
inline constexpr int E_CardType_Soldier = 1;
inline constexpr int E_CardType_Skill = 2;
inline constexpr int E_CardType_Build = 3;
inline constexpr int E_CardType_Hero = 4;

// Reward types; they follow the client's ItemType.
inline constexpr int E_RewardType_Soldier = 4;
inline constexpr int E_RewardType_Hero = 5;
inline constexpr int E_RewardType_Exp = 8;
inline constexpr int E_RewardType_Skill = 15;
inline constexpr int E_RewardType_SceneBuild = 16;

// Battle kinds of a set-up: card duel and lane defence.
inline constexpr int E_DungeonType_HS = 1;
inline constexpr int E_DungeonType_TD = 2;

// The engine's battle result; leave requests send the result less 1 (won 1, lost 0, draw 2).
inline constexpr int E_BattleResult_Failed = 1;
inline constexpr int E_BattleResult_Victory = 2;
inline constexpr int E_BattleResult_Draw = 3;

// The towers of a side: the home tower and the two side towers.
inline constexpr int E_SpecialObject_Home = 1;
inline constexpr int E_SpecialObject_Tower1 = 2;
inline constexpr int E_SpecialObject_Tower2 = 3;

// The `Quality` of a card's static record.
inline constexpr int E_CardQuality_White = 1;
inline constexpr int E_CardQuality_Blue = 2;
inline constexpr int E_CardQuality_Purple = 3;
inline constexpr int E_CardQuality_Orange = 4;

// Chest kinds of the draw request: the free, the daily-task and the arena chests.
inline constexpr int E_TreasureMark_Free = 1;
inline constexpr int E_TreasureMark_Task = 2;
inline constexpr int E_TreasureMark_Arena = 3;

// Buildings of the player's city by id; the ids follow the client's BuildingType.
inline constexpr int E_BuildID_Castle = 1;
inline constexpr int E_BuildID_DefenseTower = 26;
// The barracks (the client's BuildingType camp), whose level opens deck slots.
inline constexpr int E_BuildType_Barracks = 2;
// Building types beyond the unique buildings: the defense tower and the arena.
inline constexpr int E_BuildType_DefenseTower = 26;
inline constexpr int E_BuildType_Arena = 28;
// Animation states of a building's node on the city layer.
inline constexpr int eBuildingAnimationState_Normal = 0;
inline constexpr int eBuildingAnimationState_Upgrade = 1;
// The attribute of a building level record (`vecValue1` resourceType) giving the usable deck
// slots.
inline constexpr int E_Build_AtrType_BattleNum = 1;

// The kinds of a dungeon's opening times.
inline constexpr int eTimeType_Week = 1;  // weekly: `date` the weekday (0 Sunday), `hour`

// Kinds of island on the world map.
inline constexpr int eIslandType_None = 0;
inline constexpr int eIslandType_PVE = 1;  // a story chapter; its dungeon id is the chapter id
inline constexpr int eIslandType_Story = 2;
inline constexpr int eIslandType_SMALL_PVE = 3;
inline constexpr int eIslandType_Active = 4;
inline constexpr int eIslandType_Resource = 5;
inline constexpr int eIslandType_PVP = 6;

// The host's item kinds (ItemManager).
inline constexpr int EItemType_All = 0;
inline constexpr int EItemType_Consumables = 1;
inline constexpr int EItemType_HeroChip = 2;
inline constexpr int EItemType_HeroDegreeMaterial = 3;
