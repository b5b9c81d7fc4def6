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
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/StaticTables.h"
#include "src/Msg/CardMessages.h"

// The host keeps the city of the login data as it decodes it; a short message changes nothing.
TEST(HeadlessBuildings, LoginDataFillsTheCity) {
  Harness h;
  ModuleTable::instance().load("src/NetManager/NetCallbackManager");
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_BUILD, "NetCallbackManager_BuildingsInfo");
  h.host().player().serverTime = 1700000000;
  auto& city = h.host().buildings();

  const std::vector<uint8_t> body = bodies::of(bodies::buildings());
  h.deliver(_MSG_RESP_PLAYER_DATA_BUILD, std::vector<uint8_t>(body.begin(), body.end() - 1));
  EXPECT_EQ(city.getBuildingLevel(9001), 0);

  h.deliver(_MSG_RESP_PLAYER_DATA_BUILD, body);
  EXPECT_EQ(city.getBuildingLevel(9001), 5);
  EXPECT_EQ(city.getBuildingType(9001), 1);
  EXPECT_EQ(city.getBuildingUpgradeLeftTime(9001), 500);  // ends 500 s from now
  EXPECT_EQ(city.getBuildingLevel(9002), 3);
  EXPECT_EQ(city.getBuildingUpgradeLeftTime(9002), 0);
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
    Harness h;
    HeadlessBuildings& city = h.host().buildings();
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

namespace {

// The static records of buildings 2 (the camp, levels 1 to 3; its upgrade from 1 takes 60 s)
// and 12 (the gold mine), with their names.
void cityTables(Harness& h) {
  setTable(h, "build", "id\tname\tbuildingType\n2\t6002\t2\n12\t6012\t12\n");
  setTable(h, "buildLvl", "id\tlevel\ttime\tplayerExp\n2\t1\t60\t10\n2\t2\t120\t20\n2\t3\t0\t30\n12\t4\t90\t40\n");
  h.host().texts().texts = {{6002, "Camp"}, {6012, "Gold mine"}};
}

}  // namespace

// Each building of the login data carries the name and the level record of its static tables,
// its last pickup and what it held uncollected; the builders come with the base data and with a
// builder hired; the time left of a running upgrade is its end time against the server clock.
TEST(HeadlessBuildings, LoginDataGivesBuildingsTheirRecordsAndTheBuildersAndTheClockRunsUpgrades) {
  Harness h;
  cityTables(h);
  h.host().player().serverTime = 1000;
  Msg_Resp_PlayerDataBase base;
  base.Farmer = 2;
  h.deliver(login_replies::playerData(base));
  h.deliver(_MSG_RESP_PLAYER_DATA_BUILD,
            encodeHostResponse(MSG_RESP_PLAYER_DATA_BUILD{
                .Len = 3,
                .BuildDB = {{.ID = 2, .BaseID = 2, .Lvl = 1, .UpgradeEndTime = 1050},
                            {.ID = 12, .BaseID = 12, .Lvl = 4, .OpTime = 900, .Value = 40},
                            {.ID = 40, .BaseID = 40, .Lvl = 1}}}));
  HeadlessBuildings& city = h.host().buildings();
  EXPECT_EQ(city.getFarmers(), 2);
  EXPECT_EQ(city.getBuilding(12)->getOpTime(), 900);
  EXPECT_DOUBLE_EQ(city.getBuilding(12)->getReserved(), 40) << "what it held uncollected";
  // A builder hired: the host keeps the answer's count; a refusal changes nothing.
  h.deliver(_MSG_RESP_FARMER_ADD, encodeHostResponse(MSG_RESP_FARMER_ADD{.Ret = 3, .Farmer = 7}));
  EXPECT_EQ(city.getFarmers(), 2);
  h.deliver(_MSG_RESP_FARMER_ADD, encodeHostResponse(MSG_RESP_FARMER_ADD{.Ret = 0, .Farmer = 3}));
  EXPECT_EQ(city.getFarmers(), 3);
  EXPECT_EQ(city.getBuildingName(2), "Camp");
  EXPECT_EQ(city.getBuildingNameByType(12), "Gold mine");
  ASSERT_NE(city.getBuilding(2)->getBuildingLvlRecord(), nullptr);
  EXPECT_EQ(city.getBuilding(2)->getBuildingLvlRecord()->getInt("playerExp"), 10);
  EXPECT_EQ(city.getBuildingUpgradeNeedsTime(2), 60);
  EXPECT_EQ(city.getBuildingUpgradeNeedsTime(12), 90);
  EXPECT_EQ(city.getBuildingName(40), "") << "no static record";
  EXPECT_EQ(city.getBuilding(40)->getBuildingLvlRecord(), nullptr);

  EXPECT_EQ(city.getBuildingUpgradeLeftTime(2), 50);
  EXPECT_EQ(city.getUpgradingNums(), 1);
  EXPECT_EQ(city.getMinLeftTimeBuildingId(), 2);
  h.host().player().serverTime = 1049;
  EXPECT_EQ(city.getBuildingUpgradeLeftTime(2), 1);
  h.host().player().serverTime = 1050;
  EXPECT_EQ(city.getBuildingUpgradeLeftTime(2), 0);
  EXPECT_EQ(city.getUpgradingNums(), 0);
  EXPECT_EQ(city.getMinLeftTimeBuildingId(), 0);
}

