/*
 * Runs the city screen: on each update it goes through all known building ids and brings their
 * lock effects, name plates, notices, bubbles and upgrade bars in line with the game data.
 * Unlocking is decided from conditions in the static records, and lockStates_ remembers what was
 * last drawn for a building. Host events and server answers come in through functions registered
 * by name, so initialise and defineGlobals must agree on those names. A finished upgrade is
 * handled after the building pass, with sound, text, effect and a flight of experience coins.
 */
#include "src/UI/MainPanel.h"

#include <algorithm>
#include <vector>

#include "host/BroadCastManager.h"
#include "host/BuildManager.h"
#include "host/EffectsManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostServices.h"
#include "host/NativeCardManager.h"
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/Xml.h"

#include "src/AudioEngine.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/AntiAddictionManager.h"
#include "src/Logic/GuildAidManager.h"
#include "src/Runtime/ProcessValues.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/BuildingInfoPanel.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MapPanel.h"

namespace {

constexpr const char* kPath = "src/UI/MainPanel";
constexpr const char* kNetCallback = "MainPanel_NetCallback";
CLIENT_MODULE(MainPanel, kPath);

constexpr int kCompletedSound = 11009;
constexpr int kCompletedText = 55048;
constexpr Color kGreen{0, 255, 0};
constexpr const char* kCancelUpgradeDialog = "BuildingCancelUpgrade";

BuildManager& city() { return BuildManager::instance(); }
BuildingArmatureManager& armatures() { return BuildingArmatureManager::instance(); }
StaticDataManager& statics() { return StaticDataManager::instance(); }

struct Placement {
  float x, y, scale;
};

// Where the lock effects sit on a building's node, beyond the record's own offset.
Placement lockPlacement(int buildingId) {
  using namespace BuildingType;
  // The arena is looked up under another id and shares the tower's placement.
  if (buildingId == E_BuildType_Arena) buildingId = tower;
  switch (buildingId) {
    case mainCity: return {-10, 38, 1.4f};
    case camp: return {28, 10, 1.4f};
    case heroAltar: return {0, 14, 1.4f};
    case goldMine: return {18, -12, 1.1f};
    case sawmill: return {15, -9, 1.1f};
    case stoneMine: return {10, -15, 1.1f};
    case tower: return {23, 35, 1.4f};
    case guild: return {38, 85, 1.4f};
    case wineShop: return {0, 85, 1.4f};
    // Unlisted buildings get no extra offset and normal size, so for them the record's own offset
    // alone moves the effect.
    default: return {0, 0, 1};
  }
}

// Where the completion effect sits.
Placement completedPlacement(int buildingId) {
  using namespace BuildingType;
  switch (buildingId) {
    case mainCity: return {-20, 25, 3};
    case camp: return {20, -20, 2.2f};
    case heroAltar: return {0, 10, 1.8f};
    case goldMine: return {20, -50, 1.8f};
    case sawmill: return {10, -20, 1.8f};
    case stoneMine: return {10, -50, 1.2f};
    case tower: return {0, -40, 1.4f};
    default: return {0, 0, 1};
  }
}

// Puts an effect on the node at the record's offset plus the placement; none when the host has
// no such effect.
WidgetRef addEffect(const WidgetRef& node, int effectId, const std::string& name,
                    StaticRecordPtr record, Placement at) {
  WidgetRef effect = EffectsManager::instance().createEffect(effectId, name);
  if (!effect) return effect;
  const float dx = record ? static_cast<float>(record->getNumber("EffectOffsetX")) : 0;
  const float dy = record ? static_cast<float>(record->getNumber("EffectOffsetY")) : 0;
  // Adds to the position the effect was created with, so an offset of its own is kept. A missing
  // record counts as an offset of zero.
  effect->setPosition(effect->getPositionX() + dx + at.x, effect->getPositionY() + dy + at.y);
  effect->setScale(at.scale);
  effect->setLocalZOrder(MainPanel::kEffectZOrder);
  // The effect id doubles as the tag, which is how the locked effect is found and removed when its
  // building unlocks.
  effect->setTag(effectId);
  node->addChild(effect);
  EffectsManager::instance().play(effect);
  return effect;
}

// One unlock condition of a building's static record.
struct UnlockCondition {
  // The type decides which fields count: a building condition uses id and level, a dungeon
  // condition only the id, arena and player conditions only the level.
  long long type{};
  int id{};
  long long level{};
};
struct UnlockRule {
  bool listed = false;  // the record lists conditions, even if none of them could be read
  std::vector<UnlockCondition> conditions;
};
// Read once per build record; a fresh client starts without any.
const UnlockRule& unlockRuleOf(const StaticRecordPtr& record) {
  // Parsing happens once per record and the result is kept, because unlock checks run for every
  // drawn building on every tick.
  return processValue<PerRecord<UnlockRule>>().of(record, [](const StaticRecord& build) {
    UnlockRule rule;
    if (auto list = build.getList("vecConditions")) {
      // Taken from the list's size, not from the conditions read. A list with only empty entries
      // therefore leaves the building locked, whereas an empty or absent list leaves it open.
      rule.listed = list->getSize() > 0;
      for (int i = 0; i < list->getSize(); ++i) {
        if (StaticRecordPtr condition = list->at(i)) {
          rule.conditions.push_back({condition->getInt("unlockType"), static_cast<int>(condition->getInt("id")),
                                     condition->getInt("buildingLevel")});
        }
      }
    }
    return rule;
  });
}

bool conditionHolds(const UnlockCondition& condition) {
  // A dungeon counts as passed with any score above zero. An unknown type never holds, so it
  // cannot open a building by accident.
  switch (condition.type) {
    case e_UnlockConditionType_Building: return city().getBuildingLevel(condition.id) >= condition.level;
    case e_UnlockConditionType_DungeonId: return DungeonDataManager_getModule().getDungeonScore(condition.id) > 0;
    case e_UnlockConditionType_ArenaLv: return NativePlayer::instance().getArenaLvl() >= condition.level;
    case e_UnlockConditionType_PlayerLvl: return NativePlayer::instance().getPlayerLevel() >= condition.level;
    default: return false;
  }
}

}  // namespace

