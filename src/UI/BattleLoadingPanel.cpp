/*
 * Queues a battle's loading work as weighted steps on the shared Loading module, agrees the start
 * with the server where the battle is online, and hands the screen to the intro. show(true) queues
 * and starts the steps; their end callback enters synchroniseStart, which either starts the battle
 * at once or sets waitDestTime_ and sends a loading-over request. netCallback and update both act
 * while that deadline is set, and startBattle clears it, so whichever comes first starts the
 * battle and the other finds nothing to do.
 */
#include "src/UI/BattleLoadingPanel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/HostServices.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "src/Config.h"
#include "src/Loading.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/PveMessages.h"
#include "src/NetManager/NetManager.h"
#include "src/ServerCalendar.h"
#include "src/Tools.h"
#include "src/UI/BattleBegin.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/MapPanel.h"

CLIENT_MODULE(BattleLoadingPanel, "src/UI/BattleLoadingPanel");

namespace {

// The handler is registered by name and not by pointer, so initialise and defineGlobals must use
// the same string; the shared constant keeps them equal.
constexpr const char* kNetCallback = "BattleLoadingPanel_NetCallback";

constexpr std::array<const char*, 3> kBackdrops = {
    "ui/new_ui/loading/Loading2_1.jpg",
    "ui/new_ui/loading/Loading2_2.jpg",
    "ui/new_ui/loading/Loading2_3.jpg",
};

// The battle modules the battle-test mode loads afresh, one a frame, so that a test battle
// runs the modules as they stand now. Modules not in this build are skipped.
constexpr std::array<std::string_view, 29> kTestModules = {
    "src/UI/BattleBegin",
    "src/UI/BattlePanelTest",
    "src/UI/BattleLogicTest",
    "src/UI/BattleDataTest",
    "src/UI/BattleChosePanel",
    "src/UI/CardManager/CardManager",
    "src/UI/Guide/GuideManager",
    "src/UI/Guide/GuidePanel",
    "src/UI/Guide/GuideSkipPanel",
    "src/UI/IconManager",
    "src/UI/SettlementPanel",
    "src/UI/MapPanel",
    "src/UI/WarningPanel",
    "src/UI/Story/StoryPanel",
    "src/UI/Story/StoryManager",
    "src/UI/BattlePause",
    "src/UI/BattleManager/BattleAI_1",
    "src/UI/BattleManager/BattleAI_2",
    "src/UI/BattleManager/BattleAI_3",
    "src/UI/BattleManager/DoublePveAI_1",
    "src/UI/BattleManager/DoublePveAI_2",
    "src/UI/BattleManager/InterestAISimple",
    "src/UI/BattleManager/SpecialTimeSendCard",
    "src/UI/BattleManager/BattleTool",
    "src/UI/BattleManager/BattleCallbacks",
    "src/UI/BattleManager/BattleAIData",
    "src/UI/BattleManager/DoublePveData",
    "src/UI/BattleManager/CardGroupAI",
    "src/UI/BattleManager/DefenseAI",
};

// Weights of the steps; the host steps add their increment on every call.
constexpr double kStaticWeight = 10, kAudioWeight = 15, kBattleStaticWeight = 5,
                 kBattleInitWeight = 5, kMapWeight = 96, kSettingCacheWeight = 10,
                 kSceneBuildCacheWeight = 5, kCardCacheWeight = 100, kManagerWeight = 20,
                 kMapEffectWeight = 2, kSceneBuildsWeight = 2;
// Number of calls the map's weight is spread over: each call reports 96 ÷ 24 = 4 units, so 24
// calls fill the step.
constexpr double kMapCalls = 24;

BattleEngine& engine() { return BattleEngine::instance(); }
BattleLoadingPanel& loadingPanel() { return BattleLoadingPanel_getModule(); }
void log(const std::string& line) { GameHost::instance().cclog("battle loading: " + line); }

// A host step that adds `increment` on every call until it reports done.
std::function<bool(LoadCounter&)> hostStep(bool (BattleEngine::*step)(), double increment) {
  // The engine is looked up on each call instead of being captured. The increment is set before
  // the host's work runs, so a call that leaves the step unfinished is counted as well.
  return [step, increment](LoadCounter& counter) {
    counter.num = increment;
    return (engine().*step)();
  };
}

}  // namespace

BattleLoadingPanel& BattleLoadingPanel_getModule() {
  return ModuleTable::instance().access<BattleLoadingPanel>("src/UI/BattleLoadingPanel");
}

