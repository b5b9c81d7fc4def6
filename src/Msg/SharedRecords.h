/*
 * Defines plain records that other messages embed, each with one fields template that hands its
 * members to a visitor. The order of the calls in fields, not the order of the declarations, is
 * the wire layout.
 */
#pragma once

// The records shared by many messages.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/HostConstants.h"
#include "src/Msg/FixedText.h"

// One reward.
struct T_RewardInfo {
  static constexpr std::string_view kName = "T_RewardInfo";
  uint8_t Type{};  // E_RewardType_*
  uint16_t BaseID{};
  uint32_t Num{};
  uint32_t Reserved{};
  template <class V>
  void fields(V& v) {
    v(Type);
    v(BaseID);
    v(Num);
    v(Reserved);
  }
};

// One cost: a reward's layout with a signed amount.
struct T_CostInfo {
  static constexpr std::string_view kName = "T_CostInfo";
  uint8_t Type{};
  uint16_t BaseID{};
  int32_t Num{};
  uint32_t Reserved{};
  template <class V>
  void fields(V& v) {
    v(Type);
    v(BaseID);
    v(Num);
    v(Reserved);
  }
};

// The public summary of one player.
struct Msg_Player_Base_DB {
  static constexpr std::string_view kName = "Msg_Player_Base_DB";
  int64_t UserID{};
  uint32_t ServerID{};
  msg::FixedText<MAX_NAME> Name;
  uint8_t Lvl{};
  int32_t Medal{};
  int64_t LoginTime{};
  int32_t Charge_Credit{};
  int64_t GuildID{};
  // 120305 stands for top 12, centre 3 and bottom 5; centre and bottom must stay below 100, or
  // they carry into the part above.
  uint32_t GuildIcon{};  // top * 10000 + centre * 100 + bottom
  msg::FixedText<MAX_NAME> GuildName;
  uint8_t GuildPost{};
  uint16_t GuildWeekGiving{};
  uint32_t GuildGivingCount{};
  uint8_t ArenaLvl{};
  uint32_t Combat{};
  template <class V>
  void fields(V& v) {
    v(UserID);
    v(ServerID);
    v.str(Name, MAX_NAME);
    v(Lvl);
    v(Medal);
    v(LoginTime);
    v(Charge_Credit);
    v(GuildID);
    v(GuildIcon);
    v.str(GuildName, MAX_NAME);
    v(GuildPost);
    v(GuildWeekGiving);
    v(GuildGivingCount);
    // Here the layout parts from Msg_Player_DB, which goes on with TopMedal after the same
    // thirteen fields.
    v(ArenaLvl);
    v(Combat);
  }
};
