#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChestClient.h"
#include "src/UI/Chest/OpenBoxInfo.h"
#include "support/LoginReplies.h"
#include "support/ServerSends.h"

namespace {

constexpr const char* kLayout = "OpenBoxInfo";

// The one-by-one reveal of a chest of kind 2. Soldier 1001 (level 1, 12 copies held) needs 10
// copies for its next level; soldier 1002 is a purple card the player has just got. The player
// holds 250 gold. The chest sits at (150, 120) and the card's laid-out place is (760, 440).
struct OneByOne : ChestClient {
  OneByOne() {
    setTable(h, "soldier", "id\tisCard\tQuality\tnameId\n1001\t1\t2\t20\n1002\t1\t3\t22\n");
    setTable(h, "soldierLvl", "id\tlevel\tsameCard\n1001\t1\t10\n1002\t1\t10\n");
    h.deliver(login_replies::cardOwned(E_CardType_Soldier, 1001, 1, 12));
    h.deliver(login_replies::cardOwned(E_CardType_Soldier, 1002, 1, 1));
    h.host().cards().newCards.insert({E_CardType_Soldier, 1002});
    server_sends::sendTotals(h, {.gold = 250});
  }
  OpenBoxInfo& screen() { return OpenBoxInfo_getModule(); }
  void open(const std::vector<T_RewardInfo>& rewards) {
    screen().setTreasureInfo(2, rewards);
    screen().setEndCallback([this](int n) { ends.push_back(n); }, 7);
    screen().show(true);
  }
  std::string counter() { return widget(kLayout, "panelOpenBox.panelCardInfo.panelProgress.labelNum")->getText(); }
  std::string left() { return widget(kLayout, "panelOpenBox.iconBox.iconCard.labelNum")->getText(); }
  // The counter's values, in short frames, until it stops changing.
  std::vector<std::string> counts(float seconds) {
    std::vector<std::string> seen{counter()};
    for (float t = 0; t < seconds; t += 0.01f) {
      h.frame(0.01f);
      if (counter() != seen.back()) seen.push_back(counter());
    }
    return seen;
  }
  std::shared_ptr<HeadlessWidget> node(const std::string& path) { return widget(kLayout, "panelOpenBox." + path); }
  bool hasEffect(const std::string& parent, int id) {
    return h.exists(kLayout, "panelOpenBox." + parent + "openBoxEffect_" + std::to_string(id));
  }
  // The reveal's own effects made so far, in order (the card painter has its own).
  std::vector<int> created() {
    static const std::vector<int> own{84, 70, 71, 120, 121, 2052, 2054, 2055, 2062, 2139, 2140, 2141};
    std::vector<int> ids;
    for (int id : h.host().effects().created) {
      if (std::find(own.begin(), own.end(), id) != own.end()) ids.push_back(id);
    }
    return ids;
  }
  std::vector<int> ends;
};

const T_RewardInfo kGold{.Type = E_RewardType_Gold, .BaseID = 0, .Num = 10};
const T_RewardInfo kNewPurple{.Type = E_RewardType_Soldier, .BaseID = 1002, .Num = 1};

}  // namespace

TEST(OpenBoxInfo, CountersRunUpToWhatIsHeld) {
  struct Case {
    T_RewardInfo reward;
    std::string first, last;
    long long step;
    bool levelTip;
  };
  for (const Case& c : {Case{{.Type = E_RewardType_Gold, .BaseID = 0, .Num = 100}, "150", "250", 6, false},
                        Case{{.Type = E_RewardType_Soldier, .BaseID = 1001, .Num = 5}, "7/10", "12/10", 1, true}}) {
    SCOPED_TRACE(c.first);
    OneByOne s;
    s.open({c.reward});
    EXPECT_EQ(s.counter(), c.first);
    const std::vector<std::string> seen = s.counts(3);
    EXPECT_EQ(seen.back(), c.last);
    if (c.step == 6) {
      ASSERT_GE(seen.size(), 3u);
      EXPECT_EQ(seen[1], "156");
      EXPECT_EQ(seen[2], "162");
    } else {
      EXPECT_EQ(seen, (std::vector<std::string>{"7/10", "8/10", "9/10", "10/10", "11/10", "12/10"}));
    }
    const std::string progress = "panelOpenBox.panelCardInfo.panelProgress.";
    EXPECT_EQ(s.widget(kLayout, progress + "iconFull")->isVisible(), c.levelTip);
    EXPECT_EQ(s.widget(kLayout, "panelOpenBox.panelCardInfo.labelCanUp")->isVisible(), c.levelTip);
  }
}

TEST(OpenBoxInfo, EachTapShowsTheNextCardAndTheLastCloses) {
  OneByOne s;
  s.open({kGold, kGold, kGold});
  EXPECT_EQ(s.left(), "2");
  // A tap while the card still moves is ignored.
  s.touchTheScreen();
  EXPECT_EQ(s.screen().currentIndex(), 1);
  for (const char* expected : {"1", "0"}) {
    s.run(1);
    s.touchTheScreen();
    EXPECT_EQ(s.left(), expected);
  }
  s.run(1);
  EXPECT_TRUE(s.ends.empty());
  s.touchTheScreen();
  EXPECT_FALSE(s.h.shown(kLayout));
  EXPECT_EQ(s.ends, (std::vector<int>{7}));
}

TEST(OpenBoxInfo, EmptyListHidesTheScreen) {
  OneByOne s;
  s.open({});
  EXPECT_FALSE(s.h.shown(kLayout));
}