bool BattleLoadingPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BattleLoadingPanel", true);
  panel_->playAnimation("normal", true);
  panel_->showMask(false);
  bar_ = panel_->getQZChildByName("loadingLoadingBar");
  percentText_ = panel_->getQZChildByName("numTextBMFont");
  effect_ = panel_->getQZChildByName("loadingLoadingBar.spriteLayout.effects");
  tipText_ = panel_->getQZChildByName("tipTextBMFont");
  backdrop_ = panel_->getQZChildByName("lodingBGSprite");
  // The upper bound is the last index, 2 for three pictures, and follows the array when pictures
  // are added or removed.
  const int last = static_cast<int>(kBackdrops.size()) - 1;
  backdrop_->loadTexture(kBackdrops[static_cast<size_t>(Random::instance().randomInt(0, last))]);
  Tools_getModule().scaleToFitScreen(backdrop_);
  NetWorker& net = NetWorker::instance();
  for (int id : {_MSG_RESP_ONLINE_PVP_LOADING_OVER, _MSG_RESP_FRIENDSHIP_BATTLE_LOADING_OVER,
                 _MSG_RESP_DOUBLE_PVP_LOADING_OVER}) {
    net.RegisterMsgHandler(id, kNetCallback);
  }
  return true;
}

void BattleLoadingPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("BattleLoadingPanel_RefreshPanel", [] {});
  g.define<void(float)>("BattleLoadingPanel_Update", [](float dt) { loadingPanel().update(dt); });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    loadingPanel().netCallback(msgId, message);
  });
}

void BattleLoadingPanel::show(bool flag) {
  panel_->show(flag);
  // Hiding ends here: neither the queued steps nor a pending wait is cancelled by it.
  if (!flag) return;
  registerLoadSteps();
  Loading_getModule().startLoading();
}

void BattleLoadingPanel::close() { panel_->close(); }

void BattleLoadingPanel::registerLoadSteps() {
  Loading& loader = Loading_getModule();
  // Each showing starts from a reset loader and a zero index; otherwise a second test battle would
  // find nextTestModule_ at 29 and reload nothing.
  loader.reset();
  nextTestModule_ = 0;
  auto doneAt = [](double units) {
    return [units](LoadCounter& counter) {
      counter.num = units;
      return true;
    };
  };
  loader.registerLoadingFunc(
      [](LoadCounter& counter) {
        LogicManager::instance().Init();
        counter.num = kStaticWeight;
        return true;
      },
      kStaticWeight, 0);
  loader.registerLoadingFunc(doneAt(0), 0, 0);  // effects: nothing to load
  loader.registerLoadingFunc(
      [](LoadCounter& counter) {
        // The step is called again until the host reports the audio loaded; the 15 units are set
        // with that last call and not before.
        const bool done = StaticDataManager::instance().loadAudioFile();
        if (done) counter.num = kAudioWeight;
        return done;
      },
      kAudioWeight, 0);
  loader.registerLoadingFunc(doneAt(0), std::nullopt, 0);
  // The weight is fixed when the step is queued: 29 units in test mode, one for each module, and 0
  // otherwise, so the step takes no share of the bar in an ordinary battle.
  const bool testMode = isBattleTest();
  loader.registerLoadingFunc(
      [](LoadCounter& counter) {
        BattleLoadingPanel& self = loadingPanel();
        // An ordinary battle passes this step in one call. In test mode the call that reloads the
        // last module already returns true, so 29 modules take 29 calls. This panel is not in the
        // list, so the reloads do not replace the object that holds the index.
        if (!isBattleTest() || self.nextTestModule_ >= kTestModules.size()) return true;
        ModuleTable::instance().reload(kTestModules[self.nextTestModule_++]);
        counter.num = 1;
        return self.nextTestModule_ >= kTestModules.size();
      },
      testMode ? static_cast<double>(kTestModules.size()) : 0.0, 0);
  loader.registerLoadingFunc(
      [](LoadCounter& counter) {
        counter.num = kBattleStaticWeight;
        return GameHost::instance().loadBattleStatic();
      },
      kBattleStaticWeight, 0);
  BattleEngine& e = engine();
  loader.registerLoadingFunc(hostStep(&BattleEngine::loadBattleInit, kBattleInitWeight),
                             kBattleInitWeight, 0);
  loader.registerLoadingFunc(hostStep(&BattleEngine::loadBattleMap, kMapWeight / kMapCalls),
                             kMapWeight, 0);
  loader.registerLoadingFunc(
      hostStep(&BattleEngine::loadBattleSettingCache, kSettingCacheWeight), kSettingCacheWeight,
      0);
  loader.registerLoadingFunc(
      hostStep(&BattleEngine::loadSceneBuildCache, kSceneBuildCacheWeight),
      kSceneBuildCacheWeight, 0);
  // Estimated number of calls over which the 100 units are spread. If getMaxDungeonCardNum
  // answered 9 and MAX_DEFAULT_SEND_CARDNUM were 10, that would be 10 × 3 + 10 = 40 calls of 2.5
  // units each.
  const double cardCalls = (e.getMaxDungeonCardNum() + 1) * 3 + MAX_DEFAULT_SEND_CARDNUM;
  loader.registerLoadingFunc(hostStep(&BattleEngine::loadCardCache, kCardCacheWeight / cardCalls),
                             kCardCacheWeight, 0);
  loader.registerLoadingFunc(hostStep(&BattleEngine::loadBattleManager, kManagerWeight),
                             kManagerWeight, 0);
  loader.registerLoadingFunc(hostStep(&BattleEngine::loadCreateMapEffect, kMapEffectWeight),
                             kMapEffectWeight, 0);
  loader.registerLoadingFunc(hostStep(&BattleEngine::loadCreateSceneBuilds, kSceneBuildsWeight),
                             kSceneBuildsWeight, 0);
  loader.registerLoadingCallbackFun([](int, float) {});
  // The sole way from loading to the battle: without this callback the screen would stay up after
  // the last step.
  loader.registerEndCallbackFunc([] { loadingPanel().synchroniseStart(); });
  bar_->setPercent(0);
  loader.setProgressBar(bar_);
  loader.setProgressValue(percentText_);
  loader.setAnimationSprite(effect_);
  loader.setProgressText(tipText_);
}

