/*
 * Checks the rank pages, player records, player summaries and battle reports, and the requests for
 * them. The helpers at the top write each record in wire order, replyMessage frames the bytes, and
 * the tests compare what msg::read_buffer makes of them. Decks are treated in two ways: a player
 * record folds equal cards into one info with a slot count, while a report keeps a list entry for
 * each slot that has a card id. Pages have a fixed number of records on the wire, and a length
 * byte says how many of them count. The request test hands its rows to expectRequests.
 */
#include <gtest/gtest.h>

#include <string>

#include "msg/MessageBytes.h"
#include "src/Msg/RankMessages.h"

namespace {

// The public summary of one player, field by field.
void playerBaseBytes(WireWriter& w, int64_t userId) {
  // Just the user id and the name made from it vary, so 1001 gives "P1001" and a test can tell
  // which record it has read.
  w.i64(userId);
  w.u32(0x0A0B0C0D);  // ServerID
  w.str("P" + std::to_string(userId), MAX_NAME);
  w.u8(30);           // Lvl
  w.i32(-5);          // Medal
  w.i64(1600000000);  // LoginTime
  w.i32(300);         // Charge_Credit
  w.i64(88);          // GuildID
  w.u32(10203);       // GuildIcon
  w.str("Oakhold", MAX_NAME);
  w.u8(2);       // GuildPost
  w.u16(0x0102);  // GuildWeekGiving
  w.u32(4000);   // GuildGivingCount
  w.u8(6);       // ArenaLvl
  w.u32(123456);  // Combat
}

// The order in braces is kind, level, id: {2, 1, 10} is card 10 of kind 2 at level 1. It is not
// the order on the wire, and FoldedDeckCard puts the id before the level.
struct Slot {
  uint8_t type, lvl;
  uint16_t id;
};

// The full record of one player with the given deck slots (missing slots empty).
void playerBytes(WireWriter& w, const std::vector<Slot>& deck) {
  w.i64(501);
  w.u32(7);
  w.str("Ada", MAX_NAME);
  w.u8(30);
  w.i32(2500);
  w.i64(1600000000);
  w.i32(0);
  w.i64(88);
  w.u32(10203);
  w.str("Oakhold", MAX_NAME);
  w.u8(1);
  w.u16(3);
  w.u32(40);
  w.u32(3100);  // TopMedal
  w.u32(210);   // VictoryTimes
  w.u32(12);    // PerfectVictoryTimes
  // Slots past the end of the deck count as empty, so a test lists only the slots it needs. Slots
  // beyond MAX_DUNGEON_CARD_NUM would not be written.
  auto slot = [&](int i) { return i < int(deck.size()) ? deck[size_t(i)] : Slot{0, 0, 0}; };
  // The deck goes out by column and not by card. The cards {2, 1, 10} and {1, 3, 30} become the
  // kinds 2, 1, then the levels 1, 3, then the ids 10, 30, each list filled up with zeros.
  for (int i = 0; i < MAX_DUNGEON_CARD_NUM; ++i) w.u8(slot(i).type);
  for (int i = 0; i < MAX_DUNGEON_CARD_NUM; ++i) w.u8(slot(i).lvl);
  for (int i = 0; i < MAX_DUNGEON_CARD_NUM; ++i) w.u16(slot(i).id);
  w.u32(0x01020304);  // Battle_HeroID
  w.u8(9);            // Battle_HeroLvl
  w.u8(5);            // ArenaLvl
  w.u8(44);           // HavaCardCount
  w.u8(8);            // HomeLvl
  w.u8(7);            // TowerLvl
  w.u8(6);            // Battle_TowerLvl
  w.u8(2);            // Battle_TowerType
  w.u16(0x0506);      // Battle_TowerID
}

// One side of a report: the player fields, then ids, kinds and levels by slot.
void reportSideBytes(WireWriter& w, int8_t obtained, const std::vector<Slot>& deck) {
  w.i64(501);
  w.u16(0x0102);  // ServerID, uint16 here
  w.str("Ada", MAX_NAME);
  w.u8(30);
  // A medal change can be negative but travels as one byte; the cast keeps its bits, so -10 goes
  // out as 0xF6.
  w.u8(static_cast<uint8_t>(obtained));
  w.i32(2500);
  w.i64(88);
  w.u32(10203);
  w.str("Oakhold", MAX_NAME);
  auto slot = [&](int i) { return i < int(deck.size()) ? deck[size_t(i)] : Slot{0, 0, 0}; };
  // Here the ids come first, unlike in the player record, where they follow the kinds and levels.
  for (int i = 0; i < MAX_DUNGEON_CARD_NUM; ++i) w.u16(slot(i).id);
  for (int i = 0; i < MAX_DUNGEON_CARD_NUM; ++i) w.u8(slot(i).type);
  for (int i = 0; i < MAX_DUNGEON_CARD_NUM; ++i) w.u8(slot(i).lvl);
}

void reportBytes(WireWriter& w, int64_t id, const std::vector<Slot>& src, const std::vector<Slot>& dest) {
  w.i64(id);
  w.u16(3);  // Version
  w.i64(1650000000);
  w.u8(1);  // WinFlag
  // 0xF6 is 246 as an unsigned byte and -10 as a signed one, so this side shows whether the sign
  // is respected.
  reportSideBytes(w, static_cast<int8_t>(0xF6), src);
  reportSideBytes(w, 12, dest);
  // Heroes and towers come after both sides and not inside them: source hero, destination hero,
  // source tower, destination tower.
  w.u16(301);  // SrcHeroID
  w.u8(4);
  for (int i = 0; i < MAX_HERO_TALENT_NUM; ++i) w.u8(uint8_t(i));
  w.u16(302);  // DestHeroID
  w.u8(5);
  // The destination's talents start at 10 and the source's at 0, so the two lists cannot be
  // mistaken for each other.
  for (int i = 0; i < MAX_HERO_TALENT_NUM; ++i) w.u8(uint8_t(10 + i));
  w.u8(1);  // SrcTowerType
  w.u16(401);
  w.u8(2);
  w.u8(3);  // DestTowerType
  w.u16(402);
  w.u8(4);
}

// The count in the header and the number of records written are separate, so a page can claim 3
// records and hold a full page, or be one record short.
Message rankPage(uint8_t len, int written) {
  WireWriter w;
  w.u32(17);  // Rank
  w.u32(2);   // CurPage
  w.u32(9);   // SumPage
  w.u8(len);
  for (int i = 0; i < written; ++i) playerBaseBytes(w, 1000 + i);
  return replyMessage(_MSG_RESP_ARENA_RANK, w);
}

// The last argument is the number of deck slots that the card fills.
void expectInfo(const FoldedDeckCard& info, uint8_t type, uint16_t id, uint8_t lvl, int slots) {
  EXPECT_EQ(info.CardType, type);
  EXPECT_EQ(info.CardId, id);
  EXPECT_EQ(info.CardLvl, lvl);
  EXPECT_EQ(info.FormationNum, slots);
}

}  // namespace