TEST(OpenBoxInfo, CardLeavesTheChestAsItsBackAndLandsBesideIt) {
  OneByOne s;
  s.open({kGold});
  EXPECT_TRUE(s.node("sptCardBack")->isVisible());
  EXPECT_FALSE(s.node("cardButton")->isVisible());
  EXPECT_FLOAT_EQ(s.node("sptCardBack")->getPositionX(), 150);
  EXPECT_FLOAT_EQ(s.node("sptCardBack")->getScaleX(), 0.3f);
  EXPECT_FLOAT_EQ(s.node("cardButton")->getPositionY(), 340);  // 220 above the chest
  // The chest bounces up and comes back.
  float highest = 0;
  for (int i = 0; i < 32; ++i) {
    s.h.frame(0.01f);
    highest = std::max(highest, s.node("iconBox")->getPositionY());
  }
  EXPECT_GT(highest, 130);
  // The back has reached the card's start, grown to 0.9, and turns into the card.
  EXPECT_FLOAT_EQ(s.node("sptCardBack")->getPositionX(), 200);
  EXPECT_FLOAT_EQ(s.node("sptCardBack")->getScaleX(), 0.9f);
  s.run(0.15f, 0.01f);
  EXPECT_FALSE(s.node("sptCardBack")->isVisible());
  EXPECT_TRUE(s.node("cardButton")->isVisible());
  EXPECT_TRUE(s.screen().isBusy());
  s.run(0.3f, 0.01f);
  EXPECT_FLOAT_EQ(s.node("iconBox")->getPositionY(), 120);
  EXPECT_FLOAT_EQ(s.node("cardButton")->getPositionX(), 730);
  EXPECT_FLOAT_EQ(s.node("cardButton")->getPositionY(), 440);
  EXPECT_TRUE(s.node("panelCardInfo")->isVisible());
  EXPECT_FALSE(s.screen().isBusy());
}

TEST(OpenBoxInfo, EffectsFollowTheCardAndATapTakesThemOff) {
  struct Case {
    T_RewardInfo reward;
    std::vector<int> atOpen, atLanding, later;
  };
  for (const Case& c : {Case{kGold, {120, 121, 84}, {70, 71}, {}},
                        Case{kNewPurple, {2052, 2062, 84}, {2054, 2055, 2141, 2139}, {2140}}}) {
    SCOPED_TRACE(c.reward.Type);
    OneByOne s;
    s.open({c.reward, kGold});
    EXPECT_EQ(s.created(), c.atOpen);
    EXPECT_TRUE(s.hasEffect("", c.atOpen[0]));
    EXPECT_TRUE(s.hasEffect("sptCardBack.", 84));
    // Only the last card's chest effect plays once: this chest has a card to come.
    EXPECT_FALSE(s.h.host().effects().isPlayingOnce(WidgetRef(s.node("openBoxEffect_" + std::to_string(c.atOpen[0])))));
    s.run(0.7f, 0.01f);
    std::vector<int> expected = c.atOpen;
    expected.insert(expected.end(), c.atLanding.begin(), c.atLanding.end());
    EXPECT_EQ(s.created(), expected);
    EXPECT_TRUE(s.hasEffect("", c.atLanding[0]));
    const bool isNew = !c.later.empty();
    EXPECT_EQ(s.screen().isBusy(), isNew);
    EXPECT_EQ(s.node("cardButton.labelNew")->isVisible(), isNew);
    if (isNew) {
      EXPECT_TRUE(s.hasEffect("cardButton.", 2139));
      // A second on, the last glow and the swell, whose end ends the card's move.
      float largest = 0;
      bool busyAtSwell = false;
      for (int i = 0; i < 120; ++i) {
        s.h.frame(0.01f);
        if (s.node("cardButton")->getScaleX() > largest) {
          largest = s.node("cardButton")->getScaleX();
          busyAtSwell = s.screen().isBusy();
        }
      }
      EXPECT_EQ(s.created().back(), 2140);
      EXPECT_NEAR(largest, 1.7f, 0.01f);
      EXPECT_TRUE(busyAtSwell);
      EXPECT_FLOAT_EQ(s.node("cardButton")->getScaleX(), 1.2f);
      EXPECT_FLOAT_EQ(s.node("cardButton")->getPositionX(), 730);  // the shake ends where it began
    }
    EXPECT_FALSE(s.screen().isBusy());
    s.run(0.5f);
    s.touchTheScreen();
    EXPECT_FALSE(s.hasEffect("", c.atLanding[0]));
    EXPECT_FALSE(s.hasEffect("cardButton.", 2139));
    // The last card's first chest effect plays once.
    EXPECT_TRUE(s.h.host().effects().isPlayingOnce(WidgetRef(s.node("openBoxEffect_120"))));
  }
}

TEST(OpenBoxInfo, BarRunsUpWithTheCounter) {
  struct Case {
    T_RewardInfo reward;
    float first, last;
  };
  // 7 of 10 held before, 12 after: the bar stops full.
  for (const Case& c : {Case{{.Type = E_RewardType_Soldier, .BaseID = 1001, .Num = 5}, 70, 100}, Case{kGold, 100, 100}}) {
    SCOPED_TRACE(c.first);
    OneByOne s;
    s.open({c.reward});
    const std::string bar = "panelCardInfo.panelProgress.progressLV";
    EXPECT_FLOAT_EQ(s.node(bar)->getPercent(), c.first);
    s.run(2);
    EXPECT_FLOAT_EQ(s.node(bar)->getPercent(), c.last);
    // The panel's own timeline plays with the counter.
    const std::vector<std::string>& played = s.h.panel(kLayout)->animations();
    EXPECT_EQ(std::count(played.begin(), played.end(), ""), 1);
  }
}
