#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChestClient.h"
#include "src/UI/Chest/OpenBoxInfo.h"

namespace {

constexpr const char* kLayout = "OpenBoxInfo";

// The one-by-one reveal of a chest of kind 2. Soldier 1001 (level 1, 12 copies held) needs 10
// copies for its next level; the player holds 250 gold.
struct OneByOne : ChestClient {
  OneByOne() {
    setTable(h, "soldier", "id\tisCard\tQuality\tnameId\n1001\t1\t2\t20\n");
    setTable(h, "soldierLvl", "id\tlevel\tsameCard\n1001\t1\t10\n");
    h.host().cards().add({E_CardType_Soldier, 1001, 1, 12});
    h.host().player().gold = 250;
  }
  OpenBoxInfo& screen() { return OpenBoxInfo_getModule(); }
  void open(const std::vector<T_RewardInfo>& rewards) {
    screen().setTreasureInfo(2, rewards);
    screen().setEndCallback([this](int n) { ends.push_back(n); }, 7);
    screen().show(true);
  }
  std::string counter() { return widget(kLayout, "panelOpenBox.panelCardInfo.panelProgress.labelNum")->getText(); }
  std::string left() { return widget(kLayout, "panelOpenBox.iconBox.iconCard.labelNum")->getText(); }
  // The counter's values, frame by frame, until it stops changing.
  std::vector<std::string> counts(float seconds) {
    std::vector<std::string> seen{counter()};
    for (float t = 0; t < seconds; t += 0.05f) {
      h.frame(0.05f);
      if (counter() != seen.back()) seen.push_back(counter());
    }
    return seen;
  }
  std::vector<int> ends;
};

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
  const T_RewardInfo gold{.Type = E_RewardType_Gold, .BaseID = 0, .Num = 10};
  s.open({gold, gold, gold});
  EXPECT_EQ(s.left(), "2");
  // A tap while the card still moves is ignored.
  ASSERT_TRUE(s.press(kLayout, "panelOpenBox"));
  EXPECT_EQ(s.screen().currentIndex(), 1);
  for (const char* expected : {"1", "0"}) {
    s.run(1);
    ASSERT_TRUE(s.press(kLayout, "panelOpenBox"));
    EXPECT_EQ(s.left(), expected);
  }
  s.run(1);
  EXPECT_TRUE(s.ends.empty());
  ASSERT_TRUE(s.press(kLayout, "panelOpenBox"));
  EXPECT_FALSE(s.h.shown(kLayout));
  EXPECT_EQ(s.ends, (std::vector<int>{7}));
}

TEST(OpenBoxInfo, EmptyListHidesTheScreen) {
  OneByOne s;
  s.open({});
  EXPECT_FALSE(s.h.shown(kLayout));
}
