/*
 * Paints the end-of-battle result and decides where the player goes next. The setters store or
 * draw the dungeon, the rewards and the numbers; refreshPanel then picks the result node, the
 * chest and the button layout and starts the auto-continue timer. The confirm button and that
 * timer both lead to goOn, which ends in the loading screen, the chest reveal, the home screen or
 * wayBack, while the chest button goes straight to openChest. dungeonId_ and treasureType_ steer
 * both the painting and the exits, so they have to be set before the refresh.
 */
#include "src/UI/SettlementPanel.h"

#include <string>

#include "host/BattleEngine.h"
#include "host/EffectsManager.h"
#include "host/Globals.h"
#include "host/LayoutTimelines.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/constants/Enums.h"
#include "src/AudioEngine.h"
#include "src/CommonUITool.h"
#include "src/Config.h"
#include "src/DeviceClass.h"
#include "src/Enum.h"
#include "src/ServerCalendar.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/BattleReportPanel.h"
#include "src/UI/Chest/GetRewardPanel.h"
#include "src/UI/DungenNestPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/MapPanel.h"
#include "src/UI/StrengthenPanel.h"

// The path is the key SettlementPanel_getModule asks the module table for, so the two strings have
// to change together.
CLIENT_MODULE(SettlementPanel, "src/UI/SettlementPanel");

namespace {

constexpr int kVictorySound = 11001, kDefeatSound = 11002;
// Both ends belong to the range: wayBack sends 601 and 607 to the nest panel, 600 and 608 to the
// chapter panel.
constexpr int kLadderFirst = 601, kLadderLast = 607;
constexpr Point kConfirmAlone{480, 99}, kConfirmBesideAgain{360, 99};

SettlementPanel& settlement() { return SettlementPanel_getModule(); }
// wayBack does not let a pending guide step divert the player after these dungeons.
bool isTutorialDungeon(int id) { return id == 301 || id == 302 || id == 303; }

void playResult(const WidgetRef& node) {
  node->setVisible(true);
  LayoutTimelines::instance().playNodeTimeline(node, "0", [](const std::string&) {});
}

// "+n" for a gain (0 included), the number with its sign for a loss.
std::string signedText(int n) { return n >= 0 ? "+" + std::to_string(n) : std::to_string(n); }

}  // namespace

SettlementPanel& SettlementPanel_getModule() {
  return ModuleTable::instance().access<SettlementPanel>("src/UI/SettlementPanel");
}

SettlementPanel::~SettlementPanel() {
  // The scheduler is reached only while it is installed, so a module destroyed after it does not
  // ask for its instance.
  if (Scheduler::isInstalled()) cancelAutoContinue();
}

bool SettlementPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("SettlementPanel", true);
  panel_->showMask(false);
  // Paths are relative to the panelSettlement node, with a dot between parent and child.
  auto find = [this](const std::string& path) {
    return panel_->getQZChildByName("panelSettlement." + path);
  };
  boxBtn_ = find("btnBox");
  boxIcon_ = find("btnBox.iconBox");
  victoryNode_ = find("NodeVictory");
  failedNode_ = find("NodeFail");
  drawNode_ = find("NodeDraw");
  faileGotoLayer_ = find("panelLose");
  winEffectLayer_ = find("panelColorBar");
  throphiesPanel_ = find("sptTrophy");
  throphiesText_ = find("labelNum");
  soulSpt_ = find("sptSoul");
  soulText_ = find("labelNum2");
  expSpt_ = find("sptExp");
  expText_ = find("labelNum3");
  confirmButton_ = find("btnConfirm");
  againButton_ = find("btnAgain");
  return true;
}

void SettlementPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("SettlementPanel_RefreshPanel", [] { settlement().refreshPanel(); });
  g.define<void()>("SettlementPanel_RefreshByShowFalse",
                   [] { settlement().refreshByShowFalse(); });
  g.define<void(WidgetRef, int)>("SettlementPanel_TouchCallback",
                                 [](WidgetRef widget, int eventType) {
                                   settlement().onTouch(widget, eventType);
                                 });
  g.define<void(int, const Message&)>("SettlementPanel_NetCallback", [](int, const Message&) {});
  g.define<void(float)>("SettlementPanel_Update", [](float) {});
}

// ---- Setters ----

