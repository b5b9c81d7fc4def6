/*
 * Fills the shared BuildingUpPanel shell with one resource building's values, either as
 * information or as an upgrade view with increases, time, price and cost. showByState stores the
 * state and shows the shell, and refreshPanel picks the view from that state; both views fill
 * their attribute rows through refreshSoldierProperty. A one-second timer kept in the shared slot
 * updates the upgrade time and redraws the view once when a running upgrade ends. setBuildingId
 * has to come first, since the building is looked up by buildingId on each refresh.
 */
#include "src/UI/ResourceBuildingPanel.h"

#include <algorithm>
#include <vector>

#include "host/BuildManager.h"
#include "host/Engine.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/TimePriceManager.h"
#include "host/Xml.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/UI/BuildingUpPanel.h"
#include "src/UI/IconManager.h"

CLIENT_MODULE(ResourceBuildingPanel, "src/UI/ResourceBuildingPanel");

namespace {

constexpr const char* kPath = "src/UI/ResourceBuildingPanel";
constexpr float kTimerSeconds = 1;
constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};

// One attribute row of a resource building: its name text and the attribute kind it shows.
struct Attribute {
  int nameText;
  int kind;
};

// The rows of each kind, row 1 first; other kinds fill none.
std::vector<Attribute> attributesOf(int buildingType) {
  // At most two rows come back, so callers index the shell's rows with 0 or 1 only. Values and
  // increases walk this same list, which keeps them on the same rows.
  switch (buildingType) {
    case BuildingType::goldMine:
      return {{30078, EBuildingResourceType_GoldProduce}, {30079, EBuildingResourceType_GoldSpeed}};
    case BuildingType::sawmill:
      return {{30080, EBuildingResourceType_WoodProduce}, {30081, EBuildingResourceType_WoodSpeed}};
    case BuildingType::goldWareHouse:
      return {{30082, EBuildingResourceType_Gold}};
    case BuildingType::woodWareHouse:
      return {{30083, EBuildingResourceType_Wood}};
    default:
      return {};
  }
}

bool isWarehouse(int buildingType) {
  return buildingType == BuildingType::goldWareHouse || buildingType == BuildingType::woodWareHouse;
}

// The value of that kind in a level record's attribute list, as stored.
std::optional<long long> attributeValue(const StaticRecordPtr& level, int kind) {
  // The first entry of the kind wins. Nothing comes back without the record, its list or a match,
  // so a missing value differs from a stored 0.
  if (!level) return std::nullopt;
  const auto values = level->getList("vecValue1");
  if (!values) return std::nullopt;
  for (int i = 0; i < values->getSize(); ++i) {
    const StaticRecordPtr value = values->at(i);
    if (value && value->getInt("resourceType") == kind) return value->getInt("nums");
  }
  return std::nullopt;
}

StaticRecordPtr levelRecord(int buildingId, int level) {
  return StaticDataManager::instance().getBuildLvlInfo(BuildManager::instance().getBuildingType(buildingId), level);
}

const BuildingUpPanel::Widgets& shell() { return BuildingUpPanel_getModule().widgets(); }

}  // namespace

ResourceBuildingPanel& ResourceBuildingPanel_getModule() { return ModuleTable::instance().access<ResourceBuildingPanel>(kPath); }

ResourceBuildingPanel::~ResourceBuildingPanel() { stopTimer(); }

bool ResourceBuildingPanel::initialise() {
  panel_ = BuildingUpPanel_getModule().getObject();
  if (!panel_) return false;
  panel_->setCallbackPanelName(callbackPanelName);
  return true;
}

void ResourceBuildingPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("ResourceBuildingPanel_RefreshPanel", [] { ResourceBuildingPanel_getModule().refreshPanel(); });
  g.define<void()>("ResourceBuildingPanel_RefreshByShowFalse", [] {
    // Checked first so that a hide does not access the module while it is not loaded.
    if (ModuleTable::instance().isLoaded(kPath)) ResourceBuildingPanel_getModule().stopTimer();
  });
  g.define<void(WidgetRef, int)>("ResourceBuildingPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    ResourceBuildingPanel_getModule().onTouch(widget, eventType);
  });
}

void ResourceBuildingPanel::startTimer() {
  TimerSlot& slot = timerSlots().ResourceBuildingPanel_ScheduleId;
  // An occupied slot is left alone, so repeated showings do not stack timers.
  if (!slot) slot = Scheduler::instance().schedule([](float) { ResourceBuildingPanel_getModule().refreshLeftTime(); }, kTimerSeconds);
}

