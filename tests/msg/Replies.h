#pragma once

#include <cstdint>
#include <vector>

#include "host/HostConstants.h"
#include "host/Message.h"
#include "host/headless/WireBuffer.h"
#include "src/Msg/Codec.h"

// A reply as the network worker hands it over: the frame around `body`.
inline Message replyFrame(uint16_t id, const std::vector<uint8_t>& body) {
  return {id, makeFrame(id, body), {}};
}

// A reply encoded from its message object.
template <class M>
Message encodedReply(const M& reply) {
  WireWriter w;
  msg::write_fields(reply, w);
  return replyFrame(msg::messageId<M>(), w.bytes());
}

// The player data message written out by hand, field by field, with a distinct value in every
// field so that a field read at the wrong place shows. `dropped` fills the two stretches the
// client drops; `clouds` gives the first cloud ids, zeros after. The currency table holds kinds
// 1 to 3 with 10, 20 and 30, its other entries empty.
inline std::vector<uint8_t> playerDataBody(uint8_t dropped, const std::vector<uint16_t>& clouds) {
  WireWriter w;
  w.i64(1700000000);          // ServerTime
  w.i64(0x0102030405060708);  // UserID
  w.str("Hero", MAX_NAME);
  w.u8(12);     // Lvl
  w.i32(3456);  // Exp
  w.u8(2);      // Farmer
  w.i32(1000);  // Gold
  w.i32(5000);  // MaxGold
  w.i32(800);   // Wood
  w.i32(4000);  // MaxWood
  w.i32(150);   // Credit
  w.i32(100);   // ChargeCredit
  w.i32(50);    // FreeCredit
  for (int i = 0; i < 4; ++i) w.u8(dropped);
  w.u32(7);           // LastsLogin
  w.u32(3);           // LastsLoginReward
  w.u32(40);          // SumLogin
  w.u8(2);            // OnlineRewardNum
  w.i64(1700000600);  // OnlineRewardReceiveEndTime
  w.i32(30);          // ProbeAtiveTime
  w.u16(501);         // ProbeTreasureID
  w.u8(4);            // ProbeTimes
  w.i32(60);          // Stone
  w.u32(1234);        // Medal
  w.i32(700);         // Forage
  w.i32(3000);        // MaxForage
  // Decks 0 and 2 are filled, deck 1 is empty.
  for (int deck = 0; deck < MAX_FORMATION_NUM; ++deck) {
    const bool empty = deck == 1;
    for (int slot = 0; slot < MAX_DUNGEON_CARD_NUM; ++slot) w.u8(empty ? 0 : uint8_t(slot % 3 + 1));
    for (int slot = 0; slot < MAX_DUNGEON_CARD_NUM; ++slot)
      w.u32(empty ? 0 : uint32_t(100000 * (deck + 1) + slot));
    w.u32(empty ? 0 : uint32_t(90 + deck));  // HeroID
    w.u32(empty ? 0 : uint32_t(7 + deck));   // ItemID
  }
  w.u8(2);                    // FormationIdx
  w.u8(9);                    // Reserved
  w.i64(0x1122334455667788);  // GuildID
  w.str("Guild", MAX_NAME);
  w.u32(10203);  // GuildIcon
  w.u32(88);     // GuildGivingCount
  w.u16(11);     // GuildWeekGivingCount
  for (int i = 0; i < MAX_CURRENCY_TYPE_NUM; ++i) {
    w.u8(i < 3 ? uint8_t(i + 1) : 0);     // currency kind
    w.i32(i < 3 ? 10 * (i + 1) : 0);  // amount
  }
  w.u8(5);            // ArenaLvl
  w.i64(1700001000);  // FreeTreasureUnlockTime
  w.i64(1700002000);  // CrownTreasureCoolingTime
  w.u8(6);            // CrownTreasureScore
  w.u8(1);            // ObtainTaskTreasure
  // Chest slots 0 and 2 are filled, 1 and 3 empty.
  for (int slot = 0; slot < MAX_ARENA_TREASURE_NUM; ++slot) {
    const bool empty = slot % 2 == 1;
    w.u32(empty ? 0 : uint32_t(9001 + slot));
    w.u16(empty ? 0 : uint16_t(3 + slot));
    w.u8(empty ? 0 : uint8_t(4 + slot));
    w.i64(slot == 0 ? 1700003000 : 0);
  }
  for (int i = 0; i < MAX_CLOUND_NUM; ++i) w.u16(i < int(clouds.size()) ? clouds[size_t(i)] : 0);
  w.u32(77);          // VictoryTimes
  w.u32(22);          // FullVictoryTimes
  w.u32(1500);        // MedalMax
  w.u8(3);            // GuildPost
  w.u32(0x000FFFFF);  // Guide
  w.u32(2);           // GuideSub
  w.i64(1700000100);  // ChatCD_EndTime
  w.i64(1600000000);  // RegisterTime
  w.str("gc:abc", MAX_PLATFORM_DEVICE);
  w.u32(12);          // ServerID
  w.i32(99);          // Dust
  w.u8(1);            // IsResetDailyTask
  w.u16(4);           // GuildDayGivingNum
  w.u8(1);            // IsObtainForeverMonthCard
  w.u8(2);            // MonthCardType
  w.i64(1700500000);  // MonthCardEnd
  w.i64(1700400000);  // MonthCardRecv
  w.i64(1700000200);  // GuildChatCD_EndTime
  w.i64(1700000300);  // PrivateChatCD_EndTime
  w.u32(0b101);       // ActivityTaskRewardNum
  w.u8(dropped);
  w.u8(dropped);
  w.i32(3600);  // DailyOnlineTime
  return w.take();
}