MainPanel& MainPanel_getModule() { return ModuleTable::instance().access<MainPanel>(kPath); }

// Conditions are alternatives: the first that holds unlocks.
std::pair<bool, int> MainPanelModule_isBuildingActived(int buildingId) {
  // The second value is a requirement to show the player and is 0 when the building is open or has
  // no record.
  StaticRecordPtr record = statics().getBuildInfo(buildingId);
  if (!record) return {false, 0};
  const UnlockRule& rule = unlockRuleOf(record);
  if (!rule.listed) return {true, 0};
  int required = 0;
  // When nothing holds, the last condition of a known type supplies the requirement. Example:
  // building level 3 followed by player level 5, both unmet, gives {false, 5}.
  for (const UnlockCondition& condition : rule.conditions) {
    if (conditionHolds(condition)) return {true, 0};
    switch (condition.type) {
      case e_UnlockConditionType_DungeonId:
        // For a dungeon the requirement is the dungeon's id, not a level, so the caller has to
        // know the condition type to read the number.
        required = condition.id;
        break;
      case e_UnlockConditionType_Building:
      case e_UnlockConditionType_ArenaLv:
      case e_UnlockConditionType_PlayerLvl:
        required = static_cast<int>(condition.level);
        break;
      default:
        break;
    }
  }
  return {false, required};
}

