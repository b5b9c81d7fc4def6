#include "src/UI/MainHomePanel.h"

#include <algorithm>
#include <string>

#include "host/BroadCastManager.h"
#include "host/EffectsManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NodeActions.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/AchievementManager.h"
#include "src/Logic/PlayerDBs.h"
#include "src/Logic/TaskManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/HelpPanel.h"
#include "src/UI/HomeNeighbours.h"
#include "src/UI/IconManager.h"
#include "src/UI/MainMenu.h"
#include "src/UI/PlayerInfoPanel.h"
#include "src/UI/StoreMainPanel.h"
#include "src/UI/TaskMainPanel.h"

namespace {

constexpr const char* kPath = "src/UI/MainHomePanel";
CLIENT_MODULE(MainHomePanel, kPath);

constexpr float kBobHalf = 0.05f;
constexpr float kBobHeight = 5;
constexpr float kExpRollInterval = 0.07f;
constexpr int kExpRollDivisor = 10;
constexpr int kBrightEffect = 2176, kFinishedGlow = 2196, kDoingGlow = 145, kLevelUpGlow = 2131;
constexpr Color kGreen{0, 255, 0}, kWhite{255, 255, 255};
constexpr const char* kTaskFinishedIcon = "res/ui/new_ui/icon/icon_task_2.png";
constexpr const char* kTaskDoingIcon = "res/ui/new_ui/icon/icon_task_1.png";

// Per counter: its holder in the layout, the number's name in it, the icon (fly target), the
// rolling kind, the player store's value, the broadcast and its handler.
struct CounterSpec {
  const char* holder;
  const char* icon;
  const char* number;
  int kind;
  int (NativePlayer::*value)();
  int broadcast;
  const char* handler;
};
constexpr std::array<CounterSpec, MainHomePanel::kCounterCount> kCounters = {{
    {"dustSprite", "dustButton", "dustnumber", JumpNumberType::MenuDust, &NativePlayer::geDust,
     EBroadCastType_Dust, "MainHomePanel_refreshDustText"},
    {"goldSprite", "goldButton", "goldnumber", JumpNumberType::MenuGold, &NativePlayer::getGold,
     EBroadCastType_Gold, "MainHomePanel_refreshGoldText"},
    {"woodstrip", "woodButton", "woodnumber", JumpNumberType::MenuWood, &NativePlayer::getWood,
     EBroadCastType_Wood, "MainHomePanel_refreshWoodText"},
    {"heroBGSprite", "btnIcon", "labelNum", JumpNumberType::MenuBlackWater, &NativePlayer::getBlackWater,
     EBroadCastType_Stone, "MainHomePanel_refreshBlackWaterText"},
    {"diamondsBGSprite", "diamondssprite", "diamondsnumber", JumpNumberType::MenuDiamond,
     &NativePlayer::getCredit, EBroadCastType_Credit, "MainHomePanel_refreshCreditText"},
}};

MainHomePanel& self() { return ModuleTable::instance().record<MainHomePanel>(kPath); }

Point positionOf(const WidgetRef& node) { return {node->getPositionX(), node->getPositionY()}; }

}  // namespace

MainHomePanel& MainHomePanel_getModule() {
  return ModuleTable::instance().access<MainHomePanel>(kPath);
}

