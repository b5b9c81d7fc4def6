/*
 * Checks the popup that lists received rewards: the size of its list, how each cell is painted,
 * what a tap on a cell opens and how its title behaves. Rewards are handed over with setReward()
 * before show(), in either of two record shapes that end up in one common table. The cells are
 * then read by index through the widget tree, in the order the rewards were given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskFixture.h"
#include "src/UI/RewardShowPanel.h"
#include "src/UI/SoldierInfoPanel.h"

namespace {

constexpr const char* kLayout = "RewardShowPanel";
constexpr const char* kList = "BGPanel.rewardListView";
constexpr int kGold = 1;  // a reward that is no card

// The soldier row gives card 123 its picture; without it the card cell and its detail would have
// no data to show.
struct Popup : TaskClient {
  Popup() {
    setTable(h, "soldier", "id\tisCard\tQuality\ticon\tnameId\n123\t1\t2\tsoldier_123.png\t0\n");
  }
  RewardShowPanel& popup() { return RewardShowPanel_getModule(); }
  std::shared_ptr<HeadlessWidget> inCell(int index, const std::string& path) {
    return h.widget(kLayout, std::string(kList) + ".cell[" + std::to_string(index) + "]." + path);
  }
  std::vector<RewardShowPanel::Record> golds(int count) {
    return std::vector<RewardShowPanel::Record>(size_t(count), ResourceCost{kGold, 0, 10});
  }
};

}  // namespace

TEST(RewardShowPanel, TheListIsAsWideAsItsRewardsUpToFive) {
  struct Case {
    int rewards;
    float width;
  };
  // Up to five rewards take 110 each, so three give 330. Seven get a fixed 530, less than the 550
  // of five, yet all seven cells exist.
  for (const Case& c : {Case{1, 110}, Case{3, 330}, Case{5, 550}, Case{7, 530}}) {
    SCOPED_TRACE(c.rewards);
    Popup p;
    p.popup().setReward(p.golds(c.rewards));
    p.popup().show(true);
    const auto list = p.h.widget(kLayout, kList);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FLOAT_EQ(list->getContentSize().width, c.width);
    EXPECT_EQ(list->getCellNums(), c.rewards);
  }
}

TEST(RewardShowPanel, AnEmptyListIsHiddenWhileTitleAndConfirmStay) {
  Popup p;
  // An empty list is still a valid call: the popup opens and can be confirmed.
  p.popup().setReward({});
  p.popup().show(true);
  EXPECT_FALSE(p.h.widget(kLayout, kList)->isVisible());
  EXPECT_EQ(p.h.widget(kLayout, "BGPanel.titleText")->getText(), "#50341");
  EXPECT_TRUE(p.h.tap(kLayout, "BGPanel.confimButton"));
  EXPECT_FALSE(p.h.shown(kLayout));
}

TEST(RewardShowPanel, BothShapesInOneListArePaintedAndTagged) {
  Popup p;
  p.popup().setReward({T_RewardInfo{.Type = E_RewardType_Soldier, .BaseID = 123, .Num = 2},
                       ResourceCost{.resourceType = kGold, .subType = 0, .nums = 500}});
  p.popup().show(true);
  EXPECT_EQ(p.popup().rewardDataTable,
            (std::vector<RewardShowPanel::Reward>{{E_RewardType_Soldier, 123, 2}, {kGold, 0, 500}}));
  // The card: its face, the picture behind the frame, the count as "+2".
  EXPECT_EQ(p.inCell(0, "cardButton")->getTag(), E_RewardType_Soldier * 100000 + 123);
  EXPECT_EQ(p.inCell(0, "cardButton.iconCard")->getTexture(), "soldier_123.png");
  EXPECT_LT(p.inCell(0, "cardButton.iconCard")->getLocalZOrder(),
            p.inCell(0, "cardButton.frameBtnBG")->getLocalZOrder());
  EXPECT_EQ(p.inCell(0, "cardButton.cardNum")->getText(), "+2");
  // The gold: its icon over the frame.
  EXPECT_EQ(p.inCell(1, "cardButton")->getTag(), kGold * 100000);
  EXPECT_FALSE(p.inCell(1, "cardButton.iconCard")->getTexture().empty());
  EXPECT_GT(p.inCell(1, "cardButton.iconCard")->getLocalZOrder(),
            p.inCell(1, "cardButton.frameBtnBG")->getLocalZOrder());
  EXPECT_EQ(p.inCell(1, "cardButton.cardNum")->getText(), "+500");
}

TEST(RewardShowPanel, TappingACardRewardOpensItsDetailAndOtherRewardsDoNothing) {
  Popup p;
  p.popup().setReward({ResourceCost{kGold, 0, 500}, T_RewardInfo{.Type = E_RewardType_Soldier, .BaseID = 123, .Num = 1}});
  p.popup().show(true);
  const SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
  // The tap on gold reaches its button, so the missing detail comes from the kind of reward and
  // not from a missed tap.
  EXPECT_TRUE(p.h.tap(kLayout, std::string(kList) + ".cell[0].cardButton"));
  EXPECT_FALSE(detail.shownCard());
  EXPECT_TRUE(p.h.tap(kLayout, std::string(kList) + ".cell[1].cardButton"));
  ASSERT_TRUE(detail.shownCard());
  EXPECT_EQ(detail.shownCard()->cardType, E_CardType_Soldier);
  EXPECT_EQ(detail.shownCard()->cardId, 123);
  // The detail opens in its video state with the level fixed at 1, and the popup stays open behind
  // it.
  EXPECT_EQ(detail.currentState(), stateVideoInfo);
  EXPECT_EQ(detail.fixedLevel(), 1);
  EXPECT_TRUE(p.h.shown(kLayout));
}

TEST(RewardShowPanel, ASetTitleShowsOnceThenTheDefaultReturns) {
  Popup p;
  p.popup().setTitleText("From the guild");
  p.popup().show(true);
  EXPECT_EQ(p.h.widget(kLayout, "BGPanel.titleText")->getText(), "From the guild");
  // The title belongs to one showing only; after closing, the next caller that sets none gets the
  // default text.
  p.popup().show(false);
  p.popup().show(true);
  EXPECT_EQ(p.h.widget(kLayout, "BGPanel.titleText")->getText(), "#50341");
}
