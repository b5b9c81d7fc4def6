#include <gtest/gtest.h>

#include <vector>

#include "msg/Replies.h"
#include "src/Config.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/Msg/RankMessages.h"
#include "support/Harness.h"
#include "support/Requests.h"

namespace {

Msg_Player_Base_DB summary(int64_t userId) {
  return {.UserID = userId, .Name = "P" + std::to_string(userId), .Lvl = 7, .Medal = 300};
}

// The reply to a look-up: the given summaries first; MAX_MSG_PLAYER_BASE_INFO records go on
// the wire, zeros after.
Message lookUpReply(const std::vector<Msg_Player_Base_DB>& records) {
  return encodedReply(Msg_Resp_PlayerBaseDB{.Len = static_cast<uint8_t>(records.size()),
                                            .MsgPlayerBaseDB = records});
}

// A fresh client with its look-up cache.
struct LookUps {
  PlayerBaseDBs& cache() { return PlayerBaseDBs_getModule(); }
  void deliver(const Message& reply) { h.net().deliver(reply.bytes); }
  // The look-ups sent so far, read back as the server reads them.
  std::vector<Msg_Request_PlayerBaseDB> sentLookUps() {
    std::vector<Msg_Request_PlayerBaseDB> lookUps;
    for (const auto& sent : sentRequests<Msg_Request_PlayerBaseDB>(h.net())) {
      EXPECT_TRUE(sent.wellFormed);
      lookUps.push_back(sent.request);
    }
    return lookUps;
  }

  Harness h;
  int done = 0;
};

}  // namespace

TEST(PlayerBaseDBs, FirstUseBindsTheSummaryReply) {
  LookUps t;
  t.cache();
  const auto* binding = t.h.net().binding(_MSG_RESP_PLAYER_BASEINFO);
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->name, "PlayerBaseDB_NetCallback");
  EXPECT_FALSE(binding->raw);
}

