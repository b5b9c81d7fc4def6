/*
 * Plays the intro between the loading screen and the battle, and checks its banner, the activation
 * of the towers and the hand-over to the battle HUD. Each test enters through one of the entry
 * helpers, moves on to the intro and then advances frames by hand. Normally the banner runs 3 s,
 * the towers activate, and about 1 s later the HUD appears. Tests that change settings, tables or
 * animations do so before entering, because the intro is built from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleEntry.h"
#include "host/Engine.h"
#include "host/constants/Enums.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/TimeScale.h"
#include "src/UI/BattleBegin.h"
#include "src/UI/BattlePanelTest.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/StaticTables.h"

namespace {

constexpr float kFrame = 0.05f;
const std::string kIntro = "BattleBegin";

// A battle entered as the program enters it, whose intro the loading screen has just shown; the
// banner's animation lasts 3 s.
class BattleBeginTest : public testing::Test, protected BattleEntry {
 protected:
  // Runs before a test enters a battle, so the names and sound files are there when the intro
  // looks them up.
  void SetUp() override {
    h.host().timelines().timelineSeconds = 3;
    h.host().texts().texts[30240] = "Nameless";
    h.host().staticData().audioFiles[10003] = "battle.mp3";
    for (int sound : {11010, 11011, 11012}) {
      h.host().staticData().audioFiles[sound] = "sound" + std::to_string(sound) + ".mp3";
    }
  }
  // A dungeon of the world map.
  void showIntro() {
    fromMap();
    toIntro();
  }
  void tap() { h.host().touchScreen({480, 320}, TouchEventType::began); }
  void run(double seconds) {
    // The small margin keeps rounding in the sum from adding a frame: run(kFrame) is one frame and
    // run(1.5) is thirty.
    for (double t = 0; t < seconds - 1e-6; t += kFrame) h.frame(kFrame);
  }
  float scale() { return h.host().scheduler().getTimeScale(); }
  // The HUD panel being shown is the sign that the intro has handed over.
  bool handedOver() { return h.shown("BattlePanel"); }
};

TEST_F(BattleBeginTest, TenTapsRaiseTheTimeScaleToThreeAndTheHandOverBringsItBack) {
  showIntro();
  // Each tap adds 0.2, so the tenth reaches 1 + 0.2 × 10 = 3, the upper limit.
  for (int i = 1; i <= 10; ++i) {
    tap();
    EXPECT_NEAR(scale(), 1 + 0.2 * i, 1e-4) << i;
  }
  tap();
  EXPECT_NEAR(scale(), 3, 1e-4) << "the eleventh tap changes nothing";
  // The banner (3 s) and the towers (1 s) run on the scaled clock: a third as long.
  run(1.5);
  // Banner and towers take 4 s together, or 4 / 3 = 1.33 s at triple speed. The 1.5 s run suffices
  // only if the taps really sped them up.
  EXPECT_TRUE(handedOver());
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_FLOAT_EQ(TimeScale_getModule().current(), 1);
  EXPECT_FALSE(BattleBegin_getModule().isSpeedUpArmed());
  EXPECT_TRUE(engine.started());
}

TEST_F(BattleBeginTest, AnOnlineIntroHasNoSpeedUpAndItsBattleNameStandsHigher) {
  fromArenaSearch();
  toIntro();
  tap();
  EXPECT_FLOAT_EQ(scale(), 1);
  auto name = h.widget(kIntro, "beginNode.panelBegin1.BgName.LabelBeginName");
  EXPECT_FLOAT_EQ(name->getPositionY(), 50);
  EXPECT_FLOAT_EQ(name->getPositionX(), -8);
}

TEST_F(BattleBeginTest, TheBannerNamesBothPlayersAndTheTowersActivateAtItsEnd) {
  // A player not named yet.
  setTable(h, "dungeon", "id\tnameId\n1001\t777\n");
  // The banner's title takes two steps: the dungeon record gives text id 777, and that text gives
  // the name.
  h.host().texts().texts[777] = "Green Valley";
  showIntro();
  // An own player without a name gets text 30240.
  EXPECT_EQ(h.widget(kIntro, "beginNode.panelBegin2.blue.labelName2")->getText(), "Nameless");
  EXPECT_EQ(h.widget(kIntro, "beginNode.panelBegin2.red.labelName1")->getText(), "Opponent");
  EXPECT_EQ(h.widget(kIntro, "beginNode.panelBegin1.BgName.LabelBeginName")->getText(),
            "Green Valley");
  EXPECT_TRUE(h.widget(kIntro, "beginNode")->isVisible());
  ASSERT_FALSE(h.host().audio().musicStarts.empty());
  EXPECT_EQ(h.host().audio().musicStarts.back(), "battle.mp3") << "the battle's music starts with the intro";
  EXPECT_TRUE(engine.towerActivations().empty());
  // The lock comes with the banner's first frame, so one frame has to pass before it can be seen.
  run(kFrame);
  EXPECT_TRUE(BattlePanelTest_getModule().isDeployLocked()) << "the banner's start locks the map";
  run(3);
  using A = HeadlessBattleEngine::TowerActivation;
  const std::vector<A> all = {{0, E_SpecialObject_Home}, {0, E_SpecialObject_Tower1},
                              {0, E_SpecialObject_Tower2}, {1, E_SpecialObject_Home},
                              {1, E_SpecialObject_Tower1}, {1, E_SpecialObject_Tower2}};
  // The whole list is compared, so order counts too: side 0 before side 1, and the home tower
  // first on each side.
  EXPECT_EQ(engine.towerActivations(), all);
  EXPECT_FALSE(BattlePanelTest_getModule().isDeployLocked());
  EXPECT_FALSE(handedOver()) << "the hand-over waits for the towers' animation";
  run(1.1);
  EXPECT_TRUE(handedOver());
}

TEST_F(BattleBeginTest, TheIntroPanelClosesAfterTheBannerAndTheNextBattleBuildsItAgain) {
  showIntro();
  // Kept to compare at the end: the same id there means that building the panel again did not
  // replace the timer.
  const auto closer = timerSlots().BattleBegin_ScheduleId;
  ASSERT_TRUE(closer.has_value());
  run(3.1);
  EXPECT_FALSE(h.shown(kIntro));
  run(1.1);
  ASSERT_TRUE(handedOver());
  EXPECT_EQ(h.host().panels().createdCount(kIntro), 1) << "the hand-over builds no panel";
  // Fetching the module is enough to build the closed panel again, which raises the count to 2.
  BattleBegin_getModule();
  EXPECT_EQ(h.host().panels().createdCount(kIntro), 2);
  EXPECT_EQ(timerSlots().BattleBegin_ScheduleId, closer) << "one closer for the whole run";
}

TEST_F(BattleBeginTest, TheFirstTutorialBattleHasNoBannerAndMarksTheOpponentsHomeTower) {
  fromTutorial(301);
  toIntro();
  EXPECT_FALSE(h.widget(kIntro, "beginNode")->isVisible());
  // Two sides with three towers each, activated with no frame run.
  EXPECT_EQ(engine.towerActivations().size(), 6u) << "the towers activate at once";
  EXPECT_FALSE(BattlePanelTest_getModule().isDeployLocked());
  auto marker = engine.mapLayer()->child("AttackEffect");
  auto home = engine.mapLayer()->child("tower_1_1");
  EXPECT_FLOAT_EQ(marker->getPositionX(), home->getPositionX());
  EXPECT_FLOAT_EQ(marker->getPositionY(), home->getPositionY());
  EXPECT_TRUE(h.host().effects().isPlaying(WidgetRef(marker)));
  // Counted beforehand, so that sounds played on entry do not matter.
  const size_t sounds = h.host().audio().effects.size();
  run(1.2);
  EXPECT_EQ(h.host().audio().effects.size(), sounds + 1) << "sound 11012 after 1.1 s";
}

TEST_F(BattleBeginTest, WithoutTowerAnimationsTheHandOverRunsAtTheBannersEnd) {
  engine.towersHaveAnimations = false;
  fromTutorial(302);
  toIntro();
  // No frame has run since the intro was entered, so with no tower animation to wait for the
  // hand-over happens within that same step.
  EXPECT_TRUE(handedOver());
  EXPECT_TRUE(engine.started());
}

TEST_F(BattleBeginTest, ABannerThatNeverEndsLetsTheBattleGoOnAfterTenSeconds) {
  // The banner's animation will not report its end, which leaves the ten-second limit as the way
  // onward.
  h.host().timelines().failingNodeAnimations = {"begin"};
  showIntro();
  // 9.9 s stays just below the limit, and the next 0.2 s crosses it at 10.
  run(9.9);
  EXPECT_TRUE(engine.towerActivations().empty());
  run(0.2);
  EXPECT_EQ(engine.towerActivations().size(), 6u);
  EXPECT_TRUE(h.logged("the banner reported no end"));
  run(1.1);
  EXPECT_TRUE(handedOver());
}

TEST_F(BattleBeginTest, TheViewerModeShowsTheHudAtOnceAndKeepsTheIntroOpen) {
  h.host().battleSetups().settings.DisplayShowMode = 2;
  showIntro();
  EXPECT_TRUE(handedOver());
  // Longer than the 3 s banner and 1 s of towers together, so a normal intro would have closed by
  // now.
  run(5);
  EXPECT_TRUE(h.shown(kIntro));
  EXPECT_TRUE(engine.towerActivations().empty());
}

}  // namespace
