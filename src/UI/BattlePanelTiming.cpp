// The battle HUD's timing displays and replay controls: replay pause and speed, leaving a
// replay, the battle clock with its alerts, the centre and start countdowns, and the two
// destruction bars of battles won by destruction.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "host/BTStaticDataManager.h"
#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/NodeActions.h"
#include "host/Texts.h"
#include "host/constants/Enums.h"
#include "src/TextFormat.h"
#include "src/TimeScale.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/BattleReportPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/WarningPanel.h"

namespace na = node_action;

namespace {

// Setting and releasing the replay's time scale both go through this key, so the release finds the
// entry that the set made.
constexpr const char* kReplaySpeedWriter = "replaySpeed";
constexpr const char* kStoppedIcon = "res/ui/new_ui/button/btn_stopIcon_1.png";
constexpr const char* kRunningIcon = "res/ui/new_ui/button/btn_stopIcon_2.png";
constexpr int kTextStartsIn = 51165, kTextStart = 51166;
constexpr int kStartLabelZOrder = 3000;
constexpr float kStartLabelFontSize = 30;
// Tested before the setup's CountDownTime, so a CountDownTime of 30 takes the tick for this alert
// alone.
constexpr int kAlert30At = 30;
// The centre numbers run from this value down to 0, both ends included.
constexpr int kCentreCountDownFrom = 10;

// A row of the replay speed table: the text on the speed button and the factor handed to
// TimeScale.
struct Speed {
  const char* label;
  float scale;
};
// By e_AccelerateSpeedType, from Half (1) to FourSpeed (4).
constexpr Speed kSpeeds[] = {{"1/2", 0.5f}, {"X1", 1}, {"X2", 2}, {"X4", 4}};

NodeActions& actions() { return NodeActions::instance(); }
std::string text(int id) { return MapResumeManager::instance().getContent(id); }
// Null when there is no battle setup; the callers here test for that before reading a field.
const BattleSetup* setup() { return BTStaticDataManager::instance().getPlayerTestData(); }
bool hasDestructionBars() {
  const BattleSetup* s = setup();
  return s != nullptr && s->WinType == 1;
}
std::string countDownImage(int n) { return "map/Battle/CountDown_" + std::to_string(n) + ".png"; }

// A percentage with its tenth only when it has one: "57.3%", "50%".
std::string percentText(double value) {
  // Rounding to whole tenths first keeps the digits exact and lets a full percent drop its
  // decimal: 57.26 becomes 573 and reads "57.3%", while 49.98 becomes 500 and reads "50%".
  const long long tenths = std::llround(value * 10);
  std::string s = std::to_string(tenths / 10);
  if (tenths % 10 != 0) s += "." + std::to_string(tenths % 10);
  return s + "%";
}
// The remaining strength of a side in percent; the host gives tenths, 0 to 1000.
double remaining(int side) {
  // The clamp keeps bars and text within 0 to 100 even if the engine reports beyond its range; 573
  // gives 57.3.
  return std::clamp(BattleEngine::instance().getBattleDestoryLeft(side), 0, 1000) / 10.0;
}
// One step of a bar towards `target`: gaps wider than `wide` close at `1 / divisor` of the gap
// per second, others at `rate` points per second; a rise is taken at once. The bar is read back
// to the nearest tenth (rounding up instead would add a tenth every frame and hold a bar that
// moves less than that per frame where it is).
double stepBar(double shown, double target, float dt, double rate, double divisor) {
  // The widget stores a float, so a bar set to 57.3 can read back slightly lower; snapping to the
  // nearest tenth restores the value that was set.
  const double p = std::floor(shown * 10 + 0.5) / 10;
  double q = p;
  // Both speeds agree where they meet, at a gap of rate * divisor. With rate 4 and divisor 2.5
  // that gap is 10: a gap of 40 closes at 16 points per second, a gap of 10 or less at 4.
  if (p != target) q = p - target > rate * divisor ? p - dt * (p - target) / divisor : p - dt * rate;
  // Rounding down makes a step with a positive dt take off at least a tenth, however short the
  // frame: 50 at 4 points per second and dt 0.016 gives 49.936, kept as 49.9.
  q = std::floor(q * 10) / 10;
  // Stops a step that would pass the target. It also makes a rise immediate, since a bar below its
  // target is lifted straight to it.
  return std::max(q, target);
}

}  // namespace

