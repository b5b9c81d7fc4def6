#pragma once

// Reward and cost kinds the shop tells apart; they follow the resource kinds (the number of a
// resource's icon file).
inline constexpr int E_RewardType_Gold = 1;
inline constexpr int E_RewardType_Wood = 2;
inline constexpr int E_RewardType_Credit = 3;
inline constexpr int E_RewardType_Stone = 9;
inline constexpr int E_RewardType_Dust = 10;
inline constexpr int E_RewardType_Treasure = 17;

inline constexpr int E_CostType_Credit = 3;
inline constexpr int E_CostType_Dust = 10;
inline constexpr int E_CostType_Currency = 13;

// The chest keys, kinds of currency.
inline constexpr int E_Currency_Type_Key_Silver = 1;
inline constexpr int E_Currency_Type_Key_Gold = 2;
