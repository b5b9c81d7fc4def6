/*
 * Checks card, hero, building and guild-help messages in both directions against bytes laid down
 * by hand. Requests go out through msg::write_buffer and are compared with the expected id and
 * body; replies are put together in a WireWriter, wrapped by replyMessage and decoded by
 * msg::read_buffer. The values are mostly different from field to field, so that a swapped or
 * misplaced read shows up in a comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "msg/MessageBytes.h"
#include "src/Msg/CardMessages.h"

namespace {

// A hero record on the wire, field by field.
void heroBytes(WireWriter& w, const std::vector<uint8_t>& talents) {
  // No byte repeats within the first five fields, so a wrong width or order changes at least one
  // compared value.
  w.u32(0x01020304);  // ID
  w.u16(0x0506);      // BaseID
  w.u8(7);            // Lvl
  w.u8(8);            // Advance
  w.u8(9);            // Star
  // No length goes before the talents, so the caller has to pass exactly MAX_HERO_TALENT_NUM
  // entries; one more or less would shift ReviveTime and whatever follows the record.
  for (uint8_t lvl : talents) w.u8(lvl);
  w.i64(1700000000);  // ReviveTime
}

void buildAidBytes(WireWriter& w, uint8_t flag) {
  w.i64(77);  // ReqUserID
  // ReqTime, unlike the 77 before it so that swapping the two 8-byte fields shows.
  w.i64(1600000000);
  w.u8(flag);
  w.u16(310);  // BuildBaseID
  w.u8(5);     // MaxNum
  w.u16(600);  // SpeedUpTime
  w.u8(2);     // ProNum
  w.u8(1);     // AidNum
  // Post comes right behind the name, so reading 3 there also shows that the reader takes as many
  // bytes for the name as were written.
  w.str("Bram", MAX_NAME);
  w.u8(3);  // Post
}

}  // namespace

// Ids of the same kind differ in width between requests. A hero's BaseID 0x0A0B takes two bytes,
// 0B 0A, when unlocking the hero, but four, 0B 0A 00 00, in the talent requests, where Idx follows
// as the fifth byte. Numbers go out low byte first, and the signed upgrade ID -2 becomes FE FF FF
// FF.
TEST(CardMessages, RequestsWriteEachIdInItsOwnWidth) {
  Harness h;
  // Each row gives a name, the call that sends, and the message id and body bytes it has to
  // produce.
  expectRequests(h, {
      {"gold pickup", [] { msg::write_buffer(Msg_Request_Build_GoldPick{.BuildID = 0x0102}); },
       _MSG_REQUEST_BUILD_GOLD_PICKUP, {0x02, 0x01}, false},
      {"wood pickup", [] { msg::write_buffer(Msg_Request_Build_WoodPick{.BuildID = 0x0102}); },
       _MSG_REQUEST_BUILD_WOOD_PICKUP, {0x02, 0x01}, false},
      {"blackwater pickup",
       [] { msg::write_buffer(Msg_Request_BuildBlackWaterPickUp{.BuildID = 0x0102}); },
       _MSG_REQUEST_BUILD_BLACKWATER_PICKUP, {0x02, 0x01}, false},
      {"island pickup", [] { msg::write_buffer(MSG_REQUEST_BUILD_RES_PICKUP{.BuildID = 0x0102}); },
       _MSG_REQUEST_BUILD_RES_PICKUP, {0x02, 0x01}, false},
      {"upgrade, signed", [] { msg::write_buffer(MSG_Request_BuildUpgrade{.ID = -2}); },
       _MSG_REQUEST_BUILD_UPGRADE, {0xFE, 0xFF, 0xFF, 0xFF}, false},
      {"hero unlock", [] { msg::write_buffer(Msg_Request_HeroUnlock{.BaseID = 0x0A0B}); },
       _MSG_REQUEST_HERO_UNLOCK, {0x0B, 0x0A}, false},
      {"hero unlock now", [] { msg::write_buffer(Msg_Request_HeroUnlockImm{.BaseID = 0x0A0B}); },
       _MSG_REQUEST_HERO_UNLOCK_IMM, {0x0B, 0x0A}, false},
      {"hero level-up", [] { msg::write_buffer(Msg_Request_HeroLvlUp{.BaseID = 0x0A0B}); },
       _MSG_REQUEST_HERO_LVLUP, {0x0B, 0x0A}, false},
      {"hero revival",
       [] { msg::write_buffer(Msg_Request_HeroReviveTimeImm{.BaseID = 0x0A0B}); },
       _MSG_REQUEST_HERO_REVIVETIME_IMM, {0x0B, 0x0A}, false},
      {"talent unlock",
       [] { msg::write_buffer(Msg_Request_HeroTalentUnlock{.BaseID = 0x0A0B, .Idx = 3}); },
       _MSG_REQUEST_HERO_TALENT_UNLOCK, {0x0B, 0x0A, 0, 0, 3}, false},
      {"talent upgrade",
       [] { msg::write_buffer(Msg_Request_HeroTalentUpgrade{.BaseID = 0x0A0B, .Idx = 3}); },
       _MSG_REQUEST_HERO_TALENT_UPGRADE, {0x0B, 0x0A, 0, 0, 3}, false},
      {"card level-up", [] { msg::write_buffer(MSG_REQUEST_CARD_LVLUP{.Type = 2, .BaseID = 0x0304}); },
       _MSG_REQUEST_CARD_LVLUP, {2, 0x04, 0x03}, false},
      {"guild help asked",
       [] { msg::write_buffer(Msg_Request_GuildBuildSpeedUpApply{.Type = 1, .ID = 0x01020304}); },
       _MSG_REQUEST_GUILD_BUILD_SPEEDUP_APPLY, {1, 0x04, 0x03, 0x02, 0x01}, false},
      {"guild help given",
       [] {
         // DestUserID fills eight bytes and BuildBaseID two, which makes ten in the expected body.
         msg::write_buffer(Msg_Request_GuildBuildSpeedUpAssist{.DestUserID = 5, .BuildBaseID = 7});
       },
       _MSG_REQUEST_GUILD_BUILD_SPEEDUP_ASSIST, {5, 0, 0, 0, 0, 0, 0, 0, 7, 0}, false},
      {"current formation", [] { msg::write_buffer(Msg_Request_SetCurFormation{.FormationIdx = 2}); },
       _MSG_REQUEST_SET_CUR_FORMATION, {2}, true},
  });
}

// The request carries no card count. Both lists always take MAX_DUNGEON_CARD_NUM places, so a
// short list is filled up with zeros and a long one is cut; otherwise the ids and the hero behind
// them would move.
TEST(CardMessages, SetFormationWritesKindsThenIdsPaddedToTheDeckSize) {
  Harness h;
  struct Case {
    std::string name;
    std::vector<uint8_t> kinds;
    std::vector<uint16_t> ids;
  };
  std::vector<uint8_t> manyKinds;
  std::vector<uint16_t> manyIds;
  // Two entries beyond the deck size; they must not reach the wire.
  for (int i = 1; i <= MAX_DUNGEON_CARD_NUM + 2; ++i) {
    manyKinds.push_back(static_cast<uint8_t>(i));
    manyIds.push_back(static_cast<uint16_t>(100 + i));
  }
  for (const Case& c : {Case{"three cards", {1, 2, 1}, {11, 22, 33}}, Case{"too many", manyKinds, manyIds}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one harness, so the first request is dropped and the sequence number set
    // back before the next one is compared.
    h.net().clearSent();
    h.net().resetSeqID();
    msg::write_buffer(MSG_REQUEST_SET_FORMATION{
        .FormationIdx = 1, .CardType = c.kinds, .CardID = c.ids, .HeroID = 0x01020304});

    WireWriter w;
    w.u8(1);
    // For three cards this gives 1, 2, 1 and then zeros; the ids follow as 11, 22, 33 and zeros,
    // two bytes each.
    for (int i = 0; i < MAX_DUNGEON_CARD_NUM; ++i) w.u8(i < int(c.kinds.size()) ? c.kinds[i] : 0);
    for (int i = 0; i < MAX_DUNGEON_CARD_NUM; ++i) w.u16(i < int(c.ids.size()) ? c.ids[i] : 0);
    w.u32(0x01020304);
    // The request above leaves both tower fields unset, yet they still take their bytes, as zeros.
    w.u16(0);  // DefenceTowerID
    w.u8(0);   // DefenceTowerType
    expectOneRequest(h, _MSG_REQUEST_SET_FORMATION, w.bytes(), true);
  }
}

// The hero record has no length of its own, so the fields behind it are right only if the reader
// takes every talent slot.
TEST(CardMessages, HeroRepliesNestTheHeroRecordWithEveryTalentSlot) {
  Harness h;
  const std::vector<uint8_t> noTalents(MAX_HERO_TALENT_NUM, 0);
  std::vector<uint8_t> someTalents(MAX_HERO_TALENT_NUM, 0);
  // Slot 1 stays 0 between filled slots and the last slot is filled, so closing up over zeros or
  // stopping early would change the list.
  someTalents[0] = 1;
  someTalents[2] = 3;
  someTalents[MAX_HERO_TALENT_NUM - 1] = 2;

  WireWriter lvlUp;
  lvlUp.u8(0);
  heroBytes(lvlUp, noTalents);
  // Read right after the nested record: a miscounted talent slot would spoil this value and the
  // end time.
  lvlUp.u32(99);          // UpgradeHeroID
  lvlUp.i64(1800000000);  // UpgradeEndTime
  auto up = msg::read_buffer<Msg_Resp_HeroLvlUp>(replyMessage(_MSG_RESP_HERO_LVLUP, lvlUp));
  EXPECT_TRUE(up.complete);
  EXPECT_EQ(up.value.HeroDB.ID, 0x01020304u);
  EXPECT_EQ(up.value.HeroDB.BaseID, 0x0506);
  EXPECT_EQ(up.value.HeroDB.Lvl, 7);
  EXPECT_EQ(up.value.HeroDB.Advance, 8);
  EXPECT_EQ(up.value.HeroDB.Star, 9);
  EXPECT_EQ(up.value.HeroDB.TalentLvl, noTalents);  // all slots kept, not an empty list
  EXPECT_EQ(up.value.HeroDB.ReviveTime, 1700000000);
  EXPECT_EQ(up.value.UpgradeHeroID, 99u);
  EXPECT_EQ(up.value.UpgradeEndTime, 1800000000);

  // Unlock and upgrade replies have the same layout, so one body serves both readers.
  WireWriter talent;
  // A result other than 0 does not keep the hero record from being read.
  talent.u8(4);
  heroBytes(talent, someTalents);
  auto unlocked =
      msg::read_buffer<Msg_Resp_HeroTalentUnlock>(replyMessage(_MSG_RESP_HERO_TALENT_UNLOCK, talent));
  auto upgraded = msg::read_buffer<Msg_Resp_HeroTalentUpgrade>(
      replyMessage(_MSG_RESP_HERO_TALENT_UPGRADE, talent));
  for (const auto& reply : {unlocked.value.HeroDB, upgraded.value.HeroDB}) {
    EXPECT_EQ(reply.TalentLvl, someTalents);  // entry k is slot k
    EXPECT_EQ(reply.ReviveTime, 1700000000);
  }
  EXPECT_TRUE(unlocked.complete && upgraded.complete);
  EXPECT_EQ(unlocked.value.Ret, 4);
}

TEST(CardMessages, CardLevelUpReplyCarriesTheOneUnsigned64BitField) {
  Harness h;
  WireWriter w;
  w.u8(0);  // Type 0: failure, the rest still read
  w.u16(0x0102);
  w.u8(6);
  // Beyond the signed 64-bit range; a reader that took only the low four bytes would give
  // 0xFFFFFFFE.
  w.u64(0xFFFFFFFFFFFFFFFEull);
  auto reply = msg::read_buffer<MSG_RESP_CARD_LVLUP>(replyMessage(_MSG_RESP_CARD_LVLUP, w));
  EXPECT_TRUE(reply.complete);
  EXPECT_EQ(reply.value.Type, 0);
  EXPECT_EQ(reply.value.ID, 0x0102);
  EXPECT_EQ(reply.value.Lvl, 6);
  EXPECT_EQ(reply.value.UpgradeEndTime, 0xFFFFFFFFFFFFFFFEull);
}

// The flag is plain data here: with 0 as with 1, all the fields after it are present and read.
TEST(CardMessages, GuildHelpUpdateReadsTheWholeRecordWhateverItsFlag) {
  Harness h;
  for (uint8_t flag : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(int(flag));
    WireWriter w;
    // Stands before the nested record. A reader that left it out would take 12 for ReqUserID
    // instead of 77.
    w.i64(12);  // UserID
    buildAidBytes(w, flag);
    auto reply =
        msg::read_buffer<Msg_Resp_GuildBuildAidUpdate>(replyMessage(_MSG_RESP_GUILD_BUILD_AID_UPDATE, w));
    EXPECT_TRUE(reply.complete);
    const Msg_Guild_Req_Build_Aid& aid = reply.value.ReqBuildAidDB;
    EXPECT_EQ(aid.ReqUserID, 77);
    EXPECT_EQ(aid.ReqTime, 1600000000);
    EXPECT_EQ(aid.Flag, flag);
    EXPECT_EQ(aid.BuildBaseID, 310);
    EXPECT_EQ(aid.MaxNum, 5);
    EXPECT_EQ(aid.SpeedUpTime, 600);
    EXPECT_EQ(aid.ProNum, 2);
    EXPECT_EQ(aid.AidNum, 1);
    EXPECT_EQ(aid.ReqName, "Bram");
    EXPECT_EQ(aid.Post, 3);
  }
}

TEST(CardMessages, BuildingRepliesAndTheCardUpdateReadInWireOrder) {
  Harness h;
  WireWriter black;
  // This byte is not compared, but it must be consumed: without that, Value would start one byte
  // early and read 64000 instead of 250.
  black.u8(0);
  black.u32(250);  // Value
  black.u16(17);   // BuildID
  black.u32(40);   // BuildValue
  auto blackWater = msg::read_buffer<Msg_Resp_BuildBlackWaterPickUp>(
      replyMessage(_MSG_RESP_BUILD_BLACKWATER_PICKUP, black));
  EXPECT_TRUE(blackWater.complete);
  EXPECT_EQ(blackWater.value.Value, 250u);
  EXPECT_EQ(blackWater.value.BuildID, 17);
  EXPECT_EQ(blackWater.value.BuildValue, 40u);

  WireWriter island;
  island.u8(0);
  island.u16(17);
  // Gold, Wood and BlackWater, all signed; the -3 checks that a negative amount survives.
  island.i32(10);
  island.i32(0);
  island.i32(-3);
  auto res = msg::read_buffer<MSG_RESP_BUILD_RES_PICKUP>(replyMessage(_MSG_RESP_BUILD_RES_PICKUP, island));
  EXPECT_TRUE(res.complete);
  EXPECT_EQ(res.value.BuildID, 17);
  EXPECT_EQ(res.value.Gold, 10);
  EXPECT_EQ(res.value.Wood, 0);
  EXPECT_EQ(res.value.BlackWater, -3);

  WireWriter upgrade;
  upgrade.u8(0);
  upgrade.u32(0x80000001u);  // unsigned in the answer
  upgrade.i64(1900000000);
  auto up = msg::read_buffer<Msg_Resp_BuildUpgrade>(replyMessage(_MSG_RESP_BUILD_UPGRADE, upgrade));
  EXPECT_TRUE(up.complete);
  EXPECT_EQ(up.value.ID, 0x80000001u);
  EXPECT_EQ(up.value.UpgradeEndTime, 1900000000);

  WireWriter card;
  // Lvl comes before the id here, whereas the card level-up reply has the id first.
  card.u8(3);  // Type
  card.u8(9);  // Lvl
  card.u16(0x0201);
  card.u32(40);
  auto update = msg::read_buffer<Msg_Resp_Update_Card_New>(replyMessage(_MSG_RESP_UPDATE_CARD_NEW, card));
  EXPECT_TRUE(update.complete);
  EXPECT_EQ(update.value.Msg_Card_DB.Type, 3);
  EXPECT_EQ(update.value.Msg_Card_DB.Lvl, 9);
  EXPECT_EQ(update.value.Msg_Card_DB.ID, 0x0201);
  EXPECT_EQ(update.value.Msg_Card_DB.Num, 40u);
}
