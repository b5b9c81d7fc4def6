/*
 * Fills a read-only dialog from static records, the live building of the city and the player's
 * stocks. Widgets are looked up once at creation, and later methods write into those kept
 * references. A refresh takes the stored building id, picks a level record, paints picture, title
 * and description, and then hands the record on to the attribute rows, which are either fixed by
 * kind or follow the record's own attribute list. The id has to be set first, because both the
 * refresh and the row layout on opening depend on it.
 */
#include "src/UI/BuildingInfoPanel.h"

#include <algorithm>
#include <cstdlib>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"

namespace {

// Shared by the registration and the accessor, so that both name the same module.
constexpr const char* kPath = "src/UI/BuildingInfoPanel";
CLIENT_MODULE(BuildingInfoPanel, kPath);

namespace ba = building_attributes;

constexpr int kLevelText = 50292;
constexpr int kStatueBonusText = 30175;
constexpr int kStatueSlots = 3;

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

std::string number(long long n) { return std::to_string(n); }

// A value in hundredths in its shortest decimal form: 250 -> "2.5", 200 -> "2".
std::string hundredths(long long value) {
  // The sign is split off before dividing: -50 has the magnitude 50 and becomes "-0.5", while -50
  // / 100 alone would give 0 and lose the minus.
  const long long magnitude = std::llabs(value);
  std::string out = (value < 0 ? "-" : "") + std::to_string(magnitude / 100);
  const long long rest = magnitude % 100;
  if (rest == 0) return out;
  // Drops a trailing zero: 250 leaves 50, which is written as "5".
  if (rest % 10 == 0) return out + "." + std::to_string(rest / 10);
  // A rest below ten needs its leading zero: 205 becomes "2.05", while 225 becomes "2.25".
  return out + (rest < 10 ? ".0" : ".") + std::to_string(rest);
}

// The bonus word of a statue's attribute kind; empty for kind 0.
std::string statueBonusWord(int attType) { return attType == 0 ? std::string{} : text(kStatueBonusText + attType); }

}  // namespace

BuildingInfoPanel& BuildingInfoPanel_getModule() {
  return ModuleTable::instance().access<BuildingInfoPanel>(kPath);
}

bool BuildingInfoPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BuildingInfoPanel", false);
  // Stops before the lookups below, which all go through the panel.
  if (!panel_) return false;
  WidgetRef root = panel_->getQZChildByName("panelBuildInfo");
  title_ = root->getChildByName("labelTitle");
  icon_ = root->getChildByName("iconBuild");
  haveCardPanel_ = root->getChildByName("panelHaveCardBuild");
  haveCardPanel_->setVisible(false);
  description_ = root->getChildByName("panelDec")->getChildByName("labelDec");
  // How many rows there are is decided by collectRows, so the filling code checks its indexes
  // against rows_.size().
  rows_ = ba::collectRows(root->getChildByName("panelNotCardBuild"), false);
  return true;
}

void BuildingInfoPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("BuildingInfoPanel_RefreshPanel",
                   [] { BuildingInfoPanel_getModule().refreshBuildingProperty(); });
  // Registered with an empty body, so a call by this name changes nothing.
  g.define<void()>("BuildingInfoPanel_RefreshByShowFalse", [] {});
  g.define<void(float)>("BuildingInfoPanel_Update", [](float) {});
  g.define<void(WidgetRef, int)>("BuildingInfoPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BuildingInfoPanel_getModule().touchCallback(widget, eventType);
  });
}

void BuildingInfoPanel::show(bool on) {
  // Runs before the panel appears, and only when opening with an id set. For kinds with a row per
  // attribute, a refresh sets the count again from the level record.
  if (on && buildingId) setAttributeLayoutVisible(ba::defaultRowCount(ba::kindOf(*buildingId)));
  panel_->show(on);
}

bool BuildingInfoPanel::isVisible() const { return panel_->isVisible(); }

void BuildingInfoPanel::close() { panel_->close(); }

void BuildingInfoPanel::setAttributeLayoutVisible(int n) {
  haveCardPanel_->setVisible(false);
  ba::setVisibleRows(rows_, n);
}

