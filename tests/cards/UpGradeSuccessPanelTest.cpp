/*
 * Plays the level-up screen frame by frame on a hand-driven clock and reads back its texts,
 * colours, rows, effects and time scale. Each test builds a fresh Result, whose constructor loads
 * the tables and delivers the owned cards before anything opens; open then chooses a card and
 * shows the panel, and runTo moves time on. Some checks reach beyond the panel, because closing it
 * also starts the experience flight in the main menu and releases the hold on the home screen's
 * experience.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/UpGradeSuccessPanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kLayout = "UpGradeSuccessPanel";
const std::string kCount = "panelUpGrade.panelCardInfo.panelProgress.labelNum";
const std::string kLevel = "panelUpGrade.cardButton.frameLVBG.labelLV";
std::string row(int r) { return "panelUpGrade.panelUpInfo.infoLayout_" + std::to_string(r); }

// Soldier 1 went from level 1 to 2: level 1 asked 25 copies, level 2 asks 40; hit points,
// damage, damage per second and death damage all rise. Soldier 2 went up with nothing raised.
struct Result {
  Harness h;
  // Seconds of frame time run so far, before any scaling by the scheduler. Opening the panel again
  // does not reset it.
  float clock = 0;
  Result() {
    auto& texts = h.host().texts().texts;
    texts[55060] = "Lv %d";
    setTable(h, "soldier",
             "id\tattackSpeed\tIsDeadthBomb\tQuality\tisCard\n1\t1500\t1\t1\t1\n2\t1000\t0\t1\t1\n");
    setTable(h, "soldierLvl",
             "id\tlevel\thp\tattack\tBombDamage\tsameCard\n"
             "1\t1\t300\t90\t40\t25\n1\t2\t330\t99\t44\t40\n"
             "2\t1\t100\t0\t0\t2\n2\t2\t100\t0\t0\t4\n");
    // Both soldiers arrive already at level 2, so the panel has to take the figures it starts from
    // out of the level 1 rows.
    h.deliver(login_replies::cardOwned(E_CardType_Soldier, 1, 2, 0));
    h.deliver(login_replies::cardOwned(E_CardType_Soldier, 2, 2, 0));
  }
  UpGradeSuccessPanel& panel() { return UpGradeSuccessPanel_getModule(); }
  void open(int id = 1, int kind = E_CardType_Soldier) {
    // The card is chosen before the panel shows. The kind goes first here, while open takes the id
    // first.
    panel().setSelCardInfo(kind, id);
    panel().show(true);
  }
  // Runs the clock to `seconds` after opening, in steps of 10 ms.
  void runTo(float seconds) {
    // Half a step of slack keeps rounding in the summed floats from adding a frame: from 1.35 to
    // 1.45 it runs ten.
    while (clock + 0.005f < seconds) {
      h.frame(0.01f);
      clock += 0.01f;
    }
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) { return h.widget(kLayout, path); }
  float timeScale() { return h.host().scheduler().getTimeScale(); }
};

}  // namespace

TEST(UpGradeSuccessPanel, DrainsTheCountTurnsTheLevelAndCountsUpTheFirstThreeRises) {
  Result r;
  r.open();
  EXPECT_EQ(r.widget(kCount)->getText(), "25/25");
  EXPECT_EQ(r.widget(kLevel)->getText(), "Lv 1");
  std::vector<std::string> counts{"25/25"};
  while (r.clock < 1.35f) {
    // Runs one frame per turn and keeps only changed texts, so a value skipped or shown out of
    // order fails the comparison.
    r.runTo(r.clock + 0.01f);
    if (r.widget(kCount)->getText() != counts.back()) counts.push_back(r.widget(kCount)->getText());
  }
  std::vector<std::string> expected;
  // The count falls by two a step from 25 to 1, thirteen texts, then goes straight to the new
  // level's 0/40 without showing 0/25.
  for (int shown = 25; shown >= 1; shown -= 2) expected.push_back(std::to_string(shown) + "/25");
  expected.push_back("0/40");
  EXPECT_EQ(counts, expected);
  EXPECT_EQ(r.widget(kLevel)->getText(), "Lv 1");
  EXPECT_EQ(r.widget(kLevel)->getColor(), (Color{255, 255, 255}));
  r.runTo(1.45f);
  EXPECT_EQ(r.widget(kLevel)->getText(), "Lv 2");
  EXPECT_EQ(r.widget(kLevel)->getColor(), (Color{0, 255, 0}));

  r.runTo(1.65f);
  EXPECT_FALSE(r.widget(row(1) + ".iconSprite")->isVisible());
  r.runTo(1.75f);
  EXPECT_TRUE(r.widget(row(1) + ".iconSprite")->isVisible());
  EXPECT_FALSE(r.widget(row(1) + ".numLayout")->isVisible()) << "the value counts after the name";
  EXPECT_FALSE(r.panel().done());

  r.runTo(8);
  ASSERT_TRUE(r.panel().done());
  EXPECT_EQ(r.panel().raisedRows(), 3);
  EXPECT_EQ(r.widget(row(1) + ".numLayout.labelNumber")->getText(), "330");
  // The row shows the new value and, beside it, the difference: 330 - 300 = 30.
  EXPECT_EQ(r.widget(row(1) + ".numLayout.labelNumberAdd")->getText(), "+30");
  EXPECT_EQ(r.widget(row(2) + ".numLayout.labelNumber")->getText(), "99");
  // Damage per second: 99 damage every 1500 ms is 66, up from 60. Death damage also rises, from 40
  // to 44, but gets no row among the three.
  EXPECT_EQ(r.widget(row(3) + ".numLayout.labelNumber")->getText(), "66");
  EXPECT_TRUE(r.widget(row(3) + ".numLayout")->isVisible());
  EXPECT_EQ(r.timeScale(), 1);

  // Once done a tap closes it, and the experience flies from the card detail to the top bar.
  MainHomePanel_getModule().isRefreshExp(false);
  ASSERT_TRUE(r.h.tap(kLayout, "panelUpGrade"));
  EXPECT_FALSE(r.h.shown(kLayout));
  ASSERT_EQ(MainMenu_getModule().collections.size(), 1u);
  EXPECT_EQ(MainMenu_getModule().collections[0].rewardType, E_RewardType_Exp);
  EXPECT_FALSE(MainHomePanel_getModule().expRefreshAllowed()) << "held until the first coin lands";
  r.runTo(r.clock + 1.6f);
  EXPECT_TRUE(MainHomePanel_getModule().expRefreshAllowed());
}

TEST(UpGradeSuccessPanel, ATapSpeedsTheClockUpUntilTheEndAndHidingGivesItBack) {
  {
    Result r;
    r.open(2);
    r.runTo(0.5f);
    ASSERT_TRUE(r.h.tap(kLayout, "panelUpGrade"));
    EXPECT_EQ(r.timeScale(), 3);
    ASSERT_TRUE(r.h.tap(kLayout, "panelUpGrade"));
    EXPECT_TRUE(r.h.shown(kLayout)) << "a tap before the end does not close it";
    // A second tap does not multiply the speed again.
    EXPECT_EQ(r.timeScale(), 3);
    // 0.5 s at 1, then 1.2 s of the game clock at 3 take 0.4 s: done by 0.95 s.
    r.runTo(0.95f);
    EXPECT_TRUE(r.panel().done());
    EXPECT_EQ(r.timeScale(), 1);
    EXPECT_EQ(r.panel().raisedRows(), 0);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(r.widget(row(n))->isVisible()) << n;
  }
  {
    Result r;
    r.open(2);
    r.runTo(0.3f);
    ASSERT_TRUE(r.h.tap(kLayout, "panelUpGrade"));
    r.panel().show(false);
    // The scheduler belongs to the host, so a scale left at 3 would outlive the panel.
    EXPECT_EQ(r.timeScale(), 1);
    // Three seconds is well past the 1.7 s this card needs at normal speed, so a step still
    // scheduled would have set done.
    r.runTo(3);
    EXPECT_FALSE(r.panel().done()) << "nothing of the cut showing runs on";
  }
}

TEST(UpGradeSuccessPanel, EffectsAreMadeOnceAndNeverOnLowEndDevices) {
  struct Case {
    bool lowEnd;
    int kind, id;
    std::vector<int> created;
  };
  for (const Case& c : {Case{false, E_CardType_Soldier, 1, {123, 72}}, Case{true, E_CardType_Soldier, 1, {}}}) {
    Result r;
    MainMenu_getModule();  // the home screen's own effects are made before
    r.h.host().effects().created.clear();
    r.h.host().platform().deviceMarkType = c.lowEnd ? kDeviceMarkTypeLow : 0;
    r.open(c.id, c.kind);
    r.runTo(1.45f);
    // The level still turns green on a low-end device; only the effects are left out.
    EXPECT_EQ(r.widget(kLevel)->getColor(), (Color{0, 255, 0})) << c.lowEnd;
    r.panel().show(false);
    r.open(c.id, c.kind);
    // Compared after the second opening, so an effect made again at opening would appear twice in
    // the list.
    EXPECT_EQ(r.h.host().effects().created, c.created) << c.lowEnd;
    EXPECT_FALSE(r.h.host().effects().removedIds.empty());
  }
}

TEST(UpGradeSuccessPanel, AHeroWithoutAShownExperienceLabelFliesNothingButLetsTheHoldGo) {
  Result r;
  setTable(r.h, "hero", "id\tisCard\n5\t1\n");
  setTable(r.h, "heroLvl", "id\tlevel\thp\n5\t1\t10\n5\t2\t20\n");
  r.h.deliver(login_replies::heroOwned(5, 2));
  MainMenu_getModule();  // the home screen's own effects are made before
  r.h.host().effects().created.clear();
  MainHomePanel_getModule().isRefreshExp(false);
  r.open(5, E_CardType_Hero);
  EXPECT_FALSE(r.widget("panelUpGrade.panelCardInfo.labelType")->isVisible());
  EXPECT_EQ(r.h.host().effects().created, (std::vector<int>{123, 149}));
  // No coin will land to end the hold set above, so hiding the panel has to end it.
  r.panel().show(false);
  EXPECT_TRUE(MainMenu_getModule().collections.empty());
  EXPECT_TRUE(MainHomePanel_getModule().expRefreshAllowed());
}
