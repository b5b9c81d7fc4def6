#pragma once

// The logged-in player's whole base state, sent once while the client loads after entering the
// game. The longest message of the protocol.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostConstants.h"
#include "src/Msg/Codec.h"

struct Msg_Resp_PlayerDataBase {
  static constexpr std::string_view kName = "Msg_Resp_PlayerDataBase";
  static constexpr uint16_t kId = _MSG_RESP_PLAYER_DATA_BASE;

  // One deck. Its card ids are uint32 here, though other messages carry them as uint16.
  struct Formation {
    msg::FixedList<uint8_t, MAX_DUNGEON_CARD_NUM> Type;  // card kind of each slot, 0 for an empty slot
    msg::FixedList<uint32_t, MAX_DUNGEON_CARD_NUM> ID;   // card id of each slot, 0 for an empty slot
    uint32_t HeroID{};
    uint32_t ItemID{};  // carried with the deck; no request sends it
    template <class V>
    void fields(V& v) {
      v.all(Type, MAX_DUNGEON_CARD_NUM);
      v.all(ID, MAX_DUNGEON_CARD_NUM);
      v(HeroID);
      v(ItemID);
    }
  };

  // One entry of the currency table: a kind (chest keys, statue crystals) and the amount held;
  // kind 0 is an empty entry.
  struct Currency {
    uint8_t Type{};
    int32_t Num{};
    template <class V>
    void fields(V& v) {
      v(Type);
      v(Num);
    }
  };

  // One arena chest slot.
  struct ArenaTreasure {
    uint32_t ID{};         // the chest's own id, sent back to unlock it
    uint16_t BaseID{};     // the chest kind
    uint8_t ArenaLvl{};    // the arena level it was won at
    int64_t UnlockTime{};  // when the unlocking chest opens; 0 while none runs
    template <class V>
    void fields(V& v) {
      v(ID);
      v(BaseID);
      v(ArenaLvl);
      v(UnlockTime);
    }
  };

  int64_t ServerTime{};
  int64_t UserID{};
  msg::FixedText<MAX_NAME> Name;
  uint8_t Lvl{};
  int32_t Exp{};
  uint8_t Farmer{};  // builders: upgrades that may run at once
  int32_t Gold{};
  int32_t MaxGold{};
  int32_t Wood{};
  int32_t MaxWood{};
  int32_t Credit{};
  int32_t ChargeCredit{};
  int32_t FreeCredit{};
  uint32_t LastsLogin{};
  uint32_t LastsLoginReward{};
  uint32_t SumLogin{};
  uint8_t OnlineRewardNum{};
  int64_t OnlineRewardReceiveEndTime{};
  int32_t ProbeAtiveTime{};
  uint16_t ProbeTreasureID{};
  uint8_t ProbeTimes{};
  int32_t Stone{};
  uint32_t Medal{};
  int32_t Forage{};
  int32_t MaxForage{};
  msg::FixedList<Formation, MAX_FORMATION_NUM> FormationDBs;  // every deck, empty ones included
  uint8_t FormationIdx{};               // the current deck, from 0
  uint8_t Reserved{};
  int64_t GuildID{};  // 0 when in none
  msg::FixedText<MAX_NAME> GuildName;
  uint32_t GuildIcon{};
  uint32_t GuildGivingCount{};
  uint16_t GuildWeekGivingCount{};
  msg::FixedList<Currency, MAX_CURRENCY_TYPE_NUM> CurrencyDB;  // every entry, empty ones included
  uint8_t ArenaLvl{};
  int64_t FreeTreasureUnlockTime{};
  int64_t CrownTreasureCoolingTime{};
  uint8_t CrownTreasureScore{};
  uint8_t ObtainTaskTreasure{};                // 1 when today's daily-task chest was taken
  msg::FixedList<ArenaTreasure, MAX_ARENA_TREASURE_NUM> ArenaTreasureDB;  // every slot, in slot order
  msg::FixedList<uint16_t, MAX_CLOUND_NUM> UnlockCloud;  // the unlocked cloud areas; zeros on the wire are not kept
  uint32_t VictoryTimes{};
  uint32_t FullVictoryTimes{};
  uint32_t MedalMax{};
  uint8_t GuildPost{};
  uint32_t Guide{};  // finished tutorial steps, bit (step - 1)
  uint32_t GuideSub{};
  int64_t ChatCD_EndTime{};
  int64_t RegisterTime{};
  msg::FixedText<MAX_PLATFORM_DEVICE> PlatForm_Device;  // the bound platform account, empty when none
  uint32_t ServerID{};
  int32_t Dust{};
  uint8_t IsResetDailyTask{};
  uint16_t GuildDayGivingNum{};
  uint8_t IsObtainForeverMonthCard{};
  uint8_t MonthCardType{};
  int64_t MonthCardEnd{};
  int64_t MonthCardRecv{};
  int64_t GuildChatCD_EndTime{};
  int64_t PrivateChatCD_EndTime{};
  uint32_t ActivityTaskRewardNum{};  // claimed vitality tiers, bit (tier - 1)
  int32_t DailyOnlineTime{};         // seconds played today

  template <class V>
  void fields(V& v) {
    v(ServerTime);
    v(UserID);
    v.str(Name, MAX_NAME);
    v(Lvl);
    v(Exp);
    v(Farmer);
    v(Gold);
    v(MaxGold);
    v(Wood);
    v(MaxWood);
    v(Credit);
    v(ChargeCredit);
    v(FreeCredit);
    v.template skip<int32_t>();
    v(LastsLogin);
    v(LastsLoginReward);
    v(SumLogin);
    v(OnlineRewardNum);
    v(OnlineRewardReceiveEndTime);
    v(ProbeAtiveTime);
    v(ProbeTreasureID);
    v(ProbeTimes);
    v(Stone);
    v(Medal);
    v(Forage);
    v(MaxForage);
    v.all(FormationDBs, MAX_FORMATION_NUM);
    v(FormationIdx);
    v(Reserved);
    v(GuildID);
    v.str(GuildName, MAX_NAME);
    v(GuildIcon);
    v(GuildGivingCount);
    v(GuildWeekGivingCount);
    v.all(CurrencyDB, MAX_CURRENCY_TYPE_NUM);
    v(ArenaLvl);
    v(FreeTreasureUnlockTime);
    v(CrownTreasureCoolingTime);
    v(CrownTreasureScore);
    v(ObtainTaskTreasure);
    v.all(ArenaTreasureDB, MAX_ARENA_TREASURE_NUM);
    v.filtered(UnlockCloud, MAX_CLOUND_NUM, [](uint16_t cloud) { return cloud != 0; });
    v(VictoryTimes);
    v(FullVictoryTimes);
    v(MedalMax);
    v(GuildPost);
    v(Guide);
    v(GuideSub);
    v(ChatCD_EndTime);
    v(RegisterTime);
    v.str(PlatForm_Device, MAX_PLATFORM_DEVICE);
    v(ServerID);
    v(Dust);
    v(IsResetDailyTask);
    v(GuildDayGivingNum);
    v(IsObtainForeverMonthCard);
    v(MonthCardType);
    v(MonthCardEnd);
    v(MonthCardRecv);
    v(GuildChatCD_EndTime);
    v(PrivateChatCD_EndTime);
    v(ActivityTaskRewardNum);
    v.template skip<uint16_t>();
    v(DailyOnlineTime);
  }
};

namespace msg {

using PlayerDataResponses = TypeList<Msg_Resp_PlayerDataBase>;

}  // namespace msg
