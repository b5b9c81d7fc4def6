/*
 * Drives the battle's pause dialog in a headless host by tapping its buttons and reading back the
 * director, the engine and the sent requests. The fixture installs an offline battle with a
 * 180-second clock, starts it and shows the HUD; the tests then step frames and open the dialog,
 * as a rule through the HUD's stop button. The director's paused flag tells whether a way out of
 * the dialog has let the battle go on. One test stands outside the fixture because each of its
 * cases needs a harness and a mode of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/Globals.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "src/AudioEngine.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/BattlePause.h"
#include "src/UI/BattleReportPanel.h"
#include "src/UI/LoginPanel.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/Requests.h"

namespace {

const std::string kPause = "BattlePause";

// An offline dungeon battle whose HUD shows the pause button.
class BattlePauseTest : public testing::Test {
 protected:
  // The two texts become the labels of the music and sound switches, so the switch test can
  // compare plain words.
  void SetUp() override {
    BattleCallbacks_getModule();
    auto& texts = h.host().texts().texts;
    texts[50279] = "on";
    texts[50280] = "off";
  }
  // The set-up and the replay flag go in before startBattle(), so the engine and the HUD find them
  // in place when they start.
  void start(bool replay = false) {
    BattleSetupBuilder().clock(180).install(h.host());
    BattleDataTest_setIsReplay(replay);
    startBattle(h.host());
    BattleLogicTest_getModule().initialize();
    BattlePanelTest_getModule().show(true);
  }
  void run(double seconds) {
    // The slack of 1e-6 absorbs the rounding error of adding 0.05 repeatedly, so run(2) makes 40
    // frames and not a 41st.
    for (double t = 0; t < seconds - 1e-6; t += 0.05) h.frame(0.05f);
  }
  // A failed ASSERT here returns from this helper only; the calling test runs on with the failure
  // recorded.
  void openDialog() { ASSERT_TRUE(h.tap("BattlePanel", "stopButton")); }

  Harness h;
  HeadlessBattleEngine& engine = h.host().battle();
};

TEST_F(BattlePauseTest, TheStopButtonOpensTheDialogAndTheBattleWaits) {
  start();
  run(2);
  openDialog();
  EXPECT_TRUE(h.shown(kPause));
  EXPECT_TRUE(h.host().director().isPaused());
  const double stoppedAt = engine.battleTime();
  run(5);
  // Exact equality is meant: five seconds of frames must not move the battle by a single step.
  EXPECT_EQ(engine.battleTime(), stoppedAt);
  ASSERT_TRUE(h.tap(kPause, "panelPause.btnGameOn"));
  EXPECT_FALSE(h.shown(kPause));
  EXPECT_FALSE(h.host().director().isPaused());
  run(1);
  // The tolerance is just over one 0.05 s frame.
  EXPECT_NEAR(engine.battleTime(), stoppedAt + 1, 0.06) << "the clock goes on where it stopped";
  // 180 less the 2 s before the pause and the 1 s after it gives 177; had the 5 paused seconds
  // counted, the label would read 172.
  EXPECT_EQ(h.widget("BattlePanel", "panelTime.labelTimeEffect")->getText(), "177");
}

TEST(BattlePauseButton, TheHudsStopButtonLeadsByTheBattlesState) {
  struct Case {
    const char* name;
    bool detecting, testMode;
    const char* shown;  // the screen the button leads to
  };
  for (const Case& c : {Case{"detection", true, false, ""},
                        Case{"battle test", false, true, "BattleLoadingPanel"},
                        Case{"offline dungeon", false, false, kPause.c_str()}}) {
    SCOPED_TRACE(c.name);
    // A new harness for each case keeps the sent requests apart, so the count of one leave request
    // below belongs to this case alone.
    Harness h;
    config().isTest = c.testMode;
    BattleSetupBuilder().install(h.host());
    BattlePanelTest& hud = BattlePanelTest_getModule();
    hud.show(true);
    hud.setDetectState(c.detecting);
    ASSERT_TRUE(h.tap("BattlePanel", "stopButton"));
    // kPause is a std::string, so this compares the text and not the pointers.
    EXPECT_EQ(h.shown(kPause), c.shown == kPause);
    if (*c.shown) {
      EXPECT_TRUE(h.shown(c.shown));
    } else {
      // Leaving the detection: the request goes out and the map comes back.
      EXPECT_EQ(sentRecords<MSG_REQUEST_DUNGEON_LEAVE_DETECTION>(h.net()).size(), 1u);
      EXPECT_FALSE(hud.getDetectState());
      EXPECT_FALSE(h.shown("BattlePanel"));
    }
  }
}

TEST_F(BattlePauseTest, TheSwitchesShowAndTurnTheSettings) {
  // Music starts off while sound stays on, so the labels must follow their own settings to pass.
  AudioEngine_getModule().setOpenMusic(false);
  start();
  openDialog();
  EXPECT_EQ(h.widget(kPause, "panelPause.btnMusic.musicLabel")->getText(), "off");
  EXPECT_EQ(h.widget(kPause, "panelPause.btnSound.soundLabel")->getText(), "on");
  ASSERT_TRUE(h.tap(kPause, "panelPause.btnMusic"));
  EXPECT_TRUE(AudioEngine_getModule().isOpenMusic());
  EXPECT_EQ(h.widget(kPause, "panelPause.btnMusic.musicLabel")->getText(), "on");
  ASSERT_TRUE(h.tap(kPause, "panelPause.btnSound"));
  EXPECT_FALSE(AudioEngine_getModule().isOpenSound());
  EXPECT_EQ(h.widget(kPause, "panelPause.btnSound.soundLabel")->getText(), "off");
  EXPECT_TRUE(h.shown(kPause)) << "the switches keep the dialog open";
  ASSERT_TRUE(h.tap(kPause, "panelPause.btnClose"));
  EXPECT_FALSE(h.host().director().isPaused());
}

TEST_F(BattlePauseTest, GivingUpEndsTheBattleAsADefeatThroughTheLeaveRequest) {
  start();
  openDialog();
  ASSERT_TRUE(h.tap(kPause, "panelPause.btnGameOff"));
  EXPECT_FALSE(h.host().director().isPaused());
  run(0.1);
  // The pause is lifted by the tap itself; the engine's end is looked for after two more frames.
  EXPECT_TRUE(engine.ended());
  EXPECT_EQ(engine.getBattleResult(), E_BattleResult_Failed);
  const auto leave = sentRequests<Msg_Request_Pve_Dungeon_Leave>(h.net());
  ASSERT_EQ(leave.size(), 1u);
  // The request carries the result lowered by one, not the enum value itself.
  EXPECT_EQ(leave[0].request.Score, E_BattleResult_Failed - 1);
}

TEST_F(BattlePauseTest, GivingUpAReplayLeavesForTheReportList) {
  start(true);
  // No player reaches the dialog in a replay: the HUD hides its pause button and the replay
  // blocker takes every touch below the replay controls. The branch is the dialog's own, driven
  // through the callback its buttons call.
  BattlePause_getModule().show(true);
  globals().call<void(WidgetRef, int)>("BattlePause_ButtonCallback",
                                       WidgetRef(h.widget(kPause, "panelPause.btnGameOff")), TouchEventType::ended);
  run(0.1);
  // Leaving a replay stops the engine without giving the battle a result, unlike giving up a real
  // battle.
  EXPECT_FALSE(engine.ended());
  EXPECT_FALSE(engine.running()) << "the replay left is over";
  EXPECT_FALSE(h.shown("BattlePanel"));
  EXPECT_TRUE(h.shown("BattleReportPanel"));
}

TEST_F(BattlePauseTest, TheReturnToLoginLetsAPausedEngineRunAgain) {
  start();
  openDialog();
  // No dialog button is tapped here, so reopening the login panel has to lift the director's pause
  // by itself.
  LoginPanel_getModule().reopen();  // the connection was lost meanwhile
  EXPECT_FALSE(h.host().director().isPaused());
}

}  // namespace
