#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/UI/LastLoginReward/ActSevenDay.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/MainMenu.h"
#include "src/UI/SoldierInfoPanel.h"

namespace {

constexpr const char* kLayout = "ActSevenDay";

struct ActSevenDayTest : TaskClient, testing::Test {
  ActSevenDayTest() {
    h.host().texts().texts[50442] = "Run of %d days";
    h.host().texts().texts[50445] = "Day %d";
    for (int id : {30099, 30100, 55059}) h.host().texts().texts[id] = "#" + std::to_string(id);
  }
  HeadlessPlayer& player() { return h.host().player(); }
  // The login run and the days of it taken (bit i: day index i), as the login data bring them.
  void loginRun(int days, uint32_t taken) {
    server_sends::sendBaseData(h, [&](Msg_Resp_PlayerDataBase& data) {
      data.LastsLogin = static_cast<uint32_t>(days);
      data.LastsLoginReward = taken;
    });
  }
  void loginRun(int days) { loginRun(days, player().continuousLoginRewardsTaken); }
  // Seven days of ten diamonds each unless given; every day group holds four rewards.
  void list(std::vector<T_RewardInfo> firsts = std::vector<T_RewardInfo>(7, {.Type = 3, .Num = 10})) {
    Msg_Resp_LastsLoginRewardInfo reply{.Len = static_cast<uint8_t>(firsts.size())};
    for (const T_RewardInfo& first : firsts) reply.Rewards.push_back({first, {}, {}, {}});
    answer(reply);
  }
  void open(std::vector<T_RewardInfo> firsts = std::vector<T_RewardInfo>(7, {.Type = 3, .Num = 10})) {
    ActSevenDay_getModule().show(true);
    list(std::move(firsts));
  }
  static std::string day(int d, const std::string& child = "") {
    return "panelSevenDay.listViewItem.cell[" + std::to_string((d - 1) / 4) + "].btnDay_" +
           std::to_string((d - 1) % 4 + 1) + (child.empty() ? "" : "." + child);
  }
  std::shared_ptr<HeadlessWidget> at(const std::string& path) { return h.widget(kLayout, path); }
  bool claimable(int d) {
    return at(day(d))->touchEnabled() && at(day(d))->getTexture() == "res/ui/new_ui/frame/9_common_frame12.png";
  }
  bool taken(int d) { return at(day(d, "labelHaveGet"))->isVisible() && at(day(d, "panelBlack"))->isVisible(); }
  std::vector<int> claims() {
    std::vector<int> days;
    for (const auto& claim : sent<Msg_Request_LastsLoginRewardReceive>()) days.push_back(claim.Day);
    return days;
  }
};

}  // namespace

TEST_F(ActSevenDayTest, TheListIsAskedAtEveryOpeningAndShowsFourDaysARow) {
  loginRun(3);
  auto firsts = std::vector<T_RewardInfo>(7, {.Type = 3, .Num = 10});
  firsts[2].Num = 0;   // an empty reward hides its day
  firsts[5].Type = 0;
  open(firsts);
  ASSERT_TRUE(h.shown(kLayout));
  EXPECT_EQ(sent<Msg_Request_LastsLoginRewardInfo>().size(), 1u);
  EXPECT_EQ(at("panelSevenDay.labelTimes")->getText(), "Run of 3 days");
  EXPECT_EQ(at("panelSevenDay.listViewItem")->getCellNums(), 2);
  for (int d = 1; d <= 8; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(at(day(d))->isVisible(), d != 3 && d != 6 && d != 8);
  }
  EXPECT_EQ(at(day(7, "labelTitle"))->getText(), "Day 7");
  EXPECT_EQ(at(day(7))->getTag(), 7);

  ASSERT_TRUE(h.tap(kLayout, "closeButton"));
  EXPECT_FALSE(h.shown(kLayout));
  // A list arriving while the screen is closed is shown at the next opening, which asks again.
  list(std::vector<T_RewardInfo>(5, {.Type = 3, .Num = 10}));
  ActSevenDay_getModule().show(true);
  EXPECT_EQ(sent<Msg_Request_LastsLoginRewardInfo>().size(), 2u);
  EXPECT_EQ(at("panelSevenDay.listViewItem")->getCellNums(), 2);
  EXPECT_TRUE(at(day(3))->isVisible());
  EXPECT_TRUE(at(day(5))->isVisible());
  EXPECT_FALSE(at(day(7))->isVisible());
}