// Does the same work as BattlePanelTest_UpdateBattleDestoryLeft; calling both for one frame would
// advance the bars twice.
void BattlePanelTest_UpdateByLogic(float dt) { BattlePanelTest_getModule().updateBattleDestoryLeft(dt); }
void BattlePanelTest_BattleStartCountDown(int n) { BattlePanelTest_getModule().battleStartCountDown(n); }
void BattlePanelTest_UpdateBattleDestoryLeft(float dt) {
  BattlePanelTest_getModule().updateBattleDestoryLeft(dt);
}
void BattlePanelTest_BattleDestoryLeftAction() { BattlePanelTest_getModule().battleDestoryLeftAction(); }
void BattlePanel_SetReplayIsStop(bool stopped) { BattlePanelTest_getModule().setReplayIsStop(stopped); }
void BattlePanel_SetAccelerateSpeedType(int speedType) {
  BattlePanelTest_getModule().setAccelerateSpeedType(speedType);
}
void BattlePanel_RefreshBattleCountDown(int t) { BattlePanelTest_getModule().refreshBattleCountDown(t); }

// Registers the free functions above under their own names, each with its signature spelled out,
// so that callers can reach the timing displays through the globals table.
void BattlePanelTest::defineTimingGlobals() {
  auto& g = globals();
  g.define<void(float)>("BattlePanelTest_UpdateByLogic", BattlePanelTest_UpdateByLogic);
  g.define<void(int)>("BattlePanelTest_BattleStartCountDown", BattlePanelTest_BattleStartCountDown);
  g.define<void(float)>("BattlePanelTest_UpdateBattleDestoryLeft",
                        BattlePanelTest_UpdateBattleDestoryLeft);
  g.define<void()>("BattlePanelTest_BattleDestoryLeftAction", BattlePanelTest_BattleDestoryLeftAction);
  g.define<void(bool)>("BattlePanel_SetReplayIsStop", BattlePanel_SetReplayIsStop);
  g.define<void(int)>("BattlePanel_SetAccelerateSpeedType", BattlePanel_SetAccelerateSpeedType);
  g.define<void(int)>("BattlePanel_RefreshBattleCountDown", BattlePanel_RefreshBattleCountDown);
}

// ---- Replay controls ----

void BattlePanelTest::setReplayIsStop(bool stopped) {
  // Repeated calls end here, so the icon and the engine's pause change only together with the
  // flag.
  if (stopped == replayStopped_) return;
  replayStopped_ = stopped;
  panel_->getQZChildByName("panelReportControl.btnStop.iconTitle")
      ->loadTexture(stopped ? kStoppedIcon : kRunningIcon);
  if (stopped) {
    Director::instance().pause();
  } else {
    Director::instance().resume();
  }
}

void BattlePanelTest::setAccelerateSpeedType(int speedType) {
  if (speedType == replaySpeed_) return;
  // The range is checked before the speed is stored, because it indexes kSpeeds below; a refused
  // value leaves the current speed, label and scale as they were.
  if (speedType < e_AccelerateSpeedType::Start || speedType > e_AccelerateSpeedType::End) {
    GameHost::instance().cclog("battle HUD: replay speed " + std::to_string(speedType) + " ignored");
    return;
  }
  replaySpeed_ = speedType;
  // The enum starts at 1 and the table at 0: FourSpeed, 4, reads entry 3, "X4" with scale 4.
  const Speed& speed = kSpeeds[speedType - e_AccelerateSpeedType::Start];
  panel_->getQZChildByName("panelReportControl.btnSpeed.labelTitle")->setText(speed.label);
  // The normal speed holds no scale of its own: it gives the replay's back.
  if (speedType == e_AccelerateSpeedType::Normal) {
    TimeScale_getModule().release(kReplaySpeedWriter);
  } else {
    TimeScale_getModule().set(kReplaySpeedWriter, speed.scale);
  }
}

// Speed and pause are put back before the menus appear, since both act on the whole engine and
// would otherwise carry over into them. Each setter returns at once if its state is already the
// normal one.
void BattlePanelTest::exitBattleReplay() {
  WarningPanel_getModule().show(false);
  setAccelerateSpeedType(e_AccelerateSpeedType::Normal);
  setReplayIsStop(false);
  show(false);
  MainMenu_getModule().show(true);
  MainPanel_getModule().show(true);
  BattleReportPanel_getModule().show(true);
}

// ---- The battle clock and the countdowns ----

