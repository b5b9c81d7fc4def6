/*
 * Turns static level records into what the building dialogs show: attribute lists, row names,
 * stock figures and the building's picture. The functions keep no state of their own; each call
 * reads the city, the player or the static data again, so a result is only as fresh as the call.
 * The attribute lookups, the main city's share and the church's energy all go through one reader
 * of `vecValue1`, so missing data reaches them as an empty list. A dialog collects its rows once
 * from a container, then sets how many are visible and fills them by index.
 */
#include "src/UI/BuildingAttributes.h"

#include <algorithm>
#include <array>

#include "host/BuildManager.h"
#include "host/HostConstants.h"
#include "host/HostServices.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"

namespace building_attributes {

namespace {

constexpr int kPerHourText = 50316;
constexpr int kFractionText = 30017;

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

// The building kind is part of the key because one attribute kind can belong to several buildings:
// the crystal tower's hit points are listed for both the main city and the tower.
struct NameEntry {
  int buildingKind, attributeKind;
  NamedAttribute named;
};

// The last two fields are the information dialog's stock and the upgrade dialog's stock, in that
// order. They differ for church energy and black water, which have a stock in the first dialog and
// none in the second.
constexpr std::array kNames = {
    NameEntry{BuildingType::mainCity, E_Build_AtrType_MaxGold, {30128, true, Stock::gold, Stock::gold}},
    NameEntry{BuildingType::mainCity, E_Build_AtrType_MaxWood, {30129, true, Stock::wood, Stock::wood}},
    NameEntry{BuildingType::mainCity, E_Build_AtrType_MaxIron, {30131, false, Stock::iron, Stock::iron}},
    NameEntry{BuildingType::mainCity, E_Build_AtrType_CrystalTowerHp, {30132, false, Stock::none, Stock::none}},
    NameEntry{BuildingType::mainCity, E_Build_AtrType_CrystalTowe_Attack, {50320, false, Stock::none, Stock::none}},
    NameEntry{BuildingType::mainCity, E_Build_AtrType_StatueEnergy_Max,
              {50020, false, Stock::churchEnergy, Stock::none}},
    NameEntry{BuildingType::mainCity, E_Build_AtrType_Forage_Max, {30166, false, Stock::food, Stock::food}},
    NameEntry{BuildingType::mainCity, E_Build_AtrType_Mana_Init, {50314, false, Stock::none, Stock::none}},
    NameEntry{BuildingType::mainCity, E_Build_AtrType_Mana_Max, {50315, false, Stock::none, Stock::none}},
    NameEntry{BuildingType::mainCity, E_Build_AtrType_ProduceBlackWater_Max,
              {55056, false, Stock::blackWater, Stock::none}},
    NameEntry{BuildingType::tower, E_Build_AtrType_CrystalTowerHp, {30132, false, Stock::none, Stock::none}},
    NameEntry{BuildingType::tower, E_Build_AtrType_CrystalTowe_Attack, {50320, false, Stock::none, Stock::none}},
    NameEntry{BuildingType::tower, E_Build_AtrType_SideTower_HP, {50322, false, Stock::none, Stock::none}},
    NameEntry{BuildingType::tower, E_Build_AtrType_SideTower_Attack, {50321, false, Stock::none, Stock::none}},
    NameEntry{BuildingType::camp, E_Build_AtrType_BattleNum, {50330, false, Stock::none, Stock::none}},
    NameEntry{BuildingType::heroAltar, E_Build_AtrType_LvlLimit_Hero, {50323, false, Stock::none, Stock::none}},
};

}  // namespace

// A null record and a record without the list both give an empty vector, so callers need no null
// check.
std::vector<Attribute> attributesOf(const StaticRecordPtr& levelRecord) {
  std::vector<Attribute> attributes;
  auto values = levelRecord ? levelRecord->getList("vecValue1") : nullptr;
  if (!values) return attributes;
  for (int i = 0; i < values->getSize(); ++i) {
    // Skipping a null entry moves later ones forward, so an index in the result may differ from
    // the index in the record's list.
    if (StaticRecordPtr value = values->at(i)) {
      attributes.push_back({static_cast<int>(value->getInt("resourceType")), value->getInt("nums")});
    }
  }
  return attributes;
}

// An empty result means the kind is absent, which differs from an attribute present with the value
// 0.
std::optional<long long> attributeOf(const StaticRecordPtr& levelRecord, int kind) {
  for (const Attribute& attribute : attributesOf(levelRecord)) {
    if (attribute.resourceType == kind) return attribute.nums;
  }
  return std::nullopt;
}

std::vector<Row> collectRows(const WidgetRef& container, bool withDifference) {
  std::vector<Row> rows;
  if (!container) return rows;
  // Names count from 1 while the vector counts from 0, so "panelInfo_3" lands in rows[2]. A gap
  // ends the search: with 1, 2 and 4 present, only two rows are returned.
  for (int n = 1;; ++n) {
    WidgetRef row = container->findChild("panelInfo_" + std::to_string(n));
    if (!row) break;
    rows.push_back({row, row->getChildByName("labelName"), row->getChildByName("labelNum"),
                    withDifference ? row->getChildByName("labelAddNum") : WidgetRef{}});
  }
  return rows;
}

void setVisibleRows(const std::vector<Row>& rows, int n) {
  // The index is cast to int so that the comparison is signed: a negative n hides every row
  // instead of turning into a huge unsigned number. With five rows and n = 2, indices 0 and 1
  // show; an n above the row count shows them all.
  for (size_t i = 0; i < rows.size(); ++i) rows[i].row->setVisible(static_cast<int>(i) < n);
}

int defaultRowCount(int buildingKind) {
  switch (buildingKind) {
    case BuildingType::goldMine:
    case BuildingType::stoneMine:
    case BuildingType::sawmill:
    case BuildingType::hippoEyes:
      return 2;
    case BuildingType::goldWareHouse:
    case BuildingType::woodWareHouse:
    case BuildingType::church:
    case BuildingType::heroAltar:
    case BuildingType::explorerCamp:
    case BuildingType::granary:
      return 1;
    case BuildingType::mainCity:
      return 5;
    case BuildingType::tower:
      return 4;
    default:
      return 0;
  }
}

std::string perHourName(int textId) { return text(textId) + "/" + text(kPerHourText); }

std::string fractionText(long long amount, long long capacity) {
  return formatText(text(kFractionText), amount, capacity);
}

long long stockOf(Stock stock) {
  NativePlayer& player = NativePlayer::instance();
  switch (stock) {
    case Stock::gold: return player.getGold();
    case Stock::wood: return player.getWood();
    case Stock::iron: return player.getIron();
    case Stock::food: return player.getFood();
    case Stock::blackWater: return player.getBlackWater();
    case Stock::churchEnergy: return churchEnergy();
    // No default case, so a compiler can warn when a new Stock value is not handled; `none` leaves
    // the switch and yields 0.
    case Stock::none: break;
  }
  return 0;
}

std::optional<NamedAttribute> namedAttribute(int buildingKind, int attributeKind) {
  for (const NameEntry& entry : kNames) {
    if (entry.buildingKind == buildingKind && entry.attributeKind == attributeKind) return entry.named;
  }
  return std::nullopt;
}

// These are the same four kinds that appear in kNames, so a building added to one belongs in the
// other too.
bool hasRowPerAttribute(int buildingKind) {
  return buildingKind == BuildingType::mainCity || buildingKind == BuildingType::tower ||
         buildingKind == BuildingType::camp || buildingKind == BuildingType::heroAltar;
}

long long mainCityShare(int capacityKind, long long stock) {
  auto mainCity = BuildManager::instance().getBuilding(BuildingType::mainCity);
  if (!mainCity) return 0;
  const auto capacity = attributeOf(mainCity->getBuildingLvlRecord(), capacityKind);
  // With a capacity of 5000, a stock of 3200 gives 3200 and a stock of 8000 gives 5000.
  return capacity ? std::min(*capacity, stock) : 0;
}

long long churchEnergy() {
  BuildManager& city = BuildManager::instance();
  const auto attributes = attributesOf(StaticDataManager::instance().getBuildLvlInfo(
      BuildingType::church, city.getBuildingLevel(BuildingType::church)));
  // Takes the first attribute whatever its resourceType, so the order of the church's record
  // matters.
  return attributes.empty() ? 0 : attributes.front().nums;
}

int kindOf(int buildingId) {
  // A kind of 0 counts as no answer from the city, and is also what the caller gets when the
  // static record is missing.
  if (const int kind = BuildManager::instance().getBuildingType(buildingId); kind != 0) return kind;
  StaticRecordPtr record = StaticDataManager::instance().getBuildInfo(buildingId);
  return record ? static_cast<int>(record->getInt("buildingType")) : 0;
}

bool isBuilt(int buildingId) {
  BuildManager& city = BuildManager::instance();
  return city.getBuilding(buildingId) != nullptr && city.getBuildingLevel(buildingId) > 0;
}

std::string nameOf(int buildingId) {
  if (std::string name = BuildManager::instance().getBuildingName(buildingId); !name.empty()) return name;
  StaticRecordPtr record = StaticDataManager::instance().getBuildInfo(buildingId);
  // The record's "name" field holds a text id, not the name itself, so it is looked up in the
  // texts.
  return record ? text(static_cast<int>(record->getInt("name"))) : std::string{};
}

// Expects a building id rather than a kind; ids without a case get 0.5, the main city's scale.
float pictureScale(int buildingId) {
  switch (buildingId) {
    case BuildingType::mainCity:
      return 0.5f;
    case BuildingType::camp:
    case BuildingType::wineShop:
      return 0.6f;
    case BuildingType::woodWareHouse:
    case BuildingType::goldWareHouse:
    case BuildingType::stoneMine:
    case BuildingType::stoneHouse:
    case BuildingType::ironMine:
    case BuildingType::granary:
    case BuildingType::ironHouse:
    case BuildingType::goldMine:
    case BuildingType::sawmill:
      return 0.8f;
    case BuildingType::tower:
      return 0.7f;
    default:
      return 0.5f;
  }
}

void placePicture(const WidgetRef& icon, int buildingId, int kind, int level) {
  // The old picture goes first, since repeated refreshes would otherwise pile pictures up in the
  // icon. It also means the icon is left without one if no new picture can be created.
  icon->removeChildByTag(kPictureTag);
  BuildingArmatureManager& armatures = BuildingArmatureManager::instance();
  WidgetRef picture = armatures.createBuildingArmature(buildingId);
  if (!picture) return;
  picture->setScale(pictureScale(buildingId));
  picture->setTag(kPictureTag);
  // Without a level record the picture is still added, only with no movement started here.
  if (StaticRecordPtr record = StaticDataManager::instance().getBuildLvlInfo(kind, level)) {
    armatures.playBuildingArmature(picture, record->getString("movementPath"));
  }
  icon->addChild(picture);
}

}  // namespace building_attributes