bool MainHomePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("MainHomePanel", false);
  if (!panel_) return false;
  panel_->setSwallowTouches(false);
  panel_->showMask(false);
  const WidgetRef info = panel_->getQZChildByName("panelInfo");
  honorText_ = info->getChildByName("btnHonor")->getChildByName("honorText");
  combatText_ = info->getChildByName("btnBattleNum")->getChildByName("labelNum");
  imageExp_ = info->getChildByName("imageExp");
  expBar_ = imageExp_->getChildByName("expLoadingBar");
  lvButton_ = imageExp_->getChildByName("lvButton");
  levelText_ = lvButton_->getChildByName("lebelLV");
  expText_ = imageExp_->getChildByName("expText");
  userName_ = imageExp_->getChildByName("userNameText");
  panelBright_ = imageExp_->getChildByName("panelBright");
  expRest_ = positionOf(imageExp_);

  const WidgetRef resources = panel_->getQZChildByName("resourceInfoLayout");
  for (size_t i = 0; i < kCounters.size(); ++i) {
    const WidgetRef holder = resources->getChildByName(kCounters[i].holder);
    icons_[i] = holder->getChildByName(kCounters[i].icon);
    counters_[i].label = holder->getChildByName(kCounters[i].number);
    counters_[i].rest = positionOf(counters_[i].label);
  }

  taskGo_ = panel_->getQZChildByName("btnTaskGo");
  nodeBright_ = taskGo_->getChildByName("btnTaskMain")->getChildByName("nodeBright");
  nodeBright_->setLocalZOrder(-1);
  taskName_ = taskGo_->getChildByName("labelName");
  taskIcon_ = taskGo_->getChildByName("iconTips");
  taskEffect_ = taskGo_->getChildByName("panelEffect");

  BroadCastManager& broadcasts = BroadCastManager::instance();
  for (const CounterSpec& counter : kCounters) broadcasts.registerBroadCastEvent(counter.broadcast, counter.handler);
  broadcasts.registerBroadCastEvent(EBroadCastType_UserName, "MainHomePanel_refreshUserNameText");
  broadcasts.registerBroadCastEvent(EBroadCastType_PlayerLvl, "MainHomePanel_refreshLevelText");
  broadcasts.registerBroadCastEvent(EBroadCastType_Honor, "MainHomePanel_refreshHonorText");
  broadcasts.registerBroadCastEvent(EBroadCastType_PlayerExp, "MainHomePanel_refreshExpText");
  panel_->show(false);
  return true;
}

void MainHomePanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("MainHomePanel_RefreshPanel", [] { self().refreshPanel(); });
  g.define<void(float)>("MainHomePanel_Update", [](float) { self().update(); });
  g.define<void(WidgetRef, int)>("MainHomePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    self().touchCallback(widget, eventType);
  });
  for (size_t i = 0; i < kCounters.size(); ++i) {
    const auto counter = static_cast<Counter>(i);
    g.define<void()>(kCounters[i].handler, [counter] { MainHomePanel_getModule().refreshCounter(counter); });
  }
  g.define<void()>("MainHomePanel_refreshUserNameText", [] { MainHomePanel_getModule().refreshUserNameText(); });
  g.define<void()>("MainHomePanel_refreshLevelText", [] { MainHomePanel_getModule().refreshLevelText(); });
  g.define<void()>("MainHomePanel_refreshHonorText", [] { MainHomePanel_getModule().refreshHonorText(); });
  g.define<void()>("MainHomePanel_refreshExpText", [] { MainHomePanel_getModule().refreshExpText(); });
  g.define<void()>("MainHomePanel_refreshCombatText", [] { MainHomePanel_getModule().refreshCombatText(); });
}

void MainHomePanel::show(bool visible) { panel_->show(visible); }

void MainHomePanel::close() { panel_->close(); }

bool MainHomePanel::isShown() const { return panel_->isVisible(); }

void MainHomePanel::setRefreshResInfo(bool allowed) {
  for (RollingLabel& counter : counters_) counter.allowed = allowed;
}

bool MainHomePanel::countersAllowed() const {
  return std::all_of(counters_.begin(), counters_.end(), [](const RollingLabel& c) { return c.allowed; });
}

void MainHomePanel::refreshPanel() {
  refreshUserNameText();
  refreshLevelText();
  refreshHonorText();
  refreshExpText();
  for (size_t i = 0; i < kCounters.size(); ++i) refreshCounter(static_cast<Counter>(i));
  update();
}

void MainHomePanel::refreshUserNameText() { userName_->setText(NativePlayer::instance().getUserName()); }

void MainHomePanel::refreshLevelText() {
  const int level = NativePlayer::instance().getPlayerLevel();
  levelText_->setText(std::to_string(level));
  isMainTaskOpen(level);
  MainMenu_getModule().isFreeBoxOpen(level);
}