void ResourceBuildingPanel::stopTimer() {
  TimerSlot& slot = timerSlots().ResourceBuildingPanel_ScheduleId;
  // The destructor also gets here, perhaps when no scheduler is installed any more. The slot is
  // emptied either way, so startTimer can schedule again, and countingDown falls with it so that a
  // later showing does not mistake an old countdown for one just ended.
  if (slot && Scheduler::isInstalled()) Scheduler::instance().unschedule(*slot);
  slot.reset();
  countingDown = false;
}

void ResourceBuildingPanel::show(bool visible) {
  // Written on every call because another view may have used the shell since; with a foreign name
  // there, refreshLeftTime would stop the timer at its first tick. Hiding does not stop the timer
  // here: ResourceBuildingPanel_RefreshByShowFalse does.
  panel_->setCallbackPanelName(callbackPanelName);
  if (visible) startTimer();
  BuildingUpPanel_getModule().show(visible);
}

void ResourceBuildingPanel::close() {
  stopTimer();
  BuildingUpPanel_getModule().close();
}

void ResourceBuildingPanel::showByState(const std::string& state) {
  // Set before showing, because refreshPanel chooses the view by it.
  currentState = state;
  show(true);
  BuildingUpPanel_getModule().switchFuncPanel(state);
  // Warehouses have a single attribute, so their second row is hidden. It is set both ways because
  // the shell may last have shown the other sort of building.
  shell().rows[1].layout->setVisible(!isWarehouse(BuildManager::instance().getBuildingType(buildingId)));
}

void ResourceBuildingPanel::refreshPanel() {
  if (currentState == panelStateInfo) {
    showBuildingInfo();
  } else if (currentState == panelStateUpgrade) {
    showUpgradeInfo();
  }
}

void ResourceBuildingPanel::refreshSoldierProperty() {
  const BuildingUpPanel::Widgets& w = shell();
  // Hidden before the first possible return, so a missing building or record leaves no increases
  // of an earlier view on screen.
  for (const auto& row : w.rows) row.add->setVisible(false);
  w.levelAdd->setVisible(false);
  BuildManager& city = BuildManager::instance();
  const auto building = city.getBuilding(buildingId);
  if (!building) return;
  const StaticRecordPtr level = building->getBuildingLvlRecord();
  if (!level) return;
  w.title->setText(city.getBuildingName(buildingId));
  w.level->setText(std::to_string(building->getBuildingLevel()));
  const std::vector<Attribute> attributes = attributesOf(city.getBuildingType(buildingId));
  for (size_t i = 0; i < attributes.size(); ++i) {
    const BuildingUpPanel::Row& row = w.rows[i];
    row.name->setText(MapResumeManager::instance().getContent(attributes[i].nameText));
    if (const auto value = attributeValue(level, attributes[i].kind)) row.value->setText(std::to_string(*value));
  }
}

void ResourceBuildingPanel::showBuildingInfo() {
  const StaticRecordPtr record = StaticDataManager::instance().getBuildInfo(buildingId);
  if (!record) return;
  refreshSoldierProperty();
  shell().description->setText(MapResumeManager::instance().getContent(static_cast<int>(record->getInt("intro"))));
}