bool MainPanel::initialise() {
  // Creating the panel comes first, and without it nothing is registered: the callbacks below lead
  // to methods that use the panel's widgets.
  panel_ = PanelsManager::instance().createPanel("MainPanel", false);
  if (!panel_) return false;
  panel_->showMask(false);
  // Bars are copies of this template; the template itself stays hidden in the panel.
  progressTemplate_ = panel_->getQZChildByName("buildingLayout");
  progressTemplate_->setVisible(false);
  reinforceButton_ = panel_->getQZChildByName("infoMenuLayout.reinforceButton");
  reinforceLabel_ = reinforceButton_->getChildByName("labelNum");
  buildMenu();
  // Ids come from the city's own buildings and then from the static records, so buildings not yet
  // built are followed too. addBuildingId drops the overlap. The second loop ends at the first
  // index without a record.
  BuildManager& buildings = city();
  for (int i = 0, n = buildings.getBuildingInfoSize(); i < n; ++i) {
    if (auto building = buildings.getBuildingByIndx(i)) addBuildingId(building->getBuildingId());
  }
  for (int i = 0; StaticRecordPtr record = statics().getBuildInfoByIndex(i); ++i) {
    addBuildingId(static_cast<int>(record->getInt("id")));
  }
  BroadCastManager::instance().registerBroadCastEvent(EBroadCastType_BuildingLevel,
                                                      "MainPanel_refreshBuildingInfoPanel");
  // The statue recycle answer is this module's whoever sent the recycle: the slot screen gets it
  // passed on through statueReplies.
  for (int id : {_MSG_RESP_BUILD_UPGRADE_CANCEL, _MSG_RESP_BUILD_GOLD_PICKUP, _MSG_RESP_BUILD_WOOD_PICKUP,
                 _MSG_RESP_BUILD_FORAGE_PICKUP, _MSG_RESP_BUILD_BLACKWATER_PICKUP, _MSG_RESP_BUILD_RES_PICKUP,
                 _MSG_RESP_STATUE_PICKUP}) {
    NetWorker::instance().RegisterMsgHandler(id, kNetCallback);
  }
  // BuildingLevel stands in both lists below and in the registration above, so one level change
  // refreshes the info panels and both warehouses.
  BroadCastManager& broadcasts = BroadCastManager::instance();
  for (int kind : {EBroadCastType_Gold, EBroadCastType_MaxGold, EBroadCastType_BuildingLevel}) {
    broadcasts.registerBroadCastEvent(kind, "MainPanel_refreshGoldWareHouse");
  }
  for (int kind : {EBroadCastType_Wood, EBroadCastType_MaxWood, EBroadCastType_BuildingLevel}) {
    broadcasts.registerBroadCastEvent(kind, "MainPanel_refreshWoodWareHouse");
  }
  return true;
}

void MainPanel::defineGlobals() {
  // The host calls these by their text names. Each one fetches the module when called instead of
  // holding a pointer to it.
  auto& g = globals();
  g.define<void(float)>("MainPanel_Update", [](float dt) { MainPanel_getModule().update(dt); });
  g.define<void()>("MainPanel_RefreshPanel", [] { MainPanel_getModule().update(); });
  g.define<void(WidgetRef)>("Panel_OnTouch", [](WidgetRef) {});
  g.define<void(int)>("MainPanel_refreshBuildingInfoPanel",
                      [](int) { MainPanel_getModule().refreshBuildingInfoPanel(); });
  // The broadcast's number is ignored, and the warehouse is refreshed by its id and resource type.
  g.define<void(int)>("MainPanel_refreshGoldWareHouse", [](int) {
    MainPanel_getModule().refreshResourceBuilding(MainPanel::getGoldWareHouseId(), EBuildingResourceType_Gold);
  });
  g.define<void(int)>("MainPanel_refreshWoodWareHouse", [](int) {
    MainPanel_getModule().refreshResourceBuilding(MainPanel::getWoodWareHouseId(), EBuildingResourceType_Wood);
  });
  g.define<void(int, int)>("MainPanel_ShowMenuButton",
                           [](int buildingId, int statuePos) { MainPanel_getModule().showMenuButton(buildingId, statuePos); });
  g.define<void(WidgetRef, int)>("MainPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    MainPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(WidgetRef, int)>("MainPanel_UpgradeTouch", [](WidgetRef widget, int eventType) {
    MainPanel_getModule().upgradeTouch(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    MainPanel_getModule().netCallback(msgId, message);
  });
  g.define<void(WidgetRef, int)>("MainPanel_ResourceCollect", [](WidgetRef widget, int eventType) {
    MainPanel_getModule().resourceCollect(widget, eventType);
  });
  g.define<void(WidgetRef, int)>("MainPanel_GatherResIsIand", [](WidgetRef widget, int eventType) {
    MainPanel_getModule().gatherResIsland(widget, eventType);
  });
  g.define<std::pair<bool, int>(int)>("MainPanelModule_isBuildingActived",
                                      MainPanelModule_isBuildingActived);
}