// ---- The start ----

void BattleLoadingPanel::synchroniseStart() {
  BattleEngine& e = engine();
  // This test comes first, so such a battle waits for the server even when the engine's AI flag is
  // set. The wait begins before the request goes out, because netCallback drops an answer that
  // arrives while no deadline is set.
  if (BattleTool_IsOnlinePVE()) {
    startWaiting();
    msg::write_buffer(MSG_REQUEST_DOUBLE_PVP_LOADING_OVER{});
    return;
  }
  // With an AI opponent or a replay there is no answer to wait for, so the start time is updated
  // locally and the battle starts within this call.
  if (e.isAI() || BattleDataTest_IsReplay()) {
    e.updateStartGameTime(false, true);
    startBattle();
    return;
  }
  // The dungeon id tells the two online kinds apart, as each has its own request message. An
  // online battle with another id falls through to the local AI at the end.
  const int dungeonId = BattlePanelTest_getModule().getDungeonId();
  if (BattleTool_IsOnlinePVP() && dungeonId == PVP_DUNGEON_BASEID) {
    startWaiting();
    NetManager_getModule().sendMsg(MSG_REQUEST_ONLINE_PVP_LOADING_OVER{}, true);
    return;
  }
  if (BattleTool_IsOnlinePVP() && dungeonId == FRIENDSHIP_DUNGEON_BASEID) {
    startWaiting();
    NetManager_getModule().sendMsg(MSG_REQUEST_FRIENDSHIP_BATTLE_LOADING_OVER{}, true);
    return;
  }
  // A battle of no kind the server synchronises would keep the loading screen up for good: the
  // local AI takes the other side and the battle starts.
  log("a battle of no known kind starts with the local AI");
  e.setIsAI(true);
  e.updateStartGameTime(false, true);
  startBattle();
}

void BattleLoadingPanel::startWaiting() {
  // The deadline is counted from server time: a wait begun at second 1000 has its deadline at
  // 1030.
  waitDestTime_ = secondsAfter(NativePlayer::instance().getServerTime(), kStartWaitSeconds);
}

void BattleLoadingPanel::netCallback(int msgId, const Message&) {
  // An answer that comes after the timeout, or a second one, must not start the battle again; the
  // cleared deadline stops it here.
  if (!waitDestTime_) {
    log("loading-over answer " + std::to_string(msgId) + " while no start is awaited ignored");
    return;
  }
  // The server's answer starts the battle on the engine.
  engine().startBattle();
  startBattle();
}

void BattleLoadingPanel::update(float) {
  // A remainder of exactly 0 still waits; the timeout needs a negative one.
  if (!waitDestTime_ || secondsUntil(*waitDestTime_) >= 0) return;
  log("no loading-over answer in time: the local AI plays the other side");
  BattleEngine& e = engine();
  e.setIsAI(true);
  e.updateStartGameTime(false, true);
  startBattle();
}

void BattleLoadingPanel::startBattle() {
  waitDestTime_.reset();
  // The daily tasks count this battle's logs once, at its leave answer.
  TaskManager_getModule().noticeBattleStart();
  BattleEngine& e = engine();
  // The world is finished first, since sendDefaultCard puts units into it. The HUD stays hidden
  // while the intro gets its name and number.
  e.finishLoad();
  BattleLogicTest_getModule().sendDefaultCard();
  BattlePanelTest& hud = BattlePanelTest_getModule();
  hud.show(false);
  BattleBegin& intro = BattleBegin_getModule();
  intro.setEnemyName(BattleDataTest_getModule().getBattleDestName());
  if (!BattleTool_IsOnlinePVP()) {
    // Battles other than online PVP are announced by their dungeon id, or by 0 when there is no
    // set-up.
    const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
    intro.setBattleId(setup ? setup->DungeonID : 0, false);
    hud.showOpponentInfo(false);
    hud.showOurInfo(false);
  } else {
    // An online match is announced by the higher of the two arena levels, so 3 against 5 gives 5.
    // The flag passed with it separates this case from the dungeon id above.
    intro.setBattleId(std::max(NativePlayer::instance().getArenaLvl(), e.getOpponentArenaLvl()),
                      true);
    hud.showOpponentInfo(true);
    hud.showOurInfo(true);
  }
  // In test mode the menu panels are left as they are.
  if (!isBattleTest()) {
    MainMenu_getModule().show(false);
    MainPanel_getModule().show(false);
    MapPanel_getModule().show(false);
  }
  intro.show(true);
  panel_->show(false);
}