// Cards are the same when kind and id agree. The infos stand in the order in which the cards first
// appear in the deck.
TEST(RankMessages, PlayerRecordFoldsItsDeckIntoOneInfoPerCard) {
  Harness h;
  struct Case {
    std::string name;
    std::vector<Slot> deck;
    std::vector<FoldedDeckCard> infos;
  };
  // In the first row the slots 2 and 5 both hold card 30 of kind 1, at levels 3 and 4. They give
  // one info with the level of the first slot and a count of 2, while the cards 10 and 11 share a
  // kind but stay apart.
  const std::vector<Case> cases = {
      {"slots 2 and 5 hold one card",
       {{2, 1, 10}, {1, 3, 30}, {3, 2, 20}, {2, 5, 11}, {1, 4, 30}},
       {{2, 10, 1, 1}, {1, 30, 3, 2}, {3, 20, 2, 1}, {2, 11, 5, 1}}},
      {"kind 0 or level 0 holds no card", {{0, 3, 30}, {1, 0, 31}, {1, 2, 32}}, {{1, 32, 2, 1}}},
      {"a gap changes nothing behind it", {{1, 1, 5}, {0, 0, 0}, {1, 2, 6}}, {{1, 5, 1, 1}, {1, 6, 2, 1}}},
      {"no filled slot", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WireWriter w;
    playerBytes(w, c.deck);
    auto reply = msg::read_buffer<Msg_Resp_PlayerInfo>(replyMessage(_MSG_RESP_PLAYER_INFO, w));
    ASSERT_TRUE(reply.complete);
    const Msg_Player_DB& player = reply.value.PlayerDB;
    // The sizes must agree before the loop, which indexes both lists together.
    ASSERT_EQ(player.BattleCard_Infos.size(), c.infos.size());
    for (size_t i = 0; i < c.infos.size(); ++i) {
      const FoldedDeckCard& want = c.infos[i];
      expectInfo(player.BattleCard_Infos[i], want.CardType, want.CardId, want.CardLvl, want.FormationNum);
    }
    // The slot lists keep every slot, empty ones as 0.
    EXPECT_EQ(player.BattleCard_Type.size(), size_t(MAX_DUNGEON_CARD_NUM));
    EXPECT_EQ(player.BattleCard_ID.size(), size_t(MAX_DUNGEON_CARD_NUM));
    // The fields behind the deck land right.
    EXPECT_EQ(player.TopMedal, 3100u);
    EXPECT_EQ(player.PerfectVictoryTimes, 12u);
    EXPECT_EQ(player.Battle_HeroID, 0x01020304u);
    EXPECT_EQ(player.HavaCardCount, 44);
    EXPECT_EQ(player.Battle_TowerType, 2);
    EXPECT_EQ(player.Battle_TowerID, 0x0506);
  }
}

TEST(RankMessages, ReportKeepsTheSlotsWithACardIdOnEachSide) {
  Harness h;
  // Here the id alone decides. Slot 3 has a kind and a level but no id and is dropped; slot 5 has
  // an id but kind and level 0 and is kept, although the player record would not count such a slot
  // as a card.
  const std::vector<Slot> src = {{1, 1, 11}, {2, 2, 12}, {3, 3, 0}, {4, 4, 14}, {0, 0, 15}};
  const std::vector<Slot> dest = {{1, 2, 21}, {1, 2, 21}};
  WireWriter w;
  w.u8(1);  // Len
  w.u8(0);  // CurPage
  w.u8(0);  // SumPage
  reportBytes(w, 0x0102030405060708, src, dest);
  // Len says 1, but the page is filled up with further reports. They have to be read for the
  // message to be complete and must not be stored.
  for (int i = 1; i < MAX_REPORT_PAGE_NUM; ++i) reportBytes(w, i, {}, {});
  auto reply = msg::read_buffer<Msg_Resp_ReportList>(replyMessage(_MSG_RESP_REPORT_LIST, w));
  ASSERT_TRUE(reply.complete);
  ASSERT_EQ(reply.value.Reports.size(), 1u);
  const BattleReportRecord& report = reply.value.Reports[0];
  EXPECT_EQ(report.ID, 0x0102030405060708);
  EXPECT_EQ(report.SrcServerID, 0x0102);
  EXPECT_EQ(report.SrcObtainMedal, -10);
  EXPECT_EQ(report.DestObtainMedal, 12);
  // Slot 3 has no id: skipped in all three lists; slot 4 comes third; slot 5's zero kind stays.
  EXPECT_EQ(report.Src_Card_ID, (std::vector<uint16_t>{11, 12, 14, 15}));
  EXPECT_EQ(report.Src_Card_Type, (std::vector<uint8_t>{1, 2, 4, 0}));
  EXPECT_EQ(report.Src_Card_Lvl, (std::vector<uint8_t>{1, 2, 4, 0}));
  // Duplicates are not folded.
  EXPECT_EQ(report.Dest_Card_ID, (std::vector<uint16_t>{21, 21}));
  EXPECT_EQ(report.DestGuild_Name, "Oakhold");
  EXPECT_EQ(report.SrcHeroID, 301);
  // The list is written out with eight levels, so it holds only while MAX_HERO_TALENT_NUM is 8.
  // The next check follows the constant.
  EXPECT_EQ(report.SrcHeroTalentLvl, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(report.DestHeroTalentLvl.back(), 10 + MAX_HERO_TALENT_NUM - 1);
  EXPECT_EQ(report.SrcTowerID, 401);
  EXPECT_EQ(report.DestTowerLvl, 4);
}

TEST(RankMessages, RankPageStoresAtMostAPageAndConsumesEveryRecord) {
  Harness h;
  struct Case {
    uint8_t len;
    size_t stored;
  };
  // A count of 255 claims more than a page has room for and must be held to MAX_RANK_PAGE_NUM,
  // both when storing and when reading.
  for (Case c : {Case{0, 0}, Case{3, 3}, Case{255, size_t(MAX_RANK_PAGE_NUM)}}) {
    SCOPED_TRACE(int(c.len));
    Message page = rankPage(c.len, MAX_RANK_PAGE_NUM);
    // The same bytes, framed with the arena rank id, are read as all four types. The type asked
    // for decides how they are decoded, not the id in the frame.
    auto arena = msg::read_buffer<Msg_Resp_ArenaRank>(page);
    auto arenaWorld = msg::read_buffer<Msg_Resp_ArenaRankWorld>(page);
    auto combat = msg::read_buffer<Msg_Resp_CombatRank>(page);
    auto combatWorld = msg::read_buffer<Msg_Resp_CombatRankWorld>(page);
    // The four replies are looked at through RankPage, which they have in common. The pointers
    // refer to locals of this pass and are not used beyond it.
    const std::vector<const RankPage*> pages = {&arena.value, &arenaWorld.value, &combat.value,
                                                &combatWorld.value};
    for (const RankPage* read : pages) {
      EXPECT_EQ(read->Rank, 17u);
      EXPECT_EQ(read->CurPage, 2u);
      EXPECT_EQ(read->SumPage, 9u);
      EXPECT_EQ(read->PlayerDBs.size(), c.stored);
    }
    EXPECT_TRUE(arena.complete && arenaWorld.complete && combat.complete && combatWorld.complete);
    // One record short of a full page is incomplete even when the count is 0, because the records
    // are read whatever the count says.
    EXPECT_FALSE(msg::read_buffer<Msg_Resp_ArenaRank>(rankPage(c.len, MAX_RANK_PAGE_NUM - 1)).complete);
  }
}

TEST(RankMessages, PlayerSummaryReadsFieldByFieldWhereverItIsNested) {
  Harness h;
  auto page = msg::read_buffer<Msg_Resp_CombatRank>(rankPage(2, MAX_RANK_PAGE_NUM));
  ASSERT_EQ(page.value.PlayerDBs.size(), 2u);

  WireWriter search;
  search.u8(1);  // no such player: the record is still there
  playerBaseBytes(search, 1001);
  Message found = replyMessage(_MSG_RESP_PLAYER_BASEINFO_SEARCH, search);
  auto searched = msg::read_buffer<Msg_Resp_PlayerBaseInfoSearch>(found);
  EXPECT_TRUE(searched.complete);
  EXPECT_EQ(searched.value.Ret, 1);

  WireWriter lookUp;
  lookUp.u8(1);
  playerBaseBytes(lookUp, 1001);
  // The message has a fixed number of summaries. Those behind the first have user id 0 and are
  // consumed without being stored, since the count is 1.
  for (int i = 1; i < MAX_MSG_PLAYER_BASE_INFO; ++i) playerBaseBytes(lookUp, 0);
  auto looked = msg::read_buffer<Msg_Resp_PlayerBaseDB>(replyMessage(_MSG_RESP_PLAYER_BASEINFO, lookUp));
  EXPECT_TRUE(looked.complete);
  ASSERT_EQ(looked.value.MsgPlayerBaseDB.size(), 1u);

  // All three are the same player: entry 1 of the page has the id 1000 + 1, and the other two were
  // written with 1001. The list holds copies, which live until the loop ends.
  for (const Msg_Player_Base_DB& p :
       {page.value.PlayerDBs[1], searched.value.PlayerDB, looked.value.MsgPlayerBaseDB[0]}) {
    EXPECT_EQ(p.UserID, 1001);
    EXPECT_EQ(p.ServerID, 0x0A0B0C0Du);
    EXPECT_EQ(p.Name, "P1001");
    EXPECT_EQ(p.Lvl, 30);
    EXPECT_EQ(p.Medal, -5);
    EXPECT_EQ(p.LoginTime, 1600000000);
    EXPECT_EQ(p.Charge_Credit, 300);
    EXPECT_EQ(p.GuildID, 88);
    EXPECT_EQ(p.GuildIcon, 10203u);
    EXPECT_EQ(p.GuildName, "Oakhold");
    EXPECT_EQ(p.GuildPost, 2);
    EXPECT_EQ(p.GuildWeekGiving, 0x0102);
    EXPECT_EQ(p.GuildGivingCount, 4000u);
    EXPECT_EQ(p.ArenaLvl, 6);
    EXPECT_EQ(p.Combat, 123456u);
  }

  // The summary ends the message, so the byte taken away belongs to Combat, its last field.
  found.bytes.pop_back();
  EXPECT_FALSE(msg::read_buffer<Msg_Resp_PlayerBaseInfoSearch>(found).complete);
}

TEST(RankMessages, RequestsWriteTheirFieldsAndFlags) {
  Harness h;
  // The count byte is followed by a fixed number of 64-bit ids, and each unused one is eight zero
  // bytes. The field is therefore 1 + 8 * MAX_MSG_PLAYER_BASE_INFO bytes long for any count.
  std::vector<uint8_t> threeIds = bytesOf([](WireWriter& w) {
    w.u8(3);
    w.i64(11);
    w.i64(12);
    w.i64(13);
    zeros(w, 8 * (MAX_MSG_PLAYER_BASE_INFO - 3));
  });
  // The rows list the fields alone; expectOneRequest puts the message id and the sequence id 1 in
  // front. Page is a signed 32-bit number with the lowest byte first, so -1 goes out as four bytes
  // 0xFF and 2 as 2, 0, 0, 0.
  expectRequests(h, {
      {"arena rank, own page", [] { msg::write_buffer(Msg_Request_ArenaRank{.Page = -1}); },
       _MSG_REQUEST_ARENA_RANK, {0xFF, 0xFF, 0xFF, 0xFF}, true},
      {"world arena rank", [] { msg::write_buffer(Msg_Request_ArenaRankWorld{.Page = 2}); },
       _MSG_REQUEST_ARENA_RANK_WORLD, {2, 0, 0, 0}, true},
      {"combat rank", [] { msg::write_buffer(Msg_Request_CombatRank{.Page = -1}); },
       _MSG_REQUEST_COMBAT_RANK, {0xFF, 0xFF, 0xFF, 0xFF}, true},
      {"world combat rank", [] { msg::write_buffer(Msg_Request_CombatRankWorld{.Page = 0}); },
       _MSG_REQUEST_COMBAT_RANK_WORLD, {0, 0, 0, 0}, true},
      {"three summaries",
       [] { msg::write_buffer(Msg_Request_PlayerBaseDB{.Len = 3, .UserIDs = {11, 12, 13}}); },
       _MSG_REQUEST_PLAYER_BASEINFO, threeIds, true},
      // Slots past Len go out as zeros, whatever the list holds.
      {"a count below the list",
       [] { msg::write_buffer(Msg_Request_PlayerBaseDB{.Len = 3, .UserIDs = {11, 12, 13, 14, 15}}); },
       _MSG_REQUEST_PLAYER_BASEINFO, threeIds, true},
      {"full record", [] { msg::write_buffer(Msg_Request_PlayerDB{.UserID = 9}); }, _MSG_REQUEST_PLAYER_INFO,
       {9, 0, 0, 0, 0, 0, 0, 0}, true},
      {"search",
       [] { msg::write_buffer(Msg_Request_PlayerBaseInfoSearch{.UserID = 0, .Name = "Ada", .IsFuzzy = 0}); },
       _MSG_REQUEST_PLAYER_BASEINFO_SEARCH,
       bytesOf([](WireWriter& w) {
         // A search by name still sends the user id, as eight zero bytes in front of the name.
         // This is the one row here whose send flag is false.
         w.i64(0);
         w.str("Ada", MAX_NAME);
         w.u8(0);
       }),
       false},
      {"reports", [] { msg::write_buffer(Msg_Request_ReportList{.Page = 1}); }, _MSG_REQUEST_REPORT_LIST,
       {1}, true},
  });
}

// Read as unsigned, the four bytes of -7 would give 4294967289, so a negative id shows that the
// sign is kept.
TEST(RankMessages, ReportRecordIdIsSigned32Bit) {
  Harness h;
  auto reply = msg::read_buffer<Msg_Resp_Report_Record_Base>(
      replyMessage(_MSG_RESP_REPORT_RECORD_BASE, [] {
        WireWriter w;
        w.i32(-7);
        return w;
      }()));
  EXPECT_TRUE(reply.complete);
  EXPECT_EQ(reply.value.ReportID, -7);
}
