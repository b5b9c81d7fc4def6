/*
 * Checks the large player data reply, whose fields are read one after another from a body that
 * playerDataBody builds. The first argument of that helper is the byte that fills the stretches
 * the decoder drops, the second is the list of cloud ids. The tests look at the single fields,
 * then at the decks and chests, and last at what is left when a decoded object is encoded again.
 */
#include <gtest/gtest.h>

#include "Replies.h"
#include "src/Msg/PlayerDataMessages.h"
#include "support/Harness.h"

namespace {

// Incomplete input is reported with EXPECT and not ASSERT, so the value is still returned and the
// caller's own checks show which fields went wrong.
Msg_Resp_PlayerDataBase decode(const std::vector<uint8_t>& body) {
  auto decoded =
      msg::read_buffer<Msg_Resp_PlayerDataBase>(replyFrame(_MSG_RESP_PLAYER_DATA_BASE, body));
  EXPECT_TRUE(decoded.complete);
  return decoded.value;
}

}  // namespace

// A field read at the wrong width shifts everything behind it, so the first failing line points to
// the place of the mistake. Neighbours such as Gold 1000 and MaxGold 5000 differ, so that a swap
// shows.
TEST(PlayerDataMessage, EveryFieldIsReadAtItsPlace) {
  Harness h;
  const auto d = decode(playerDataBody(0, {3, 5}));
  EXPECT_EQ(d.ServerTime, 1700000000);
  EXPECT_EQ(d.UserID, 0x0102030405060708);
  EXPECT_EQ(d.Name, "Hero");
  EXPECT_EQ(d.Lvl, 12);
  EXPECT_EQ(d.Exp, 3456);
  EXPECT_EQ(d.Farmer, 2);
  EXPECT_EQ(d.Gold, 1000);
  EXPECT_EQ(d.MaxGold, 5000);
  EXPECT_EQ(d.Wood, 800);
  EXPECT_EQ(d.MaxWood, 4000);
  EXPECT_EQ(d.Credit, 150);
  EXPECT_EQ(d.ChargeCredit, 100);
  EXPECT_EQ(d.FreeCredit, 50);
  EXPECT_EQ(d.LastsLogin, 7u);
  EXPECT_EQ(d.LastsLoginReward, 3u);
  EXPECT_EQ(d.SumLogin, 40u);
  EXPECT_EQ(d.OnlineRewardNum, 2);
  EXPECT_EQ(d.OnlineRewardReceiveEndTime, 1700000600);
  EXPECT_EQ(d.ProbeAtiveTime, 30);
  EXPECT_EQ(d.ProbeTreasureID, 501);
  EXPECT_EQ(d.ProbeTimes, 4);
  EXPECT_EQ(d.Stone, 60);
  EXPECT_EQ(d.Medal, 1234u);
  EXPECT_EQ(d.Forage, 700);
  EXPECT_EQ(d.MaxForage, 3000);
  EXPECT_EQ(d.FormationIdx, 2);
  EXPECT_EQ(d.Reserved, 9);
  EXPECT_EQ(d.GuildID, 0x1122334455667788);
  EXPECT_EQ(d.GuildName, "Guild");
  EXPECT_EQ(d.GuildIcon, 10203u);
  EXPECT_EQ(d.GuildGivingCount, 88u);
  EXPECT_EQ(d.GuildWeekGivingCount, 11);
  ASSERT_EQ(d.CurrencyDB.size(), size_t(MAX_CURRENCY_TYPE_NUM));  // every entry, empty ones included
  EXPECT_EQ(d.CurrencyDB[0].Type, 1);
  EXPECT_EQ(d.CurrencyDB[0].Num, 10);
  EXPECT_EQ(d.CurrencyDB[2].Type, 3);
  EXPECT_EQ(d.CurrencyDB[2].Num, 30);
  // Entry 3 has type 0 and is still present, so an index in this list is the place on the wire.
  EXPECT_EQ(d.CurrencyDB[3].Type, 0);
  EXPECT_EQ(d.ArenaLvl, 5);
  EXPECT_EQ(d.FreeTreasureUnlockTime, 1700001000);
  EXPECT_EQ(d.CrownTreasureCoolingTime, 1700002000);
  EXPECT_EQ(d.CrownTreasureScore, 6);
  EXPECT_EQ(d.ObtainTaskTreasure, 1);
  // The cloud list works the other way round from CurrencyDB: zeros are not stored, so its size is
  // the number of ids given.
  EXPECT_EQ(d.UnlockCloud, (std::vector<uint16_t>{3, 5}));
  EXPECT_EQ(d.VictoryTimes, 77u);
  EXPECT_EQ(d.FullVictoryTimes, 22u);
  EXPECT_EQ(d.MedalMax, 1500u);
  EXPECT_EQ(d.GuildPost, 3);
  EXPECT_EQ(d.Guide, 0x000FFFFFu);
  EXPECT_EQ(d.GuideSub, 2u);
  EXPECT_EQ(d.ChatCD_EndTime, 1700000100);
  EXPECT_EQ(d.RegisterTime, 1600000000);
  EXPECT_EQ(d.PlatForm_Device, "gc:abc");
  EXPECT_EQ(d.ServerID, 12u);
  EXPECT_EQ(d.Dust, 99);
  EXPECT_EQ(d.IsResetDailyTask, 1);
  EXPECT_EQ(d.GuildDayGivingNum, 4);
  EXPECT_EQ(d.IsObtainForeverMonthCard, 1);
  EXPECT_EQ(d.MonthCardType, 2);
  EXPECT_EQ(d.MonthCardEnd, 1700500000);
  EXPECT_EQ(d.MonthCardRecv, 1700400000);
  EXPECT_EQ(d.GuildChatCD_EndTime, 1700000200);
  EXPECT_EQ(d.PrivateChatCD_EndTime, 1700000300);
  EXPECT_EQ(d.ActivityTaskRewardNum, 0b101u);
  EXPECT_EQ(d.DailyOnlineTime, 3600);
}