void ResourceBuildingPanel::showUpgradeInfo() {
  const BuildingUpPanel::Widgets& w = shell();
  BuildManager& city = BuildManager::instance();
  const auto building = city.getBuilding(buildingId);
  if (!building) return;
  refreshSoldierProperty();
  const int levelNow = building->getBuildingLevel();
  const StaticRecordPtr current = levelRecord(buildingId, levelNow);
  if (!current) return;
  for (const auto& row : w.rows) row.add->setVisible(false);
  w.levelAdd->setVisible(true);
  const StaticRecordPtr next = levelRecord(buildingId, levelNow + 1);
  // The return also skips time, price and cost, which keep whatever they showed before.
  if (!next) {
    w.levelAdd->setVisible(false);  // the top level
    return;
  }
  const std::vector<Attribute> attributes = attributesOf(city.getBuildingType(buildingId));
  for (size_t i = 0; i < attributes.size(); ++i) {
    const auto now = attributeValue(current, attributes[i].kind);
    const auto then = attributeValue(next, attributes[i].kind);
    // An increase needs both values; a row lacking one stays hidden, as set above. With 120 now
    // and 150 at the next level the row reads "+30".
    if (!now || !then) continue;
    w.rows[i].add->setText("+" + std::to_string(*then - *now));
    w.rows[i].add->setVisible(true);
  }
  if (currentState == panelStateUpgrade) {
    // The record of the level being left holds the upgrade's full time. Without a running upgrade
    // that is shown, otherwise the time left, capped at the full time: for a full time of 600, a
    // left time of 0 shows 600, 250 shows 250 and 605 shows 600.
    const int64_t full = current->getInt("time");
    const int64_t left = city.getBuildingUpgradeLeftTime(buildingId);
    showUpgradeTime(std::min(left > 0 ? left : full, full));
  }
  NativePlayer& player = NativePlayer::instance();
  if (const auto costs = current->getList("vecConsume")) {
    for (int i = 0; i < costs->getSize(); ++i) {
      // Each entry writes to the same icon and text widgets, so with several costs the last one
      // stays visible.
      const StaticRecordPtr cost = costs->at(i);
      if (!cost) continue;
      const int type = static_cast<int>(cost->getInt("resourceType"));
      const int subType = static_cast<int>(cost->getInt("subType"));
      const int amount = static_cast<int>(cost->getInt("nums"));
      IconManager_getModule().createIcon(type, subType, 0, w.costIcon);
      w.cost->setText(std::to_string(amount));
      // A negative result means the player is short; 0 still counts as enough and stays white.
      w.cost->setColor(player.isCostInfoEnough(type, subType, amount) >= 0 ? kWhite : kRed);
    }
  }
}

void ResourceBuildingPanel::showUpgradeTime(int64_t seconds) {
  const BuildingUpPanel::Widgets& w = shell();
  w.instantPrice->setText(std::to_string(TimePriceManager::instance().CalcTime_Credit(seconds)));
  w.upgradeTime->setText(NativeTools::instance().converTimeToString(seconds));
}

void ResourceBuildingPanel::refreshLeftTime() {
  // The soldier list took the shell over, or the panels were deleted: this view is gone.
  if (panel_->getCallbackPanelName() != callbackPanelName) {
    stopTimer();
    return;
  }
  const int64_t left = BuildManager::instance().getBuildingUpgradeLeftTime(buildingId);
  // countingDown records that a tick has seen the upgrade running. Only then does a time of 0 mean
  // that it has just ended; without the flag a building with no upgrade would be redrawn every
  // second.
  if (left > 0) {
    showUpgradeTime(left);
    countingDown = true;
  } else if (countingDown) {
    // A host reports an ended upgrade as 0 left, not below.
    countingDown = false;
    refreshPanel();
  }
}

std::optional<std::map<int, int>> ResourceBuildingPanel::getUpgradeLackResource() const {
  const auto building = BuildManager::instance().getBuilding(buildingId);
  if (!building) return std::nullopt;
  const StaticRecordPtr level = building->getBuildingLvlRecord();
  if (!level) return std::nullopt;
  // An empty map says that no cost is short, while nullopt says that the costs could not be looked
  // up.
  std::map<int, int> lack;
  if (const auto costs = level->getList("vecConsume")) {
    for (int i = 0; i < costs->getSize(); ++i) {
      const StaticRecordPtr cost = costs->at(i);
      if (!cost) continue;
      const int type = static_cast<int>(cost->getInt("resourceType"));
      const int enough = NativePlayer::instance().isCostInfoEnough(type, static_cast<int>(cost->getInt("subType")),
                                                                   static_cast<int>(cost->getInt("nums")));
      // The negative result is stored as it is, so -40 stands for 40 missing. Entries of one type
      // share a key, and a later shortfall replaces an earlier one.
      if (enough < 0) lack[type] = enough;
    }
  }
  return lack;
}

void ResourceBuildingPanel::requestUpgrade() const { BuildManager::instance().requestUpgrade(buildingId); }

void ResourceBuildingPanel::requestUpgradeSpeedUp() const { BuildManager::instance().requestUpgradeSpeedUp(buildingId); }

void ResourceBuildingPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "upButton") {
    requestUpgrade();
  } else if (name == "immediatelyButton") {
    requestUpgradeSpeedUp();
  } else if (name == "closeButton") {
    show(false);
  }
}
