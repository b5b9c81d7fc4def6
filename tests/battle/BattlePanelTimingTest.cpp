/*
 * Runs the battle HUD through time on a headless host: a battle is installed, frames are fed or
 * the engine's callbacks are called by hand, and widget text, visibility, opacity and running
 * actions are read back. The fixture's start() brings a battle up with the HUD open and run()
 * moves it on, so the clock, the alerts, the bars and the replay controls can be checked at known
 * moments. The panel, data and logic modules come from global getters, so the tests that loop over
 * cases build a new Harness for each case before they ask for them.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/constants/Enums.h"
#include "src/Enum.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/BattleReportPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"

namespace {

const std::string kPanel = "BattlePanel";

// A started battle with its HUD shown, the engine's callbacks live.
class BattlePanelTimingTest : public testing::Test {
 protected:
  // The result is dropped: the call is made for its effect. Tests that build a Harness of their
  // own repeat it once that Harness exists.
  void SetUp() override { BattleCallbacks_getModule(); }
  // The order matters: the setup goes into the host before the replay flag is set and the battle
  // starts, and the HUD is shown last, so it opens on a battle that is already running.
  void start(BattleSetupBuilder s, bool replay = false) {
    s.install(h.host());
    BattleDataTest_setIsReplay(replay);
    startBattle(h.host());
    BattleLogicTest_getModule().initialize();
    hud.show(true);
  }
  // Stopping a millionth short of the target keeps rounding in the summed steps from adding a
  // frame: run(2) gives 40 frames of 0.05. A length that is not a multiple of dt is rounded up to
  // a whole frame.
  void run(double seconds, float dt = 0.05f) {
    for (double t = 0; t < seconds - 1e-6; t += dt) h.frame(dt);
  }
  std::shared_ptr<HeadlessWidget> w(const std::string& path) { return h.widget(kPanel, path); }

  // Members are initialised in the order they are declared, so the Harness exists before the
  // engine reference and the panel module are taken.
  Harness h;
  HeadlessBattleEngine& engine = h.host().battle();
  BattlePanelTest& hud = BattlePanelTest_getModule();
};

TEST_F(BattlePanelTimingTest, TheSpeedButtonCyclesAndLeavingGivesTheScaleBack) {
  start(BattleSetupBuilder(), true);
  ASSERT_TRUE(w("panelReportControl")->isVisible());
  EXPECT_EQ(w("panelReportControl.btnSpeed.labelTitle")->getText(), "X1");
  struct Step {
    const char* label;
    float scale;
  };
  // The label names the scale in force after the tap. Four taps go from 1 to 2, 4, 0.5 and back to
  // 1, so the loop ends where it began.
  for (const Step& s : {Step{"X2", 2}, Step{"X4", 4}, Step{"1/2", 0.5f}, Step{"X1", 1}}) {
    ASSERT_TRUE(h.tap(kPanel, "panelReportControl.btnSpeed"));
    EXPECT_EQ(w("panelReportControl.btnSpeed.labelTitle")->getText(), s.label);
    EXPECT_EQ(h.host().scheduler().getTimeScale(), s.scale) << s.label;
  }
  // Two more taps from X1 reach scale 4, which gives the exit a changed scale to restore. The
  // scale lives in the host's scheduler, so without the reset the menus would go on at four times
  // the speed.
  ASSERT_TRUE(h.tap(kPanel, "panelReportControl.btnSpeed"));
  ASSERT_TRUE(h.tap(kPanel, "panelReportControl.btnSpeed"));
  ASSERT_EQ(h.host().scheduler().getTimeScale(), 4);
  ASSERT_TRUE(h.tap(kPanel, "panelReportControl.btnExit"));
  EXPECT_EQ(h.host().scheduler().getTimeScale(), 1);
  EXPECT_FALSE(h.shown(kPanel));
  EXPECT_TRUE(MainMenu_getModule().isShown());
  EXPECT_TRUE(MainPanel_getModule().isVisible());
  EXPECT_TRUE(h.shown("BattleReportPanel"));
}

TEST_F(BattlePanelTimingTest, TheStopButtonPausesTheWholeEngineUntilPressedAgain) {
  start(BattleSetupBuilder().clock(180), true);
  run(2);
  const double stoppedAt = engine.battleTime();
  ASSERT_TRUE(h.tap(kPanel, "panelReportControl.btnStop"));
  // The icon follows the state: number 1 while stopped, number 2 while running.
  EXPECT_EQ(w("panelReportControl.btnStop.iconTitle")->getTexture(),
            "res/ui/new_ui/button/btn_stopIcon_1.png");
  // Frames keep coming while the replay is stopped, yet neither the engine's time nor the label
  // moves: 180 less the 2 seconds played stays 178, and one more second after the second press
  // gives 177.
  run(3);
  EXPECT_EQ(engine.battleTime(), stoppedAt);
  EXPECT_EQ(w("panelTime.labelTimeEffect")->getText(), "178");
  ASSERT_TRUE(h.tap(kPanel, "panelReportControl.btnStop"));
  EXPECT_EQ(w("panelReportControl.btnStop.iconTitle")->getTexture(),
            "res/ui/new_ui/button/btn_stopIcon_2.png");
  run(1);
  EXPECT_GT(engine.battleTime(), stoppedAt);
  EXPECT_EQ(w("panelTime.labelTimeEffect")->getText(), "177");
}

TEST_F(BattlePanelTimingTest, AClockThatCountsUpShowsNoAlertsNorTheCentreCountdown) {
  // A start of 0 makes the clock count up. It passes 30, the value at which a falling clock lights
  // an alert in the next test, and nothing lights here.
  start(BattleSetupBuilder().clock(0, 30, 50));
  EXPECT_EQ(w("panelTime.labelTimeEffect")->getText(), "0");
  run(40);
  EXPECT_EQ(w("panelTime.labelTimeEffect")->getText(), "40");
  EXPECT_EQ(w("panelTime.labelTimeOverNum")->getText(), "39") << "the value leaving";
  EXPECT_FALSE(w("panelTimeLeft4")->isVisible());
  EXPECT_FALSE(w("panelTimeLeft")->isVisible());
  EXPECT_FALSE(w("midCountDownLayer")->isVisible());
  EXPECT_DOUBLE_EQ(BattleDataTest_getModule().getCDMRSpdScale(), 1);
}

TEST_F(BattlePanelTimingTest, TheThirtySecondAlertAndTheLateBattleMark) {
  struct Case {
    int countDownTime, at;
    bool alert30, alert60;
    double factor;
  };
  // The factor halves only in the row where the configured time and the call are both 60; a
  // configured 30 reached at 30 leaves it at 1. Each row has its own Harness, so the last one
  // shows a call at 30 alone, not one that follows the mark at 60.
  for (const Case& c : {Case{30, 30, true, false, 1}, Case{60, 60, false, true, 0.5},
                        Case{60, 30, true, false, 1}}) {
    SCOPED_TRACE(testing::Message() << c.countDownTime << " at " << c.at);
    Harness fresh;
    BattleCallbacks_getModule();
    BattleSetupBuilder().clock(180, c.countDownTime, 50).install(fresh.host());
    BattlePanelTest_getModule().show(true);
    // Calling the callback with the value saves running the clock down from 180.
    BattleCall_RefreshBattleCountDown(c.at);
    EXPECT_EQ(fresh.widget(kPanel, "panelTimeLeft4")->isVisible(), c.alert30);
    EXPECT_EQ(fresh.widget(kPanel, "panelTimeLeft")->isVisible(), c.alert60);
    EXPECT_DOUBLE_EQ(BattleDataTest_getModule().getCDMRSpdScale(), c.factor);
  }
}

TEST_F(BattlePanelTimingTest, TheClockTakesItsFirstValueWithoutABurst) {
  start(BattleSetupBuilder().clock(180));
  EXPECT_EQ(w("panelTime.labelTimeEffect")->getText(), "180");
  // The 180 came from opening the HUD, so this is the first callback: both labels take 170 and no
  // action starts.
  BattleCall_RefreshBattleCountDown(170);
  EXPECT_EQ(w("panelTime.labelTimeEffect")->getText(), "170");
  EXPECT_EQ(w("panelTime.labelTimeOverNum")->getText(), "170");
  EXPECT_EQ(h.host().nodeActions().runningOn(WidgetRef(w("panelTime.labelTimeOverNum"))), 0);
  // The second callback starts the exchange: 170 stays on the outgoing label while 169 begins
  // invisible. Seven frames, 0.35 seconds, are enough for both fades to finish.
  BattleCall_RefreshBattleCountDown(169);
  EXPECT_EQ(w("panelTime.labelTimeOverNum")->getText(), "170") << "the value leaving";
  EXPECT_EQ(w("panelTime.labelTimeEffect")->opacity(), 0);
  run(0.35);
  EXPECT_EQ(w("panelTime.labelTimeEffect")->opacity(), 255);
  EXPECT_EQ(w("panelTime.labelTimeOverNum")->opacity(), 0);
}

TEST_F(BattlePanelTimingTest, TheCentreCountdownBurstsFromItsSecondNumber) {
  start(BattleSetupBuilder().clock(180));
  const std::string text = "midCountDownLayer.midCountDownText";
  const std::string effect = "midCountDownLayer.midCountDownEffect";
  // The layer opens at 10, not at 11. On 10 both images get the same texture and nothing runs; on
  // 9 the effect image keeps the number before it and gets one action.
  BattleCall_RefreshBattleCountDown(11);
  EXPECT_FALSE(w("midCountDownLayer")->isVisible());
  BattleCall_RefreshBattleCountDown(10);
  EXPECT_TRUE(w("midCountDownLayer")->isVisible());
  EXPECT_EQ(w(text)->getTexture(), "map/Battle/CountDown_10.png");
  EXPECT_EQ(w(effect)->getTexture(), "map/Battle/CountDown_10.png");
  EXPECT_EQ(h.host().nodeActions().runningOn(WidgetRef(w(effect))), 0) << "no burst";
  BattleCall_RefreshBattleCountDown(9);
  EXPECT_EQ(w(text)->getTexture(), "map/Battle/CountDown_9.png");
  EXPECT_EQ(w(effect)->getTexture(), "map/Battle/CountDown_10.png") << "10 leaving";
  EXPECT_EQ(h.host().nodeActions().runningOn(WidgetRef(w(effect))), 1);
  // The call jumps from 9 to 0 with no frame between. The text takes the image for 0 while the
  // effect is already at opacity 0, so no number is seen leaving.
  BattleCall_RefreshBattleCountDown(0);
  EXPECT_EQ(w(text)->getTexture(), "map/Battle/CountDown_0.png");
  EXPECT_EQ(w(effect)->opacity(), 0);
}

TEST_F(BattlePanelTimingTest, TheStartLabelStaysWhileCallsComeAndGoesASecondAfterTheLast) {
  // The label takes its words from the host's text table: 51165 formats a number and 51166 is what
  // a call with 0 shows.
  h.host().texts().texts[51165] = "%d";
  h.host().texts().texts[51166] = "Go";
  start(BattleSetupBuilder());
  // The label hangs on the running scene, not on the panel, so it is looked up there by name.
  auto scene = h.host().panels().runningScene();
  BattleCall_BattleStartCountDown(3);
  ASSERT_TRUE(scene->hasChild("battleStartCountDown"));
  EXPECT_EQ(scene->child("battleStartCountDown")->getText(), "3");
  run(0.8);
  BattleCall_BattleStartCountDown(0);
  EXPECT_EQ(scene->child("battleStartCountDown")->getText(), "Go");
  EXPECT_FLOAT_EQ(scene->child("battleStartCountDown")->scale(), 1.5f);
  // This makes 1.6 seconds since the first call but only 0.8 since the last, so a label that is
  // still there shows that the wait began again. The next 0.3 brings it to 1.1 and the label goes.
  run(0.8);
  EXPECT_TRUE(scene->hasChild("battleStartCountDown")) << "the last call restarted the wait";
  run(0.3);
  EXPECT_FALSE(scene->hasChild("battleStartCountDown"));
  BattleCall_BattleStartCountDown(2);
  EXPECT_TRUE(scene->hasChild("battleStartCountDown")) << "made again";
}

TEST(BattlePanelTiming, TheStartLabelIsAPlainTextOfSize30InPersianAndTheBitmapFontElsewhere) {
  struct Case {
    int language;
    WidgetKind kind;
    const char* fnt;
    float fontSize;
  };
  // Each kind leaves the other's property unset: the plain text has no font file, and the bitmap
  // label reports size 0.
  for (const Case c : {Case{E_Language_Per, WidgetKind::Text, "", 30},
                       Case{0, WidgetKind::TextBMFont, "ui/new_ui/font/gamefont_all.fnt", 0}}) {
    Harness h;
    // The language is set on the new host before the panel is asked for and the label is made.
    h.host().game().language = c.language;
    BattleCallbacks_getModule();
    BattleSetupBuilder().install(h.host());
    startBattle(h.host());
    BattlePanelTest_getModule().show(true);
    BattleCall_BattleStartCountDown(3);
    auto label = h.host().panels().runningScene()->child("battleStartCountDown");
    EXPECT_EQ(label->getKind(), c.kind) << c.language;
    EXPECT_EQ(label->getFntFile(), c.fnt) << c.language;
    EXPECT_FLOAT_EQ(label->fontSize(), c.fontSize) << c.language;
  }
}

TEST_F(BattlePanelTimingTest, DestructionBarsReachTheirTargetAtEveryFrameRate) {
  for (float dt : {1.0f / 60, 1.0f / 120}) {
    SCOPED_TRACE(dt);
    Harness fresh;
    BattleCallbacks_getModule();
    BattleSetupBuilder s;
    s.record().WinType = 1;
    s.install(fresh.host());
    BattlePanelTest& panel = BattlePanelTest_getModule();
    panel.show(true);
    auto fast = fresh.widget(kPanel, "panelBattleInfo.imageRed.loadingRed");
    auto trailing = fresh.widget(kPanel, "panelBattleInfo.imageRed.loadingRedHalf");
    auto text = fresh.widget(kPanel, "panelBattleInfo.imageRed.labelNum");
    ASSERT_TRUE(fresh.widget(kPanel, "panelBattleInfo")->isVisible());
    EXPECT_EQ(text->getText(), "100%");
    // The engine counts in tenths of a percent: 400 reads 40% and 995 reads 99.5%. Side 1 is the
    // red bar and side 0 the blue one.
    fresh.host().battle().setDestroyLeft(1, 400);
    fresh.host().battle().setDestroyLeft(0, 995);
    // Minus one means not reached yet, so a bar that never gets to 40 within the 30 simulated
    // seconds fails the comparisons below. The margin of 0.0001 allows for float rounding.
    double fastAt = -1, trailingAt = -1;
    for (int frame = 1; frame <= static_cast<int>(30 / dt); ++frame) {
      BattleCall_Update(dt);
      const double t = frame * dt;
      if (fastAt < 0 && fast->getPercent() <= 40.0001f) fastAt = t;
      if (trailingAt < 0 && trailing->getPercent() <= 40.0001f) trailingAt = t;
    }
    EXPECT_GT(fastAt, 0) << "the fast bar reaches 40";
    EXPECT_GT(trailingAt, fastAt) << "the trailing bar reaches 40 after the fast one";
    EXPECT_EQ(text->getText(), "40%");
    EXPECT_EQ(fresh.widget(kPanel, "panelBattleInfo.imageBlue.labelNum")->getText(), "99.5%");
  }
}

TEST_F(BattlePanelTimingTest, ALowSideBlinksOnceAndTheEndRunsTheBarsToTheirValues) {
  BattleSetupBuilder s;
  s.record().WinType = 1;
  start(s);
  auto light = w("panelBattleInfo.imageBlue.imageLiagt");
  EXPECT_EQ(light->opacity(), 0);
  engine.setDestroyLeft(0, 0);  // the settings' low warning is 0
  run(0.2);
  EXPECT_EQ(h.host().nodeActions().runningOn(WidgetRef(light)), 1);
  // The action repeats by itself, so further frames at 0 must not stack a second one on the light.
  run(1);
  EXPECT_EQ(h.host().nodeActions().runningOn(WidgetRef(light)), 1) << "one blink, for ever";
  EXPECT_GT(w("panelBattleInfo.imageBlue.loadingBlueHalf")->getPercent(), 0);

  engine.setDestroyLeft(1, 573);
  // The labels take the final values at once, with no frame run in between, while the bars still
  // have to travel; 2.1 seconds later they stand exactly on 0 and 57.3.
  engine.endBattle(E_BattleResult_Failed);
  EXPECT_EQ(w("panelBattleInfo.imageBlue.labelNum")->getText(), "0%");
  EXPECT_EQ(w("panelBattleInfo.imageRed.labelNum")->getText(), "57.3%");
  run(2.1);
  EXPECT_FLOAT_EQ(w("panelBattleInfo.imageBlue.loadingBlueHalf")->getPercent(), 0);
  EXPECT_FLOAT_EQ(w("panelBattleInfo.imageRed.loadingRed")->getPercent(), 57.3f);
}

TEST_F(BattlePanelTimingTest, HidingTheHudResetsTheReplayControlsAndItsRowsAndHidesTheClock) {
  start(BattleSetupBuilder(), true);
  ASSERT_TRUE(h.tap(kPanel, "panelReportControl.btnSpeed"));
  ASSERT_TRUE(h.tap(kPanel, "panelReportControl.btnStop"));
  hud.closeSomeBattleUI();  // the settlement came
  EXPECT_FALSE(w("cardsLayout")->isVisible());
  EXPECT_FALSE(w("ourPlayInfoLayout")->isVisible());
  // Hiding undoes what the replay left behind: the doubled scale, the paused director and the two
  // hidden rows. Otherwise the next battle would open without its cards, and the host would stay
  // paused.
  hud.show(false);
  EXPECT_TRUE(w("cardsLayout")->isVisible());
  EXPECT_TRUE(w("ourPlayInfoLayout")->isVisible());
  EXPECT_FALSE(h.host().director().isPaused());
  EXPECT_EQ(h.host().scheduler().getTimeScale(), 1);
  EXPECT_FALSE(w("panelTime")->isVisible());
  EXPECT_FALSE(w("midCountDownLayer")->isVisible());
}

}  // namespace
