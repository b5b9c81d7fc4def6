/*
 * Checks how full a warehouse looks for a given stock. Capacities come from the buildLvl table,
 * buildings and totals from server messages, and the resulting state is kept in armatureStateTable
 * under the building id. The node on the map takes that state over on a later tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/constants/BuildingEnums.h"
#include "src/Enum.h"
#include "src/UI/MainPanel.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

// A gold warehouse of capacity 100 beside a main city that holds 50 gold itself.
TEST(MainPanelWarehouses, FillFollowsTheStockBeyondTheMainCity) {
  struct Case {
    int gold;
    int state;
  };
  // The fill is the stock less the main city's 50, measured against the capacity of 100. Full
  // starts above 80 percent, since 130 gold gives exactly 80 and still counts as half full. With
  // 20 gold the difference is -30, which has to end as empty too.
  const std::vector<Case> cases = {
      {140, eBuildingAnimationState_Full},      // 90
      {130, eBuildingAnimationState_HalfFull},  // exactly 80
      {90, eBuildingAnimationState_Few},        // 40
      {60, eBuildingAnimationState_Empty},      // 10
      {20, eBuildingAnimationState_Empty},      // below what the main city holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    Harness h;
    const std::string gold = std::to_string(EBuildingResourceType_Gold);
    setTable(h, "buildLvl",
             "id\tlevel\tvecValue1{resourceType,nums}\n"
             "1\t1\t" + gold + ",50\n"
             "10\t1\t" + gold + ",100\n");
    server_sends::sendCity(h, {server_sends::building(BuildingType::mainCity, 1),
                               server_sends::building(BuildingType::goldWareHouse, 1)});
    for (int id : {BuildingType::mainCity, BuildingType::goldWareHouse})
      h.host().buildingArmatures().place(id);
    MainPanel& city = MainPanel_getModule();
    city.show(true);
    // New totals update the state table at once, without waiting for a tick.
    server_sends::sendTotals(h, {.gold = c.gold});
    EXPECT_EQ(city.armatureStateTable.at(MainPanel::getGoldWareHouseId()), c.state);
    h.frame();  // the node takes it on the next tick
    EXPECT_EQ(h.host().buildingArmatures().states.at(BuildingType::goldWareHouse), c.state);
  }
}

TEST(MainPanelWarehouses, WarehouseWithoutCapacityOrRecordStaysAsItIs) {
  Harness h;
  // The level row exists but lists no capacity, so there is nothing to measure the 500 wood
  // against and the state stays empty.
  setTable(h, "buildLvl", "id\tlevel\tvecValue1{resourceType,nums}\n11\t1\t\n");
  server_sends::sendCity(h, {server_sends::building(BuildingType::woodWareHouse, 1)});
  server_sends::sendTotals(h, {.wood = 500});
  MainPanel& city = MainPanel_getModule();
  city.refreshResourceBuilding(MainPanel::getWoodWareHouseId(), EBuildingResourceType_Wood);
  EXPECT_EQ(city.armatureStateTable.at(BuildingType::woodWareHouse), eBuildingAnimationState_Empty);
  city.refreshResourceBuilding(MainPanel::getGoldWareHouseId(), EBuildingResourceType_Gold);  // no record
  // The city has no gold warehouse, and refreshing it must not create an entry.
  EXPECT_EQ(city.armatureStateTable.count(BuildingType::goldWareHouse), 0u);
}
