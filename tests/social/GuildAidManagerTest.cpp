/*
 * Plays the server to the guild aid manager and checks what it stores, what it sends, and what
 * reaches the chat, the toasts, the notifications and the player's giving count. Listing replies
 * gather out of sight until one arrives with End set, while updates and answers act at once. Times
 * are absolute and set relative to kStart; the surplus getters turn them into the time left. The
 * giving count lives on the player rather than in the manager, so tests seed it through a
 * base-data send before they deliver an answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "msg/Replies.h"
#include "social/ChatFixture.h"
#include "social/SentRequests.h"
#include "src/Logic/GuildAidManager.h"
#include "src/Msg/GuildMessages.h"
#include "src/UI/Guild/GuildSendCard.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr Color kGreen{0, 255, 0};
constexpr Color kRed{255, 0, 0};

// Builds an open request (Flag 1) with only the asker, the copies already given and the name left
// to choose. An empty name becomes "m" plus the id, so request(50) is asked by "m50".
Msg_Guild_Req_aid request(int64_t userId, uint8_t given = 0, const std::string& name = "") {
  return {.ReqUserID = userId,
          .ReqTime = 99000,
          .Flag = 1,
          .CardBaseID = 5,
          .CardType = 1,
          .CardNum = 4,
          .ProNum = 1,
          .AidNum = given,
          .ReqName = name.empty() ? "m" + std::to_string(userId) : name,
          .Post = 0};
}

// Builds one reply of a listing; End is what tells the manager whether more will follow. Records
// are keyed by ReqUserID, so two from the same asker in one part would leave only the later one,
// while Len would still count both.
Msg_Resp_GuildAidInfo listingPart(std::vector<Msg_Guild_Req_aid> records, bool last,
                                  int64_t resetTime = 0, int64_t coolTime = 0) {
  Msg_Resp_GuildAidInfo reply{.ID = 9,
                              .Len = static_cast<uint8_t>(records.size()),
                              .End = uint8_t(last ? 1 : 0),
                              .GuildReqGivingResetTime = resetTime,
                              .GuildGivingCoolTime = coolTime};
  for (auto& record : records) reply.GuildAidDB[record.ReqUserID] = record;
  return reply;
}

// The player in guild 77 with the chat's guild channel, arena level 2, whose record allows 40
// Common and 4 Rare copies per ask, gives of 2 and 1 per request and 10 a day.
class GuildAidManagerTest : public ChatFixture {
 protected:
  GuildAidManagerTest() {
    // Each text is its own id behind a "t", so a toast check such as "t51120" names the text that
    // was looked up.
    auto& texts = h.host().texts().texts;
    for (int id : {51120, 51121, 55074}) texts[id] = "t" + std::to_string(id);
    texts[20] = "Card aid";
    texts[21] = "You may ask your guild for cards again";
    server_sends::sendTotals(h, {.arenaLevel = 2});
    setTable(h, "arena",
             "id\trequestCardNums[]\tsendCardNums[]\tsendCardMax\n"
             "1\t1;1\t1;1\t1\n"
             "2\t40;4\t2;1\t10\n");
    joinGuild();
  }
  GuildAidManager& aid() { return GuildAidManager_getModule(); }
  // Lists the askers in chat order and keeps repeats, so a second entry for the same asker would
  // show up in a comparison.
  std::vector<int64_t> aidEntries() {
    std::vector<int64_t> owners;
    for (const auto& entry : chat().guildChatInfos) {
      if (entry.SubType == E_GuildChatType_SendCard) owners.push_back(entry.SrcUserId);
    }
    return owners;
  }
  // Owners come in the order the manager's container yields them. Tests compare against ascending
  // ids without sorting, so they also rely on that order.
  std::vector<int64_t> storedOwners() {
    std::vector<int64_t> owners;
    for (const auto& [userId, record] : aid().getAllGuildAidInfo()) owners.push_back(userId);
    return owners;
  }
};

TEST_F(GuildAidManagerTest, AListingInSeveralRepliesIsPublishedWholeAtItsEnd) {
  aid().saveAllGuildAidInfo({{50, request(50)}});  // from an earlier listing
  aid().setReqGivingResetTime(kStart + 500);
  aid().requestGuildAidInfo();
  ASSERT_EQ(sentRequests<Msg_Request_GuildAidInfo>(h.net()).size(), 1u);
  // The request itself empties the store and the reset time, before any reply arrives. Record 50
  // and kStart + 500 were set above so that there is something to lose.
  EXPECT_EQ(aid().getGuildAidInfoNum(), 0);
  EXPECT_EQ(aid().getReqGivingResetTime(), 0);

  deliver(listingPart({request(7, 0, "Ann"), request(8)}, false));
  deliver(listingPart({request(7, 1, "Ann"), request(9)}, false));  // 7 again, with later values
  EXPECT_EQ(aid().getGuildAidInfoNum(), 0) << "nothing counts before the last reply";
  EXPECT_TRUE(aidEntries().empty());
  EXPECT_TRUE(h.host().platform().notifications.empty());

  deliver(listingPart({request(10)}, true, kStart + 10, kStart + 30));
  // Four owners from five records: asker 7 came in two parts and is kept once, with the later
  // AidNum of 1.
  EXPECT_EQ(storedOwners(), (std::vector<int64_t>{7, 8, 9, 10}));
  EXPECT_EQ(aid().getUserGuildAidInfo(7)->AidNum, 1);
  // The order of the chat entries is not under test here, only that each asker has exactly one, so
  // they are sorted before comparing.
  auto entries = aidEntries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<int64_t>{7, 8, 9, 10}));
  // The clock stands at kStart, so a reset at kStart + 10 leaves 10 and a cool time of kStart + 30
  // leaves 30.
  EXPECT_EQ(aid().surplusGivingResetTime(), 10);
  EXPECT_EQ(aid().surplusGivingCoolTime(), 30);
  ASSERT_EQ(h.host().platform().notifications.size(), 1u);
  EXPECT_EQ(h.host().platform().notifications[0],
            (HeadlessPlatform::Notification{"Card aid", "You may ask your guild for cards again", 3,
                                            "", kStart + 10, false}));

  // The next listing starts from nothing: its own records only.
  deliver(listingPart({request(11)}, true));
  // No request went out in between, so the closing reply must itself have ended the old
  // collection; otherwise 7 to 10 would be listed here too.
  EXPECT_EQ(storedOwners(), (std::vector<int64_t>{11}));
}

TEST_F(GuildAidManagerTest, ANewListingRequestDropsTheRepliesOfTheOneStillArriving) {
  aid().requestGuildAidInfo();
  deliver(listingPart({request(7)}, false));
  aid().requestGuildAidInfo();
  deliver(listingPart({request(8)}, true));
  // Asker 7 was still waiting for an End reply when the second request went out. Had that request
  // not cleared the waiting records, the owners would be 7 and 8.
  EXPECT_EQ(storedOwners(), (std::vector<int64_t>{8}));
}

TEST_F(GuildAidManagerTest, UpdatesStoreOrDropARequestAndCountTheCopiesGiven) {
  struct Case {
    const char* name;
    std::optional<uint8_t> storedGiven;  // none: no record stored
    uint8_t flag, given;
    bool storedAfter;
    // Expected rise of the player's giving count: the copies given now minus those stored, with no
    // record counting as 0 and never less than 0. Going from 1 to 2 adds 1, from none to 2 adds 2,
    // from 2 to 1 adds 0. A closing update adds nothing, even when it carries a higher number than
    // the stored one.
    int countRise;
  };
  const Case cases[] = {
      {"closed, stored", 1, 0, 1, false, 0},
      {"closed, never stored: only the chat drops it", std::nullopt, 0, 0, false, 0},
      {"open, new: all its copies count", std::nullopt, 1, 2, true, 2},
      {"open, one more given", 1, 1, 2, true, 1},
      {"open, fewer than stored: stored, nothing counts", 2, 1, 1, true, 0},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the stored record, the chat entry and the count are all set
    // again for each.
    aid().saveAllGuildAidInfo({});
    if (c.storedGiven) aid().saveAllGuildAidInfo({{7, request(7, *c.storedGiven, "Ann")}});
    // The chat entry exists before the update. Closing cases thus have one to drop, and open cases
    // show that an update does not add a second.
    chat().updateGuildSendCardInfo(7, "Ann");
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.GuildGivingCount = 5; });
    Msg_Guild_Req_aid update = request(7, c.given, "Ann");
    update.Flag = c.flag;
    // The reply's UserID differs from the record's ReqUserID, so finding the result under 7 shows
    // that the record's own id is the key.
    deliver(Msg_Resp_GuildAidUpdate{.UserID = 123, .ReqAidDB = update});
    ASSERT_EQ(aid().getUserGuildAidInfo(7).has_value(), c.storedAfter) << c.name;
    if (c.storedAfter) {
      EXPECT_EQ(aid().getUserGuildAidInfo(7)->AidNum, c.given) << c.name;
    }
    EXPECT_EQ(aidEntries(), c.storedAfter ? std::vector<int64_t>{7} : std::vector<int64_t>{})
        << c.name;
    EXPECT_EQ(h.host().player().guildGivingCount, 5 + c.countRise) << c.name;
  }
}

TEST_F(GuildAidManagerTest, TheAskWaitsForItsResetTime) {
  aid().setReqGivingResetTime(kStart + 10);
  EXPECT_EQ(aid().surplusGivingResetTime(), 10);
  // The time left is the reset time minus the player's serverTime, so it reaches 0 exactly at the
  // reset; one later the difference would be -1.
  h.host().player().serverTime = kStart + 10;
  EXPECT_EQ(aid().surplusGivingResetTime(), 0);
  h.host().player().serverTime = kStart + 11;
  EXPECT_EQ(aid().surplusGivingResetTime(), 0) << "never below 0";
}

TEST_F(GuildAidManagerTest, AnAcceptedAskClosesThePopupAndShowsTheGuildChannel) {
  // The popup has to be open beforehand, or finding it closed after the answer would prove
  // nothing.
  GuildSendCard_getModule().show(true);
  aid().requestGuildGivingAid(kMe, 1, 5, 40);
  const auto sent = sentRequests<Msg_Request_GuildGivingAid>(h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.DestUserID, kMe);
  EXPECT_EQ(sent[0].request.CardType, 1);
  EXPECT_EQ(sent[0].request.CardBaseID, 5);
  EXPECT_EQ(sent[0].request.CardNum, 40);

  // Ret 0 is acceptance. This one answer drives the toast, the closing popup, the switch to the
  // guild channel, the new reset time and the notification set for that same time.
  deliver(Msg_Resp_GuildGivingAid{.Ret = 0, .ReqGivingResetTime = kStart + 3600});
  ASSERT_EQ(h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(h.host().toasts().toasts[0].text, "t51120");
  EXPECT_EQ(h.host().toasts().toasts[0].colour, kGreen);
  EXPECT_FALSE(h.shown("GuildSendCard"));
  EXPECT_TRUE(h.shown("ChatPanel"));
  EXPECT_EQ(screen().currentTab(), E_ChatType_Gulid);
  EXPECT_EQ(aid().surplusGivingResetTime(), 3600);
  ASSERT_EQ(h.host().platform().notifications.size(), 1u);
  EXPECT_EQ(h.host().platform().notifications[0].fireTime, kStart + 3600);
}

TEST_F(GuildAidManagerTest, ARefusedAskOrGiftOnlyWarns) {
  GuildSendCard_getModule().show(true);
  // The seeded reset time and count differ from what an accepted answer would leave (3600 and 4),
  // so acting on a refusal would show.
  aid().setReqGivingResetTime(kStart + 5);
  server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.GuildGivingCount = 3; });
  deliver(Msg_Resp_GuildGivingAid{.Ret = 1, .ReqGivingResetTime = kStart + 3600});
  deliver(Msg_Resp_GuildGiving{.Ret = 2});
  // The two refusals carry different codes, 1 and 2, yet give the same warning text.
  ASSERT_EQ(toasts(), (std::vector<std::string>{"t55074", "t55074"}));
  EXPECT_EQ(h.host().toasts().toasts[1].colour, kRed);
  EXPECT_TRUE(h.shown("GuildSendCard"));
  EXPECT_FALSE(h.shown("ChatPanel"));
  EXPECT_EQ(aid().surplusGivingResetTime(), 5);
  EXPECT_EQ(h.host().player().guildGivingCount, 3);
  EXPECT_TRUE(h.host().platform().notifications.empty());
}

TEST_F(GuildAidManagerTest, AGiftAndItsAnswer) {
  aid().setGuildGivingAllNum(4);
  server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.GuildGivingCount = 3; });
  aid().requestGuildGiving(7, 1, 5, 1);
  const auto sent = sentRequests<Msg_Request_GuildGiving>(h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.DestUserID, 7);
  EXPECT_EQ(sent[0].request.CardBaseID, 5);
  EXPECT_EQ(sent[0].request.GivingNum, 1);

  deliver(Msg_Resp_GuildGiving{.Ret = 0});
  EXPECT_EQ(toasts(), std::vector<std::string>{"t51121"});
  EXPECT_EQ(h.host().toasts().toasts[0].colour, kGreen);
  EXPECT_EQ(h.host().player().guildGivingCount, 4);
  // Only the player's count moves, from 3 to 4. The manager's own number was seeded with 4 and
  // would read 5 if the gift were added there as well.
  EXPECT_EQ(aid().getGuildGivingAllNum(), 4) << "the day's count stays the login's";
}

TEST_F(GuildAidManagerTest, LimitsComeFromTheArenaRecordOfThePlayersLevel) {
  // The card type is a position in the record's list counted from 1: in "40;4", type 1 gives 40
  // and type 2 gives 4. Type 0 lies before the list and must give 0 too.
  EXPECT_EQ(aid().getGivingAidNum(1), 40);
  EXPECT_EQ(aid().getGivingAidNum(2), 4);
  EXPECT_EQ(aid().getGivingAidNum(3), 0) << "past the list";
  EXPECT_EQ(aid().getGivingAidNum(0), 0);
  EXPECT_EQ(aid().getSendGivingMaxNum(1), 2);
  EXPECT_EQ(aid().getSendGivingMaxNum(3), 0);
  EXPECT_EQ(aid().getSendCardMaxNum(), 10);
  server_sends::sendTotals(h, {.arenaLevel = 1});  // read again at every call
  EXPECT_EQ(aid().getSendCardMaxNum(), 1);
  server_sends::sendTotals(h, {.arenaLevel = 9});  // no record: every limit 0
  EXPECT_EQ(aid().getGivingAidNum(1), 0);
  EXPECT_EQ(aid().getSendGivingMaxNum(1), 0);
  EXPECT_EQ(aid().getSendCardMaxNum(), 0);
}

TEST_F(GuildAidManagerTest, ShortAnswersChangeNothing) {
  // The seeds are chosen so that each answer below would leave a mark if it were acted on: owner 8
  // in place of 7, no owner at all, a reset time of 50, or a count of 4 and a toast.
  aid().saveAllGuildAidInfo({{7, request(7, 1)}});
  aid().setReqGivingResetTime(kStart + 5);
  server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.GuildGivingCount = 3; });
  Msg_Guild_Req_aid closed = request(7);
  closed.Flag = 0;
  const std::vector<Message> answers = {
      encodedReply(listingPart({request(8)}, true, kStart + 50)),
      encodedReply(Msg_Resp_GuildAidUpdate{.ReqAidDB = closed}),
      encodedReply(Msg_Resp_GuildGivingAid{.Ret = 0, .ReqGivingResetTime = kStart + 50}),
      encodedReply(Msg_Resp_GuildGiving{.Ret = 0})};
  for (const Message& answer : answers) h.net().deliver(cutShort(answer));
  EXPECT_EQ(storedOwners(), std::vector<int64_t>{7});
  EXPECT_EQ(aid().surplusGivingResetTime(), 5);
  EXPECT_EQ(h.host().player().guildGivingCount, 3);
  EXPECT_TRUE(h.host().toasts().toasts.empty());
  EXPECT_TRUE(h.logged("short Msg_Resp_GuildGiving"));
}

}  // namespace