void SettlementPanel::setThrophies(int n, bool visible) {
  // A change of 0 is still shown, as "+0"; hiding the line takes visible = false, which leaves the
  // old text in place.
  throphiesPanel_->setVisible(visible);
  throphiesText_->setVisible(visible);
  if (visible) throphiesText_->setText(signedText(n));
}

void SettlementPanel::setSoul(int n, bool visible) {
  soulSpt_->setVisible(visible);
  soulText_->setVisible(visible);
  if (visible) soulText_->setText(signedText(n));
}

void SettlementPanel::setExp(int n, bool visible) {
  // Experience differs from trophies and soul: 0 or a negative number hides the line even when the
  // caller asks for it, so the "+" below always stands before a positive number.
  const bool shown = visible && n > 0;
  expSpt_->setVisible(shown);
  expText_->setVisible(shown);
  if (shown) expText_->setText("+" + std::to_string(n));
}

void SettlementPanel::setBoxType(int type) {
  if (type <= 0) {
    boxIcon_->setVisible(false);
    boxBtn_->setVisible(false);
    return;
  }
  treasureType_ = type;
  boxIcon_->setVisible(true);
  boxBtn_->setVisible(true);
  CommonUITool_getModule().refreshTreasureIconByType(type, boxIcon_, false);
}

// ---- The screen ----

void SettlementPanel::show(bool visible) {
  // refreshPanel adds a new effect under this tag on a victory. Taking the old one away on showing
  // and on hiding keeps effects from piling up over several battles.
  if (winEffectLayer_->getChildByTag(kVictoryEffect)) {
    winEffectLayer_->removeChildByTag(kVictoryEffect);
  }
  panel_->show(visible);
  AudioEngine_getModule().stopMusic();
  if (!visible) return;
  // Only a victory has its own sound; a draw plays the defeat sound although refreshPanel gives it
  // its own node.
  const bool won = BattleEngine::instance().getBattleResult() == E_BattleResult_Victory;
  AudioEngine_getModule().playEffectById(won ? kVictorySound : kDefeatSound);
  Guide_getModule().stopGuide();
}

void SettlementPanel::close() { panel_->close(); }

void SettlementPanel::refreshPanel() {
  BattlePanelTest_getModule().closeSomeBattleUI();
  const int result = BattleEngine::instance().getBattleResult();
  const bool won = result == E_BattleResult_Victory;
  if (dungeonId_ > 0) {
    if (StaticRecordPtr dungeon = StaticDataManager::instance().getDungeonInfo(dungeonId_)) {
      const int chest = static_cast<int>(dungeon->getInt("rewardBoxIcon"));
      // For a dungeon this overrules what setBoxType stored: the chest counts only after a victory
      // with rewards. A win with an empty reward list gives 0, which hides the chest here and
      // makes goOn skip the reveal.
      treasureType_ = won && !rewardInfo_.empty() ? chest : 0;
      const bool shown = treasureType_ > 0;
      boxBtn_->setVisible(shown);
      boxIcon_->setVisible(shown);
      if (shown) CommonUITool_getModule().refreshTreasureIconByType(chest, boxIcon_, false);
    }
  } else if (treasureType_ <= 0) {
    boxBtn_->setVisible(false);
    boxIcon_->setVisible(false);
  }

  const bool replay = BattleDataTest_IsReplay();
  victoryNode_->setVisible(false);
  failedNode_->setVisible(false);
  // All three result nodes and the shortcuts are hidden first, because the panel is used again and
  // may still show the previous battle's result.
  drawNode_->setVisible(false);
  faileGotoLayer_->setVisible(false);
  if (won) {
    playResult(victoryNode_);
    // The victory effect is decoration: a low-end device shows the result without it.
    if (WidgetRef effect = isLowEndDevice() ? WidgetRef() : EffectsManager::instance().createEffect(kVictoryEffect, "winEffect")) {
      effect->setLocalZOrder(0);
      effect->setTag(kVictoryEffect);
      winEffectLayer_->addChild(effect);
      EffectsManager::instance().play(effect);
    }
  } else {
    boxBtn_->setVisible(false);
    // Any result that is neither victory nor failure is shown as a draw. The upgrade shortcuts
    // below appear for both, but not when a replay is watched.
    playResult(result == E_BattleResult_Failed ? failedNode_ : drawNode_);
    faileGotoLayer_->setVisible(!replay);
  }

  // The timer id doubles as the "already running" mark, so a second refresh neither starts another
  // timer nor begins the ten seconds anew.
  if (!replay && !autoContinueTimer_) {
    autoContinueTimer_ = Scheduler::instance().schedule(
        [](float) {
          SettlementPanel& self = settlement();
          // Cancelling before going on clears the stored id, so the refresh after the next battle
          // can start a timer again.
          self.cancelAutoContinue();
          self.goOn();
        },
        kAutoContinueSeconds);
  }
  // A replay moves the confirm button from x 480 to 360 to make room for the "again" button beside
  // it.
  const Point confirmAt = replay ? kConfirmBesideAgain : kConfirmAlone;
  confirmButton_->setPosition(confirmAt.x, confirmAt.y);
  againButton_->setVisible(replay);
}

