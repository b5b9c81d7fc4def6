/*
 * Runs the opening of a battle. show starts the music and, unless a story comes first,
 * battleAction, which plays the banner or skips it; bannerEnd then wakes the towers, and their end
 * releases the intro's time scale and tells the battle panel. Closing is indirect: bannerEnd sets
 * a flag that a scheduled closer picks up. Timers and event handlers look the module up again when
 * they fire, so a late one neither builds a panel nor relies on an old pointer.
 */
#include "src/UI/BattleBegin.h"

#include <algorithm>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/EffectsManager.h"
#include "host/GameHost.h"
#include "host/GameState.h"
#include "host/Globals.h"
#include "host/LayoutTimelines.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/constants/Enums.h"
#include "src/AudioEngine.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/TextFormat.h"
#include "src/TimeScale.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/Story/StoryManager.h"

namespace {

constexpr const char* kPath = "src/UI/BattleBegin";
constexpr const char* kTimeScaleWriter = "BattleBegin";
constexpr const char* kActiveBuildingEnd = "BattleBegin_acitveBuildingEnd";
constexpr int kBattleMusic = 10003;
constexpr int kSound1 = 11010, kSound2 = 11011, kSound3 = 11012;
// Seconds. The first two run from the start of the banner, the third from its end.
constexpr float kSound1After = 1.1f, kSound2After = 2.6f, kSound3After = 1.1f;
constexpr int kTutorialFirst = 301, kTutorialSecond = 302, kTutorialThird = 303;
constexpr int kAttackMarkerEffect = 2224;
constexpr int kTextArenaLine = 30235, kTextNoName = 30240;
constexpr int kViewerMode = 2;

CLIENT_MODULE(BattleBegin, kPath);

std::string text(int id) { return MapResumeManager::instance().getContent(id); }
void log(const std::string& line) { GameHost::instance().cclog("battle intro: " + line); }
bool isOnline() { return BattleTool_IsOnlinePVE() || BattleTool_IsOnlinePVP(); }

// The module when it is loaded, without building its panel.
BattleBegin* loadedIntro() {
  ModuleTable& modules = ModuleTable::instance();
  return modules.isLoaded(kPath) ? &modules.record<BattleBegin>(kPath) : nullptr;
}

}  // namespace

BattleBegin& BattleBegin_getModule() { return ModuleTable::instance().access<BattleBegin>(kPath); }

// The towers' end comes after the closer has closed the panel: no panel is built for it.
void BattleBegin_acitveBuildingEnd() {
  ModuleTable::instance().record<BattleBegin>(kPath).acitveBuildingEnd();
}

bool BattleBegin::initialise() {
  panel_ = PanelsManager::instance().createPanel("BattleBegin", true);
  // Touches pass through the panel to whatever lies below it.
  panel_->setSwallowTouches(false);
  panel_->showMask(false);
  beginNode_ = panel_->getQZChildByName("beginNode");
  labelArena_ = panel_->getQZChildByName("beginNode.panelBegin1.BgName.labelArena");
  labelBeginName_ = panel_->getQZChildByName("beginNode.panelBegin1.BgName.LabelBeginName");
  enemyName_ = panel_->getQZChildByName("beginNode.panelBegin2.red.labelName1");
  ourName_ = panel_->getQZChildByName("beginNode.panelBegin2.blue.labelName2");
  // The tap speed-up sees every touch of the screen and lets it through.
  beginNode_->addTouchObserver("BattleBegin_TouchObserver");
  // The slot lives outside the module, so building the panel again finds the running closer and
  // does not schedule a second one. The callback captures nothing and the destructor leaves it
  // running.
  TimerSlot& closer = timerSlots().BattleBegin_ScheduleId;
  if (!closer) {
    closer = Scheduler::instance().schedule(
        [](float) {
          if (BattleBegin* intro = loadedIntro()) intro->closeIfRequested();
        },
        0);
  }
  return true;
}

void BattleBegin::defineGlobals() {
  auto& g = globals();
  g.define<void()>("BattleBegin_RefreshPanel", [] { BattleBegin_getModule().refreshPanel(); });
  g.define<void()>(kActiveBuildingEnd, BattleBegin_acitveBuildingEnd);
  g.define<void(int, float, float)>("BattleBegin_TouchObserver", [](int eventType, float, float) {
    if (BattleBegin* intro = loadedIntro()) intro->onScreenTouch(eventType);
  });
}

BattleBegin::~BattleBegin() {
  // The module table may be torn down after the scheduler, and then there is nothing left to
  // cancel.
  if (!Scheduler::isInstalled()) return;
  for (auto* slot : {&schedulerBTBeginAudio1Id, &schedulerBTBeginAudio2Id,
                     &schedulerBTBeginAudio3Id, &bannerTimeout_}) {
    cancelTimer(*slot);
  }
}

