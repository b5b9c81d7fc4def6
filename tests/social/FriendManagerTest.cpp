/*
 * Checks the friend model by delivering server messages and calling its request methods, then
 * reading its friend, waiting, gift and search data. A full friend message replaces the lists, and
 * small updates add or remove one player afterwards. Agreeing, refusing and confirmed deleting
 * change the lists at once, so the server's later update for the same change must have no further
 * effect. The count of new friends and the waiting requests together feed the badge on the main
 * screen. Malformed answers and a return to the login are covered as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SocialScreens.h"
#include "login/LoginRoad.h"
#include "src/Msg/RankMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/MainMenu.h"
#include "src/UI/RewardShowPanel.h"

namespace {

constexpr Color kGreen{0, 255, 0};

// Gives consecutive ids: ids(1000, 3) is 1000, 1001, 1002. Starting that high keeps them apart
// from the small ids used for single players.
std::vector<int64_t> ids(int64_t first, int count) {
  std::vector<int64_t> list;
  for (int i = 0; i < count; ++i) list.push_back(first + i);
  return list;
}

Msg_Resp_Player_Data_Friend friendData(const std::vector<int64_t>& friends, const std::vector<int64_t>& waiting,
                                       const std::vector<int64_t>& gifted = {}) {
  // The fixed values are the starting point of the tests: 30 gift points of 100 and the friendship
  // reward not yet taken. Each length is taken from its list, so the two agree; it is one byte on
  // the wire, so a list must stay within 255 entries.
  return {.Friend_Value = 30, .Friend_Value_Flag = 0, .Gift_Max = 100,
          .Gift_Reward = {.Type = 1, .BaseID = 0, .Num = 500}, .Gift = {.Type = 2, .BaseID = 0, .Num = 5},
          .FriendLen = uint8_t(friends.size()), .Friends = friends,
          .GiftLen = uint8_t(gifted.size()), .Friends_Gift = gifted,
          .WaitLen = uint8_t(waiting.size()), .FriendsWait = waiting};
}

struct Friends : SocialClient {
  Friends() {
    nameTexts({51195, 55145, 51151, 55146, 51173, 55142, 51162, 51163});
    // This text carries a number, so it gets a real format string: a gift of 5 shows as "gift of
    // 5". The texts named above are checked by their number alone.
    h.host().texts().texts[55143] = "gift of %d";
    model().initFriendInfos();  // as the login does when the player data arrive
  }
  FriendManager& model() { return FriendManager_getModule(); }
  std::vector<int64_t> friendIds() {
    std::vector<int64_t> list;
    // The model's positions start at 1, so the loop runs up to and including the count. Going
    // through the public getters also checks that count and entries agree.
    for (int i = 1; i <= model().getFriendNum(); ++i) list.push_back(model().getFriendUserId(i));
    return list;
  }
  std::vector<int64_t> waitIds() {
    std::vector<int64_t> list;
    for (int i = 1; i <= model().getFriendWaitNum(); ++i) list.push_back(model().getFriendWaitUserId(i));
    return list;
  }
};

}  // namespace

TEST(FriendManager, FirstUseBindsTheSevenFriendAnswers) {
  Friends f;
  f.model();
  for (int id : {_MSG_RESP_PLAYER_DATA_FRIEND, _MSG_RESP_PLAYER_BASEINFO_SEARCH, _MSG_RESP_FRIEND_UPDATE,
                 _MSG_RESP_FRIEND_UPDATE_WAIT, _MSG_RESP_FRIEND_GIFT, _MSG_RESP_FRIEND_UPDATE_GIFT_VALUE,
                 _MSG_RESP_FRIEND_GIFT_REWARD}) {
    const auto* binding = f.h.net().binding(id);
    ASSERT_NE(binding, nullptr) << id;
    EXPECT_EQ(binding->name, "FriendManager_NetCallback") << id;
    EXPECT_TRUE(binding->raw) << id;
  }
  // The direct answers to the player's own requests stay unbound: the updates tell.
  EXPECT_EQ(f.h.net().binding(_MSG_RESP_FRIEND_AGREE), nullptr);
}

TEST(FriendManager, AgreeingMovesTheRequesterAtOnceUnlessTheListIsFull) {
  struct Case {
    int friends;
    bool accepted;
  };
  // One below the limit is the last state in which agreeing works, and it fills the list. At the
  // limit the model shows a toast, sends nothing and keeps player 77 waiting, so the request can
  // still be accepted later.
  for (const Case& c : {Case{MAX_FRIEND_NUM - 1, true}, Case{MAX_FRIEND_NUM, false}}) {
    SCOPED_TRACE(c.friends);
    Friends f;
    f.answer(friendData(ids(1000, c.friends), {77}));
    f.model().requestAgreeFriend(77);
    if (!c.accepted) {
      EXPECT_EQ(f.toastTexts(), std::vector<std::string>{"#51195"});
      EXPECT_EQ(f.sentCount(), 0u);
      EXPECT_EQ(f.waitIds(), std::vector<int64_t>{77});
      EXPECT_EQ(f.model().getFriendNum(), c.friends);
      continue;
    }
    ASSERT_EQ(f.sent<Msg_Request_Friend_Agree>().size(), 1u);
    EXPECT_EQ(f.sent<Msg_Request_Friend_Agree>()[0].DestUserID, 77);
    ASSERT_EQ(f.h.host().toasts().toasts.size(), 1u);
    EXPECT_EQ(f.h.host().toasts().toasts[0].text, "#55145");
    EXPECT_EQ(f.h.host().toasts().toasts[0].colour, kGreen);
    // No answer has been delivered yet: the model moves the player from waiting to friends by
    // itself when it sends the request.
    EXPECT_TRUE(f.model().isFriend(77));
    EXPECT_EQ(f.model().getFriendNum(), MAX_FRIEND_NUM);
    EXPECT_TRUE(f.waitIds().empty());
    EXPECT_EQ(f.model().getNewFriendTipNum(), 1);
    // The server's update for the same friendship changes nothing more.
    f.answer(Msg_Resp_Friend_Update{.OpType = 1, .UserID = 77});
    EXPECT_EQ(f.model().getFriendNum(), MAX_FRIEND_NUM);
    EXPECT_EQ(f.model().getNewFriendTipNum(), 1);
  }
}

TEST(FriendManager, FriendAndWaitingUpdates) {
  struct Case {
    const char* name;
    std::function<void(Friends&)> deliver;
    std::vector<int64_t> friends, waiting;
    int newFriends;
  };
  // Each case starts from friends 1 and 2 and waiting player 5. OpType 1 adds and 0 removes;
  // another value changes nothing. Adding a player already present and removing one who is absent
  // leave the lists as they are.
  const std::vector<Case> cases = {
      {"a friendship begins", [](Friends& f) { f.answer(Msg_Resp_Friend_Update{.OpType = 1, .UserID = 9}); },
       {1, 2, 9}, {5}, 1},
      {"an asking player becomes a friend",
       [](Friends& f) { f.answer(Msg_Resp_Friend_Update{.OpType = 1, .UserID = 5}); }, {1, 2, 5}, {}, 1},
      {"a friend again", [](Friends& f) { f.answer(Msg_Resp_Friend_Update{.OpType = 1, .UserID = 2}); },
       {1, 2}, {5}, 0},
      {"a friendship ends", [](Friends& f) { f.answer(Msg_Resp_Friend_Update{.OpType = 0, .UserID = 1}); },
       {2}, {5}, 0},
      {"an unknown friend leaves", [](Friends& f) { f.answer(Msg_Resp_Friend_Update{.OpType = 0, .UserID = 3}); },
       {1, 2}, {5}, 0},
      {"an unknown kind", [](Friends& f) { f.answer(Msg_Resp_Friend_Update{.OpType = 7, .UserID = 3}); },
       {1, 2}, {5}, 0},
      {"a new request", [](Friends& f) { f.answer(Msg_Resp_Friend_Update_Wait{.OpType = 1, .UserID = 6}); },
       {1, 2}, {5, 6}, 0},
      {"a request already waiting",
       [](Friends& f) { f.answer(Msg_Resp_Friend_Update_Wait{.OpType = 1, .UserID = 5}); }, {1, 2}, {5}, 0},
      {"a request withdrawn", [](Friends& f) { f.answer(Msg_Resp_Friend_Update_Wait{.OpType = 0, .UserID = 5}); },
       {1, 2}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Friends f;
    f.answer(friendData({1, 2}, {5}));
    c.deliver(f);
    EXPECT_EQ(f.friendIds(), c.friends);
    EXPECT_EQ(f.waitIds(), c.waiting);
    EXPECT_EQ(f.model().getNewFriendTipNum(), c.newFriends);
    // The HUD's badge counts new friends and waiting requests.
    EXPECT_EQ(f.model().getAllTipNum(), c.newFriends + int(c.waiting.size()));
  }
}

TEST(FriendManager, HudBadgeFollowsTheCounts) {
  Friends f;
  f.answer(friendData({1}, {}));
  // The badge is read after each message, so each update has to refresh it by itself: one request
  // gives 1, a new friend 2, the withdrawn request 1 again.
  f.answer(Msg_Resp_Friend_Update_Wait{.OpType = 1, .UserID = 6});
  EXPECT_EQ(MainMenu_getModule().friendBadge(), 1);
  f.answer(Msg_Resp_Friend_Update{.OpType = 1, .UserID = 8});
  EXPECT_EQ(MainMenu_getModule().friendBadge(), 2);
  f.answer(Msg_Resp_Friend_Update_Wait{.OpType = 0, .UserID = 6});
  EXPECT_EQ(MainMenu_getModule().friendBadge(), 1);
}

TEST(FriendManager, SecondFriendDataReplacesEverythingButTheNewFriendsCountAndTheSearch) {
  Friends f;
  f.answer(friendData({1, 2}, {5}, {1}));
  // This leaves one new friend counted, and the next line one search result. Both have to outlive
  // the second friend message, which carries neither.
  f.answer(Msg_Resp_Friend_Update{.OpType = 1, .UserID = 3});
  f.answer(Msg_Resp_PlayerBaseInfoSearch{.Ret = 0, .PlayerDB = SocialClient::summary(40)});
  auto second = friendData({7}, {8, 9}, {7});
  second.Friend_Value = 90;
  second.Friend_Value_Flag = 1;
  second.Gift_Max = 120;
  second.Gift_Reward = {.Type = 4, .BaseID = 101, .Num = 1};
  f.answer(second);
  EXPECT_EQ(f.friendIds(), std::vector<int64_t>{7});
  EXPECT_EQ(f.waitIds(), (std::vector<int64_t>{8, 9}));
  EXPECT_TRUE(f.model().isGift(7));
  // Friend 1 had been sent a gift according to the first message. The gift list is replaced, not
  // merged, so that mark is gone.
  EXPECT_FALSE(f.model().isGift(1));
  EXPECT_EQ(f.model().getGiftNum(), 90u);
  EXPECT_EQ(f.model().getGiftMaxNum(), 120u);
  EXPECT_EQ(f.model().getGiftRewardState(), 1);
  EXPECT_EQ(f.model().getGiftRewardInfo().BaseID, 101);
  // The count still stands for player 3, although the new friend list no longer contains that
  // player.
  EXPECT_EQ(f.model().getNewFriendTipNum(), 1);
  ASSERT_EQ(f.model().getSearchPlayerInfos().size(), 1u);
  EXPECT_EQ(f.model().getSearchPlayerInfos()[0].UserID, 40);
}

TEST(FriendManager, GiftAnswers) {
  struct Case {
    int64_t userId;
    std::string toast;
    std::optional<Color> colour;
    bool gifted;
  };
  // A user id of 0 in the answer means that the gift failed: the toast has no colour of its own
  // and nobody is marked. With a real id the toast is green, names the number from the answer, and
  // that friend is marked as gifted.
  for (const Case& c : {Case{0, "#51162", std::nullopt, false}, Case{2, "gift of 5", kGreen, true}}) {
    SCOPED_TRACE(c.userId);
    Friends f;
    f.answer(friendData({1, 2}, {}));
    f.answer(Msg_Resp_Friend_Gift{.UserID = c.userId, .Gift = {.Type = 2, .BaseID = 0, .Num = 5}});
    ASSERT_EQ(f.h.host().toasts().toasts.size(), 1u);
    EXPECT_EQ(f.h.host().toasts().toasts[0].text, c.toast);
    EXPECT_EQ(f.h.host().toasts().toasts[0].colour, c.colour);
    EXPECT_EQ(f.model().isGift(2), c.gifted);
  }
}

TEST(FriendManager, GiftPointsAndTheFriendshipReward) {
  Friends f;
  f.answer(friendData({1}, {}));
  // The value is the new total, not an addition: 30 becomes 100, not 130.
  f.answer(Msg_Resp_Friend_Update_Gift_Value{.Value = 100});
  EXPECT_EQ(f.model().getGiftNum(), 100u);

  // The refusal also carries Value 0 and a reward, and both must be ignored: the points stay at
  // 100 and no popup opens.
  f.answer(Msg_Resp_Friend_Gift_Reward{.Ret = 3, .Value = 0, .Reward = {.Type = 1, .BaseID = 0, .Num = 500}});
  EXPECT_EQ(f.toastTexts(), std::vector<std::string>{"#51163"});
  EXPECT_EQ(f.model().getGiftRewardState(), 0);
  EXPECT_EQ(f.model().getGiftNum(), 100u);
  EXPECT_FALSE(RewardShowPanel_getModule().isVisible());

  // On success the points take the value from the answer, the reward is marked as taken, and the
  // popup shows the reward the answer names.
  f.answer(Msg_Resp_Friend_Gift_Reward{.Ret = 0, .Value = 0, .Reward = {.Type = 1, .BaseID = 0, .Num = 500}});
  EXPECT_EQ(f.model().getGiftRewardState(), 1);
  EXPECT_EQ(f.model().getGiftNum(), 0u);
  EXPECT_TRUE(RewardShowPanel_getModule().isVisible());
  EXPECT_EQ(RewardShowPanel_getModule().rewardDataTable,
            (std::vector<RewardShowPanel::Reward>{{.type = 1, .id = 0, .count = 500}}));
}

TEST(FriendManager, SearchWithoutResultKeepsThePreviousOne) {
  Friends f;
  f.answer(Msg_Resp_PlayerBaseInfoSearch{.Ret = 0, .PlayerDB = SocialClient::summary(40)});
  ASSERT_EQ(f.model().getSearchPlayerInfos().size(), 1u);
  // Any code but 1 is a find.
  f.answer(Msg_Resp_PlayerBaseInfoSearch{.Ret = 3, .PlayerDB = SocialClient::summary(41)});
  f.answer(Msg_Resp_PlayerBaseInfoSearch{.Ret = 1, .PlayerDB = {}});
  EXPECT_EQ(f.toastTexts(), std::vector<std::string>{"#55142"});
  ASSERT_EQ(f.model().getSearchPlayerInfos().size(), 1u);
  EXPECT_EQ(f.model().getSearchPlayerInfos()[0].UserID, 41);
}

TEST(FriendManager, RequestsCarryTheirFields) {
  Friends f;
  f.answer(friendData({1}, {5, 6}));
  // The model checks its own friend list first, so this request ends in a toast and never reaches
  // the server.
  f.model().requestAddFriend(1, "One");  // already a friend
  EXPECT_EQ(f.toastTexts(), std::vector<std::string>{"#51151"});
  EXPECT_EQ(f.sentCount(), 0u);
  f.model().requestAddFriend(3, "Three");
  ASSERT_EQ(f.sent<Msg_Request_Friend_Add>().size(), 1u);
  EXPECT_EQ(f.sent<Msg_Request_Friend_Add>()[0].UserID, 3);
  EXPECT_EQ(f.sent<Msg_Request_Friend_Add>()[0].Name, "Three");
  EXPECT_EQ(f.toastTexts().back(), "#55146");

  f.model().requestRefuseFriend(6);
  ASSERT_EQ(f.sent<Msg_Request_Friend_Reject>().size(), 1u);
  EXPECT_EQ(f.sent<Msg_Request_Friend_Reject>()[0].DestUserID, 6);
  // Refusing removes player 6 at once, without waiting for the server, and leaves player 5
  // waiting.
  EXPECT_EQ(f.waitIds(), std::vector<int64_t>{5});

  f.model().requestFriednGift(1);
  f.model().requestFriednUpdateGiftValue();
  f.model().requestGetGift();
  f.model().requestPlayerBaseDataSearch(E_PlayerSearchType_accurate, 0, "Ulla");
  EXPECT_EQ(f.sent<Msg_Request_Friend_Gift>()[0].UserID, 1);
  EXPECT_EQ(f.sent<Msg_Request_Friend_Update_Gift_Value>().size(), 1u);
  EXPECT_EQ(f.sent<Msg_Request_Friend_Gift_Reward>().size(), 1u);
  ASSERT_EQ(f.sent<Msg_Request_PlayerBaseInfoSearch>().size(), 1u);
  EXPECT_EQ(f.sent<Msg_Request_PlayerBaseInfoSearch>()[0].Name, "Ulla");
  EXPECT_EQ(f.sent<Msg_Request_PlayerBaseInfoSearch>()[0].IsFuzzy, E_PlayerSearchType_accurate);
}

TEST(FriendManager, DeletingAsksFirstAndRemovesOnConfirmation) {
  // Each button gets a fresh client, so the cancelled run cannot affect the confirmed one. Before
  // the confirmation nothing is sent and the friend list stays whole.
  for (const char* button : {"cancelButton", "confirmButton"}) {
    SCOPED_TRACE(button);
    Friends f;
    f.answer(friendData({1, 2}, {}));
    f.model().requestDeleteFriend(2);
    EXPECT_EQ(f.widget("ConfirmPanel", "buildingText")->getText(), "#51173");
    ASSERT_TRUE(f.press("ConfirmPanel", button));
    const bool confirmed = std::string(button) == "confirmButton";
    EXPECT_EQ(f.sent<Msg_Request_Friend_Del>().size(), confirmed ? 1u : 0u);
    EXPECT_EQ(f.friendIds(), confirmed ? std::vector<int64_t>{1} : (std::vector<int64_t>{1, 2}));
    if (confirmed) {
      EXPECT_EQ(f.sent<Msg_Request_Friend_Del>()[0].DestUserID, 2);
    }
  }
}

TEST(FriendManager, ShortAnswersAreLoggedAndChangeNothing) {
  Friends f;
  // A complete message first sets known values. The short messages after it would each leave a
  // visible trace if applied: removing friend 1 or player 5, or turning the 30 points into 99.
  f.answer(friendData({1}, {5}));
  f.answerShort(friendData({7, 8}, {}));
  f.answerShort(Msg_Resp_Friend_Update{.OpType = 0, .UserID = 1});
  f.answerShort(Msg_Resp_Friend_Update_Wait{.OpType = 0, .UserID = 5});
  f.answerShort(Msg_Resp_Friend_Gift{.UserID = 1, .Gift = {}});
  f.answerShort(Msg_Resp_Friend_Update_Gift_Value{.Value = 99});
  f.answerShort(Msg_Resp_Friend_Gift_Reward{.Ret = 0, .Value = 1, .Reward = {}});
  f.answerShort(Msg_Resp_PlayerBaseInfoSearch{.Ret = 0, .PlayerDB = SocialClient::summary(40)});
  EXPECT_EQ(f.friendIds(), std::vector<int64_t>{1});
  EXPECT_EQ(f.waitIds(), std::vector<int64_t>{5});
  EXPECT_FALSE(f.model().isGift(1));
  EXPECT_EQ(f.model().getGiftNum(), 30u);
  EXPECT_EQ(f.model().getGiftRewardState(), 0);
  EXPECT_TRUE(f.model().getSearchPlayerInfos().empty());
  EXPECT_TRUE(f.toastTexts().empty());
  // Checking the log shows that the messages reached the handler and were turned down there.
  // Without it, answers that were never delivered would pass the checks above too.
  EXPECT_TRUE(f.h.logged("short Msg_Resp_Player_Data_Friend"));
}

TEST(FriendManager, ReturnToLoginForgetsTheLastAccountsFriends) {
  LoginRoad r;
  r.logInAs("alice");
  // The start of the friend data is called by hand, since this test logs in without delivering a
  // friend message.
  FriendManager_getModule().initFriendInfos();
  r.h.net().deliver(encodedReply(Msg_Resp_Friend_Update{.OpType = 1, .UserID = 9}).bytes);
  r.h.net().deliver(encodedReply(Msg_Resp_PlayerBaseInfoSearch{.Ret = 0, .PlayerDB = SocialClient::summary(4)}).bytes);
  ASSERT_EQ(FriendManager_getModule().getNewFriendTipNum(), 1);
  // Going back to the login has to clear more than a second friend message does: the new friends
  // count and the search result survive that message, but may not pass to the next account.
  LoginPanel_getModule().reopen();
  EXPECT_EQ(FriendManager_getModule().getNewFriendTipNum(), 0);
  EXPECT_EQ(FriendManager_getModule().getFriendNum(), 0);
  EXPECT_TRUE(FriendManager_getModule().getSearchPlayerInfos().empty());
}
