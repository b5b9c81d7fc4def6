/*
 * Drives the activities screen through a headless client and checks what its widgets show and
 * which requests it sends. A test feeds server answers in, shows the screen, picks a title, then
 * reads widgets by path, taps them and inspects the sent messages. Screens and managers are
 * reached through their getModule functions, so a panel opened or data stored earlier in a test is
 * still there for its later steps. The base fixture covers the general activities, and two derived
 * fixtures add the data for the month card and sign-in tabs. Server time is set by hand, which
 * makes days, expiry and date texts exact.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TaskFixture.h"
#include "src/Enum.h"
#include "src/Logic/DiamondsManager.h"
#include "src/Logic/MonthCardMng.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/ActivityMessages.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/UI/ActAllPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/MapPanel.h"
#include "src/UI/RewardShowPanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "src/UI/StoreMainPanel.h"

namespace {

constexpr const char* kLayout = "ActAllPanel";
constexpr int64_t kDay = 86400;
// 2027-01-15 08:00 UTC. The date span expected in the expiry test follows from this value, so
// changing it means changing that text as well.
constexpr int64_t kNow = 1'800'000'000;

// A client at the activities screen: the activity list is filled by its pages, as at login, and
// every text reads "#<id>" unless a test gives it words.
struct ActAllPanelTest : TaskClient, testing::Test {
  ActAllPanelTest() {
    for (int id : {30099, 50443, 50308, 55111, 55148, 55155}) h.host().texts().texts[id] = "#" + std::to_string(id);
    // This pattern and the next are real format strings, because the tests compare their filled-in
    // results, such as "4/10" for progress and "2027.01.14 - 2027.01.15" for a date span.
    h.host().texts().texts[30017] = "%d/%d";
    h.host().texts().texts[30255] = "%s - %s";
    h.host().player().serverTime = kNow;
    h.host().staticData().audioFiles[11004] = "claim.mp3";
    // The models bind their answers at login.
    MonthCardMng_getModule();
    LastLoginRewardMng_getModule();
    ModuleTable::instance().load("src/NetManager/NetCallbackManager");
    // Routes the activity list answer to its handler, which is named by a string: renaming that
    // function means changing this line too. The list that activities() sends comes in through
    // this route.
    h.net().RegisterMsgHandler(msg::kActivitiesInfoReplyId, "NetCallbackManager_respActivityInfo");
  }

  // Builds one entry of an activity. With the defaults it has been claimed zero times and has no
  // rewards, so entry(1, 1) is a reached, open entry and entry(5, 1) an unfinished one.
  static MSG_ACTIVITIES_LIST_DB entry(uint32_t need, uint32_t reached, uint8_t taken = 0,
                                      std::vector<T_RewardInfo> rewards = {}, uint16_t mark = 1,
                                      uint16_t describe = 0) {
    // The length is read before the rewards are moved out below. It travels as one byte, so a list
    // must stay within 255 elements.
    const auto len = static_cast<uint8_t>(rewards.size());
    return {.DescribeID = describe, .Mark = mark, .NeedNum = need, .CurrNum = reached, .ReceiveTimes = taken,
            .Len = len, .Reward = std::move(rewards)};
  }
  // Builds an activity that by default began a day ago and runs for 30 more days, so a test passes
  // times only when the start day or the expiry matters.
  static MSG_ACTIVITIES_DB activity(uint8_t type, std::vector<MSG_ACTIVITIES_LIST_DB> entries,
                                    int64_t begin = kNow - kDay, int64_t end = kNow + 30 * kDay) {
    const auto len = static_cast<uint8_t>(entries.size());
    return {.Type = type, .TitleID = 60000, .BeginTime = begin, .EndTime = end, .Len = len, .ListDB = std::move(entries)};
  }
  // The server's activities, one page; the list puts the sign-in and the month cards first.
  void activities(std::vector<MSG_ACTIVITIES_DB> list) {
    // Braced initialisers run left to right, so Len reads the size before the list is moved into
    // the next member. End = 1 marks this page as the last.
    answer(MSG_RESP_ACTIVITIES_INFO{.Len = static_cast<uint8_t>(list.size()), .ActivitiesDB = std::move(list), .End = 1});
  }
  // Shows the screen afresh (its titles read again) and selects the title at that list position.
  void select(int position) {
    // Hiding first makes the second show a real reopening; a test can therefore send new data and
    // call select again to see it drawn. Positions count from 1 and the server's activities start
    // at 3, after the sign-in and the month cards.
    ActAllPanel& screen = ActAllPanel_getModule();
    screen.show(false);
    screen.show(true);
    // A failed assertion here returns from select alone, and the calling test carries on with its
    // next statement.
    ASSERT_TRUE(h.tap(kLayout, title(position)));
  }
  // Turns a position counted from 1 into a cell index counted from 0: title(3) addresses cell[2].
  static std::string title(int position) { return "panelActive.listViewTitle.cell[" + std::to_string(position - 1) + "].btnAct"; }
  static std::string row(int i, const std::string& child) {
    return "panelActive.panelNormal.liastViewNormal.cell[" + std::to_string(i) + "].BGImageView." + child;
  }
  std::shared_ptr<HeadlessWidget> at(const std::string& path) { return h.widget(kLayout, path); }
  bool visible(const std::string& path) { return at(path)->isVisible(); }
  int rows() { return at("panelActive.panelNormal.liastViewNormal")->getCellNums(); }
  // Holds the claims sent since the test began, in order. Tests that claim repeatedly therefore
  // look at back() rather than at a fixed index.
  std::vector<MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD> claims() { return sent<MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD>(); }
};

// --- Activities ----------------------------------------------------------------------------

TEST_F(ActAllPanelTest, DayByDayActivityShowsAndClaimsTodaysEntryAlone) {
  // One start time and the day it should lead to. The day is the elapsed time divided by a day and
  // rounded up, held at the number of entries: 129600 s gives 2, 86400 s gives 1, 86401 s gives 2,
  // and twenty days with seven entries gives 7.
  struct Case {
    const char* name;
    uint8_t type;
    int64_t begunAgo;
    int entries;
    int day;
  };
  for (const Case& c : {Case{"a day and a half ago", 9, kDay + kDay / 2, 3, 2},
                        Case{"twenty days ago, seven entries", 14, 20 * kDay, 7, 7},
                        Case{"exactly a day ago: still the first day", 9, kDay, 3, 1},
                        Case{"a second into the second day", 14, kDay + 1, 3, 2}}) {
    SCOPED_TRACE(c.name);
    std::vector<MSG_ACTIVITIES_LIST_DB> entries;
    // Each entry is reached and unclaimed and has its own text, so the single row that is shown
    // tells by its words which day was picked.
    for (int k = 1; k <= c.entries; ++k) {
      h.host().texts().texts[40000 + k] = "day " + std::to_string(k);
      entries.push_back(entry(1, 1, 0, {}, 1, static_cast<uint16_t>(40000 + k)));
    }
    activities({activity(c.type, entries, kNow - c.begunAgo)});
    select(3);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(at(row(0, "achievementIntroText"))->getText(), "day " + std::to_string(c.day));
    EXPECT_TRUE(at("panelActive.listViewTitle.cell[2].btnAct.promptsprite")->isVisible());
    ASSERT_TRUE(h.tap(kLayout, row(0, "completeButton")));
    ASSERT_FALSE(claims().empty());
    EXPECT_EQ(claims().back().ActivitiesType, c.type);
    // The claim carries the day's number in the full list, not the row number, which is always 1
    // here.
    EXPECT_EQ(claims().back().Idx, c.day);
  }

  // An activity without entries keeps its title but has no row to pick for today, and so no prompt
  // mark either.
  activities({activity(9, {})});
  select(3);
  EXPECT_EQ(rows(), 0);
  EXPECT_FALSE(at("panelActive.listViewTitle.cell[2].btnAct.promptsprite")->isVisible());
}

TEST_F(ActAllPanelTest, FirstRechargeShowsEveryRewardAndClaimsThemAllAsEntryOne) {
  const T_RewardInfo soldier{.Type = 4, .BaseID = 101, .Num = 2}, gold{.Type = 1, .BaseID = 0, .Num = 500};
  const T_RewardInfo hero{.Type = 5, .BaseID = 7, .Num = 1};
  // Three rewards are spread over two entries that are both unreached (0 of 1), in an activity
  // that ended yesterday. The screen must still list it, mark it and let it be claimed.
  activities({activity(7, {entry(1, 0, 0, {soldier, gold}), entry(1, 0, 0, {hero})}, kNow - 90 * kDay, kNow - kDay)});
  select(3);  // never ends: the first recharge stays in the list
  EXPECT_TRUE(at(title(3) + ".promptsprite")->isVisible());
  EXPECT_TRUE(visible("panelActive.panelFirst"));
  EXPECT_FALSE(visible("panelActive.panelNormal"));
  const std::string buttons = "panelActive.panelFirst.panelReward.btnCard_";
  // The rewards of both entries run on through one row of eight buttons: soldier and gold from the
  // first, the hero from the second, and the other five hidden.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(visible(buttons + std::to_string(i)), i <= 3) << i;
  // A button's tag packs the card id and the card type into one number, id * 1000 + type, so the
  // type has to stay below 1000 to be told apart from the id.
  EXPECT_EQ(at(buttons + "1")->getTag(), 101 * 1000 + E_CardType_Soldier);
  EXPECT_EQ(at(buttons + "3")->getTag(), 7 * 1000 + E_CardType_Hero);
  EXPECT_EQ(at(buttons + "2.labelNum")->getText(), "500");
  EXPECT_TRUE(at("panelActive.panelFirst.btnGet")->isEnabled());
  EXPECT_EQ(at("panelActive.panelFirst.btnGet.labelTitle")->getText(), "#50308");

  ASSERT_TRUE(h.tap(kLayout, buttons + "2"));  // gold is no card
  EXPECT_FALSE(SoldierInfoPanel_getModule().shownCard());
  ASSERT_TRUE(h.tap(kLayout, buttons + "1"));
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 101);
  ASSERT_TRUE(h.tap("SoldierInfoPanel", "closeButton"));

  ASSERT_TRUE(h.tap(kLayout, "panelActive.panelFirst.btnGet"));
  ASSERT_EQ(claims().size(), 1u);
  EXPECT_EQ(claims()[0].ActivitiesType, 7);
  EXPECT_EQ(claims()[0].Idx, 1);
  answer(MSG_RESP_OBTAIN_ACTIVITIES_REWARD{.Ret = 0, .ActivitiesType = 7, .Idx = 1});
  // The answer names entry 1, yet the reward panel must list the rewards of both entries in button
  // order.
  EXPECT_EQ(RewardShowPanel_getModule().rewardDataTable,
            (std::vector<RewardShowPanel::Reward>{{4, 101, 2}, {1, 0, 500}, {5, 7, 1}}));
  EXPECT_TRUE(RewardShowPanel_getModule().isVisible());
  EXPECT_FALSE(at("panelActive.panelFirst.btnGet")->isEnabled());
  EXPECT_EQ(at("panelActive.panelFirst.btnGet.labelTitle")->getText(), "#50443");
  EXPECT_FALSE(at(title(3) + ".promptsprite")->isVisible());
  EXPECT_EQ(MainMenu_getModule().activityPromptRedraws, 1);
}

TEST_F(ActAllPanelTest, RowsShowTheirProgressRewardsAndState) {
  // The highest medal count comes from the totals, not from the activity, and has to arrive before
  // the rows are drawn.
  server_sends::sendTotals(h, {.honorMax = 600});
  h.host().texts().texts[41001] = "Win %d battles";
  // A percent sign that is no number placeholder: this text has to come out unchanged, while the
  // one above gets the entry's needed number, 10, filled in.
  h.host().texts().texts[41002] = "100% sure";
  const T_RewardInfo soldier{.Type = 4, .BaseID = 1001, .Num = 1};  // card ids run from 1000
  // One entry for each state. The first has 4 of 10, which is 40 percent. The second needs 800
  // medals against a best of 600, which is 75 percent. The third needs 500, so the same 600 opens
  // it although its own count is 10. The last is reached with 9 of 5 but already taken once.
  activities({activity(3, {entry(10, 4, 0, {soldier}, 1, 41001), entry(800, 10, 0, {}, E_AchievementMark_CollectMedal, 41002),
                           entry(500, 10, 0, {}, E_AchievementMark_CollectMedal), entry(5, 9, 1)}),
              activity(11, {entry(1, 0, 0, {soldier})})});
  select(3);
  ASSERT_EQ(rows(), 4);
  EXPECT_EQ(at(row(0, "achievementIntroText"))->getText(), "Win 10 battles");
  EXPECT_EQ(at(row(1, "achievementIntroText"))->getText(), "100% sure");
  struct Row {
    bool claim, progress, taken;
    std::string numbers;
    float bar;
  };
  // The medal rows measure the highest medal count ever, not their own progress.
  const std::vector<Row> expected = {{false, true, false, "4/10", 40}, {false, true, false, "600/800", 75},
                                     {true, false, false, "", 0}, {false, false, true, "", 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Row& r = expected[static_cast<size_t>(i)];
    EXPECT_EQ(visible(row(i, "completeButton")), r.claim);
    EXPECT_EQ(visible(row(i, "progressBG")), r.progress);
    EXPECT_EQ(visible(row(i, "labelAleardy")), r.taken);
    EXPECT_FALSE(visible(row(i, "btnGoto")));
    if (r.progress) {
      EXPECT_EQ(at(row(i, "progressBG.progressNum"))->getText(), r.numbers);
      EXPECT_FLOAT_EQ(at(row(i, "progressBG.loadingBar"))->getPercent(), r.bar);
    }
  }
  EXPECT_TRUE(visible(row(0, "rewardLayout.rewardCard_1")));
  EXPECT_FALSE(visible(row(0, "rewardLayout.rewardCard_2")));
  EXPECT_FALSE(visible(row(1, "rewardLayout.labelReward")));
  ASSERT_TRUE(h.tap(kLayout, row(0, "rewardLayout.rewardCard_1")));
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardType, E_CardType_Soldier);
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 1001);
  ASSERT_TRUE(h.tap("SoldierInfoPanel", "closeButton"));
  ASSERT_TRUE(h.tap(kLayout, row(2, "completeButton")));
  // The row with index 2 is claimed as entry 3, because entries are numbered from 1 in the
  // messages.
  EXPECT_EQ(claims().back().Idx, 3);

  // A go row has only its go button, whatever rewards its entry carries.
  ASSERT_TRUE(h.tap(kLayout, title(4)));
  EXPECT_TRUE(visible(row(0, "btnGoto")));
  for (const char* hidden : {"completeButton", "progressBG", "labelAleardy", "rewardLayout.rewardCard_1",
                             "rewardLayout.rewardCard_2", "rewardLayout.labelReward"})
    EXPECT_FALSE(visible(row(0, hidden))) << hidden;
  // The main menu is opened first so that the check below proves the go button closes it;
  // otherwise it might simply never have been open.
  MainMenu_getModule().show(true);
  ASSERT_TRUE(h.tap(kLayout, row(0, "btnGoto")));
  EXPECT_FALSE(h.shown(kLayout));
  EXPECT_FALSE(MainMenu_getModule().isShown());
  EXPECT_TRUE(MapPanel_getModule().isShowNow());
}

TEST_F(ActAllPanelTest, ClaimAnswerShowsTheEntrysRewardsAndRedrawsWithoutHighlight) {
  const T_RewardInfo gold{.Type = 1, .BaseID = 0, .Num = 300};
  activities({activity(3, {entry(1, 1), entry(2, 5, 0, {gold})})});
  select(3);
  EXPECT_TRUE(at(title(3) + ".imageChoose")->isVisible());
  ASSERT_TRUE(h.tap(kLayout, row(1, "completeButton")));

  // A nonzero Ret is a refusal: it gives a toast, leaves the row claimable and opens no reward
  // panel.
  answer(MSG_RESP_OBTAIN_ACTIVITIES_REWARD{.Ret = 1, .ActivitiesType = 3, .Idx = 2});
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"#30099"});
  EXPECT_TRUE(visible(row(1, "completeButton")));
  EXPECT_FALSE(RewardShowPanel_getModule().isVisible());

  // Ret 0 marks the entry as taken on the client itself. No new activity list is sent, so the
  // changed row comes from this answer alone.
  answer(MSG_RESP_OBTAIN_ACTIVITIES_REWARD{.Ret = 0, .ActivitiesType = 3, .Idx = 2});
  EXPECT_EQ(RewardShowPanel_getModule().rewardDataTable, (std::vector<RewardShowPanel::Reward>{{1, 0, 300}}));
  EXPECT_TRUE(visible(row(1, "labelAleardy")));
  EXPECT_FALSE(visible(row(1, "completeButton")));
  EXPECT_TRUE(visible(row(0, "completeButton")));
  EXPECT_TRUE(at(title(3) + ".promptsprite")->isVisible());  // entry 1 is still open
  // The redraw after a claim rebuilds the titles without the highlight, though the same activity
  // stays on show.
  EXPECT_FALSE(at(title(3) + ".imageChoose")->isVisible());
  // Counted over both answers, so the refusal and the success together play a single sound.
  EXPECT_EQ(h.host().audio().effects.size(), 1u);

  // An answer naming an entry the list lacks counts nothing and shows no rewards.
  RewardShowPanel_getModule().show(false);
  answer(MSG_RESP_OBTAIN_ACTIVITIES_REWARD{.Ret = 0, .ActivitiesType = 3, .Idx = 9});
  EXPECT_FALSE(RewardShowPanel_getModule().isVisible());
}

TEST_F(ActAllPanelTest, AnActivityEndingWhileShownIsDroppedWithinAFrame) {
  h.host().texts().texts[60000] = "Campaign";
  // The first activity has ten seconds left and the second keeps the default end. Both share one
  // title text, so the cell count shows the removal and the label shows that the second moved up
  // to position 3.
  activities({activity(3, {entry(5, 1)}, kNow - kDay, kNow + 10), activity(4, {entry(5, 1)})});
  select(3);
  EXPECT_EQ(at("panelActive.listViewTitle")->getCellNums(), 4);
  EXPECT_EQ(at("panelActive.panelNormal.labelTime")->getText(), "2027.01.14 - 2027.01.15");
  // One second past the end. Nothing is sent or tapped after this; the next frame alone has to
  // notice the expiry, drop the title and fall back to the sign-in at position 1.
  h.host().player().serverTime = kNow + 11;
  h.frame();
  EXPECT_EQ(at("panelActive.listViewTitle")->getCellNums(), 3);
  EXPECT_EQ(ActAllPanel_getModule().currentActivityTitleIndex, 1);
  EXPECT_TRUE(visible("panelActive.panelMonthSign"));
  EXPECT_FALSE(visible("panelActive.panelNormal"));
  EXPECT_TRUE(at(title(1) + ".imageChoose")->isVisible());
  EXPECT_EQ(at(title(3) + ".labelName")->getText(), "Campaign");
}

TEST_F(ActAllPanelTest, SimplifiedChineseShowingsPlayTheSideEffectsWithoutPilingThemUp) {
  ActAllPanel& screen = ActAllPanel_getModule();
  screen.show(true);
  screen.show(false);
  screen.show(true);
  // The creation record covers both showings, while the child counts below describe the end state.
  // One child on each side proves that reopening does not stack another effect on the old one.
  const auto& created = h.host().effects().created;
  EXPECT_EQ(std::count(created.begin(), created.end(), 2240), 1);
  EXPECT_EQ(std::count(created.begin(), created.end(), 2238), 2);
  EXPECT_EQ(at("panelActive.effectLeft")->childCount(), 1u);
  EXPECT_EQ(at("panelActive.effectRight")->childCount(), 1u);
  EXPECT_TRUE(h.host().effects().isPlaying(WidgetRef(at("panelActive.effectLeft.effect2238"))));
}

// --- Month cards ---------------------------------------------------------------------------

struct MonthCardTabTest : ActAllPanelTest {
  MonthCardTabTest() {
    for (int id : {50646, 50655}) h.host().texts().texts[id] = "#" + std::to_string(id);
    // The month cards are found by their product ids, wherever the catalogue lists them.
    auto& products = DiamondsManager_getModule().shopData;
    // Product 8 stands before product 7 on purpose: the first card must find 7 and the second 8 by
    // id, and a lookup by place in the list would swap them. The price repeats the id, so a label
    // such as "$7" shows which product was found.
    for (const char* id : {"1", "8", "2", "7"}) products.push_back({.ID = id, .CurPrice = std::string("$") + id, .Point = "300"});
    activities({});
  }
  // Sends the state of both cards in one answer. An end time of 0 means not owned, and
  // generalTaken = 1 means today's claim has been made.
  void cards(int64_t generalEnd, uint8_t generalTaken, int64_t foreverEnd) {
    answer(Msg_Resp_MonthCardInfo{
        .General = {.Type = 1, .Credit = 100, .Days = 30, .IsObtain = generalTaken, .EndTime = generalEnd},
        .Forever = {.Type = 2, .Credit = 50, .IsObtain = 0, .EndTime = foreverEnd}});
  }
  std::string card(int n, const std::string& child) {
    return "panelActive.panelMonthCard.panelCard_" + std::to_string(n) + "." + child;
  }
};

TEST_F(MonthCardTabTest, CardsShowTheirBuyOrClaimButtonByOwnership) {
  struct Case {
    const char* name;
    int64_t generalEnd;
    uint8_t taken;
    bool owned;
    std::string days, tip;
  };
  // The general card is owned while its end lies after the current time, so an end equal to now
  // already counts as over. Days left are rounded up: three days less 5 s still reads 3. Without
  // the card, the label gives its full length of 30 days instead.
  for (const Case& c : {Case{"not owned: its length", 0, 0, false, "30", "#50646"},
                        Case{"three days left", kNow + 3 * kDay - 5, 0, true, "3", "#50655"},
                        Case{"claimed today", kNow + 3 * kDay, 1, true, "3", "#50655"},
                        Case{"ended this second", kNow, 0, false, "30", "#50646"}}) {
    SCOPED_TRACE(c.name);
    cards(c.generalEnd, c.taken, 0);
    select(2);
    EXPECT_TRUE(visible("panelActive.panelMonthCard"));
    EXPECT_EQ(visible(card(1, "btnBuy_1")), !c.owned);
    EXPECT_EQ(visible(card(1, "btnGet_1")), c.owned);
    if (c.owned) {
      // After today's claim the button stays in view but is dimmed and takes no touch.
      EXPECT_EQ(at(card(1, "btnGet_1"))->touchEnabled(), c.taken == 0);
      EXPECT_EQ(at(card(1, "btnGet_1"))->bright(), c.taken == 0);
    }
    EXPECT_EQ(at(card(1, "panelTime.labelDayTimes"))->getText(), c.days);
    EXPECT_EQ(at(card(1, "panelTime.labelTips_2"))->getText(), c.tip);
  }
  EXPECT_EQ(at(card(1, "btnBuy_1.labelCost"))->getText(), "$7");
  EXPECT_EQ(at(card(2, "btnBuy_2.labelCost"))->getText(), "$8");
  // Two different amounts: 300 is the product's Point from the catalogue, and x100 is the card's
  // Credit from the server's answer.
  EXPECT_EQ(at(card(1, "frameCanGet.labelNum"))->getText(), "300");
  EXPECT_EQ(at(card(1, "frameRewardBG.labelReward"))->getText(), "x100");
  EXPECT_FALSE(at(card(1, "btnBuy_1.labelTips"))->isVisible());

  // A forever card bought while the tab is open shows its claim button at once.
  EXPECT_TRUE(visible(card(2, "btnBuy_2")));
  // End time 1 lies long in the past, yet it makes the forever card owned: for this card a nonzero
  // end is enough and is not compared with the clock. There is no select here, so the open tab has
  // to redraw itself.
  MonthCardMng_getModule().setGeneraMonthCardEndTime(2, 1);
  EXPECT_FALSE(visible(card(2, "btnBuy_2")));
  ASSERT_TRUE(h.tap(kLayout, card(2, "btnGet_2")));
  cards(kNow + kDay, 0, 1);
  select(2);
  ASSERT_TRUE(h.tap(kLayout, card(1, "btnGet_1")));
  ASSERT_TRUE(h.tap(kLayout, card(2, "btnGet_2")));
  const auto asked = sent<Msg_Request_MonthCardRecv>();
  // Three claims in tap order: the forever card before the new card data, then the general and the
  // forever card after it. The count is asserted first because the lines below index the list.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].Type, 2);
  EXPECT_EQ(asked[1].Type, 1);
  EXPECT_EQ(asked[2].Type, 2);

  ASSERT_TRUE(h.tap(kLayout, card(2, "btnGet_2")));  // the claim stays usable while it waits
  // Takes both cards away again so that the buy button is back, which opens the store at its
  // credit page.
  cards(0, 0, 0);
  select(2);
  ASSERT_TRUE(h.tap(kLayout, card(1, "btnBuy_1")));
  EXPECT_TRUE(StoreMainPanel_getModule().isShown());
  EXPECT_EQ(StoreMainPanel_getModule().getCurShopType(), ShopType::Credit);
}

TEST_F(MonthCardTabTest, ACardWithoutItsProductIsHidden) {
  auto& products = DiamondsManager_getModule().shopData;
  // Removing product 8 hides the second card only. Ownership plays no part, since neither card is
  // owned in this test.
  std::erase_if(products, [](const RechargeProduct& p) { return p.ID == "8"; });
  cards(0, 0, 0);
  select(2);
  EXPECT_TRUE(at("panelActive.panelMonthCard.panelCard_1")->isVisible());
  EXPECT_FALSE(at("panelActive.panelMonthCard.panelCard_2")->isVisible());
  products.clear();
  select(2);
  EXPECT_FALSE(at("panelActive.panelMonthCard.panelCard_1")->isVisible());
}

// --- Sign-in -------------------------------------------------------------------------------

constexpr int64_t kJan10 = 1768003200;  // 2026-01-10 00:00 on the server day
constexpr int64_t kHour = 3600;

struct SignTabTest : ActAllPanelTest {
  SignTabTest() {
    h.host().texts().texts[50445] = "Day %d";
    h.host().texts().texts[55151] = "%d diamonds for day %d";
    // Noon on the 10th leaves room on both sides: a sign at 01:00 counts as today's and one at the
    // previous midnight as yesterday's.
    h.host().player().serverTime = kJan10 + 12 * kHour;
    activities({});
  }
  // signedDays is a bit mask with one bit per signed day, not a count: 0x1f means days 1 to 5.
  // Each day gets the same price for signing it late, 20 of type 3, which the popup text quotes.
  void info(int64_t signedAt, uint32_t signedDays, std::vector<T_RewardInfo> rewards) {
    std::vector<MSG_MONTHSIGNING_DB> table;
    for (const auto& reward : rewards) table.push_back({.RewardInfo = reward, .FillInfo = {.Type = 3, .Num = 20}});
    answer(Msg_Resp_MonthSigningInfo{.SigningTime = signedAt, .SigningNum = signedDays,
                                     .Len = static_cast<uint8_t>(table.size()), .MonthSignDB = table,
                                     .SigningFillTimes = 0});
  }
  static std::vector<T_RewardInfo> diamonds(int days) {
    return std::vector<T_RewardInfo>(static_cast<size_t>(days), T_RewardInfo{.Type = 3, .BaseID = 0, .Num = 10});
  }
  // Finds a day's button in a list with four days per row: day 30 is in cell 7 (29 / 4) as
  // btnDay_2 (29 % 4 + 1). With a child name, the path goes on to that child.
  static std::string day(int d, const std::string& child = "") {
    return "panelActive.panelMonthSign.listViewItem.cell[" + std::to_string((d - 1) / 4) + "].btnDay_" +
           std::to_string((d - 1) % 4 + 1) + (child.empty() ? "" : "." + child);
  }
  void open() {
    ActAllPanel_getModule().show(true);  // the sign-in title comes first
  }
};

TEST_F(SignTabTest, ThirtyDaysMakeEightRowsAndEmptyRewardsAreHidden) {
  auto rewards = diamonds(30);
  // Index 4 is day 5 and index 5 is day 6. A reward without a type and one without an amount each
  // hide their day, while day 7 keeps its place and number.
  rewards[4].Type = 0;
  rewards[5].Num = 0;
  info(0, 0, rewards);
  open();
  EXPECT_TRUE(visible("panelActive.panelMonthSign"));
  // 30 days at four per row need eight rows, which hold 32 buttons; the two left over, 31 and 32,
  // must be hidden.
  EXPECT_EQ(at("panelActive.panelMonthSign.listViewItem")->getCellNums(), 8);
  EXPECT_FALSE(visible(day(5)));
  EXPECT_FALSE(visible(day(6)));
  EXPECT_TRUE(visible(day(7)));
  EXPECT_EQ(at(day(7, "labelTitle"))->getText(), "Day 7");
  ASSERT_TRUE(h.scroll(kLayout, "panelActive.panelMonthSign.listViewItem", 4));
  EXPECT_TRUE(visible(day(29)));
  EXPECT_TRUE(visible(day(30)));
  EXPECT_EQ(at(day(30))->getTag(), 30);
  EXPECT_FALSE(visible(day(31)));
  EXPECT_FALSE(visible(day(32)));
}

TEST_F(SignTabTest, TheTenthOfTheMonthBeforeAndAfterTodaysSign) {
  struct Case {
    const char* name;
    int64_t signedAt;
    uint32_t mask;
    int signable;  // 0: none
  };
  // On the 10th, both cases leave days 9 and 10 to be made up. With seven signed and today still
  // open, day 8 is today's sign and 10 - 7 - 1 = 2 remain; with eight signed, 10 - 8 = 2 remain.
  // The popup case comes last, because the first one checks that no popup is open.
  for (const Case& c : {Case{"seven signed, today not yet", kJan10 - kDay, 0x7f, 8},
                        Case{"eight signed, the last today", kJan10 + kHour, 0xff, 0}}) {
    SCOPED_TRACE(c.name);
    info(c.signedAt, c.mask, diamonds(30));
    ActAllPanel_getModule().show(false);
    open();
    for (int d = 8; d <= 16; ++d) {
      SCOPED_TRACE(d);
      const bool signable = d == c.signable;
      EXPECT_EQ(at(day(d))->touchEnabled(), signable);
      EXPECT_EQ(at(day(d))->getTexture(), signable ? "res/ui/new_ui/frame/9_common_frame12.png"
                                                   : "res/ui/new_ui/frame/9_frame_plate.png");
      EXPECT_EQ(at(day(d, "iconCanSign"))->isVisible(), d >= 9 && d <= 10);
    }
    EXPECT_EQ(at("panelActive.panelMonthSign.labelCanDay")->getText(), "2");
    EXPECT_TRUE(visible("panelActive.panelMonthSign.btnSign"));
    // Toasts are kept across the cases, so they are cleared to let the checks below see only what
    // this tap causes.
    h.host().toasts().toasts.clear();
    ASSERT_TRUE(h.tap(kLayout, "panelActive.panelMonthSign.btnSign"));
    if (c.signable != 0) {
      // Days can be made up only after today's sign: before it the button gives a red toast, after
      // it a popup that offers the first missed day, 9.
      EXPECT_EQ(toastTexts(), std::vector<std::string>{"#55155"});
      EXPECT_EQ(h.host().toasts().toasts.back().colour, (Color{255, 0, 0}));
      EXPECT_FALSE(h.shown("PopupWindowPanel"));
    } else {
      EXPECT_TRUE(toastTexts().empty());
      ASSERT_TRUE(h.shown("PopupWindowPanel"));
      EXPECT_EQ(h.widget("PopupWindowPanel", "infoTextBMFont")->getText(), "20 diamonds for day 9");
    }
  }
}

TEST_F(SignTabTest, SigningTheNextDayRedrawsItsRowAndFliesItsReward) {
  info(kJan10 - kDay, 0x1f, diamonds(30));
  open();
  EXPECT_EQ(at("panelActive.panelMonthSign.labelOverDay")->getText(), "5");
  ASSERT_TRUE(h.tap(kLayout, day(6)));
  ASSERT_EQ(sent<Msg_Request_MonthSigning>().size(), 1u);
  EXPECT_EQ(Guide_getModule().asked.back(), std::make_pair(E_Guide_Step_Sign, E_Guide_Sub_Step_Sign_Sign));
  // The answer brings the new mask, 0x3f for six days, and a sign time of today. The time is what
  // keeps day 7 locked although it is the next unsigned day.
  answer(Msg_Resp_MonthSigning{.Ret = 0, .SigningTime = kJan10 + 12 * kHour, .SigningNum = 0x3f});
  EXPECT_TRUE(visible(day(6, "labelHaveGet")));
  EXPECT_FALSE(at(day(7))->touchEnabled());
  EXPECT_EQ(at("panelActive.panelMonthSign.labelOverDay")->getText(), "6");
  ASSERT_EQ(MainMenu_getModule().collections.size(), 1u);
  EXPECT_EQ(MainMenu_getModule().collections[0].rewardType, 3);
  // Days 7 to 10 could still be made up, but they do not keep the mark on the title.
  EXPECT_FALSE(at(title(1) + ".promptsprite")->isVisible());  // today is signed
}

TEST_F(SignTabTest, RewardTapsShowOnlyCardDetails) {
  // Nothing is signed, so day 1 is the one to sign, while days 2 and 3 carry a soldier and a hero
  // whose card buttons take their own taps.
  info(0, 0, {{.Type = 3, .Num = 10}, {.Type = 4, .BaseID = 101, .Num = 1}, {.Type = 5, .BaseID = 7, .Num = 1}});
  open();
  EXPECT_FALSE(at(day(1, "btnCardSign"))->touchEnabled());  // the day to sign takes the tap
  // The hero goes before the soldier, so no card has been shown yet when the check for none is
  // made.
  ASSERT_TRUE(h.tap(kLayout, day(3, "btnCardSign")));          // a hero
  EXPECT_FALSE(SoldierInfoPanel_getModule().shownCard());
  ASSERT_TRUE(h.tap(kLayout, day(2, "btnCardSign")));
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 101);
}

TEST_F(SignTabTest, ATableArrivingAfterTheScreenWasBuiltShowsWhenTheTabIsChosen) {
  // Creates the screen before any sign-in table has arrived. The list starts with no rows, and
  // showing the tab later must build them from the table received in between.
  ActAllPanel_getModule();
  EXPECT_EQ(at("panelActive.panelMonthSign.listViewItem")->getCellNums(), 0);
  info(0, 0, diamonds(30));
  open();
  EXPECT_EQ(at("panelActive.panelMonthSign.listViewItem")->getCellNums(), 8);
  EXPECT_TRUE(visible(day(1)));
}

}  // namespace
