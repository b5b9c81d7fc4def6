#pragma once

// Host enumerations of the card, hero and talent records.

// Kinds of a static unlock condition {unlockType, id, buildingLevel}.
inline constexpr int e_UnlockConditionType_Building = 1;   // building `id` at `buildingLevel`
inline constexpr int e_UnlockConditionType_DungeonId = 2;  // dungeon `id` cleared
inline constexpr int e_UnlockConditionType_ArenaLv = 3;    // arena level `buildingLevel`
inline constexpr int e_UnlockConditionType_PlayerLvl = 4;  // player level `buildingLevel`

// Battle effect types a hero talent raises (`battleEftType` of a talent record).
inline constexpr int eTalentType_Hp = 1;
inline constexpr int eTalentType_Attack = 2;
inline constexpr int eTalentType_BombDamage = 3;

// Results of a unit skill (`ResultType` of a unit-skill level record).
inline constexpr int E_EffectResult_AlterHp = 1;
inline constexpr int E_EffectResult_Bound = 2;
inline constexpr int E_EffectResult_Change = 3;

// Kinds of cost that can be paid with diamonds; they coincide with the resource kinds gold,
// wood and blackwater.
inline constexpr int E_CostType_Gold = 1;
inline constexpr int E_CostType_Wood = 2;
inline constexpr int E_CostType_Stone = 9;

// What a battle building does (`AffectType` of a battle-building record).
inline constexpr int E_BuildAffect_Bomb = 1;
inline constexpr int E_BuildAffect_Attack = 2;

// The soldier store's filter of soldier kinds; All takes every soldier.
inline constexpr int eSoldierType_All = 0;