TEST(PlayerBaseDBs, LookUpCarriesTheIdsInOrderAndAtMostAFullChunk) {
  LookUps t;
  std::vector<int64_t> tooMany;
  for (int i = 1; i <= MAX_MSG_PLAYER_BASE_INFO + 3; ++i) tooMany.push_back(1000 + i);
  struct Case {
    const char* name;
    std::vector<int64_t> ids;
    std::vector<int64_t> sent;  // empty: nothing goes out
  };
  const std::vector<int64_t> firstChunk(tooMany.begin(),
                                        tooMany.begin() + MAX_MSG_PLAYER_BASE_INFO);
  for (const Case& c : {Case{"three", {11, 12, 13}, {11, 12, 13}}, Case{"none", {}, {}},
                        Case{"past a chunk", tooMany, firstChunk}}) {
    t.h.net().clearSent();
    t.cache().requestPlayerDBs(c.ids);
    auto lookUps = t.sentLookUps();
    if (c.sent.empty()) {
      EXPECT_TRUE(lookUps.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(lookUps.size(), 1u) << c.name;
    EXPECT_EQ(lookUps[0].Len, c.sent.size()) << c.name;
    EXPECT_EQ(lookUps[0].UserIDs, c.sent) << c.name;
    EXPECT_TRUE(t.h.net().sent().back().flag) << c.name;
  }
}

TEST(PlayerBaseDBs, TwoChunksRunTheActionAfterTheSecondReplyOnly) {
  LookUps t;
  t.cache().setSendLenSum(2, [&] { ++t.done; });
  t.cache().requestPlayerDBs({1, 2});
  t.cache().requestPlayerDBs({3});

  t.deliver(lookUpReply({summary(1), summary(2)}));
  EXPECT_EQ(t.done, 0);
  ASSERT_NE(t.cache().getPlayerBaseDB(2), nullptr);
  EXPECT_EQ(t.cache().getPlayerBaseDB(2)->Name, "P2");

  t.deliver(lookUpReply({summary(3)}));
  EXPECT_EQ(t.done, 1);
  // A third reply, asked for or not, does not run it again.
  t.cache().requestPlayerDBs({4});
  t.deliver(lookUpReply({summary(4)}));
  t.deliver(lookUpReply({summary(5)}));
  EXPECT_EQ(t.done, 1);
  EXPECT_NE(t.cache().getPlayerBaseDB(5), nullptr);
}

// Batches in flight together keep their own actions: a reply counts toward the batch whose
// request asked for a player it carries, whatever the order the replies come in.
TEST(PlayerBaseDBs, BatchesInFlightTogetherEachRunTheirOwnAction) {
  for (bool inOrder : {true, false}) {
    SCOPED_TRACE(inOrder ? "replies in order" : "the later batch answered first");
    LookUps t;
    int first = 0;
    t.cache().setSendLenSum(1, [&] { ++first; });
    t.cache().requestPlayerDBs({1});
    t.cache().setSendLenSum(1, [&] { ++t.done; });
    t.cache().requestPlayerDBs({2});
    const Message one = lookUpReply({summary(1)}), two = lookUpReply({summary(2)});
    t.deliver(inOrder ? one : two);
    EXPECT_EQ(first, inOrder ? 1 : 0);
    EXPECT_EQ(t.done, inOrder ? 0 : 1);
    t.deliver(inOrder ? two : one);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(t.done, 1);
  }
}

// A request without an answer gives up at the request time-out, silently: its batch ends with
// what the cache holds, and the replies to later requests are still matched with their own.
TEST(PlayerBaseDBs, AnUnansweredRequestEndsItsBatchAtTheTimeOutAndShiftsNothing) {
  LookUps t;
  int first = 0;
  t.cache().setSendLenSum(1, [&] { ++first; });
  t.cache().requestPlayerDBs({1});
  t.deliver(lookUpReply({}));  // for none of the players asked for
  EXPECT_TRUE(t.h.logged("a player summary reply for none of the players asked for"));
  EXPECT_EQ(first, 0);
  t.cache().setSendLenSum(1, [&] { ++t.done; });
  t.cache().requestPlayerDBs({2});
  for (int i = 0; i < config().requestTimeoutSeconds - 1; ++i) t.h.frame(1);
  EXPECT_EQ(first, 0);
  t.deliver(lookUpReply({summary(2)}));
  EXPECT_EQ(t.done, 1);
  EXPECT_EQ(first, 0);
  t.h.frame(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(t.cache().getPlayerBaseDB(1), nullptr);
  EXPECT_TRUE(t.h.host().toasts().toasts.empty());
}

TEST(PlayerBaseDBs, ActionMayStartTheNextBatch) {
  LookUps t;
  t.cache().setSendLenSum(1, [&] {
    ++t.done;
    t.cache().setSendLenSum(1, [&] { t.done += 10; });
    t.cache().requestPlayerDBs({2});
  });
  t.cache().requestPlayerDBs({1});
  t.deliver(lookUpReply({summary(1)}));
  EXPECT_EQ(t.done, 1);
  t.deliver(lookUpReply({summary(2)}));
  EXPECT_EQ(t.done, 11);
}

TEST(PlayerBaseDBs, SummariesOfUserZeroAreNotStoredAndLaterOnesReplaceEarlier) {
  LookUps t;
  t.cache().requestPlayerDBs({7, 0, 0});  // a chunk filled up with zeros
  t.deliver(lookUpReply({summary(7), summary(0), summary(0)}));
  EXPECT_EQ(t.cache().getPlayerBaseDB(0), nullptr);
  ASSERT_NE(t.cache().getPlayerBaseDB(7), nullptr);

  t.cache().savePlayerBaseDB(summary(0));
  EXPECT_EQ(t.cache().getPlayerBaseDB(0), nullptr);
  Msg_Player_Base_DB newer = summary(7);
  newer.Lvl = 8;
  t.cache().savePlayerBaseDB(newer);
  EXPECT_EQ(t.cache().getPlayerBaseDB(7)->Lvl, 8);
}

// A short reply is no answer: it stores and counts nothing, and the whole one after it is taken.
TEST(PlayerBaseDBs, ShortReplyIsLoggedAndStoresOrCountsNothing) {
  LookUps t;
  t.cache().setSendLenSum(1, [&] { ++t.done; });
  t.cache().requestPlayerDBs({1});
  const Message whole = lookUpReply({summary(1)});
  t.deliver(
      replyFrame(whole.id, {whole.bytes.begin() + 4, whole.bytes.end() - 1}));  // one byte short
  EXPECT_TRUE(t.h.logged("short Msg_Resp_PlayerBaseDB"));
  EXPECT_EQ(t.cache().getPlayerBaseDB(1), nullptr);
  EXPECT_EQ(t.done, 0);
  t.deliver(whole);
  EXPECT_NE(t.cache().getPlayerBaseDB(1), nullptr);
  EXPECT_EQ(t.done, 1);
}

TEST(PlayerBaseDBs, ResetForgetsSummariesAndTheOpenBatch) {
  LookUps t;
  t.cache().savePlayerBaseDB(summary(9));
  t.cache().setSendLenSum(1, [&] { ++t.done; });
  t.cache().requestPlayerDBs({1});
  t.cache().resetData();
  EXPECT_EQ(t.cache().getPlayerBaseDB(9), nullptr);
  t.deliver(lookUpReply({summary(1)}));  // the old connection's answer
  EXPECT_EQ(t.done, 0);
  // The next account's batches work as before.
  t.cache().setSendLenSum(1, [&] { ++t.done; });
  t.cache().requestPlayerDBs({2});
  t.deliver(lookUpReply({summary(2)}));
  EXPECT_EQ(t.done, 1);
}