void BuildingInfoPanel::touchCallback(const WidgetRef& widget, int eventType) {
  // Other touch phases are ignored, so one press acts once, on release.
  if (eventType != TouchEventType::ended) return;
  if (widget->getName() == "closeButton") show(false);
}

void BuildingInfoPanel::refreshBuildingProperty() {
  if (!buildingId) return;
  const int id = *buildingId;
  StaticRecordPtr record = StaticDataManager::instance().getBuildInfo(id);
  if (!record) return;
  BuildManager& city = BuildManager::instance();
  // A building not built yet (none in the city, or one at level 0) shows its kind's first level.
  auto building = ba::isBuilt(id) ? city.getBuilding(id) : nullptr;
  StaticRecordPtr levelRecord =
      building ? building->getBuildingLvlRecord()
               : StaticDataManager::instance().getBuildLvlInfo(static_cast<int>(record->getInt("buildingType")), 1);
  // No widget has been written up to here, so a missing record leaves the previous content whole
  // instead of half replaced.
  if (!levelRecord) return;
  const int kind = ba::kindOf(id);
  // Must agree with the choice of the level record: without a live building both use level 1, so
  // the title and the values describe the same level.
  const int level = building ? city.getBuildingLevel(id) : 1;
  ba::placePicture(icon_, id, kind, level);
  title_->setText(std::to_string(level) + text(kLevelText) + ba::nameOf(id));
  // Ids from 1001 up take their description from the placed statue; the "intro" text of the record
  // is read for lower ids only.
  if (id >= kFirstStatueId) {
    if (auto bonus = statueBonus(id)) description_->setText(*bonus);
  } else {
    description_->setText(text(static_cast<int>(record->getInt("intro"))));
  }
  fillRows(kind, levelRecord, building);
}

// Searches slots 1 to 3 and returns the first match. An empty slot is skipped and does not end the
// search, so a statue in slot 3 is found while 1 and 2 are empty. With kind 2 and a value of 250
// the result is text 30177 followed by "+2.5%".
std::optional<std::string> BuildingInfoPanel::statueBonus(int statueId) const {
  BuildManager& city = BuildManager::instance();
  for (int pos = 1; pos <= kStatueSlots; ++pos) {
    auto statue = city.getUseingStatueInfo(pos);
    if (!statue || statue->BaseID != statueId) continue;
    return statueBonusWord(statue->attType) + "+" + hundredths(statue->attValue) + "%";
  }
  return std::nullopt;
}

// Rows are numbered from 1, so row 1 is rows_[0]. A number outside the collected rows is ignored,
// and an absent value writes the name alone.
void BuildingInfoPanel::fillRow(int n, const std::string& name, const std::optional<std::string>& value) {
  if (n < 1 || n > static_cast<int>(rows_.size())) return;
  const ba::Row& row = rows_[static_cast<size_t>(n - 1)];
  row.name->setText(name);
  if (value) row.value->setText(*value);
}

