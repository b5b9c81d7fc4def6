#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/headless/HeadlessBuildings.h"
#include "host/headless/HostRecordCodec.h"
#include "msg/HostRecordBodies.h"
#include "src/Runtime/ModuleTable.h"
#include "support/Harness.h"
#include "support/Requests.h"

// The host keeps the city of the login data as it decodes it; a short message changes nothing.
TEST(HeadlessBuildings, LoginDataFillsTheCity) {
  Harness h;
  ModuleTable::instance().load("src/NetManager/NetCallbackManager");
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_BUILD, "NetCallbackManager_BuildingsInfo");
  h.host().player().serverTime = 1700000000;
  auto& city = h.host().buildings();
  city.buildings[9002].name = "Sawmill";

  const std::vector<uint8_t> body = bodies::of(bodies::buildings());
  h.deliver(_MSG_RESP_PLAYER_DATA_BUILD, std::vector<uint8_t>(body.begin(), body.end() - 1));
  EXPECT_EQ(city.getBuildingLevel(9001), 0);

  h.deliver(_MSG_RESP_PLAYER_DATA_BUILD, body);
  EXPECT_EQ(city.getBuildingLevel(9001), 5);
  EXPECT_EQ(city.getBuildingType(9001), 1);
  EXPECT_EQ(city.getBuildingUpgradeLeftTime(9001), 500);  // ends 500 s from now
  EXPECT_EQ(city.getBuildingLevel(9002), 3);
  EXPECT_EQ(city.getBuildingUpgradeLeftTime(9002), 0);
  EXPECT_EQ(city.getBuildingName(9002), "Sawmill");
  ASSERT_EQ(city.getBuildingInfoSize(), 2);
  EXPECT_EQ(city.getBuildingByIndx(1)->getBuildingId(), 9002);
  EXPECT_EQ(city.getBuildingByIndx(2), nullptr);
  EXPECT_EQ(city.getMinLeftTimeBuildingId(), 9001);
}

// The city is the host's whether or not the client has bound a handler to it yet, and what the
// development server encodes is what the host decodes.
TEST(HeadlessBuildings, CityIsKeptWithoutAHandlerFromTheEncodedRecord) {
  Harness h;
  h.host().player().serverTime = 1700000000;
  MSG_RESP_PLAYER_DATA_BUILD city{.Len = 2,
                                  .BuildDB = {{.ID = 2, .BaseID = 2, .Lvl = 4},
                                              {.ID = 12, .BaseID = 12, .Lvl = 6, .UpgradeEndTime = 1700000300}}};
  h.deliver(_MSG_RESP_PLAYER_DATA_BUILD, encodeHostResponse(city));
  auto& kept = h.host().buildings();
  EXPECT_EQ(kept.getBuildingLevel(2), 4);
  EXPECT_EQ(kept.getBuildingType(12), 12);
  EXPECT_EQ(kept.getBuildingLevel(12), 6);
  EXPECT_EQ(kept.getBuildingUpgradeLeftTime(12), 300);
  EXPECT_EQ(kept.getBuildingUpgradeLeftTime(2), 0);
}

// An activation is sent to the game server; the building its answer activates stands in the city
// as the answer's record says, and a refusal, a short answer or one nobody asked for changes
// nothing.
TEST(HeadlessBuildings, AnActivationIsSentAndItsAnswerStandsInTheCity) {
  Harness h;
  auto& city = h.host().buildings();
  city.buildings[26] = {.level = 0, .type = 26};
  city.requestActive(26);
  const auto sent = sentRecords<MSG_REQUEST_BUILD_ACTIVE>(h.host().net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first.ID, 26u);

  auto answer = [](uint8_t ret, uint8_t level) {
    return encodeHostResponse(MSG_RESP_BUILD_ACTIVE{.Ret = ret, .BuildDB = {.ID = 26, .BaseID = 26, .Lvl = level}});
  };
  h.deliver(_MSG_RESP_BUILD_ACTIVE, answer(1, 3));  // refused
  EXPECT_EQ(city.getBuildingLevel(26), 0);
  const std::vector<uint8_t> granted = answer(0, 1);
  h.deliver(_MSG_RESP_BUILD_ACTIVE, granted);  // after the refusal, nothing waits for it
  EXPECT_EQ(city.getBuildingLevel(26), 0);
  city.requestActive(26);
  h.deliver(_MSG_RESP_BUILD_ACTIVE, std::vector<uint8_t>(granted.begin(), granted.end() - 1));
  EXPECT_EQ(city.getBuildingLevel(26), 0);
  h.deliver(_MSG_RESP_BUILD_ACTIVE, granted);
  EXPECT_EQ(city.getBuildingLevel(26), 1);
  EXPECT_EQ(city.getBuildingType(26), 26);
  city.buildings[26].level = 0;
  h.deliver(_MSG_RESP_BUILD_ACTIVE, granted);  // repeated
  EXPECT_EQ(city.getBuildingLevel(26), 0);
}

// A building view reads and writes the entry its city holds now, whatever happened to the entry
// it read before; a copy taken of an entry is the test's own.
TEST(HeadlessBuildings, AViewFollowsItsEntryThroughEveryChangeOfTheCity) {
  struct Case {
    const char* name;
    std::function<void(HeadlessBuildings&)> change;
    int level;  // what the view reads after the change; 0: the city has no such building
  };
  const std::vector<Case> cases = {
      {"entry assigned over", [](HeadlessBuildings& c) { c.buildings[7] = HeadlessBuildings::Entry{.level = 4}; }, 4},
      {"entry erased", [](HeadlessBuildings& c) { c.buildings.erase(7); }, 0},
      {"entry erased and made again",
       [](HeadlessBuildings& c) {
         c.buildings.erase(7);
         c.buildings[7].level = 5;
       },
       5},
      {"city replaced", [](HeadlessBuildings& c) { c.buildings = {{7, {.level = 6}}, {8, {.level = 1}}}; }, 6},
      {"city emptied", [](HeadlessBuildings& c) { c.buildings.clear(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessBuildings city;
    city.buildings[7].level = 2;
    std::shared_ptr<NativeBuilding> view = city.getBuilding(7);
    ASSERT_NE(view, nullptr);
    view->setReserved(3);
    const HeadlessBuildings::Entry copy = city.buildings.at(7);
    c.change(city);
    EXPECT_EQ(view->getBuildingLevel(), c.level);
    view->setReserved(9);
    EXPECT_EQ(copy.reserved, 3);
    if (c.level == 0) {
      EXPECT_EQ(city.getBuilding(7), nullptr);
      EXPECT_EQ(view->getReserved(), 0) << "a lost building takes nothing";
    } else {
      EXPECT_EQ(city.getBuilding(7), view) << "one view per building";
      EXPECT_EQ(city.buildings.at(7).reserved, 9);
    }
  }
}
