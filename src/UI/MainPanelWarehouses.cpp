// How full the two warehouses look: the part of the stock that the main city cannot hold,
// against the warehouse's capacity.
#include <map>

#include "host/BuildManager.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "src/Enum.h"
#include "src/UI/BuildingAttributes.h"
#include "src/UI/MainPanel.h"

namespace {

// The level record comes from the building's type and its current level, so the figures read from
// it change with each upgrade. Callers test the result for null.
StaticRecordPtr currentLevelRecord(int buildingId) {
  BuildManager& city = BuildManager::instance();
  return StaticDataManager::instance().getBuildLvlInfo(city.getBuildingType(buildingId),
                                                       city.getBuildingLevel(buildingId));
}

}  // namespace

// Gives a percentage, negative while the main city could still hold the whole stock. With stock
// 9000, main city 5000 and capacity 5000 it is 4000 / 5000 * 100 = 80. A capacity of 0 returns 0
// before the division.
double MainPanel::warehouseShare(long long stock, long long mainCityCapacity, long long capacity) {
  if (capacity == 0) return 0;
  return static_cast<double>(stock - mainCityCapacity) / static_cast<double>(capacity) * 100;
}

// Maps resource type to main city capacity. A missing record or list gives an empty map.
std::map<int, long long> MainPanel::getMainCityResource() const {
  std::map<int, long long> capacities;
  StaticRecordPtr record = currentLevelRecord(BuildingType::mainCity);
  if (!record) return capacities;
  auto values = record->getList("vecValue1");
  if (!values) return capacities;
  for (int i = 0; i < values->getSize(); ++i) {
    StaticRecordPtr value = values->at(i);
    // emplace keeps the first amount if a resource type is listed twice.
    if (value) capacities.emplace(static_cast<int>(value->getInt("resourceType")), value->getInt("nums"));
  }
  return capacities;
}

// Any kind other than gold is measured against the player's wood.
void MainPanel::refreshResourceBuilding(int warehouseId, int kind) {
  StaticRecordPtr record = currentLevelRecord(warehouseId);
  if (!record) return;
  NativePlayer& player = NativePlayer::instance();
  const long long stock = kind == EBuildingResourceType_Gold ? player.getGold() : player.getWood();
  const auto mainCity = getMainCityResource();
  const auto held = mainCity.find(kind);
  const double share = warehouseShare(stock, held == mainCity.end() ? 0 : held->second,
                                      building_attributes::attributeOf(record, kind).value_or(0));
  // The bounds are exclusive: exactly 80 is still half full, and 20 or less, negatives included,
  // is empty.
  const int state = share > 80   ? eBuildingAnimationState_Full
                    : share > 50 ? eBuildingAnimationState_HalfFull
                    : share > 20 ? eBuildingAnimationState_Few
                                 : eBuildingAnimationState_Empty;
  setArmatureState(warehouseId, state);
}