void MainHomePanel::refreshHonorText() {
  NativePlayer& player = NativePlayer::instance();
  honorText_->setText(std::to_string(player.getHonorPoints()));
  IconManager_getModule().createArenaFrame(player.getArenaLvl(), lvButton_);
}

void MainHomePanel::refreshCombatText() {
  if (!combatText_) return;
  const long long combat = PlayerDBs_getModule().getCombat();
  if (combat == lastCombat_) return;
  lastCombat_ = combat;
  combatText_->setText(std::to_string(combat));
  AchievementManager& achievements = AchievementManager_getModule();
  achievements.refeshAchievementUI(E_AchievementMark_Combat());
  achievements.refreshRecvNum();
}

void MainHomePanel::bob(const WidgetRef& node, Point rest) {
  using namespace node_action;
  NodeActions& actions = NodeActions::instance();
  actions.stopAllActions(node);
  actions.runAction(node, forever(sequence({moveTo(kBobHalf, {rest.x, rest.y + kBobHeight}), moveTo(kBobHalf, rest)})));
}

void MainHomePanel::settle(const WidgetRef& node, Point rest) {
  NodeActions& actions = NodeActions::instance();
  actions.stopAllActions(node);
  actions.runAction(node, node_action::moveTo(kBobHalf, rest));
}

void MainHomePanel::refreshCounter(Counter counter) {
  RollingLabel& rolling = counters_[counter];
  if (!rolling.allowed || !rolling.label) return;
  bob(rolling.label, rolling.rest);
  const int value = (NativePlayer::instance().*kCounters[counter].value)();
  CommonUITool_getModule().registerJumpInfo(kCounters[counter].kind, value, rolling.label, [counter] {
    MainHomePanel& bar = MainHomePanel_getModule();
    bar.settle(bar.counters_[counter].label, bar.counters_[counter].rest);
  });
}

int MainHomePanel::expNeed() const {
  const StaticRecordPtr record =
      StaticDataManager::instance().getPlayerLvlUpInfo(NativePlayer::instance().getPlayerLevel());
  return record ? static_cast<int>(record->getInt("exp")) : 0;
}

// At the highest level there is no level-up record: the text shows the experience alone and
// the bar stands full.
void MainHomePanel::drawExp(int need) {
  if (need <= 0) {
    expText_->setText(std::to_string(shownExp_));
    expBar_->setPercent(100);
    return;
  }
  expText_->setText(std::to_string(shownExp_) + "/" + std::to_string(need));
  expBar_->setPercent(std::clamp(static_cast<float>(shownExp_) * 100.0f / static_cast<float>(need), 0.0f, 100.0f));
}

void MainHomePanel::refreshExpText() {
  PlayerInfoPanel_getModule().refreshExpInfo();
  if (expAllowed_ && expText_) {
    const int now = NativePlayer::instance().getPlayerExp();
    NodeActions& actions = NodeActions::instance();
    actions.stopAllActions(imageExp_);
    actions.stopAllActions(expText_);
    if (shownExp_ > 0 && shownExp_ < now) {
      using namespace node_action;
      expTarget_ = now;
      expStep_ = std::max(1, (now - shownExp_) / kExpRollDivisor);
      actions.runAction(expText_, forever(sequence({delay(kExpRollInterval), call([] {
                                                      MainHomePanel_getModule().rollExpTick();
                                                    })})));
      bob(imageExp_, expRest_);
    } else {
      shownExp_ = now;
      drawExp(expNeed());
    }
  }
  expAllowed_ = true;
}

void MainHomePanel::rollExpTick() {
  shownExp_ = std::min(shownExp_ + expStep_, expTarget_);
  drawExp(expNeed());
  if (shownExp_ < expTarget_) return;
  NodeActions::instance().stopAllActions(expText_);
  settle(imageExp_, expRest_);
}

void MainHomePanel::playPlayerExpUpEffect() {
  EffectsManager& effects = EffectsManager::instance();
  const WidgetRef glow = effects.createEffect(kLevelUpGlow, "levelUpEffect");
  if (!glow) return;
  panelBright_->addChild(glow);
  effects.play(glow);
}

