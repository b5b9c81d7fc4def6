/*
 * Drives the top bar through server totals and simulated frames, then reads back the text and
 * position of its widgets. TopBar sets up the level table and shows the panel, and a test sends
 * totals and runs time forward in steps of 0.01 s. The bar is a module reached by a getter, so
 * holds set on it directly affect what the next totals draw. Gold rolls on 0.05 s ticks and
 * experience on 0.07 s ticks, so a test must run enough time before it reads a final number.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kBar = "MainHomePanel";
constexpr const char* kGold = "resourceInfoLayout.goldSprite.goldnumber";
constexpr const char* kExpText = "panelInfo.imageExp.expText";

struct TopBar {
  Harness h;
  TopBar() {
    // Level 1 needs 300 experience and level 2 needs 500, which gives the right-hand side of the
    // experience texts below.
    setTable(h, "playerLvl", "id\texp\n1\t300\n2\t500\n");
    MainHomePanel_getModule().show(true);
  }
  std::string text(const char* path) { return h.widget(kBar, path)->getText(); }
  void run(float seconds) {
    // The small margin keeps float error in t from adding a frame: 0.05 s runs exactly five.
    for (float t = 0; t < seconds - 1e-4f; t += 0.01f) h.frame(0.01f);
  }
  // The texts a counter shows, one per 0.05 s roll tick, until it stops changing.
  std::vector<std::string> rolled(const char* path, int ticks) {
    std::vector<std::string> seen;
    for (int i = 0; i < ticks; ++i) {
      run(0.05f);
      if (seen.empty() || seen.back() != text(path)) seen.push_back(text(path));
    }
    return seen;
  }
};

}  // namespace

TEST(MainHomePanel, GoldRollsUpInTwentiethsAndDownByOnesWhileItBobs) {
  TopBar bar;
  server_sends::sendTotals(bar.h, {.gold = 500});
  const auto label = bar.h.widget(kBar, kGold);
  const float rest = label->getPositionY();
  bar.run(0.05f);
  // A twentieth of the 500 gained is 25, so the first tick shows 25 and the roll takes 20 ticks.
  EXPECT_EQ(bar.text(kGold), "25");
  bar.run(0.025f);
  EXPECT_GT(label->getPositionY(), rest) << "the number bobs while it rolls";
  const auto up = bar.rolled(kGold, 25);
  EXPECT_EQ(up.back(), "500");
  EXPECT_EQ(up.size(), 19u);  // 50 .. 500
  bar.run(0.1f);
  EXPECT_FLOAT_EQ(label->getPositionY(), rest) << "and settles when the value has arrived";

  server_sends::sendTotals(bar.h, {.gold = 480});
  const auto down = bar.rolled(kGold, 25);
  // The drop of 20 split in twenty gives steps of 1, from 499 down to 480.
  EXPECT_EQ(down.front(), "499");
  EXPECT_EQ(down.back(), "480");
  EXPECT_EQ(down.size(), 20u);
}

TEST(MainHomePanel, AHeldCounterKeepsItsNumberUntilARefreshAfterItsRelease) {
  TopBar bar;
  MainHomePanel& top = MainHomePanel_getModule();
  server_sends::sendTotals(bar.h, {.gold = 40});
  bar.run(2);
  ASSERT_EQ(bar.text(kGold), "40");

  top.isRefreshGold(false);
  // Both totals arrive during the hold, so neither may show up later through the release alone.
  server_sends::sendTotals(bar.h, {.gold = 90});
  server_sends::sendTotals(bar.h, {.gold = 95});
  bar.run(2);
  EXPECT_EQ(bar.text(kGold), "40");
  top.isRefreshGold(true);
  bar.run(2);
  EXPECT_EQ(bar.text(kGold), "40") << "a release alone redraws nothing";
  server_sends::sendTotals(bar.h, {.gold = 99});
  bar.run(2);
  EXPECT_EQ(bar.text(kGold), "99");

  // setRefreshResInfo holds the five counters, not the experience.
  top.setRefreshResInfo(false);
  EXPECT_FALSE(top.countersAllowed());
  EXPECT_TRUE(top.expRefreshAllowed());
  top.setRefreshResInfo(true);
  EXPECT_TRUE(top.countersAllowed());
}

TEST(MainHomePanel, ExperienceRollsInTenthsAndRedrawsAtOnceAcrossALevel) {
  TopBar bar;
  server_sends::sendTotals(bar.h, {.exp = 100});
  EXPECT_EQ(bar.text(kExpText), "100/300");
  EXPECT_FLOAT_EQ(bar.h.widget(kBar, "panelInfo.imageExp.expLoadingBar")->getPercent(), 100.0f / 3);

  server_sends::sendTotals(bar.h, {.exp = 250});
  EXPECT_EQ(bar.text(kExpText), "100/300");
  // Rounds up to eight frames, 0.08 s, to be surely past the first 0.07 s tick. The step is (250 -
  // 100) / 10 = 15.
  bar.run(0.071f);
  EXPECT_EQ(bar.text(kExpText), "115/300");
  bar.run(0.07f * 9);
  EXPECT_EQ(bar.text(kExpText), "250/300");
  bar.run(0.5f);
  EXPECT_EQ(bar.text(kExpText), "250/300");

  // A level-up: the new experience is below the shown one, drawn at once against the new need.
  server_sends::sendTotals(bar.h, {.level = 2, .exp = 20});
  EXPECT_EQ(bar.text(kExpText), "20/500");

  // One held refresh is skipped, the next one draws.
  MainHomePanel_getModule().isRefreshExp(false);
  server_sends::sendTotals(bar.h, {.exp = 10});
  EXPECT_EQ(bar.text(kExpText), "20/500");
  EXPECT_TRUE(MainHomePanel_getModule().expRefreshAllowed());
  // 15 lies below the shown 20, so it is drawn without a roll and needs no frames.
  server_sends::sendTotals(bar.h, {.exp = 15});
  EXPECT_EQ(bar.text(kExpText), "15/500");
}

TEST(MainHomePanel, TheMainTaskButtonShowsFromLevelFour) {
  for (const auto& [level, shown] : {std::pair{3, false}, std::pair{4, true}}) {
    // A new bar for each level keeps the button state of one case out of the next.
    TopBar bar;
    server_sends::sendTotals(bar.h, {.level = level});
    EXPECT_EQ(bar.h.widget(kBar, "btnTaskGo")->isVisible(), shown) << level;
    EXPECT_EQ(bar.text("panelInfo.imageExp.lvButton.lebelLV"), std::to_string(level));
  }
}