TEST_F(ActSevenDayTest, SevenDaysClaimedInOrder) {
  for (int run = 1; run <= 7; ++run) {
    SCOPED_TRACE(run);
    loginRun(run);
    open();
    for (int d = 1; d <= 7; ++d) {
      SCOPED_TRACE(d);
      EXPECT_EQ(taken(d), d < run);
      EXPECT_EQ(claimable(d), d == run);
      // A day the run has not reached cannot be claimed, but its reward can be looked at.
      EXPECT_EQ(at(day(d, "btnCard"))->touchEnabled(), d > run);
    }
    ASSERT_TRUE(h.tap(kLayout, day(run)));
    EXPECT_EQ(claims().back(), run - 1);
    EXPECT_FALSE(player().isContinuousLoginRewardReceive(run - 1));  // not before the answer
    answer(Msg_Resp_LastsLoginRewardReceive{.Ret = 0});
    EXPECT_TRUE(player().isContinuousLoginRewardReceive(run - 1));
    EXPECT_TRUE(taken(run));
    EXPECT_FALSE(at(day(run))->touchEnabled());
    EXPECT_EQ(toastTexts().back(), "#30100");
    ASSERT_TRUE(h.tap(kLayout, "closeButton"));
  }
  EXPECT_EQ(claims(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(player().continuousLoginRewardsTaken, 0x7fu);
}

TEST_F(ActSevenDayTest, AMissedDay) {
  // A day the player did not claim stays claimable while the run goes on.
  loginRun(4, 0b0101);  // days 1 and 3 taken
  open();
  for (int d = 1; d <= 7; ++d) EXPECT_EQ(claimable(d), d == 2 || d == 4) << d;
  ASSERT_TRUE(h.tap(kLayout, day(2)));
  ASSERT_TRUE(h.tap(kLayout, day(4)));
  EXPECT_EQ(claims(), (std::vector<int>{1, 3}));
  // Answers come in the order of the claims: the first is refused, the second taken.
  answer(Msg_Resp_LastsLoginRewardReceive{.Ret = 1});
  answer(Msg_Resp_LastsLoginRewardReceive{.Ret = 0});
  EXPECT_EQ(toastTexts(), (std::vector<std::string>{"#30099", "#30100"}));
  EXPECT_TRUE(claimable(2));
  EXPECT_TRUE(taken(4));

  // A missed login breaks the run: the server starts it again with nothing taken.
  ASSERT_TRUE(h.tap(kLayout, "closeButton"));
  loginRun(1, 0);
  open();
  EXPECT_EQ(at("panelSevenDay.labelTimes")->getText(), "Run of 1 days");
  for (int d = 1; d <= 7; ++d) {
    EXPECT_EQ(claimable(d), d == 1) << d;
    EXPECT_FALSE(taken(d)) << d;
  }
}

TEST_F(ActSevenDayTest, ClaimsTheRunHasNotReachedOrStillUnansweredSendNothing) {
  loginRun(3);
  open();
  ASSERT_TRUE(h.tap(kLayout, day(1)));
  ASSERT_TRUE(h.tap(kLayout, day(1)));  // the answer is still out
  LastLoginRewardMng& model = LastLoginRewardMng_getModule();
  for (int dayIndex : {-1, 3, 7, 40}) model.requestLastsLoginRewardReceive(dayIndex);
  EXPECT_EQ(claims(), std::vector<int>{0});
  answer(Msg_Resp_LastsLoginRewardReceive{.Ret = 0});
  // An answer nobody waits for, and a short one, change nothing.
  const uint32_t marks = player().continuousLoginRewardsTaken;
  answer(Msg_Resp_LastsLoginRewardReceive{.Ret = 0});
  EXPECT_TRUE(h.logged("login reward answer without a claim"));
  ASSERT_TRUE(h.tap(kLayout, day(2)));
  h.deliver(_MSG_RESP_LASTSLOGIN_REWARD_RECEIVE, {});
  EXPECT_TRUE(h.logged("short Msg_Resp_LastsLoginRewardReceive"));
  EXPECT_EQ(player().continuousLoginRewardsTaken, marks);
  EXPECT_EQ(marks, 0b1u);
}

TEST_F(ActSevenDayTest, OnlyCardRewardsOfLaterDaysShowTheirDetail) {
  loginRun(1);
  open({{.Type = 3, .Num = 10},
        {.Type = 4, .BaseID = 1001, .Num = 1},  // soldier
        {.Type = 5, .BaseID = 101, .Num = 1},   // hero
        {.Type = 3, .Num = 10}});
  EXPECT_FALSE(at(day(1, "btnCard"))->touchEnabled());
  ASSERT_TRUE(h.tap(kLayout, day(3, "btnCard")));
  EXPECT_FALSE(SoldierInfoPanel_getModule().shownCard());
  ASSERT_TRUE(h.tap(kLayout, day(4, "btnCard")));
  EXPECT_FALSE(SoldierInfoPanel_getModule().shownCard());
  ASSERT_TRUE(h.tap(kLayout, day(2, "btnCard")));
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardType, E_CardType_Soldier);
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 1001);
  EXPECT_TRUE(claims().empty());
}

TEST_F(ActSevenDayTest, TheHomeButtonOpensTheScreenOnceTheSignInInfoArrived) {
  MainMenu_getModule().show(true);
  ASSERT_TRUE(h.tap("MainMenu", "btnSevenDay"));
  EXPECT_FALSE(h.shown(kLayout));
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"#55059"});
  EXPECT_EQ(sent<Msg_Request_MonthSigningInfo>().size(), 1u);
  answer(Msg_Resp_MonthSigningInfo{});
  ASSERT_TRUE(h.tap("MainMenu", "btnSevenDay"));
  EXPECT_TRUE(h.shown(kLayout));
  EXPECT_EQ(sent<Msg_Request_LastsLoginRewardInfo>().size(), 1u);
}