void BattlePanelTest::refreshBattleCountDown(int t) {
  countDownLabel_->setVisible(false);
  const BattleSetup* s = setup();
  // A missing setup or a BattleTime of 0 makes the clock count up.
  const bool countsDown = s != nullptr && s->BattleTime != 0;
  // The first tick has no earlier number to animate away, so it only fills both labels. Later
  // ticks cross-fade: the effect label carries the old number off while the main label fades in
  // with the new one.
  if (!isRefreshCountDown_) {
    battleCountDownText_->setText(std::to_string(t));
    battleCountDownEffect_->setText(std::to_string(t));
    isRefreshCountDown_ = true;
  } else {
    // The effect label may still be enlarged and half faded from the previous tick, so it starts
    // again from its stored scale and full opacity.
    battleCountDownEffect_->setScale(battleCountDownEffectScale_);
    battleCountDownEffect_->setOpacity(255);
    actions().stopAllActions(battleCountDownEffect_);
    // The old number is worked out from t, assuming ticks of one second: at t = 29 a clock
    // counting down sends off 30, one counting up sends off 28.
    battleCountDownEffect_->setText(std::to_string(countsDown ? t + 1 : t - 1));
    actions().runAction(battleCountDownEffect_,
                        na::spawn({na::scaleTo(0.15f, 1.5f * battleCountDownEffectScale_),
                                   na::fadeTo(0.3f, 0)}));
    battleCountDownText_->setText(std::to_string(t));
    battleCountDownText_->setOpacity(0);
    actions().stopAllActions(battleCountDownText_);
    actions().runAction(battleCountDownText_, na::fadeTo(0.3f, 255));
  }
  if (!countsDown) return;  // a clock that counts up has no alerts
  // The alerts compare for equality, so each needs the clock to be called with exactly its second.
  // The setup pointer is known to be non-null from here on, as countsDown includes that test.
  if (t == kAlert30At) {
    showLeftTimeAlert30();
  } else if (s->CountDownTime != 0 && t == s->CountDownTime) {
    showLeftTimeAlert60();
    // The setup gives a percentage and the data module takes a factor: 150 becomes 1.5.
    BattleDataTest_getModule().setCDMRSpdScale(s->CDMRSpdScale / 100.0);
  }
  if (t >= 0 && t <= kCentreCountDownFrom) playMidCountDownEffect(t);
}

void BattlePanelTest::playMidCountDownEffect(int n) {
  midCountDownLayer_->setVisible(true);
  // Zero ends the countdown: its image fades in, holds and fades out within one second, and no
  // number is shown leaving.
  if (n == 0) {
    midCountDownEffect_->setOpacity(0);
    midCountDownText_->loadTexture(countDownImage(0));
    midCountDownText_->setOpacity(0);
    actions().stopAllActions(midCountDownText_);
    actions().runAction(midCountDownText_,
                        na::sequence({na::fadeTo(0.3f, 255), na::delay(0.4f), na::fadeTo(0.3f, 0)}));
    return;
  }
  // The first number appears without animation. Going through the cross-fade would ask for the
  // image of n + 1, a number that was never on screen.
  if (!isRefreshMidCountDown_) {
    for (const WidgetRef& w : {midCountDownText_, midCountDownEffect_}) {
      w->loadTexture(countDownImage(n));
      w->setOpacity(255);
    }
    isRefreshMidCountDown_ = true;
    return;
  }
  midCountDownEffect_->setScale(midCountDownEffectScale_);
  midCountDownEffect_->setOpacity(255);
  actions().stopAllActions(midCountDownEffect_);
  midCountDownEffect_->loadTexture(countDownImage(n + 1));  // the number leaving
  actions().runAction(midCountDownEffect_,
                      na::spawn({na::scaleTo(0.15f, 1.2f * midCountDownEffectScale_),
                                 na::fadeTo(0.3f, 0)}));
  midCountDownText_->loadTexture(countDownImage(n));
  midCountDownText_->setOpacity(0);
  actions().stopAllActions(midCountDownText_);
  actions().runAction(midCountDownText_, na::fadeTo(0.3f, 255));
}