void MainPanel::show(bool on, bool skipGuide) {
  if (on) MapPanel_getModule().show(false);
  MainHomePanel_getModule().show(on);
  panel_->show(on);
  AudioEngine_getModule().playMusicById(kMusic, true);
  // The home check runs last, when the city and its top bar are already showing. Callers that want
  // no tutorial step or daily rewards at this point pass skipGuide.
  if (on && !skipGuide) MainMenu_getModule().isHaveGuide();
}

bool MainPanel::isVisible() const { return panel_->isVisible(); }

void MainPanel::close() { panel_->close(); }

void MainPanel::setPanelTouchEnable(bool on) { GameHost::instance().setMainPanelTouchEnable(on); }

void MainPanel::refreshBuildingInfoPanel() {
  BuildingInfoPanel_getModule().refreshBuildingProperty();
  BuildUpgradePanel_getModule().refreshPanel();
}

void MainPanel::addBuildingId(int buildingId) {
  // Keeps the table sorted and free of duplicates, which the binary search itself relies on.
  // Adding 4 to {2, 5} gives {2, 4, 5}, and adding 5 changes nothing.
  auto at = std::lower_bound(buildingIdTable.begin(), buildingIdTable.end(), buildingId);
  if (at == buildingIdTable.end() || *at != buildingId) buildingIdTable.insert(at, buildingId);
}

std::optional<int> MainPanel::lockState(int buildingId) const {
  auto found = lockStates_.find(buildingId);
  // Empty means the building has not been through a tick with a node yet, which is different from
  // being unlocked.
  if (found == lockStates_.end()) return std::nullopt;
  return found->second;
}

int MainPanel::getState() const {
  // The lock is tested before the upgrade time, so a locked building reports unActived whatever
  // its timer says. The result is for currentBuildingId.
  if (!MainPanelModule_isBuildingActived(currentBuildingId).first) return BuildingState::unActived;
  if (city().getBuildingUpgradeLeftTime(currentBuildingId) > 0) return BuildingState::upgrading;
  return BuildingState::normal;
}

int MainPanel::cardsToUpgrade() {
  const CardManager& cards = CardManager_getModule();
  // Counts again only when the card revision has moved on since the last count, or when nothing
  // was counted yet.
  if (!upgradableCards_ || upgradableCards_->revision != cards.cardsRevision()) {
    upgradableCards_ = UpgradableCards{cards.cardsRevision(), cards.getCanUpSoilderNums()};
  }
  return upgradableCards_->count;
}

MainPanel::TickValues MainPanel::readTickValues() {
  TickValues values;
  // True while the step is still open. It matters only on the tick that first sets the tower's
  // lock state.
  values.towerStepOpen = GuideManager_getModule().isGuideComplete(E_Guide_Step_UnlockDefenseTower) == 0;
  values.namesClosed = CommonUITool_getModule().isCloseBuildName();
  values.language = GameHost::instance().getLanguage();
  values.playerLevel = NativePlayer::instance().getPlayerLevel();
  const CardManager& cards = CardManager_getModule();
  values.cardsToUpgrade = cardsToUpgrade();
  values.heroesToUpgrade = cards.getCanUpHeroNums();
  values.unseenCards = NativeCardManager::instance().getNoLookNums();
  values.revivingHeroes = NativeHeroManager::instance().getHeroReviveNums();
  return values;
}

// Values that cannot change within a tick are read once per tick, not once per building.
void MainPanel::update(double) {
  if (!panel_->isVisible()) return;
  AntiAddictionManager_getModule().update();
  const TickValues values = readTickValues();
  for (int buildingId : buildingIdTable) {
    // Comes before the node check, so collection state is kept up even for buildings the host does
    // not draw.
    refreshCollectionState(buildingId);
    const WidgetRef node = armatures().getBuildingArmature(buildingId);
    if (!node) continue;  // the host draws no node for it
    // The state is set before the bar: refreshProgressBar may put the node into its upgrade
    // animation and has to have the last word.
    refreshBuildingArmatureState(buildingId, node, values);
    refreshProgressBar(buildingId, node);
  }
  refreshBuildingComplete();
  refreshGuildSendCard();
}