void BattleBegin::closeIfRequested() {
  // Closing waits for this timer because bannerEnd can run inside the banner's own timeline event,
  // and the panel should not be closed in the middle of that call.
  if (closeRequested_) {
    if (panel_) panel_->close();
    initialised = false;  // the next access builds the panel again
  }
  closeRequested_ = false;
}

void BattleBegin::close() { panel_->close(); }

void BattleBegin::refreshPanel() {
  const std::string name = NativePlayer::instance().getUserName();
  ourName_->setText(name.empty() ? text(kTextNoName) : name);
}

void BattleBegin::setEnemyName(const std::string& name) { enemyName_->setText(name); }

// The id is an arena level or a dungeon id depending on isArena. The enemy's name is filled in
// here for dungeons; for an arena the caller has to use setEnemyName.
void BattleBegin::setBattleId(int id, bool isArena) {
  StaticDataManager& data = StaticDataManager::instance();
  StaticRecordPtr record;
  if (isArena) {
    labelArena_->setVisible(true);
    labelArena_->setText(formatText(text(kTextArenaLine), id));
    record = data.getArenaInfo(id);
  } else {
    labelArena_->setVisible(false);
    record = data.getDungeonInfo(id);
    setEnemyName(BattleDataTest_getModule().getBattleDestName());
  }
  const int nameId = record ? static_cast<int>(record->getInt("nameId")) : 0;
  labelBeginName_->setText(text(nameId));
}

void BattleBegin::show(bool flag) {
  panel_->show(flag);
  if (!flag) return;
  labelBeginName_->setPosition(-8, isOnline() ? 50 : 0);
  panel_->playAnimation("normal");
  // Stays hidden until battleAction shows it, so a story or a skipped banner has no banner on
  // screen.
  beginNode_->setVisible(false);
  AudioEngine_getModule().playMusicById(kBattleMusic, true);
  // Offline battles may open with a story; its end starts the banner.
  if (!isOnline() && StoryManager_getModule().startPlayStory(E_StoryTriggerType_BattleStart)) {
    return;
  }
  battleAction();
}

void BattleBegin::battleAction() {
  // Resets what the previous battle left. With bannerEnded_ still true, bannerEnd would return at
  // once and the towers would not be activated.
  introTimeScale_ = 1;
  speedUpArmed_ = true;
  bannerEnded_ = false;
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  // Without a setup the id is 0, which matches none of the tutorial ids and leads to the normal
  // path.
  const int dungeonId = setup ? setup->DungeonID : 0;
  if (dungeonId == kTutorialFirst || dungeonId == kTutorialSecond || dungeonId == kTutorialThird) {
    if (dungeonId == kTutorialFirst) {
      BattleEngine& engine = BattleEngine::instance();
      WidgetRef home = engine.getBTNodeBySpecialType(1, 0, E_SpecialObject_Home);
      WidgetRef marker = EffectsManager::instance().createEffect(kAttackMarkerEffect, "AttackEffect");
      if (home && marker) {
        // The position the marker was created with serves as an offset: home at (300, 500) and
        // marker at (0, 40) give (300, 540).
        marker->setPosition(home->getPositionX() + marker->getPositionX(),
                            home->getPositionY() + marker->getPositionY());
        engine.getMapLayer()->addChild(marker);
        EffectsManager::instance().play(marker);
      }
    }
    // These dungeons play no banner, so its end is reported directly and the towers start at once.
    bannerEnd();
    return;
  }
  if (BTStaticDataManager::instance().getBattleSettingData().DisplayShowMode == kViewerMode) {
    // This mode ends here: no banner is played, and this path neither activates the towers nor
    // asks for the panel to close.
    BattlePanelTest_getModule().show(true);
    return;
  }
  beginNode_->setVisible(true);
  playSoundAfter(schedulerBTBeginAudio1Id, kSound1, kSound1After);
  playSoundAfter(schedulerBTBeginAudio2Id, kSound2, kSound2After);
  panel_->playAnimation("normal");
  LayoutTimelines::instance().playNodeTimeline(beginNode_, "begin", [](const std::string& event) {
    BattleBegin* intro = loadedIntro();
    if (!intro) return;
    if (event == "begin") {
      // Drops a close request left from before, which would otherwise close the panel while the
      // new banner plays.
      intro->closeRequested_ = false;
      BattlePanelTest_getModule().setBattleBegin(true);
    } else if (event == "actionEnd") {
      intro->bannerEnd();
    }
  });
  // A banner whose animation never reports its end must not hold the battle back.
  cancelTimer(bannerTimeout_);
  bannerTimeout_ = Scheduler::instance().schedule(
      [](float) {
        BattleBegin* intro = loadedIntro();
        if (!intro) return;
        // Cancelling the timer from its own callback makes it fire once.
        intro->cancelTimer(intro->bannerTimeout_);
        if (intro->bannerEnded_) return;
        log("the banner reported no end: the battle goes on");
        intro->bannerEnd();
      },
      kBannerEndTimeout);
}

