/*
 * Builds guild replies byte by byte, decodes them with read_buffer and compares the members, then
 * sends guild requests and compares what reached the harness's net. Lists in replies have a fixed
 * number of slots on the wire, and a count says how many of them are kept. The builders therefore
 * fill the uncounted slots too, and fields placed after a list show whether the reader stepped
 * over the right number of bytes. The request tests work the other way round, from a filled struct
 * to expected field bytes, message id and send flag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "msg/MessageBytes.h"
#include "src/Msg/GuildMessages.h"

namespace {

// A guild record on the wire: `members` counted of MAX_GUILD_MEMBER_NUM slots, every slot filled.
void guildBytes(WireWriter& w, int64_t id, uint8_t memberLen) {
  w.i64(id);
  w.str("Oakhold", MAX_NAME);
  w.u8(memberLen);
  // The loop ignores memberLen because the column has the same width for any count. Numbering the
  // ids from 1000 lets a test tell which slots were kept.
  for (int i = 0; i < MAX_GUILD_MEMBER_NUM; ++i) w.i64(1000 + i);
  w.str("Welcome", MAX_GUILD_ANNOUNCE_NUM);
  w.u8(0);     // Limit_Lvl
  w.i32(400);  // Limit_Medal
  w.u8(1);     // JoinType
  w.u32(10203);
  w.u16(0x0102);  // GuildWeekGivingCount, uint16 here
  // MedalCount closes the record, so reading 98765 here shows that the widths of the fields before
  // it add up.
  w.u32(98765);
}

// Writes one aid slot. Only the requester and the card number vary: the first is the key the
// decoded entry is found under, the second tells two entries of one requester apart.
void aidBytes(WireWriter& w, int64_t requester, uint8_t cardNum) {
  w.i64(requester);
  w.i64(1600000000);
  w.u8(1);      // Flag
  // The values differ so that a swapped order shows: the bytes 04 03 02 read type first would give
  // CardType 4 and CardBaseID 0x0203.
  w.u16(0x0304);  // CardBaseID before CardType
  w.u8(2);      // CardType
  w.u8(cardNum);
  w.u8(1);  // ProNum
  w.u8(0);  // AidNum
  w.str("Mira", MAX_NAME);
  w.u8(2);  // Post
}

}  // namespace

TEST(GuildMessages, GuildRecordKeepsCountedMembersAndReadsPastEverySlot) {
  Harness h;
  struct Case {
    uint8_t memberLen;
    size_t kept;
  };
  // The cases cover an empty list, a partly used one, and a count of 255 that is capped at the
  // slots the record has.
  for (Case c : {Case{0, 0}, Case{3, 3}, Case{255, size_t(MAX_GUILD_MEMBER_NUM)}}) {
    SCOPED_TRACE(int(c.memberLen));
    WireWriter w;
    guildBytes(w, 42, c.memberLen);
    auto info = msg::read_buffer<Msg_Resp_GuildInfo>(replyMessage(_MSG_RESP_GUILD_INFO, w));
    ASSERT_TRUE(info.complete);
    const Msg_Guild_DB& guild = info.value.MsgGuildDB;
    ASSERT_EQ(guild.Member_UserID.size(), c.kept);
    // front and back must not be called on an empty vector, which is what count 0 gives.
    if (c.kept > 0) {
      EXPECT_EQ(guild.Member_UserID.front(), 1000);
      // The kept ids are the leading slots: with a count of 3 the last one is 1000 + 3 - 1 = 1002.
      EXPECT_EQ(guild.Member_UserID.back(), 1000 + int64_t(c.kept) - 1);
    }
    EXPECT_EQ(guild.ID, 42);
    EXPECT_EQ(guild.Name, "Oakhold");
    EXPECT_EQ(guild.Announce, "Welcome");
    EXPECT_EQ(guild.Limit_Medal, 400);
    EXPECT_EQ(guild.JoinType, 1);
    EXPECT_EQ(guild.GuildIcon, 10203u);
    // This count is two bytes wide here but four in the rank pages; reading four would eat into
    // MedalCount.
    EXPECT_EQ(guild.GuildWeekGivingCount, 0x0102);
    EXPECT_EQ(guild.MedalCount, 98765u);
  }
}

TEST(GuildMessages, SearchAndJoinAnswersCarryTheWholeGuildRecord) {
  Harness h;
  WireWriter notFound;
  guildBytes(notFound, 0, 2);  // ID 0: no guild of that name, the rest still read
  auto search = msg::read_buffer<Msg_Resp_GuildSearch>(replyMessage(_MSG_RESP_GUILD_SEARCH, notFound));
  EXPECT_TRUE(search.complete);
  EXPECT_EQ(search.value.MsgGuildDB.ID, 0);
  EXPECT_EQ(search.value.MsgGuildDB.MedalCount, 98765u);

  WireWriter joined;
  joined.u8(2);  // a refusal code, read before the record
  // The whole record follows even after a refusal, so the reader does not branch on Ret.
  guildBytes(joined, 42, 1);
  auto join = msg::read_buffer<Msg_Resp_GuildJoin>(replyMessage(_MSG_RESP_GUILD_JOIN, joined));
  EXPECT_TRUE(join.complete);
  EXPECT_EQ(join.value.Ret, 2);
  EXPECT_EQ(join.value.GuildDB.ID, 42);
  EXPECT_EQ(join.value.GuildDB.Member_UserID, (std::vector<int64_t>{1000}));
}

TEST(GuildMessages, AidInfoKeepsTheCountedRequestsByRequesterTheLaterWinning) {
  Harness h;
  WireWriter w;
  w.i64(7);  // ID
  // Len counts slots on the wire, not distinct requesters: three counted slots with 500 in two of
  // them leave two entries in the map.
  w.u8(3);   // Len
  w.u8(1);   // End
  aidBytes(w, 500, 4);
  aidBytes(w, 600, 5);
  aidBytes(w, 500, 9);  // same requester again: replaces the first
  aidBytes(w, 700, 6);  // beyond Len: read, not kept
  // Starts at 4 because four slots are already written. The two times come after the last slot, so
  // a wrong number of slots here would shift them.
  for (int i = 4; i < MAX_MSG_GUILD_AID_NUM; ++i) aidBytes(w, 800 + i, 1);
  w.i64(1700000001);  // GuildReqGivingResetTime
  w.i64(1700000002);  // GuildGivingCoolTime
  auto info = msg::read_buffer<Msg_Resp_GuildAidInfo>(replyMessage(_MSG_RESP_GUILD_AID_INFO, w));
  ASSERT_TRUE(info.complete);
  const auto& aid = info.value.GuildAidDB;
  ASSERT_EQ(aid.size(), 2u);
  EXPECT_EQ(aid.at(500).CardNum, 9);
  EXPECT_EQ(aid.at(600).CardNum, 5);
  EXPECT_EQ(aid.at(600).CardBaseID, 0x0304);
  EXPECT_EQ(aid.at(600).CardType, 2);
  EXPECT_EQ(aid.at(600).ReqName, "Mira");
  EXPECT_EQ(aid.at(600).Post, 2);
  EXPECT_EQ(aid.count(700), 0u);
  EXPECT_EQ(info.value.End, 1);
  EXPECT_EQ(info.value.GuildReqGivingResetTime, 1700000001);
  EXPECT_EQ(info.value.GuildGivingCoolTime, 1700000002);
}

// A page is laid out by column: all guild ids, then all names, and so on, each column with its
// full number of slots. The count applies to every column alike, so slot i of each list belongs to
// the same guild.
TEST(GuildMessages, RankPagesReadEveryColumnWholeAndKeepTheCountedEntries) {
  Harness h;
  for (uint8_t len : {uint8_t{0}, uint8_t{2}}) {
    SCOPED_TRACE(int(len));
    WireWriter server;
    server.i32(-1);  // Rank
    server.u8(3);    // Page
    server.u8(9);    // MaxPage
    server.u8(len);
    for (int i = 0; i < MAX_GUILD_RANK_PAGE_NUM; ++i) server.i64(100 + i);
    for (int i = 0; i < MAX_GUILD_RANK_PAGE_NUM; ++i) server.str("G" + std::to_string(i), MAX_NAME);
    for (int i = 0; i < MAX_GUILD_RANK_PAGE_NUM; ++i) server.u8(uint8_t(10 + i));
    // The three uint32 columns start at 20000, 30000 and 40000, so an exchange of two of them
    // shows in the values.
    for (int i = 0; i < MAX_GUILD_RANK_PAGE_NUM; ++i) server.u32(uint32_t(20000 + i));
    for (int i = 0; i < MAX_GUILD_RANK_PAGE_NUM; ++i) server.u32(uint32_t(30000 + i));
    for (int i = 0; i < MAX_GUILD_RANK_PAGE_NUM; ++i) server.u32(uint32_t(40000 + i));
    for (int i = 0; i < MAX_GUILD_RANK_PAGE_NUM; ++i) server.u8(uint8_t(i % 3));
    Message page = replyMessage(_MSG_RESP_GUILD_RANK, server);
    auto rank = msg::read_buffer<Msg_Resp_GuildRank>(page);
    ASSERT_TRUE(rank.complete);
    EXPECT_EQ(rank.value.Rank, -1);
    EXPECT_EQ(rank.value.Page, 3);
    EXPECT_EQ(rank.value.MaxPage, 9);
    ASSERT_EQ(rank.value.GuildID.size(), len);
    ASSERT_EQ(rank.value.JoinType.size(), len);
    // For count 0 the size checks above are enough; contents are compared only where entries were
    // kept.
    if (len == 2) {
      EXPECT_EQ(rank.value.GuildID, (std::vector<int64_t>{100, 101}));
      EXPECT_EQ(rank.value.GuildName, (std::vector<std::string>{"G0", "G1"}));
      EXPECT_EQ(rank.value.GuildMemberNum, (std::vector<uint8_t>{10, 11}));
      EXPECT_EQ(rank.value.GuildIcon, (std::vector<uint32_t>{20000, 20001}));
      EXPECT_EQ(rank.value.GuildMedalCount, (std::vector<uint32_t>{30000, 30001}));
      EXPECT_EQ(rank.value.GuildWeekGivingCount, (std::vector<uint32_t>{40000, 40001}));
      EXPECT_EQ(rank.value.JoinType, (std::vector<uint8_t>{0, 1}));
    }
    page.bytes.pop_back();  // every slot of the last column belongs to the page
    EXPECT_FALSE(msg::read_buffer<Msg_Resp_GuildRank>(page).complete);
  }
}

TEST(GuildMessages, WorldRankPageEndsWithOneByteOfMemberCountPerSlot) {
  Harness h;
  WireWriter world;
  world.i32(12);
  world.u8(0);  // CurPage
  world.u8(4);  // SumPage
  world.u8(1);  // Len
  for (int i = 0; i < MAX_RANK_PAGE_NUM; ++i) world.i32(-(i + 1));  // Guild_ServerID, signed
  for (int i = 0; i < MAX_RANK_PAGE_NUM; ++i) world.i64(200 + i);
  for (int i = 0; i < MAX_RANK_PAGE_NUM; ++i) world.str("W" + std::to_string(i), MAX_NAME);
  // Only slot 0 is kept, and it holds 1, 2 and 3 in these three columns. Guild_WeekGivingCount
  // must be 3, which places it in the third.
  for (int i = 0; i < MAX_RANK_PAGE_NUM; ++i) world.u32(uint32_t(1 + i));
  for (int i = 0; i < MAX_RANK_PAGE_NUM; ++i) world.u32(uint32_t(2 + i));
  for (int i = 0; i < MAX_RANK_PAGE_NUM; ++i) world.u32(uint32_t(3 + i));
  for (int i = 0; i < MAX_RANK_PAGE_NUM; ++i) world.u8(uint8_t(40 + i));
  Message page = replyMessage(_MSG_RESP_GUILD_RANK_WORLD, world);
  auto rank = msg::read_buffer<Msg_Resp_GuildRankWorld>(page);
  ASSERT_TRUE(rank.complete);
  EXPECT_EQ(rank.value.SumPage, 4);
  EXPECT_EQ(rank.value.Guild_ServerID, (std::vector<int32_t>{-1}));
  EXPECT_EQ(rank.value.Guild_ID, (std::vector<int64_t>{200}));
  EXPECT_EQ(rank.value.Guild_Name, (std::vector<std::string>{"W0"}));
  EXPECT_EQ(rank.value.Guild_WeekGivingCount, (std::vector<uint32_t>{3}));
  EXPECT_EQ(rank.value.Guild_MemberCount, (std::vector<uint8_t>{40}));
  // With one byte per slot the page ends exactly at the last member count, so losing a single byte
  // makes it incomplete.
  page.bytes.pop_back();
  EXPECT_FALSE(msg::read_buffer<Msg_Resp_GuildRankWorld>(page).complete);
}

TEST(GuildMessages, RequestsWriteTheirFieldsAndFlags) {
  Harness h;
  // Each case gives a label, the send, the message id, the field bytes and the send flag. Empty
  // braces stand for a request that has no fields.
  expectRequests(h, {
      {"info", [] { msg::write_buffer(Msg_Request_GuildInfo{.GuildID = 42}); }, _MSG_REQUEST_GUILD_INFO,
       bytesOf([](WireWriter& w) { w.i64(42); }), true},
      {"create",
       [] {
         msg::write_buffer(Msg_Request_GuildCreate{.Name = "Oakhold",
                                                   .GuildIcon = 10203,
                                                   .Limit_Medal = 800,
                                                   .JoinType = 1,
                                                   .Announce = "Hi"});
       },
       _MSG_REQUEST_GUILD_CREATE,
       bytesOf([](WireWriter& w) {
         w.str("Oakhold", MAX_NAME);
         w.u32(10203);
         // The request above sets no value for this byte, so it goes out as 0. It sits before
         // Limit_Medal, as Limit_Lvl does in the guild record.
         w.u8(0);
         w.i32(800);
         w.u8(1);
         w.str("Hi", MAX_GUILD_ANNOUNCE_NUM);
       }),
       false},
      {"join limit",
       [] { msg::write_buffer(Msg_Request_GuildJoinLimit{.Limit_Medal = 200, .JoinType = 0}); },
       _MSG_REQUEST_GUILD_JOIN_LIMIT,
       bytesOf([](WireWriter& w) {
         w.u8(0);
         w.i32(200);
         w.u8(0);
       }),
       false},
      {"quit", [] { msg::write_buffer(Msg_Request_GuildQuit{}); }, _MSG_REQUEST_GUILD_QUIT,
       {}, false},
      {"post", [] { msg::write_buffer(Msg_Request_GuildPost{.DestUserID = 9, .Post = 2}); },
       _MSG_REQUEST_GUILD_POST,
       bytesOf([](WireWriter& w) {
         w.i64(9);
         w.u8(2);
       }),
       false},
      {"aid info", [] { msg::write_buffer(Msg_Request_GuildAidInfo{}); }, _MSG_REQUEST_GUILD_AID_INFO,
       {}, true},
      {"ask for cards, kind before id",
       [] {
         msg::write_buffer(Msg_Request_GuildGivingAid{
             .DestUserID = 5, .CardType = 2, .CardBaseID = 0x0304, .CardNum = 10});
       },
       _MSG_REQUEST_GUILD_GIVING_AID,
       bytesOf([](WireWriter& w) {
         w.i64(5);
         // Here the type precedes the id, the reverse of the aid record in replies, so the two
         // layouts cannot share one field order.
         w.u8(2);
         w.u16(0x0304);
         w.u8(10);
       }),
       false},
      {"give a card",
       [] {
         msg::write_buffer(
             Msg_Request_GuildGiving{.DestUserID = 6, .CardType = 2, .CardBaseID = 0x0304, .GivingNum = 1});
       },
       _MSG_REQUEST_GUILD_GIVING,
       bytesOf([](WireWriter& w) {
         w.i64(6);
         w.u8(2);
         w.u16(0x0304);
         w.u8(1);
       }),
       false},
  });
}

TEST(GuildMessages, RankRequestsSendThePageOfTheOwnGuildAsAllOnesByte) {
  Harness h;
  h.net().resetSeqID();
  msg::write_buffer(Msg_Request_GuildRank{.Page = kGuildRankPageOfOwnGuild});
  expectOneRequest(h, _MSG_REQUEST_GUILD_RANK, {0xFF}, true);

  // The world request carries the own guild id as the guild model holds it when written: 0
  // while the model was never given one.
  struct Case {
    // Runs just before the send and brings the guild model into the state the case needs.
    std::function<void()> before;
    int64_t ownGuild;
    uint8_t page;
  };
  // The order matters: the second case sets the guild id in the model and nothing in the loop
  // takes it back, so the case expecting 0 has to come first.
  const std::vector<Case> cases = {
      {[] {}, 0, kGuildRankPageOfOwnGuild},
      {[] { GuildManager_getModule().setGuildSelfId(0x0102030405060708); }, 0x0102030405060708, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownGuild);
    c.before();
    // Drops the previous case's request and restarts the sequence ids, so that each case is
    // checked on its own single request.
    h.net().clearSent();
    h.net().resetSeqID();
    msg::write_buffer(Msg_Request_GuildRankWorld{.Page = c.page});
    WireWriter expected;
    expected.u8(c.page);
    // Eight different bytes in the second id, going out as 08 07 and so on down to 01, show both
    // the width and the byte order.
    expected.i64(c.ownGuild);
    expectOneRequest(h, _MSG_REQUEST_GUILD_RANK_WORLD, expected.bytes(), true);
  }
}