void BattlePanelTest::battleStartCountDown(int n) {
  // The label exists only while the countdown runs. It is made on the running scene by the first
  // call and reused by calls that arrive before its one-second removal.
  if (!countDownLabel_) {
    WidgetRef scene = PanelsManager::instance().getRunningScene();
    const bool persian = GameHost::instance().getLanguage() == E_Language_Per;
    // The bitmap font has no Persian glyphs.
    countDownLabel_ = PanelsManager::instance().createWidget(
        persian ? WidgetKind::Text : WidgetKind::TextBMFont, "battleStartCountDown");
    if (persian) {
      countDownLabel_->setFontSize(kStartLabelFontSize);
    } else {
      countDownLabel_->setFntFile("ui/new_ui/font/gamefont_all.fnt");
    }
    countDownLabel_->setLocalZOrder(kStartLabelZOrder);
    const Size size = scene->getContentSize();
    countDownLabel_->setPosition(size.width / 2 + 10, size.height - 50);
    scene->addChild(countDownLabel_);
  }
  // Zero or less shows the start text, half as large again; the other branch sets the scale too,
  // because the label is reused between calls.
  if (n > 0) {
    countDownLabel_->setText(formatText(text(kTextStartsIn), n));
    countDownLabel_->setScale(1);
  } else {
    countDownLabel_->setText(text(kTextStart));
    countDownLabel_->setScale(1.5f);
  }
  // Cancels the removal scheduled by the previous call, so the label lasts one second from the
  // latest number.
  actions().stopAllActions(countDownLabel_);
  actions().runAction(countDownLabel_, na::sequence({na::delay(1), na::call([] {
                                                       BattlePanelTest& hud = BattlePanelTest_getModule();
                                                       // The member is emptied before the widget leaves its
                                                       // parent, so the next countdown builds a new label
                                                       // instead of writing to a removed one.
                                                       WidgetRef label = std::exchange(hud.countDownLabel_, {});
                                                       if (WidgetRef parent = label->getParent()) {
                                                         parent->removeChildByName(label->getName());
                                                       }
                                                     })}));
}

// ---- Destruction bars ----

void BattlePanelTest::resetDestructionBars() {
  // Only battles whose WinType is 1 use the bars; for others the whole frame is hidden and the
  // bars keep their old values.
  if (!hasDestructionBars()) {
    destoryFrame_->setVisible(false);
    return;
  }
  destoryFrame_->setVisible(true);
  for (DestructionBar& bar : bars_) {
    bar.fast->setPercent(100);
    bar.trailing->setPercent(100);
    bar.text->setText("100%");
    // The blink has to stop before the light is hidden, or its next step would light it again.
    // Clearing the flag lets updateBattleDestoryLeft start a new blink.
    actions().stopAllActions(bar.light);
    bar.light->setOpacity(0);
    bar.blinking = false;
  }
}

void BattlePanelTest::updateBattleDestoryLeft(float dt) {
  if (!hasDestructionBars()) return;
  const int lowWarning = BTStaticDataManager::instance().getBattleSettingData().ScoreLowWarning;
  for (int side = 0; side < 2; ++side) {
    DestructionBar& bar = bars_[static_cast<size_t>(side)];
    const double target = remaining(side);
    // The fast bar leads and the trailing one lags to show the recent loss: on a gap of 40 they
    // start at 40 and 16 points per second.
    bar.fast->setPercent(static_cast<float>(stepBar(bar.fast->getPercent(), target, dt, 10, 1)));
    const double trailing = stepBar(bar.trailing->getPercent(), target, dt, 4, 2.5);
    bar.trailing->setPercent(static_cast<float>(trailing));
    // The text follows the trailing bar, so the number runs down with it instead of jumping to the
    // engine's value.
    bar.text->setText(percentText(trailing));
    // The warning goes by the real remainder, not by the lagging bars. The flag keeps later frames
    // from stacking further blinks on the light.
    if (target <= lowWarning && !bar.blinking) {
      bar.blinking = true;
      // Jumps to full opacity, then dims to about half in 0.3 seconds. The repeat count is
      // practically endless; resetDestructionBars ends it.
      actions().runAction(bar.light, na::repeat(na::sequence({na::fadeTo(0, 255), na::fadeTo(0.3f, 128)}),
                                                std::numeric_limits<int>::max()));
    }
  }
}

// Runs both bars to the current remainder with timed actions instead of frame steps, and sets the
// text to the final value at once.
void BattlePanelTest::battleDestoryLeftAction() {
  if (!hasDestructionBars()) return;
  for (int side = 0; side < 2; ++side) {
    DestructionBar& bar = bars_[static_cast<size_t>(side)];
    const double target = remaining(side);
    auto runTo = [&](const WidgetRef& w, double divisor, double longest) {
      // The time grows with the gap up to a limit: 4 points take the fast bar 0.4 seconds and the
      // trailing one 0.8, while 30 points are cut to 1 and 2 seconds. A bar already below its
      // target gets 0 rather than a negative time.
      const double seconds = std::clamp((w->getPercent() - target) / divisor, 0.0, longest);
      actions().stopAllActions(w);
      actions().runAction(w, na::loadingBarTo(static_cast<float>(seconds), static_cast<float>(target)));
    };
    runTo(bar.fast, 10, 1);
    runTo(bar.trailing, 5, 2);
    bar.text->setText(percentText(target));
  }
}