// Reached from a tutorial start, the "actionEnd" event or the timeout. The flag lets the first one
// through, so an event that comes after the timeout does not activate the towers twice.
void BattleBegin::bannerEnd() {
  if (bannerEnded_) return;
  bannerEnded_ = true;
  cancelTimer(bannerTimeout_);
  // Due after the panel may have closed. closeIfRequested cancels no timer, so the sound can still
  // play.
  playSoundAfter(schedulerBTBeginAudio3Id, kSound3, kSound3After);
  closeRequested_ = true;
  BattlePanelTest& hud = BattlePanelTest_getModule();
  hud.setBattleBegin(false);
  activateTowers();
  hud.showChatLayout();
}

void BattleBegin::activateTowers() {
  BattleEngine& engine = BattleEngine::instance();
  bool callbackSet = false;
  for (int side : {0, 1}) {
    for (int kind : {E_SpecialObject_Home, E_SpecialObject_Tower1, E_SpecialObject_Tower2}) {
      // Called for all three kinds on both sides, even once the callback is set, because this call
      // is what activates the tower. The result may be null.
      std::shared_ptr<TowerAnimation> animation = engine.activeTowerAnimation(side, kind);
      // One animation of a home or first tower reports the end of them all.
      if (animation && !callbackSet && kind != E_SpecialObject_Tower2) {
        animation->setHostCallback(kActiveBuildingEnd);
        callbackSet = true;
      }
    }
  }
  // With no home or first tower animation to report back, the end is called directly; otherwise
  // the speed-up would stay armed and the battle panel would not hear of the end.
  if (!callbackSet) acitveBuildingEnd();
}

void BattleBegin::acitveBuildingEnd() {
  // Disarmed before the release, so a later tap cannot set the scale again.
  speedUpArmed_ = false;
  TimeScale_getModule().release(kTimeScaleWriter);
  BattlePanelTest_ActiveBuildingEnd();
}

void BattleBegin::onScreenTouch(int eventType) {
  if (eventType != TouchEventType::began) return;
  if (GameState::instance().getGameState() != GameStateType::PveDisplay) return;
  // The bound is compared with room for the rounding of ten steps of 0.2.
  if (isOnline() || !speedUpArmed_ || introTimeScale_ >= kSpeedUpBound - 1e-4f) return;
  // Taps climb from 1 to 1.2, 1.4 and so on, and the minimum keeps the last step from passing the
  // bound.
  introTimeScale_ = std::min(kSpeedUpBound, introTimeScale_ + kSpeedUpStep);
  // Set under this writer's name, the same one acitveBuildingEnd releases.
  TimeScale_getModule().set(kTimeScaleWriter, introTimeScale_);
}

void BattleBegin::playSoundAfter(std::optional<Scheduler::TimerId>& slot, int soundId,
                                 float seconds) {
  // A sound still waiting in this slot is replaced, so a restarted banner does not play it twice.
  cancelTimer(slot);
  // The slot is found again through the module: the entry outlives no reload.
  std::optional<Scheduler::TimerId> BattleBegin::*member =
      &slot == &schedulerBTBeginAudio1Id   ? &BattleBegin::schedulerBTBeginAudio1Id
      : &slot == &schedulerBTBeginAudio2Id ? &BattleBegin::schedulerBTBeginAudio2Id
                                           : &BattleBegin::schedulerBTBeginAudio3Id;
  // Captures a member pointer instead of the slot reference, which would dangle if the module were
  // gone when the timer fires. A slot that is neither the first nor the second is taken for the
  // third, so a new sound slot needs its own case above.
  slot = Scheduler::instance().schedule(
      [member, soundId](float) {
        BattleBegin* intro = loadedIntro();
        if (!intro) return;
        // Ends the timer after its first call, so the sound plays once.
        intro->cancelTimer(intro->*member);
        AudioEngine_getModule().playEffectById(soundId);
      },
      seconds);
}

void BattleBegin::cancelTimer(std::optional<Scheduler::TimerId>& slot) {
  if (slot) Scheduler::instance().unschedule(*slot);
  // Emptied so that an id already cancelled is not cancelled again; an empty slot passes through
  // unchanged.
  slot.reset();
}