// The cooldown of asking the guild for cards; the button stays tappable while dimmed.
void MainPanel::refreshGuildSendCard() {
  const int64_t left = GuildAidManager_getModule().surplusGivingResetTime();
  if (left > 0) {
    reinforceLabel_->setVisible(true);
    // The text is rebuilt only when the remaining time changed, while visibility and brightness
    // are simply set each tick.
    if (reinforceLeftShown_ != left) reinforceLabel_->setText(NativeTools::instance().converTimeToString(left));
    reinforceLeftShown_ = left;
    reinforceButton_->setBright(false);
  } else {
    reinforceLabel_->setVisible(false);
    reinforceButton_->setBright(true);
  }
}

void MainPanel::addLockEffect(const WidgetRef& node, int buildingId, int effectId) {
  // The name carries the effect id, so the locked and the unlockable effect on one node have
  // different names as well as different tags.
  addEffect(node, effectId, "lockEffect" + std::to_string(effectId), statics().getBuildInfo(buildingId),
            lockPlacement(buildingId));
}

void MainPanel::refreshBuildingArmatureState(int buildingId, const WidgetRef& node, const TickValues& values) {
  // A state held in the table is applied again on every tick, so it wins over changes made
  // elsewhere in between.
  if (auto state = armatureStateTable.find(buildingId); state != armatureStateTable.end()) {
    armatures().setState(buildingId, state->second);
  }
  const bool unlocked = MainPanelModule_isBuildingActived(buildingId).first;
  auto lock = lockStates_.find(buildingId);
  if (lock == lockStates_.end()) {
    // The tower stays locked until its tutorial step is done; the unlock check on a later tick
    // turns it unlockable whatever the tutorial says.
    const bool locked = !unlocked || (buildingId == E_BuildType_DefenseTower && values.towerStepOpen);
    // Decided once, on the building's first tick with a node. A building that is already open
    // starts as normal and never gets the unlockable effect.
    lockStates_[buildingId] = locked ? BuildingState::unActived : BuildingState::normal;
    if (locked) addLockEffect(node, buildingId, kLockedEffect);
  } else if (lock->second == BuildingState::unActived && unlocked) {
    // Conditions came true while the player was watching: the lock is swapped for the unlockable
    // effect. As the state moves on to canBeActived, this runs once, and nothing in this method
    // leads back to the locked state.
    node->removeChildByTag(kLockedEffect);
    addLockEffect(node, buildingId, kUnlockableEffect);
    lock->second = BuildingState::canBeActived;
  }
  refreshNamePlate(buildingId, node, values);
  if (buildingId == BuildingType::camp) {
    // The camp and the hero altar share one notice method. They differ in the two counts handed
    // over and in the member that remembers the tip.
    refreshNoticeButton(buildingId, node, kCampNotice, values.cardsToUpgrade, values.unseenCards, curCampTipType);
  } else if (buildingId == BuildingType::heroAltar) {
    refreshNoticeButton(buildingId, node, kHeroAltarNotice, values.heroesToUpgrade, values.revivingHeroes,
                        curHeroAltarTipType);
  }
  if (buildingId == BuildingType::airship) refreshAirship(node);
  refreshBubble(buildingId, node);
}