// Handles two groups of kinds. Those with a row per attribute are passed on whole; the others
// write fixed row numbers with fixed texts, and a kind without a case leaves the rows untouched.
void BuildingInfoPanel::fillRows(int kind, const StaticRecordPtr& levelRecord,
                                 const std::shared_ptr<const NativeBuilding>& building) {
  if (ba::hasRowPerAttribute(kind)) {
    fillRowPerAttribute(kind, levelRecord);
    return;
  }
  // With no live building nothing waits for pickup, so the production rows measure 0 against the
  // capacity of level 1.
  const long long reserved = building ? building->getReserved() : 0;
  // Gives no value when the level record lacks the capacity, so no fraction is made up for it;
  // fillRow accepts that.
  auto fraction = [&](long long amount, int capacityKind) -> std::optional<std::string> {
    auto capacity = ba::attributeOf(levelRecord, capacityKind);
    if (!capacity) return std::nullopt;
    return ba::fractionText(amount, *capacity);
  };
  // The factor scales the stored amount. Production rows pass the minutes of an hour, so 5 is
  // shown as 300; the others use the default and show the amount as stored.
  auto plain = [&](int attributeKind, long long factor = 1) -> std::optional<std::string> {
    auto value = ba::attributeOf(levelRecord, attributeKind);
    if (!value) return std::nullopt;
    return number(*value * factor);
  };
  NativePlayer& player = NativePlayer::instance();
  switch (kind) {
    case BuildingType::goldMine:
      fillRow(1, text(30078), fraction(reserved, E_Build_AtrType_ProduceGold_Max));
      fillRow(2, ba::perHourName(30079), plain(E_Build_AtrType_ProduceGold, ba::kMinutesPerHour));
      break;
    case BuildingType::stoneMine:
      fillRow(1, text(55057), fraction(reserved, E_Build_AtrType_ProduceBlackWater_Max));
      fillRow(2, ba::perHourName(55058), plain(E_Build_AtrType_ProduceBlackWater, ba::kMinutesPerHour));
      break;
    case BuildingType::sawmill:
      fillRow(1, text(30080), fraction(reserved, E_Build_AtrType_ProduceWood_Max));
      fillRow(2, ba::perHourName(30081), plain(E_Build_AtrType_ProduceWood, ba::kMinutesPerHour));
      break;
    case BuildingType::hippoEyes:
      fillRow(1, text(30101), plain(E_Build_AtrType_DetectDistance));
      fillRow(2, text(30102), plain(E_Build_AtrType_MaxProbeTimes));
      break;
    case BuildingType::goldWareHouse: {
      const long long gold = player.getGold();
      // The player's gold is one total, so the part counted to the main city is taken off first:
      // with 1000 gold and a share of 400 the row measures 600 against this building's capacity.
      fillRow(1, text(30082), fraction(gold - ba::mainCityShare(E_Build_AtrType_MaxGold, gold), E_Build_AtrType_MaxGold));
      break;
    }
    case BuildingType::woodWareHouse: {
      const long long wood = player.getWood();
      fillRow(1, text(30083), fraction(wood - ba::mainCityShare(E_Build_AtrType_MaxWood, wood), E_Build_AtrType_MaxWood));
      break;
    }
    case BuildingType::granary:
      fillRow(1, ba::perHourName(30148), plain(E_Build_AtrType_ProduceForage, ba::kMinutesPerHour));
      break;
    case BuildingType::explorerCamp:
      fillRow(1, text(30146), plain(E_Build_AtrType_Pioneer_Max));
      break;
    case BuildingType::church:
      fillRow(1, text(50020), number(ba::churchEnergy()));
      break;
    default:
      break;
  }
}

void BuildingInfoPanel::fillRowPerAttribute(int kind, const StaticRecordPtr& levelRecord) {
  const auto attributes = ba::attributesOf(levelRecord);
  // Has to come before the loop, which may hide single rows; setting the count afterwards would
  // show them again.
  setAttributeLayoutVisible(static_cast<int>(attributes.size()));
  const bool mainCity = kind == BuildingType::mainCity;
  // Both limits are needed: the record may list more attributes than there are rows, and the
  // surplus is then not shown.
  for (size_t i = 0; i < attributes.size() && i < rows_.size(); ++i) {
    const ba::Attribute& attribute = attributes[i];
    const ba::Row& row = rows_[i];
    const auto named = ba::namedAttribute(kind, attribute.resourceType);
    if (!mainCity) {
      if (named) row.name->setText(text(named->nameText));
      row.value->setText(number(attribute.nums));
      continue;
    }
    // The main city measures each capacity against the stock it holds; a kind without a name
    // is measured against nothing.
    row.name->setText(text(named ? named->nameText : 0));
    const ba::Stock stock = named ? named->infoStock : ba::Stock::none;
    const bool capped = !named || stock != ba::Stock::none;
    // The stock is capped at the capacity: 7200 held against 5000 shows 5000 of 5000, and 3000
    // held shows 3000 of 5000. A named attribute without a stock prints its plain number.
    row.value->setText(capped ? ba::fractionText(std::min(attribute.nums, ba::stockOf(stock)), attribute.nums)
                              : number(attribute.nums));
    // A hidden attribute still uses up its index, so the attributes after it keep their own rows.
    if (named && named->hidden) row.row->setVisible(false);
  }
}