// Each of the city's requests goes to the game server as its host record; its answer changes
// the city (whose camp upgrades for 30 s more) before the client hears of it, and a completed upgrade fires BuildingLevel with the
// building's id. Refusals, short answers and answers about buildings the city does not hold
// change nothing.
TEST(HeadlessBuildings, RequestsGoOutAndTheirAnswersApply) {
  struct Case {
    const char* name;
    std::function<void(HeadlessBuildings&)> request;
    CityRequest sent;
    uint16_t answerId;
    std::vector<uint8_t> answer;
    int level;
    int64_t left;
    bool fired;
  };
  const std::vector<Case> cases = {
      {"upgrade started", [](HeadlessBuildings& c) { c.requestUpgrade(2); }, {"upgrade", 2}, _MSG_RESP_BUILD_UPGRADE,
       replyFrame(Msg_Resp_BuildUpgrade{.Ret = 0, .ID = 2, .UpgradeEndTime = 1060}), 1, 60, false},
      {"upgrade refused", [](HeadlessBuildings& c) { c.requestUpgrade(2); }, {"upgrade", 2}, _MSG_RESP_BUILD_UPGRADE,
       replyFrame(Msg_Resp_BuildUpgrade{.Ret = 1, .ID = 2, .UpgradeEndTime = 1060}), 1, 30, false},
      {"paid finish", [](HeadlessBuildings& c) { c.requestUpgradeSpeedUp(2); }, {"speedUp", 2},
       _MSG_RESP_BUILD_UPGRADE_SPEEDUP, makeFrame(_MSG_RESP_BUILD_UPGRADE_SPEEDUP, bodies::of(MSG_RESP_BUILD_UPGRADE_SPEEDUP{0, 2})),
       2, 0, true},
      {"paid finish refused", [](HeadlessBuildings& c) { c.requestUpgradeSpeedUp(2); }, {"speedUp", 2},
       _MSG_RESP_BUILD_UPGRADE_SPEEDUP, makeFrame(_MSG_RESP_BUILD_UPGRADE_SPEEDUP, bodies::of(MSG_RESP_BUILD_UPGRADE_SPEEDUP{1, 2})),
       1, 30, false},
      {"instant upgrade", [](HeadlessBuildings& c) { c.requestUpgradeBuildingImm(2); }, {"imm", 2},
       _MSG_RESP_BUILD_UPGRADE_IMM, makeFrame(_MSG_RESP_BUILD_UPGRADE_IMM, bodies::of(MSG_RESP_BUILD_UPGRADE_IMM{2})), 2, 0,
       true},
      {"instant upgrade refused", [](HeadlessBuildings& c) { c.requestUpgradeBuildingImm(2); }, {"imm", 2},
       _MSG_RESP_BUILD_UPGRADE_IMM, makeFrame(_MSG_RESP_BUILD_UPGRADE_IMM, bodies::of(MSG_RESP_BUILD_UPGRADE_IMM{0})), 1, 30,
       false},
      {"cancel", [](HeadlessBuildings& c) { c.requestCancelUpgrade(2); }, {"cancel", 2}, _MSG_RESP_BUILD_UPGRADE_CANCEL,
       makeFrame(_MSG_RESP_BUILD_UPGRADE_CANCEL, bodies::of(MSG_RESP_BUILD_UPGRADE_CANCEL{2})), 1, 0, false},
      {"completion of another city's building", [](HeadlessBuildings&) {}, {}, _MSG_RESP_BUILD_UPGRADE_COMPLETE,
       makeFrame(_MSG_RESP_BUILD_UPGRADE_COMPLETE, bodies::of(MSG_RESP_BUILD_UPGRADE_COMPLETE{77, 3})), 1, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    cityTables(h);
    h.host().player().serverTime = 1000;
    h.deliver(_MSG_RESP_PLAYER_DATA_BUILD,
              encodeHostResponse(MSG_RESP_PLAYER_DATA_BUILD{
                  .Len = 1, .BuildDB = {{.ID = 2, .BaseID = 2, .Lvl = 1, .UpgradeEndTime = 1030}}}));
    HeadlessBuildings& city = h.host().buildings();
    std::vector<int> fired;
    globals().define<void(int)>("Heard", [&fired](int id) { fired.push_back(id); });
    h.host().broadcasts().registerBroadCastEvent(EBroadCastType_BuildingLevel, "Heard");
    // The client's handler sees the city as the answer left it.
    int levelSeen = -1;
    globals().define<void(int, const Message&)>("Handler", [&](int, const Message&) { levelSeen = city.getBuildingLevel(2); });
    NetWorker::instance().RegisterMsgRawHandler(c.answerId, "Handler");

    c.request(city);
    if (!c.sent.kind.empty()) {
      EXPECT_EQ(cityRequests(h.net()), std::vector<CityRequest>{c.sent});
    }
    h.deliver(std::vector<uint8_t>(c.answer.begin(), c.answer.end() - 1));
    EXPECT_EQ(city.getBuildingLevel(2), 1) << "a short answer changes nothing";
    h.deliver(c.answer);
    EXPECT_EQ(levelSeen, c.level);
    EXPECT_EQ(city.getBuildingLevel(2), c.level);
    EXPECT_EQ(city.getBuildingUpgradeLeftTime(2), c.left);
    EXPECT_EQ(fired, c.fired ? std::vector<int>{2} : std::vector<int>{});
    if (c.fired) {
      EXPECT_EQ(city.getBuilding(2)->getBuildingLvlRecord()->getInt("playerExp"), 20) << "the record of the new level";
      EXPECT_EQ(city.getBuildingUpgradeNeedsTime(2), 120);
    }
  }
}