void MainPanel::refreshProgressBar(int buildingId, const WidgetRef& node) {
  WidgetRef layer = node->getParent();
  // Bars are children of the node's parent layer, which other buildings may share, so the building
  // id in the name tells them apart.
  const std::string barName = "progressBar" + std::to_string(buildingId);
  const int64_t left = city().getBuildingUpgradeLeftTime(buildingId);
  // No time left means no upgrade: a leftover bar is removed and the speed-up button is still
  // told, so that it can follow.
  if (left <= 0) {
    if (layer->findChild(barName)) layer->removeChildByName(barName);
    refreshMenuSpeedUp(buildingId, left);
    return;
  }
  WidgetRef bar = layer->findChild(barName);
  if (!bar) {
    bar = progressTemplate_->clone(barName);
    // A failed copy ends this building's turn, and the next tick tries again because no bar is
    // found then.
    if (!bar) return;
    layer->addChild(bar);
    // The copy is shown explicitly because the template it comes from is hidden.
    bar->setVisible(true);
    bar->setScale(kBarScale);
    bar->setTag(kBarTag);
    bar->setLocalZOrder(kBarZOrder);
    // The content size does not include the scale, so the drawn width is worked out here for
    // placing the bar.
    const float width = bar->getContentSize().width * kBarScale;
    WidgetRef plate = layer->findChild("buildNameBG" + std::to_string(buildingId));
    if (plate) {
      // Half the width is taken off to centre the bar, then 10 added. A drawn width of 100 puts it
      // 40 to the left of the plate's x.
      bar->setPosition(plate->getPositionX() - width / 2 + 10, plate->getPositionY() + 20);
    } else {
      StaticRecordPtr record = statics().getBuildInfo(buildingId);
      const float height = record ? static_cast<float>(record->getNumber("height")) : 0;
      // Without a name plate the node and the record's height stand in. A height of 100 raises the
      // bar by 50 + 60 = 110.
      bar->setPosition(node->getPositionX() - width / 2 + 10, node->getPositionY() + height / 2 + 60);
    }
    if (WidgetRef clock = bar->findChild("timeSprite")) {
      WidgetRef effect = EffectsManager::instance().createEffect(kClockEffect, "timeEffect");
      if (effect) {
        // Position and scale are copied from the still picture before it is removed. If the effect
        // cannot be created, the picture stays as the clock.
        effect->setPosition(clock->getPositionX(), clock->getPositionY());
        effect->setScale(clock->getScaleX());
        bar->removeChildByName("timeSprite");
        bar->addChild(effect);
        EffectsManager::instance().play(effect);
      }
    }
    if (WidgetRef hammer = EffectsManager::instance().createEffect(kHammerEffect, "hammerEffect")) {
      hammer->setPosition(120, 75);
      bar->addChild(hammer);
      EffectsManager::instance().play(hammer);
    }
  }
  bar->getChildByName("buildingNameTextBMFont_0")->setText(city().getLeftTimeDesc(buildingId));
  // The percentage is the time still left, so the bar empties: 30 of 120 seconds gives 25. A full
  // time of zero gives 0 instead of a division by zero.
  const int64_t full = city().getBuildingUpgradeNeedsTime(buildingId);
  bar->getChildByName("timeLoadingBar")
      ->setPercent(full > 0 ? static_cast<float>(left) / static_cast<float>(full) * 100 : 0);
  // Set on every tick, since the state table may have put the node into another state just before.
  armatures().setState(buildingId, eBuildingAnimationState_Upgrade);
  refreshMenuSpeedUp(buildingId, left);
}

void MainPanel::refreshBuildingComplete() {
  BuildUpgradePanel& upgrades = BuildUpgradePanel_getModule();
  const int buildingId = upgrades.getCompleteBuildingId();
  // Zero means no upgrade has finished since the last one was handled.
  if (buildingId == 0) return;
  ConfirmPanel& confirm = ConfirmPanel_getModule();
  // The question whether to cancel is pointless once the upgrade is done. Other confirm dialogs
  // are left open.
  if (confirm.isVisible() && confirm.getPanelType() == kCancelUpgradeDialog) confirm.close();
  // Must be cleared before the update call below, which comes back into this method. With the id
  // still set, the two would call each other without end.
  upgrades.setCompleteBuildingId(0);
  AudioEngine_getModule().playEffectById(kCompletedSound);
  WindTextPanel::instance().pushString(kCompletedText, kGreen);
  armatures().setState(buildingId, eBuildingAnimationState_Normal);
  refreshBuildingInfoPanel();
  // Runs a full pass at once, so that an expired bar and outdated states do not stay until the
  // next tick.
  update();
  WidgetRef node = armatures().getBuildingArmature(buildingId);
  // Sound, text and panels are already done by now. A building without a node misses only the
  // coins and the effect.
  if (!node) return;
  // The coins start from the node's own origin in world coordinates, which
  // playCollectionActionByRewardType converts to the scene.
  const Point screen = node->convertToWorldSpace({0, 0});
  MainMenu_getModule().playCollectionActionByRewardType(screen.x, screen.y, E_RewardType_Exp);
  if (StaticRecordPtr record = statics().getBuildInfo(buildingId)) {
    addEffect(node, kCompletedEffect, "completeEffect", record, completedPlacement(buildingId));
  }
}
