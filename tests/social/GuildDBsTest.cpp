/*
 * Feeds guild records to the guild cache through the fake network and checks what it stores and
 * which requests follow. A stored record makes the cache ask for its members' base records in
 * batches, and the main screen is told once the last batch is answered. Tests therefore deliver
 * the guild info first and then answer the look-ups that were sent. A record with guild id 0, or
 * one cut short, stores nothing and asks for nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/HostConstants.h"
#include "msg/Replies.h"
#include "social/SentRequests.h"
#include "src/Logic/GuildDBs.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/Msg/RankMessages.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "support/Harness.h"

namespace {

// Ids run from 9001 upwards, so three members are 9001, 9002 and 9003; a count of 0 gives an empty
// list.
std::vector<int64_t> memberIds(int count) {
  std::vector<int64_t> ids;
  for (int i = 1; i <= count; ++i) ids.push_back(9000 + i);
  return ids;
}

Msg_Guild_DB guild(int64_t id, std::vector<int64_t> members) {
  // Braced initialisers run in order, so Member_Len reads the size before Member_UserID moves the
  // list away.
  return {.ID = id,
          .Name = "G",
          .Member_Len = static_cast<uint8_t>(members.size()),
          .Member_UserID = std::move(members),
          .Announce = "Hi",
          .Limit_Medal = 200};
}

// The base-record answer to one look-up: a record for each id asked.
Message lookUpAnswer(const Msg_Request_PlayerBaseDB& lookUp) {
  Msg_Resp_PlayerBaseDB answer{.Len = lookUp.Len};
  for (int64_t id : lookUp.UserIDs) answer.MsgPlayerBaseDB.push_back({.UserID = id, .Name = "P"});
  return encodedReply(answer);
}

struct Cache {
  // Fetching the module here makes sure it exists before a test delivers or inspects anything. The
  // harness member is built before this body runs, so it is ready by then.
  Cache() { GuildDBs_getModule(); }
  GuildDBs& cache() { return GuildDBs_getModule(); }
  void deliverInfo(const Msg_Guild_DB& record) {
    h.net().deliver(encodedReply(Msg_Resp_GuildInfo{.MsgGuildDB = record}).bytes);
  }
  std::vector<Msg_Request_PlayerBaseDB> lookUps() { return sentRequests<Msg_Request_PlayerBaseDB>(h); }
  Harness h;
};

}  // namespace

TEST(GuildDBs, RequestsOnlyGuildIdsAboveZero) {
  Cache t;
  EXPECT_EQ(t.h.net().binding(_MSG_RESP_GUILD_INFO)->name, "GuildDBs_NetCallback");
  t.cache().requestGuildInfo(0);
  t.cache().requestGuildInfo(-4);
  EXPECT_TRUE(t.h.net().sent().empty());
  t.cache().requestGuildInfo(31);
  auto sent = sentRequests<Msg_Request_GuildInfo>(t.h);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].GuildID, 31);
}

TEST(GuildDBs, MembersBaseRecordsAreAskedInBatchesAndTheMainScreenToldAfterTheLast) {
  struct Case {
    const char* name;
    int members;
    std::vector<size_t> batches;  // ids per look-up
  };
  // Sizes are written with the constants, so the rows follow a change of either limit as long as a
  // full guild still needs two full look-ups and a remainder.
  const std::vector<Case> cases = {
      {"no members", 0, {}},
      {"one", 1, {1}},
      {"exactly one batch", MAX_MSG_PLAYER_BASE_INFO, {size_t{MAX_MSG_PLAYER_BASE_INFO}}},
      {"one more", MAX_MSG_PLAYER_BASE_INFO + 1, {size_t{MAX_MSG_PLAYER_BASE_INFO}, 1}},
      {"a full guild", MAX_GUILD_MEMBER_NUM,
       {size_t{MAX_MSG_PLAYER_BASE_INFO}, size_t{MAX_MSG_PLAYER_BASE_INFO},
        size_t{MAX_GUILD_MEMBER_NUM - 2 * MAX_MSG_PLAYER_BASE_INFO}}},
  };
  for (const Case& c : cases) {
    Cache t;
    GuildMainPanel& screen = GuildMainPanel_getModule();
    // The screen must already be open on the same guild id as the record, 31, or there would be
    // nothing to observe when the cache reports.
    screen.setCurGuildId(31);
    screen.show(true);
    // The info panel's visibility stands for the main screen having been told.
    const auto shownInfo = [&t] { return t.h.panel("GuildMain")->widget("panelMain.panelInfo")->isVisible(); };
    const std::vector<int64_t> ids = memberIds(c.members);
    t.deliverInfo(guild(31, ids));
    ASSERT_NE(t.cache().getGuildDB(31), nullptr) << c.name;
    const auto lookUps = t.lookUps();
    ASSERT_EQ(lookUps.size(), c.batches.size()) << c.name;
    std::vector<int64_t> asked;
    for (size_t k = 0; k < lookUps.size(); ++k) {
      EXPECT_EQ(lookUps[k].Len, c.batches[k]) << c.name << " batch " << k;
      asked.insert(asked.end(), lookUps[k].UserIDs.begin(), lookUps[k].UserIDs.end());
    }
    EXPECT_EQ(asked, ids) << c.name;  // every member once, in order
    // Answers go in one at a time. With two batches the panel must be hidden before answer 0 and
    // before answer 1, and appear only after both.
    for (size_t k = 0; k < lookUps.size(); ++k) {
      EXPECT_FALSE(shownInfo()) << c.name << " before answer " << k;
      t.h.net().deliver(lookUpAnswer(lookUps[k]).bytes);
    }
    // Without members no look-up goes out, so no last answer ever comes and the panel stays
    // hidden.
    EXPECT_EQ(shownInfo(), c.members != 0) << c.name;
    if (c.members > 0) {
      // The last id belongs to the last batch, so finding its record shows that the final answer
      // was stored as well.
      EXPECT_NE(PlayerBaseDBs_getModule().getPlayerBaseDB(ids.back()), nullptr) << c.name;
    }
  }
}

TEST(GuildDBs, AnswerForACachedGuildReplacesItAndNoSuchGuildStoresNothing) {
  Cache t;
  Msg_Guild_DB edited = guild(31, {1, 2});
  // The local text differs from the server's "Hi", so a merge that kept old fields would be
  // noticed.
  edited.Announce = "edited here";
  t.cache().saveGuildDB(edited);
  t.deliverInfo(guild(31, {1, 2, 3}));
  EXPECT_EQ(t.cache().getGuildDB(31)->Announce, "Hi");
  EXPECT_EQ(t.cache().getGuildDB(31)->Member_Len, 3);

  // The answer for guild 31 has already sent a look-up; clearing it lets the next check count only
  // what guild 0 causes.
  t.h.net().clearSent();
  t.deliverInfo(guild(0, {1, 2}));
  EXPECT_EQ(t.cache().getGuildDB(0), nullptr);
  EXPECT_TRUE(t.h.net().sent().empty());

  t.cache().delGuildDB(31);
  t.cache().delGuildDB(99);  // absent: nothing
  EXPECT_EQ(t.cache().getGuildDB(31), nullptr);
}

TEST(GuildDBs, HostileMemberCountKeepsToTheIdsTheRecordHolds) {
  Cache t;
  Msg_Guild_DB record = guild(31, memberIds(3));
  record.Member_Len = 255;  // the wire holds MAX_GUILD_MEMBER_NUM ids; three are set
  t.deliverInfo(record);
  const Msg_Guild_DB* stored = t.cache().getGuildDB(31);
  ASSERT_NE(stored, nullptr);
  // The stored count is cut from 255 to the most a record can hold, so a loop up to Member_Len
  // stays inside Member_UserID.
  EXPECT_EQ(stored->Member_Len, MAX_GUILD_MEMBER_NUM);
  EXPECT_EQ(stored->Member_UserID.size(), size_t{MAX_GUILD_MEMBER_NUM});
  EXPECT_TRUE(t.h.logged("counts 255 members"));
  // Three look-ups are what a full guild takes, so the batches follow the cut count rather than
  // the three ids that were set.
  EXPECT_EQ(t.lookUps().size(), 3u);
}

TEST(GuildDBs, ShortAnswerChangesNothing) {
  Cache t;
  t.h.net().deliver(cutShort(encodedReply(Msg_Resp_GuildInfo{.MsgGuildDB = guild(31, {1})})));
  EXPECT_TRUE(t.h.logged("short guild record"));
  EXPECT_EQ(t.cache().getGuildDB(31), nullptr);
  EXPECT_TRUE(t.h.net().sent().empty());
}