void SettlementPanel::refreshByShowFalse() {
  BattlePanelTest_getModule().show(false);
  // Without this the timer could still call goOn after the screen is gone and move the player a
  // second time.
  cancelAutoContinue();
}

void SettlementPanel::cancelAutoContinue() {
  // May be called with no timer running; the touch handlers, the timer itself and the destructor
  // rely on that.
  if (autoContinueTimer_) Scheduler::instance().unschedule(*autoContinueTimer_);
  autoContinueTimer_.reset();
}

void SettlementPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnBox") {
    cancelAutoContinue();
    openChest();
    return;
  }
  if (name == "btnConfirm") {
    cancelAutoContinue();
    goOn();
    return;
  }
  // From here on each touch leaves the screen; the chest and confirm branches above hide it in
  // their own time.
  show(false);
  if (name == "btnAgain") {
    BattleReportPanel_getModule().resetPlayReplay();
    return;
  }
  // Any other name is taken as an upgrade shortcut. The home screen is opened first and the
  // widget's name then selects the shortcut.
  toHome();
  openStrengthenShortcut(name);
}

void SettlementPanel::toHome() {
  MainMenu_getModule().show(true);
  MainPanel_getModule().show(true);
}

void SettlementPanel::openChest() {
  // A double touch cannot open the reveal twice.
  const int64_t now = NativePlayer::instance().getServerTime();
  // After an opening at second 100, a touch at 101 is dropped and one at 102 goes through.
  if (lastChestOpenTime_ && secondsBetween(*lastChestOpenTime_, now) <= 1) return;
  lastChestOpenTime_ = now;
  // goOn tests the same pair before it calls, but the chest button does not, so the test is needed
  // here too.
  if (dungeonId_ <= 0 || treasureType_ <= 0) return;
  GetRewardPanel& reveal = GetRewardPanel_getModule();
  reveal.setTreasureInfo(treasureType_, rewardInfo_);
  reveal.show(true);
  show(false);
  // The return wayBack makes is put off until the reveal ends. The module is looked up at that
  // moment rather than captured.
  reveal.setEndCallback([](int) { settlement().wayBack(); }, 0);
}

void SettlementPanel::goOn() {
  if (isBattleTest()) {
    BattleLoadingPanel_getModule().show(true);
    show(false);
    return;
  }
  // openChest hides this screen itself, so this branch returns before the show(false) below.
  if (dungeonId_ > 0 && treasureType_ > 0) {
    openChest();
    return;
  }
  show(false);
  if (BattleDataTest_IsReplay()) {
    toHome();
    BattleReportPanel_getModule().show(true);
  } else if (BattleTool_IsOnlinePVP()) {
    toHome();
    MainMenu_getModule().arenaTreasureAnimation();
  } else {
    wayBack();
  }
}

void SettlementPanel::wayBack() {
  GuideManager& guide = GuideManager_getModule();
  // The tutorial test comes first, so the guide is not even asked for dungeons 301 to 303.
  // Elsewhere a pending step wins over the map: the step is cleared and the player lands on the
  // home screen.
  if (!isTutorialDungeon(dungeonId_) && guide.chectPlayerGuide() != GuideManager::kNoGuideStep) {
    guide.setGuideStep(std::nullopt);
    toHome();
    return;
  }
  // The map is opened before the ladder or chapter panel that belongs over it.
  MapPanel_getModule().show(true, true);
  if (dungeonId_ >= kLadderFirst && dungeonId_ <= kLadderLast) {
    DungenNestPanel_getModule().openByWorldId();
    return;
  }
  DungenPvePanel& chapters = DungenPvePanel_getModule();
  // A chapterId of 0 means no chapter is selected, and the player stays on the map.
  if (chapters.chapterId != 0) chapters.show(true);
}