// Empty slots are kept because the index is the slot number; dropping one would move every later
// card, deck or chest.
TEST(PlayerDataMessage, EveryDeckAndChestSlotIsStoredEmptyOnesIncluded) {
  Harness h;
  const auto d = decode(playerDataBody(0, {}));
  ASSERT_EQ(d.FormationDBs.size(), size_t(MAX_FORMATION_NUM));
  const auto& first = d.FormationDBs[0];
  ASSERT_EQ(first.Type.size(), size_t(MAX_DUNGEON_CARD_NUM));
  ASSERT_EQ(first.ID.size(), size_t(MAX_DUNGEON_CARD_NUM));
  // The sample ids tell deck and slot: deck 0 slot 4 holds 100004, deck 2 starts from 300000, and
  // the hero ids 90 and 92 follow the deck index.
  EXPECT_EQ(first.Type[4], 2);
  EXPECT_EQ(first.ID[4], 100004u);
  EXPECT_EQ(first.HeroID, 90u);
  EXPECT_EQ(first.ItemID, 7u);
  // Deck 1 is empty but lies between two filled ones. If it were dropped, deck 2 would turn up at
  // index 1.
  const auto& empty = d.FormationDBs[1];
  EXPECT_EQ(empty.Type, std::vector<uint8_t>(MAX_DUNGEON_CARD_NUM, 0));
  EXPECT_EQ(empty.ID, std::vector<uint32_t>(MAX_DUNGEON_CARD_NUM, 0));
  // The last slot of the deck shows that the id list is read to its end.
  EXPECT_EQ(d.FormationDBs[2].ID[MAX_DUNGEON_CARD_NUM - 1],
            uint32_t(300000 + MAX_DUNGEON_CARD_NUM - 1));
  EXPECT_EQ(d.FormationDBs[2].HeroID, 92u);

  ASSERT_EQ(d.ArenaTreasureDB.size(), size_t(MAX_ARENA_TREASURE_NUM));
  EXPECT_EQ(d.ArenaTreasureDB[0].ID, 9001u);
  EXPECT_EQ(d.ArenaTreasureDB[0].BaseID, 3);
  EXPECT_EQ(d.ArenaTreasureDB[0].ArenaLvl, 4);
  EXPECT_EQ(d.ArenaTreasureDB[0].UnlockTime, 1700003000);
  // The empty chest stays between 9001 and 9003 as an entry with ID 0.
  EXPECT_EQ(d.ArenaTreasureDB[1].ID, 0u);
  EXPECT_EQ(d.ArenaTreasureDB[2].ID, 9003u);
  // This slot holds a chest although its time is 0, so an UnlockTime of 0 does not mark an empty
  // slot.
  EXPECT_EQ(d.ArenaTreasureDB[2].UnlockTime, 0);
  // A cloud list of zeros stores nothing.
  EXPECT_TRUE(d.UnlockCloud.empty());
}

TEST(PlayerDataMessage, DroppedStretchesMoveTheReadPositionWhateverTheyHold) {
  Harness h;
  // Both bodies are equal except for the filler byte, and both have a hole in the cloud list.
  const auto zeros = decode(playerDataBody(0x00, {1, 0, 2}));
  const auto junk = decode(playerDataBody(0xA5, {1, 0, 2}));
  // The fields right behind each dropped stretch.
  EXPECT_EQ(junk.LastsLogin, 7u);
  EXPECT_EQ(junk.DailyOnlineTime, 3600);
  // Nothing of a dropped stretch reaches the object: encoding either gives the zero-filled message.
  WireWriter fromZeros, fromJunk;
  // write_fields gives the fields alone, without frame length or id, so its output can be compared
  // directly with a body from playerDataBody.
  msg::write_fields(zeros, fromZeros);
  msg::write_fields(junk, fromJunk);
  EXPECT_EQ(fromJunk.bytes(), fromZeros.bytes());
  // A decoded reply does not always encode back to the bytes received: clouds sent as 1, 0, 2 are
  // stored as 1, 2 and written without the hole.
  EXPECT_EQ(fromZeros.bytes(),
            playerDataBody(0, {1, 2}));  // the clouds keep their order, zeros dropped
}
