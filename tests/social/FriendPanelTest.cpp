/*
 * Drives the friends screen through a headless client: the tests put friends and waiting requests
 * into the friend state, open the screen, press its buttons, then read widgets, toasts and the
 * requests sent. Server answers are delivered by hand, so a test decides when a record look-up, a
 * gift or a search is answered. Rows need a player record for their details, which comes either
 * from the summary cache filled up front or from a look-up sent when a page or tab is shown.
 * Changes to the lists are drawn by a frame timer, which is why many checks run two frames first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialScreens.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/Msg/RankMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/Chat/ChatManager.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/Friend/FriendPanel.h"
#include "src/UI/MainMenu.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kLayout = "FriendPanel";
constexpr const char* kFriendList = "panelFriend.panelMyFreend.myFriendListView";
constexpr const char* kWaitList = "panelFriend.panelOther.panelWait.waitListView";
constexpr const char* kSearchList = "panelFriend.panelOther.panelSearch.searchFriendListView";

// Gives consecutive ids: ids(100, 3) is {100, 101, 102}, and a count of zero gives an empty list.
// The same call serves as friend list, cache content and look-up answer, which keeps the three in
// step.
std::vector<int64_t> ids(int64_t first, int count) {
  std::vector<int64_t> list;
  for (int i = 0; i < count; ++i) list.push_back(first + i);
  return list;
}

// The friends screen over a friend state from the server; the records of `cached` players are
// already in the summary cache.
struct FriendScreen : SocialClient {
  // A player listed in `friends` or `waiting` but not in `cached` has no record yet, so showing
  // that player makes the screen send a look-up. Tests that expect no look-up pass the same ids
  // twice.
  FriendScreen(const std::vector<int64_t>& friends, const std::vector<int64_t>& waiting,
               const std::vector<int64_t>& cached) {
    // These texts appear in the checks as their id, such as "#51162", so a test proves which text
    // was chosen and does not depend on its wording.
    nameTexts({51162, 55141, 55146, 50491, 51164, 50658});
    // The two texts with %d are real formats, so that the number filled in can be checked too: a
    // gift of 5 must read "gift of 5".
    h.host().texts().texts[55143] = "gift of %d";
    h.host().texts().texts[50489] = "%d points";
    FriendManager_getModule().initFriendInfos();
    // The lengths travel beside the lists and have to match them. They are cast to uint8_t, so a
    // list may hold at most 255 ids here; 256 would be sent as length 0.
    answer(Msg_Resp_Player_Data_Friend{.Friend_Value = 30, .Gift_Max = 100,
                                       .Gift_Reward = {.Type = 1, .BaseID = 0, .Num = 500},
                                       .FriendLen = uint8_t(friends.size()), .Friends = friends,
                                       .WaitLen = uint8_t(waiting.size()), .FriendsWait = waiting});
    this->cache(cached);
  }
  FriendPanel& screen() { return FriendPanel_getModule(); }
  void open() {
    screen().show(true);
  }
  // Adds the "panelFriend." prefix itself. The list constants above and the paths given to press()
  // and widget() carry that prefix already, so they must not be passed in here.
  std::shared_ptr<HeadlessWidget> at(const std::string& path) { return widget(kLayout, "panelFriend." + path); }
  std::string pageLabel() { return at("panelMyFreend.panelPage.labelPageNum")->getText(); }
  // The result says whether the button took the press, not whether the page changed: on the last
  // page btnNext still returns true and the label stays as it was.
  bool pressPage(const std::string& button) { return press(kLayout, "panelFriend.panelMyFreend.panelPage." + button); }
  // The tab value becomes the end of the widget's name, so 3 presses btnTabFriend_3. The badge
  // checks spell out the same names by hand.
  bool pressTab(int tab) { return press(kLayout, "panelFriend.panelTab.btnTabFriend_" + std::to_string(tab)); }
  // The rank labels of the rows shown.
  std::vector<std::string> rows(const std::string& list) {
    std::vector<std::string> ranks;
    // A hidden list gives an empty result, just like a visible one without cells. Where the
    // difference matters, as while a look-up is pending, the tests ask isVisible() directly.
    if (!widget(kLayout, list)->isVisible()) return ranks;
    for (int i = 0; i < widget(kLayout, list)->getCellNums(); ++i) {
      ranks.push_back(cell(kLayout, list, i)->child("labelRank")->getText());
    }
    return ranks;
  }
  // The index counts from 0 within the page shown, not within all friends. Unlike rows(), this
  // does not look at whether the list is visible.
  std::string rowName(const std::string& list, int index) {
    return cell(kLayout, list, index)->child("labelPlayerName")->getText();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) h.frame();
  }
};

// The rank labels expected for a page of `count` rows: ranks(2) is {"1.", "2."}. Numbering starts
// at 1 on each page, so the third page of 25 friends also begins with "1.".
std::vector<std::string> ranks(int count) {
  std::vector<std::string> list;
  for (int i = 1; i <= count; ++i) list.push_back(std::to_string(i) + ".");
  return list;
}

}  // namespace

// The redraw timer runs only while the screen shows: closing it cancels the timer, and the next
// showing starts it again.
TEST(FriendPanel, ItsRedrawTimerRunsOnlyWhileItShows) {
  FriendScreen s({11, 12}, {}, {11, 12});
  EXPECT_FALSE(timerSlots().Friend_RefreshScheduleId.has_value());
  s.open();
  // Copied out because closing the screen empties the slot, while the scheduler still has to be
  // asked afterwards whether that very timer is gone.
  const auto running = timerSlots().Friend_RefreshScheduleId;
  ASSERT_TRUE(running.has_value());
  EXPECT_TRUE(s.h.host().scheduler().isScheduled(*running));
  ASSERT_TRUE(s.press(kLayout, "panelFriend.btnClose"));
  EXPECT_FALSE(timerSlots().Friend_RefreshScheduleId.has_value());
  EXPECT_FALSE(s.h.host().scheduler().isScheduled(*running));

  s.open();
  EXPECT_TRUE(timerSlots().Friend_RefreshScheduleId.has_value());
  // Ten frames let the restarted timer run well past the two that a redraw takes, and the two rows
  // must still be there once each.
  s.frames(10);
  EXPECT_EQ(s.rows(kFriendList), ranks(2));
}

// Ten rows fit a page, so 25 friends make pages of 10, 10 and 5. The third page starts with id
// 120, which puts id 124 at index 4.
TEST(FriendPanel, TwentyFiveFriendsOverThreePages) {
  FriendScreen s(ids(100, 25), {}, ids(100, 25));
  s.open();
  EXPECT_EQ(s.pageLabel(), "1/3");
  EXPECT_EQ(s.rows(kFriendList), ranks(10));
  EXPECT_EQ(s.rowName(kFriendList, 0), "P100");
  EXPECT_EQ(s.cell(kLayout, kFriendList, 0)->child("frameCap")->child("labelCapNum")->getText(), "1000");
  ASSERT_TRUE(s.pressPage("btnNext"));
  ASSERT_TRUE(s.pressPage("btnNext"));
  EXPECT_EQ(s.pageLabel(), "3/3");
  EXPECT_EQ(s.rows(kFriendList), ranks(5));
  EXPECT_EQ(s.rowName(kFriendList, 4), "P124");
  ASSERT_TRUE(s.pressPage("btnNext"));  // the last page already
  EXPECT_EQ(s.pageLabel(), "3/3");
  ASSERT_TRUE(s.pressPage("btnReturnTop"));
  EXPECT_EQ(s.pageLabel(), "1/3");
  ASSERT_TRUE(s.pressPage("btnReturn"));  // the first page already
  EXPECT_EQ(s.pageLabel(), "1/3");
  // One press goes from the first page straight to the last, where btnNext above needed two.
  ASSERT_TRUE(s.pressPage("btnNextDown"));
  EXPECT_EQ(s.pageLabel(), "3/3");
  // No lookups: every record was cached.
  EXPECT_TRUE(s.sent<Msg_Request_PlayerBaseDB>().empty());
}

TEST(FriendPanel, NoFriendsIsOneEmptyPage) {
  FriendScreen s({}, {}, {});
  s.open();
  // The page count does not drop to zero with the list: an empty list still counts as page 1 of 1.
  EXPECT_EQ(s.pageLabel(), "1/1");
  EXPECT_TRUE(s.rows(kFriendList).empty());
  EXPECT_TRUE(s.sent<Msg_Request_PlayerBaseDB>().empty());
}

TEST(FriendPanel, DeletingTheOnlyFriendOnPageThreeFallsBackToPageTwo) {
  // Ids 100 to 120 fill two pages and leave 120 alone on the third. Without it, 20 friends make
  // exactly two pages, and the current page 3 no longer exists.
  FriendScreen s(ids(100, 21), {}, ids(100, 21));
  s.open();
  ASSERT_TRUE(s.pressPage("btnNextDown"));
  ASSERT_EQ(s.pageLabel(), "3/3");
  ASSERT_TRUE(s.pressInCell(kLayout, kFriendList, 0, "btnMoreInfo"));
  EXPECT_EQ(s.at("panelMyFreend.panelMoreInfo.labelPlayerName")->getText(), "P120");
  ASSERT_TRUE(s.press(kLayout, "panelFriend.panelMyFreend.panelMoreInfo.btnPlayerDelete"));
  EXPECT_FALSE(s.at("panelMyFreend.panelMoreInfo")->isVisible());
  // The delete button only closes the info panel and asks; the request is checked after the player
  // has confirmed.
  ASSERT_TRUE(s.press("ConfirmPanel", "confirmButton"));
  ASSERT_EQ(s.sent<Msg_Request_Friend_Del>().size(), 1u);
  EXPECT_EQ(s.sent<Msg_Request_Friend_Del>()[0].DestUserID, 120);
  // The redraw waits for the frame timer's second frame.
  s.frames(1);
  EXPECT_EQ(s.pageLabel(), "3/3");
  // No server answer is delivered in this test, so the friend leaves the local list with the
  // request itself and only the drawing lags behind. The second frame also moves the current page
  // from 3 to 2.
  s.frames(1);
  EXPECT_EQ(s.pageLabel(), "2/2");
  EXPECT_EQ(s.rows(kFriendList), ranks(10));
  EXPECT_EQ(s.rowName(kFriendList, 9), "P119");
}

TEST(FriendPanel, APageWaitsForItsRecordsInOneLookUpAtATime) {
  // The first page holds ids 100 to 109. With 105 in the cache, the look-up must name the other
  // nine, and ids 110 and 111 wait until their page is shown.
  FriendScreen s(ids(100, 12), {}, {105});
  s.open();
  auto lookUps = s.sent<Msg_Request_PlayerBaseDB>();
  ASSERT_EQ(lookUps.size(), 1u);
  EXPECT_EQ(lookUps[0].UserIDs, (std::vector<int64_t>{100, 101, 102, 103, 104, 106, 107, 108, 109}));
  EXPECT_FALSE(s.widget(kLayout, kFriendList)->isVisible());
  // A change that redraws the page while the look-up is on its way sends no second one.
  s.answer(Msg_Resp_Friend_Update{.OpType = 1, .UserID = 300});
  // Three frames are one more than a redraw takes, so the page has certainly been redrawn while
  // the answer was still missing.
  s.frames(3);
  EXPECT_EQ(s.sent<Msg_Request_PlayerBaseDB>().size(), 1u);
  // The server knows all but one: the page shows what it has and asks no more.
  s.answerLookUp({100, 101, 102, 103, 104, 106, 107, 108});
  EXPECT_TRUE(s.widget(kLayout, kFriendList)->isVisible());
  // Id 109 got no record, yet its row is kept: the page has ten cells and index 8 is still P108.
  // Waiting for the missing record would leave the list hidden for good.
  EXPECT_EQ(s.widget(kLayout, kFriendList)->getCellNums(), 10);
  EXPECT_EQ(s.rowName(kFriendList, 8), "P108");
  EXPECT_EQ(s.sent<Msg_Request_PlayerBaseDB>().size(), 1u);
  // Another page asks again, for its own players.
  ASSERT_TRUE(s.pressPage("btnNext"));
  lookUps = s.sent<Msg_Request_PlayerBaseDB>();
  ASSERT_EQ(lookUps.size(), 2u);
  // The friend added above went to the end of the list, so the second page is 110, 111 and 300. Id
  // 109 belongs to the first page and is not asked for here.
  EXPECT_EQ(lookUps[1].UserIDs, (std::vector<int64_t>{110, 111, 300}));
}

TEST(FriendPanel, ClosingEndsTheWaitAndReopeningAsksAgain) {
  FriendScreen s(ids(100, 3), {}, {});
  s.open();
  ASSERT_EQ(s.sent<Msg_Request_PlayerBaseDB>().size(), 1u);
  ASSERT_TRUE(s.press(kLayout, "panelFriend.btnClose"));
  // Another screen's batch replaces this one: its answer never reaches the friends screen.
  PlayerBaseDBs_getModule().setSendLenSum(1, [] {});
  s.open();
  s.frames(2);
  // The second showing sends its own look-up although the first was never answered. If the wait
  // outlived the closing, the screen would count on an answer that now belongs to the other batch,
  // and the list would stay hidden.
  ASSERT_EQ(s.sent<Msg_Request_PlayerBaseDB>().size(), 2u);
  s.answerLookUp({});  // the first, unanswered look-up
  // This answers the second look-up, the one the reopened screen waits for, and brings the three
  // rows.
  s.answerLookUp(ids(100, 3));
  EXPECT_EQ(s.rows(kFriendList), ranks(3));
}

TEST(FriendPanel, ARowTheServerGaveNoRecordForSendsNothing) {
  FriendScreen s({7, 8}, {}, {});
  s.open();
  s.answerLookUp({7});
  ASSERT_EQ(s.widget(kLayout, kFriendList)->getCellNums(), 2);
  s.cell(kLayout, kFriendList, 1)->child("btnGift");  // the row's buttons, as its layout has them
  // Drops the look-up from the record of sent messages, so that sentCount() below counts only what
  // the button presses send.
  s.h.net().clearSent();
  // The row at index 1 is player 8, who has no record. The button takes the press, but no gift
  // request goes out.
  ASSERT_TRUE(s.pressInCell(kLayout, kFriendList, 1, "btnGift"));
  EXPECT_EQ(s.sentCount(), 0u);
  // The counterpart: the row that has its record does send, so the silence above comes from the
  // missing record and not from the button.
  ASSERT_TRUE(s.pressInCell(kLayout, kFriendList, 0, "btnGift"));
  EXPECT_EQ(s.sent<Msg_Request_Friend_Gift>().size(), 1u);
}

TEST(FriendPanel, WaitingRequestsAreLookedUpInFullBatches) {
  // A full waiting list from the friend data, and five requests since.
  const int waiting = MAX_MSG_PLAYER_BASE_INFO + 5;
  FriendScreen s({}, ids(500, MAX_FRIEND_WAIT_NUM), {});
  // The ids carry on where the friend data stopped, so the waiting list runs from 500 without a
  // gap and the batches below can be compared with plain ids() ranges.
  for (int64_t id : ids(500 + MAX_FRIEND_WAIT_NUM, waiting - MAX_FRIEND_WAIT_NUM)) {
    s.answer(Msg_Resp_Friend_Update_Wait{.OpType = 1, .UserID = id});
  }
  s.open();
  EXPECT_TRUE(s.sent<Msg_Request_PlayerBaseDB>().empty());  // the waiting tab is not shown
  ASSERT_TRUE(s.pressTab(FriendTabType_Wait));
  const auto lookUps = s.sent<Msg_Request_PlayerBaseDB>();
  // The list is five longer than one request may carry, which makes one full request and one with
  // the remaining five, in list order.
  ASSERT_EQ(lookUps.size(), 2u);
  EXPECT_EQ(lookUps[0].UserIDs, ids(500, MAX_MSG_PLAYER_BASE_INFO));
  EXPECT_EQ(lookUps[1].UserIDs, ids(500 + MAX_MSG_PLAYER_BASE_INFO, 5));
  EXPECT_FALSE(s.widget(kLayout, kWaitList)->isVisible());
  s.answerLookUp(ids(500, MAX_MSG_PLAYER_BASE_INFO));
  // One of two answers is in, but five records are still missing. The list stays hidden until the
  // last batch has arrived, so the player never sees it half filled.
  EXPECT_FALSE(s.widget(kLayout, kWaitList)->isVisible());
  s.answerLookUp(ids(500 + MAX_MSG_PLAYER_BASE_INFO, 5));
  // The waiting list is not split into pages: all requests are rows of one list, with ranks
  // running on to the end.
  EXPECT_EQ(s.rows(kWaitList), ranks(waiting));
  EXPECT_EQ(s.cell(kLayout, kWaitList, 0)->child("labelGuildName")->getText(), "G500");
}

TEST(FriendPanel, AcceptingAndRefusingRequests) {
  FriendScreen s({}, {7, 8}, {7, 8});
  s.open();
  ASSERT_TRUE(s.pressTab(FriendTabType_Wait));
  ASSERT_EQ(s.rows(kWaitList), ranks(2));
  ASSERT_TRUE(s.pressInCell(kLayout, kWaitList, 0, "btnOK"));
  ASSERT_EQ(s.sent<Msg_Request_Friend_Agree>().size(), 1u);
  EXPECT_EQ(s.sent<Msg_Request_Friend_Agree>()[0].DestUserID, 7);
  // Accepting takes the request off the list without waiting for a server answer. After the redraw
  // player 8 has moved up to index 0, which is why the refusal below presses the same index again.
  s.frames(2);
  ASSERT_EQ(s.rows(kWaitList), ranks(1));
  EXPECT_EQ(s.rowName(kWaitList, 0), "P8");
  ASSERT_TRUE(s.pressInCell(kLayout, kWaitList, 0, "btnNo"));
  ASSERT_EQ(s.sent<Msg_Request_Friend_Reject>().size(), 1u);
  EXPECT_EQ(s.sent<Msg_Request_Friend_Reject>()[0].DestUserID, 8);
  s.frames(2);
  EXPECT_TRUE(s.rows(kWaitList).empty());
  // The waiting badge follows.
  EXPECT_FALSE(s.at("panelTab.btnTabFriend_3.promptsprite")->isVisible());
}

TEST(FriendPanel, GiftButtonGreysOnlyWhenTheGiftSucceeds) {
  FriendScreen s({7}, {}, {7});
  s.open();
  ASSERT_TRUE(s.pressInCell(kLayout, kFriendList, 0, "btnGift"));
  ASSERT_EQ(s.sent<Msg_Request_Friend_Gift>().size(), 1u);
  EXPECT_EQ(s.sent<Msg_Request_Friend_Gift>()[0].UserID, 7);
  // Fetches the button anew on each use, so that a check after a redraw reads the row as it is now
  // and not a cell held from before.
  auto gift = [&] { return s.cell(kLayout, kFriendList, 0)->child("btnGift"); };
  EXPECT_EQ(gift()->normalTexture(), "new_ui/button/btn_ZAN.png");
  // A user id of 0 marks a gift that failed. The button keeps its normal picture, so the player
  // can try again, and the next press does send.
  s.answer(Msg_Resp_Friend_Gift{.UserID = 0, .Gift = {}});
  EXPECT_EQ(s.toastTexts(), std::vector<std::string>{"#51162"});
  EXPECT_EQ(gift()->normalTexture(), "new_ui/button/btn_ZAN.png");
  ASSERT_TRUE(s.pressInCell(kLayout, kFriendList, 0, "btnGift"));
  s.answer(Msg_Resp_Friend_Gift{.UserID = 7, .Gift = {.Type = 2, .BaseID = 0, .Num = 5}});
  EXPECT_EQ(s.toastTexts().back(), "gift of 5");
  EXPECT_EQ(gift()->normalTexture(), "new_ui/button/btn_ZAN_gray.png");
  // A greyed button refuses the press, so press helpers returning false serve as the check that it
  // is disabled.
  EXPECT_FALSE(s.pressInCell(kLayout, kFriendList, 0, "btnGift"));
  // Drawn again, the row keeps the given state.
  s.screen().setFriendCurPage(1);
  // The page was drawn again from the friend data, so the given state has to be kept there; if
  // only the button knew it, the row would turn normal again.
  EXPECT_EQ(gift()->normalTexture(), "new_ui/button/btn_ZAN_gray.png");
  EXPECT_FALSE(gift()->touchEnabled());
}

TEST(FriendPanel, GiftAreaByTheRewardState) {
  struct Case {
    const char* name;
    uint32_t points;
    uint8_t taken;
    std::string label;
    bool claimable, refreshShown;
  };
  // A reward already taken wins over the points: 120 of 100 is still not claimable. Exactly 100 of
  // 100 is enough, and 40 of 100 offers the refresh button instead.
  for (const Case& c : {Case{"taken today", 120, 1, "#51164", false, false},
                        Case{"enough points", 100, 0, "#50491", true, false},
                        Case{"too few points", 40, 0, "#50491", false, true}}) {
    SCOPED_TRACE(c.name);
    FriendScreen s({}, {}, {});
    s.open();
    EXPECT_EQ(s.at("panelMyFreend.panelReward.labelTips")->getText(), "100 points");
    s.answer(Msg_Resp_Friend_Update_Gift_Value{.Value = c.points});
    // Repeats the case's points in the answer, so marking the reward as taken leaves the counter
    // checked below unchanged.
    if (c.taken) s.answer(Msg_Resp_Friend_Gift_Reward{.Ret = 0, .Value = c.points, .Reward = {}});
    EXPECT_EQ(s.at("panelMyFreend.panelReward.frameNeed.labeNeedNum")->getText(), std::to_string(c.points) + "/100");
    // Percent and points are the same number because the limit is 100: 40 points give 40. The bar
    // is not capped, so 120 points are expected to give 120.
    EXPECT_FLOAT_EQ(s.at("panelMyFreend.panelReward.frameNeed.loadingNeed")->getPercent(), c.points);
    EXPECT_EQ(s.at("panelMyFreend.panelReward.btnGet.labelName")->getText(), c.label);
    EXPECT_EQ(s.at("panelMyFreend.panelReward.btnGet")->bright(), c.claimable);
    EXPECT_EQ(s.press(kLayout, "panelFriend.panelMyFreend.panelReward.btnGet"), c.claimable);
    EXPECT_EQ(s.sent<Msg_Request_Friend_Gift_Reward>().size(), c.claimable ? 1u : 0u);
    // The refresh button takes a press only in the case with too few points, so a false result
    // stands for the button not being on offer.
    EXPECT_EQ(s.press(kLayout, "panelFriend.panelMyFreend.panelReward.btnRefresh"), c.refreshShown);
    EXPECT_EQ(s.sent<Msg_Request_Friend_Update_Gift_Value>().size(), c.refreshShown ? 1u : 0u);
  }
}

// The gift points' reward is drawn by the card painter: a card with its picture, quality frame and
// name; any other reward with its icon, the plain frame and the icon in front of the frame.
TEST(FriendPanel, GiftRewardIsDrawnByTheCardPainter) {
  struct Case {
    const char* name;
    T_RewardInfo reward;
    std::string icon, frame, count;
    int iconZ;
  };
  // The card's file names follow from the table row set below, quality 3 giving cardQuality_3. For
  // gold, the icon name is taken from the painter's own look-up, so only the choice of icon is
  // tested.
  const std::vector<Case> cases = {
      {"a card", {.Type = E_RewardType_Soldier, .BaseID = 101, .Num = 2}, "soldier101.png",
       "icon/cardquality/cardQuality_3.png", "+2", 0},
      {"gold", {.Type = ItemType::gold, .BaseID = 0, .Num = 500},
       CardInfoRefresh_getModule().getItemIcon(ItemType::gold, 0, "_reward", 500),
       "icon/cardquality/cardQuality_10.png", "+500", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FriendScreen s({}, {}, {});
    // Card 101 gets its icon, quality and name text from this row: name id 701 leads to "Archer".
    // The table must be in place before the screen draws the reward.
    setTable(s.h, "soldier", "id\tisCard\tQuality\ticon\tnameId\n101\t1\t3\tsoldier101.png\t701\n");
    s.h.host().texts().texts[701] = "Archer";
    // Replaces the reward that the fixture delivered, and must come before open() so that the
    // first drawing already shows this case's reward.
    s.answer(Msg_Resp_Player_Data_Friend{.Friend_Value = 30, .Gift_Max = 100, .Gift_Reward = c.reward});
    s.open();
    const auto card = s.at("panelMyFreend.panelReward.rewardCard");
    EXPECT_EQ(card->child("iconCard")->getTexture(), c.icon);
    EXPECT_EQ(card->child("frameBtnBG")->getTexture(), c.frame);
    EXPECT_EQ(card->child("cardNum")->getText(), c.count);
    EXPECT_EQ(card->child("iconCard")->getLocalZOrder(), c.iconZ);
    if (c.reward.Type == E_RewardType_Soldier) {
      EXPECT_EQ(card->child("labelCardName")->getText(), "Archer");
    }
  }
}

TEST(FriendPanel, SearchByExactNameAndAskToBeFriends) {
  FriendScreen s({}, {}, {});
  s.open();
  constexpr const char* kField = "panelFriend.panelOther.panelSearch.frameTextBG.textField";
  // A value returned by this call means the input was refused, the reverse of h.type() below,
  // which returns true on success. The field thus stays empty, and the first search has no name to
  // send.
  EXPECT_TRUE(s.h.host().type(kLayout, kField, "Ulla").has_value());  // the field takes input on its tab only
  ASSERT_TRUE(s.pressTab(FriendTabType_Search));
  ASSERT_TRUE(s.press(kLayout, "panelFriend.panelOther.panelSearch.btnSearch"));
  EXPECT_EQ(s.toastTexts(), std::vector<std::string>{"#55141"});
  EXPECT_EQ(s.sentCount(), 0u);

  ASSERT_TRUE(s.h.type(kLayout, kField, "Ulla"));
  ASSERT_TRUE(s.press(kLayout, "panelFriend.panelOther.panelSearch.btnSearch"));
  ASSERT_TRUE(s.press(kLayout, "panelFriend.panelOther.panelSearch.btnSearch"));  // asked again
  auto searches = s.sent<Msg_Request_PlayerBaseInfoSearch>();
  // The second press sends the same search again; a search still unanswered does not block the
  // next.
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_EQ(searches[0].Name, "Ulla");
  EXPECT_EQ(searches[0].UserID, 0);
  EXPECT_EQ(searches[0].IsFuzzy, E_PlayerSearchType_accurate);

  s.answer(Msg_Resp_PlayerBaseInfoSearch{.Ret = 0, .PlayerDB = SocialClient::summary(42)});
  ASSERT_EQ(s.rows(kSearchList), ranks(1));
  EXPECT_EQ(s.rowName(kSearchList, 0), "P42");
  EXPECT_EQ(s.cell(kLayout, kSearchList, 0)->child("labelGuildName")->getText(), "G42");
  ASSERT_TRUE(s.pressInCell(kLayout, kSearchList, 0, "btnAdd"));
  ASSERT_EQ(s.sent<Msg_Request_Friend_Add>().size(), 1u);
  EXPECT_EQ(s.sent<Msg_Request_Friend_Add>()[0].UserID, 42);
  // The request names the player by id alone and leaves the name empty.
  EXPECT_EQ(s.sent<Msg_Request_Friend_Add>()[0].Name, "");
  // No answer was delivered in between, so the tap itself dims the button, unlike the gift button,
  // which waits for the server.
  EXPECT_FALSE(s.pressInCell(kLayout, kSearchList, 0, "btnAdd"));  // dimmed by the first tap

  s.answer(Msg_Resp_PlayerBaseInfoSearch{.Ret = 1, .PlayerDB = {}});
  // A failed search leaves the former result on the list and does not clear it.
  EXPECT_EQ(s.rowName(kSearchList, 0), "P42");
}

TEST(FriendPanel, SearchFieldIsCutAtItsLimit) {
  FriendScreen s({}, {}, {});
  s.open();
  ASSERT_TRUE(s.pressTab(FriendTabType_Search));
  ASSERT_TRUE(s.h.type(kLayout, "panelFriend.panelOther.panelSearch.frameTextBG.textField", std::string(40, 'x')));
  // Forty characters go in and 26 remain, cut at the end. All are single-byte letters, so this
  // does not tell whether the limit counts bytes or characters.
  EXPECT_EQ(s.at("panelOther.panelSearch.frameTextBG.textField")->getText(), std::string(26, 'x'));
}

TEST(FriendPanel, TappedTabClearsTheNewFriendsBadgeNavigationDoesNot) {
  FriendScreen s({1}, {5}, {1, 5});
  s.open();
  ASSERT_TRUE(s.pressTab(FriendTabType_Wait));
  s.answer(Msg_Resp_Friend_Update{.OpType = 1, .UserID = 9});
  EXPECT_TRUE(s.at("panelTab.btnTabFriend_1.promptsprite")->isVisible());
  EXPECT_EQ(s.at("panelTab.btnTabFriend_1.promptsprite.textBMFont")->getText(), "1");
  // The main menu adds both kinds of news: one new friend, id 9, and one waiting request, id 5.
  EXPECT_EQ(MainMenu_getModule().friendBadge(), 2);
  // Navigation selects the tab and leaves the count.
  s.screen().refreshSelTabBtn(FriendTabType_MyFriend);
  EXPECT_EQ(FriendManager_getModule().getNewFriendTipNum(), 1);
  // Leaves the friends tab first, so that the press after it is a real change of tab made by the
  // player.
  ASSERT_TRUE(s.pressTab(FriendTabType_Wait));
  ASSERT_TRUE(s.pressTab(FriendTabType_MyFriend));
  EXPECT_FALSE(s.at("panelTab.btnTabFriend_1.promptsprite")->isVisible());
  // Only the waiting request of player 5 is left in the sum.
  EXPECT_EQ(MainMenu_getModule().friendBadge(), 1);
  // A friend added while the player looks at the list is no news.
  s.answer(Msg_Resp_Friend_Update{.OpType = 1, .UserID = 10});
  EXPECT_EQ(FriendManager_getModule().getNewFriendTipNum(), 0);
  EXPECT_FALSE(s.at("panelTab.btnTabFriend_2.promptsprite")->isVisible());
}

TEST(FriendPanel, MoreInfoActions) {
  FriendScreen s({7}, {}, {7});
  s.open();
  // ASSERT_TRUE returns from the lambda only, so after a failed press the test goes on. The panel
  // has to be opened again for each action, because the actions close it.
  auto openInfo = [&] { ASSERT_TRUE(s.pressInCell(kLayout, kFriendList, 0, "btnMoreInfo")); };
  openInfo();
  EXPECT_TRUE(s.at("panelMyFreend.panelMoreInfo")->isVisible());
  EXPECT_EQ(s.at("panelMyFreend.panelMoreInfo.labelPlayerName")->getText(), "P7");
  EXPECT_EQ(s.at("panelMyFreend.panelMoreInfo.labelPlayerID")->getText(), "7");
  EXPECT_EQ(s.at("panelMyFreend.panelMoreInfo.imageViewLv.labelLv")->getText(), "9");
  EXPECT_NE(s.at("panelMyFreend.panelMoreInfo.imageViewLv")->getTexture().find("arena_3"), std::string::npos);

  ASSERT_TRUE(s.press(kLayout, "panelFriend.panelMyFreend.panelMoreInfo.btnPlayerInfo"));
  ASSERT_EQ(s.sent<Msg_Request_PlayerDB>().size(), 1u);  // the profile opens with the record
  EXPECT_EQ(s.sent<Msg_Request_PlayerDB>()[0].UserID, 7);
  EXPECT_FALSE(s.at("panelMyFreend.panelMoreInfo")->isVisible());

  openInfo();
  ASSERT_TRUE(s.press(kLayout, "panelFriend.panelMyFreend.panelMoreInfo.btnPlayerBattle"));
  const auto invitations = s.sent<Msg_Request_FriendshipBattleApply>();
  ASSERT_EQ(invitations.size(), 1u);
  EXPECT_EQ(invitations[0].Type, E_FriendshipBattleType_Private);
  EXPECT_EQ(invitations[0].UserID, 7);
  EXPECT_EQ(invitations[0].Talk, "#50658");
  EXPECT_FALSE(s.at("panelMyFreend.panelMoreInfo")->isVisible());

  openInfo();
  ASSERT_TRUE(s.press(kLayout, "panelFriend.panelMyFreend.panelMoreInfo.btnPlayerChat"));
  // Chatting hides the whole friends screen and not just the info panel, so it must be opened
  // again before the next step.
  EXPECT_FALSE(s.h.panel(kLayout)->isVisible());
  // Hidden with the panel open, the screen closes the panel.
  s.open();
  openInfo();
  ASSERT_TRUE(s.press(kLayout, "panelFriend.btnClose"));
  EXPECT_FALSE(s.at("panelMyFreend.panelMoreInfo")->isVisible());
}

TEST(FriendPanel, TheChatButtonOpensThePrivateChatWithTheFriend) {
  FriendScreen s({7, 8}, {}, {7, 8});
  ChatManager& chat = ChatManager_getModule();
  // With another partner already listed and current, the checks below prove that the button adds
  // the friend and also switches to that friend.
  chat.addPrivacyPlayerInfo(900, "stranger", true);  // someone else is the current partner
  s.open();
  ASSERT_TRUE(s.pressInCell(kLayout, kFriendList, 1, "btnMoreInfo"));
  ASSERT_TRUE(s.press(kLayout, "panelFriend.panelMyFreend.panelMoreInfo.btnPlayerChat"));

  EXPECT_FALSE(s.h.panel(kLayout)->isVisible());
  ASSERT_TRUE(s.h.panel("ChatPanel")->isVisible());
  EXPECT_EQ(ChatPanel_getModule().getChatPanelState(), (std::pair<bool, int>{true, E_ChatType_Private}));
  EXPECT_TRUE(s.widget("ChatPanel", "PanelChat.panelPrivacy")->isVisible());
  EXPECT_TRUE(s.widget("ChatPanel", "PanelChat.panelTab.btnTabPrivacy.iconChoose")->isVisible());
  EXPECT_EQ(chat.getCurPrivacyPlayerUserId(), 8);
  ASSERT_EQ(chat.getPrivacyPlayerNum(), 2);
  // Partners are counted from 1 here, while the list cells below are counted from 0: partner 2 and
  // cell 1 are both P8.
  EXPECT_EQ(chat.getPrivacyPlayerInfo(2)->Name, "P8");
  auto partnerCell = s.cell("ChatPanel", "PanelChat.panelPrivacy.nameListView", 1);
  ASSERT_TRUE(partnerCell);
  EXPECT_EQ(partnerCell->child("btnName")->child("labelPlayName")->getText(), "P8");
  EXPECT_EQ(partnerCell->child("btnName")->normalTexture(), "res/ui/new_ui/button/btn_13.png");

  // Back on the friends screen, the same friend again stays listed once.
  s.open();
  ASSERT_TRUE(s.pressInCell(kLayout, kFriendList, 1, "btnMoreInfo"));
  ASSERT_TRUE(s.press(kLayout, "panelFriend.panelMyFreend.panelMoreInfo.btnPlayerChat"));
  // The friend is found among the partners and only made current again; a second entry would make
  // this 3.
  EXPECT_EQ(chat.getPrivacyPlayerNum(), 2);
  EXPECT_EQ(chat.getCurPrivacyPlayerUserId(), 8);
}