void MainHomePanel::isMainTaskOpen(int level) {
  taskGo_->setVisible(level >= E_Unlock_Lv[E_Guide_Step_MainTask]);
}

void MainHomePanel::removeMainTaskEffects() {
  nodeBright_->removeChildByTag(kBrightEffect);
  brightMade_ = false;
  if (doingEffect_) taskEffect_->removeChildByTag(doingEffect_->getTag());
  doingEffect_ = {};
}

void MainHomePanel::update() {
  if (!isShown()) return;
  const TaskManager& tasks = TaskManager_getModule();
  if (tasks.isAllMainTaskFinished()) {
    removeMainTaskEffects();
    taskGo_->setVisible(false);
    NodeActions::instance().stopAllActions(taskGo_);
    return;
  }
  isMainTaskOpen(NativePlayer::instance().getPlayerLevel());
  const StaticRecordPtr task = tasks.getCurMainTaskStaticDB();
  if (!task) return;
  const TaskManager::ValueAndNeed progress = tasks.mainTaskProgress(task);
  const bool finished = progress.need <= progress.value;
  mainTaskState_ = finished ? kTaskFinished : kTaskDoing;
  const DrawnTask drawn{tasks.MainTaskDB.BaseID, GameHost::instance().getLanguage(), finished};
  if (drawnTask_ != drawn) {
    drawnTask_ = drawn;
    taskName_->setText(MapResumeManager::instance().getContent(static_cast<int>(task->getInt("describleId"))));
    taskIcon_->loadTexture(finished ? kTaskFinishedIcon : kTaskDoingIcon);
    taskName_->setColor(finished ? kGreen : kWhite);
  }
  const int glow = finished ? kFinishedGlow : kDoingGlow;

  EffectsManager& effects = EffectsManager::instance();
  if (doingEffect_ && doingEffect_->getTag() != glow) {
    taskEffect_->removeChildByTag(doingEffect_->getTag());
    doingEffect_ = {};
  }
  if (!doingEffect_) {
    if (WidgetRef effect = effects.createEffect(glow, "taskGlow")) {
      effect->setTag(glow);
      if (finished) {
        effect->setScaleX(1), effect->setScaleY(1), effect->setPosition(119, 24);
      } else {
        effect->setScaleX(1.86f), effect->setScaleY(1.64f), effect->setPosition(119, 22);
      }
      taskEffect_->addChild(effect);
      effects.play(effect);
      doingEffect_ = effect;
    }
  }
  if (!brightMade_) {
    if (WidgetRef bright = effects.createEffect(kBrightEffect, "taskBright")) {
      bright->setLocalZOrder(0);
      bright->setTag(kBrightEffect);
      nodeBright_->addChild(bright);
      effects.play(bright);
      brightMade_ = true;
    }
  }
}

void MainHomePanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  NativePlayer& player = NativePlayer::instance();
  if (name == "imageExp") {
    PlayerInfoPanel_getModule().showPlayInfo(true);
  } else if (name == "dustSprite") {
    StoreMainPanel_getModule().openShop(ShopType::Box);
  } else if (name == "goldSprite" || name == "woodstrip" || name == "heroBGSprite") {
    StoreMainPanel_getModule().openShop(ShopType::Resources);
  } else if (name == "diamondsBGSprite") {
    StoreMainPanel_getModule().openShop(ShopType::Credit);
  } else if (name == "btnHonor") {
    homeShowArenaLevels(player.getArenaLvl());
  } else if (name == "btnTaskMain") {
    TaskMainPanel_getModule().show(true);
    GuideManager_getModule().noticeGuideFinish(E_Guide_Step_MainTask);
  } else if (name == "btnTaskGo") {
    GuideManager_getModule().noticeGuideFinish(E_Guide_Step_MainTask);
    TaskManager& tasks = TaskManager_getModule();
    if (mainTaskState_ == kTaskFinished) {
      tasks.requestFinishedMainTask();
      return;
    }
    const StaticRecordPtr task = tasks.getCurMainTaskStaticDB();
    if (!task) return;
    HelpPanel_getModule().wantToGoTask(*task, 1);
  }
}
