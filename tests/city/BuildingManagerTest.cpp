/*
 * Checks the client's own copy of the player's buildings: what it stores, which events it
 * broadcasts, how it takes server answers and which requests it sends. The fixture sets the server
 * clock to 1000 and listens on the broadcast bus, so a test can compare the whole ordered list of
 * events with what it expects. Upgrade answers are handed to the manager by a direct call, while
 * activation and add-builder answers arrive through the network as framed bytes. The manager loads
 * on the first `mirror()` call, and tests that deliver frames need it loaded beforehand.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/WireBuffer.h"
#include "msg/Replies.h"
#include "src/Broadcast.h"
#include "src/Logic/BuildingManager.h"
#include "src/Msg/CardMessages.h"
#include "src/Player.h"
#include "src/Runtime/ModuleTable.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"
#include "support/WireTimes.h"

namespace {

using BuildDB = BuildingManager::BuildDB;
// The key under which the module table knows the manager; it lets a test ask whether the module is
// loaded without loading it.
constexpr const char* kPath = "src/Logic/BuildingManager";

// One event of the client's bus: its kind, sub-key (a state code) and whole-number arguments.
struct Event {
  int kind, state;
  std::vector<int> arguments;
  friend bool operator==(const Event&, const Event&) = default;
};

// The server clock at 1000; the events of the mirror's buildings 2 and 5 and of all buildings
// recorded in order.
struct Mirror {
  Harness h;
  std::vector<Event> events;
  Mirror() {
    h.host().player().serverTime = 1000;
    // The bare kind carries events about buildings in general, and kind plus base id those of one
    // building: 1000, 1002 and 1005 in the expected lists. Events of other buildings are not
    // recorded, so a test that needs them must add their kind here.
    for (int kind : {eventType::buildingEvent, eventType::buildingEvent + 2, eventType::buildingEvent + 5}) {
      for (int state : {BuildingManager::buildingStateActive, BuildingManager::buildingStateActiveEnd,
                        BuildingManager::buildingStateUpgrade, BuildingManager::buildingStateUpgradeEnd,
                        BuildingManager::buildingStateInfoChanged}) {
        // Registering touches only the broadcast module, so building a Mirror leaves the manager
        // unloaded. The test of the unloaded state depends on that.
        BroadCast_getModule().registerBroadCastEvent(
            kind,
            [this, kind, state](const BroadCast::Arguments& arguments) {
              Event& event = events.emplace_back(Event{kind, state, {}});
              // The cast throws if an argument is not exactly an int, so a change of argument type
              // fails the test instead of being recorded wrongly.
              for (const std::any& a : arguments) event.arguments.push_back(std::any_cast<int>(a));
            },
            state);
      }
    }
  }
  // The first call loads the manager, and with it the network handlers it registers.
  BuildingManager& mirror() { return BuildingManager_getModule(); }
  // Builds an answer that holds an already decoded record and no bytes, the counterpart of
  // `encodedReply`, whose content is in its bytes.
  static Message withRecord(uint16_t id, std::any record) { return {id, {}, std::move(record)}; }
};

// Has no upgrade running, and its level 3 is the starting point for the level checks below.
constexpr BuildDB kBarracks{.ID = 2, .BaseID = 2, .Lvl = 3, .UpgradeEndTime = 0, .OpTime = 7, .Value = 9};

TEST(BuildingManager, KeepsRecordsByBaseIdAndAnnouncesEachChange) {
  Mirror m;
  // A base id of 0 is refused even though ID is 4: nothing is stored and nothing is announced.
  m.mirror().setBuildingInfo(BuildDB{.ID = 4, .BaseID = 0, .Lvl = 1});
  EXPECT_TRUE(m.mirror().buildingsInfo.empty());
  EXPECT_TRUE(m.events.empty());

  // Storing a list announces each record in list order, with state 30 and no arguments when the
  // caller names none.
  m.mirror().setBuildingsInfo({kBarracks, BuildDB{.ID = 5, .BaseID = 5, .Lvl = 1}});
  BuildDB higher = kBarracks;
  higher.Lvl = 4;
  // The same base id replaces the record, so the size stays 2. The state and arguments passed here
  // take the place of the default ones, giving {1002, 13, {2}}.
  m.mirror().setBuildingInfo(higher, BuildingManager::buildingStateUpgradeEnd, {2});
  EXPECT_EQ(m.mirror().buildingsInfo.size(), 2u);
  EXPECT_EQ(m.mirror().getBuildingLevel(2), 4);
  EXPECT_EQ(m.events, (std::vector<Event>{{1002, 30, {}}, {1005, 30, {}}, {1002, 13, {2}}}));

  m.mirror().setBuildingLevel(9, 3);  // no record: nothing made
  EXPECT_FALSE(m.mirror().getBuildingInfo(9));
  // A missing building reads as level 0, the same as one that is not built.
  EXPECT_EQ(m.mirror().getBuildingLevel(9), 0);
}

TEST(BuildingManager, LeftTimeFollowsTheServerClock) {
  Mirror m;
  m.mirror().setBuildingInfo(kBarracks);
  m.mirror().setBuildingUpgradeEndTime(2, 1600);
  // The time left is worked out at each read as end minus server clock: 1600 - 1000 = 600, then
  // 1600 - 1599 = 1. No new record is needed when the clock moves.
  EXPECT_EQ(m.mirror().getBuildingUpgradeLeftTime(2), 600);
  m.h.host().player().serverTime = 1599;
  EXPECT_EQ(m.mirror().getBuildingUpgradeLeftTime(2), 1);
  m.h.host().player().serverTime = 5000;
  // Past the end the result stops at 0 instead of going to 1600 - 5000 = -3400.
  EXPECT_EQ(m.mirror().getBuildingUpgradeLeftTime(2), 0);
  EXPECT_FALSE(m.mirror().getBuildingUpgradeLeftTime(9));
}

// An upgrade's end, or the server clock, at an end of the wire's range.
TEST(BuildingManager, LeftTimeHoldsAtTheEndsOfTheClock) {
  // Each case gets a fresh Mirror, so no end time or clock value carries over from the case
  // before.
  for (const WireTimeCase& c : kWireTimeCases) {
    SCOPED_TRACE(testing::Message() << c.now << " " << c.time);
    Mirror m;
    m.mirror().setBuildingInfo(kBarracks);
    m.mirror().setBuildingUpgradeEndTime(2, c.time);
    m.h.host().player().serverTime = c.now;
    EXPECT_EQ(m.mirror().getBuildingUpgradeLeftTime(2), c.shownLeft);
  }
}

TEST(BuildingManager, FollowsTheUpgradeAnswersItIsHanded) {
  Mirror m;
  // The dialog's handler is bound before the manager loads, so the check below would notice if
  // loading replaced it.
  m.h.net().RegisterMsgRawHandler(_MSG_RESP_BUILD_UPGRADE, "BuildUpgradePanel_NetCallback");
  m.mirror().setBuildingInfo(kBarracks);
  // Drops the event of the store above, leaving only those caused by the answers.
  m.events.clear();
  // The mirror takes none of the upgrade dialog's answers.
  EXPECT_EQ(m.h.net().binding(_MSG_RESP_BUILD_UPGRADE)->name, "BuildUpgradePanel_NetCallback");
  for (int id : {_MSG_RESP_BUILD_UPGRADE_SPEEDUP, _MSG_RESP_BUILD_UPGRADE_COMPLETE})
    EXPECT_EQ(m.h.net().binding(id), nullptr) << id;

  BuildingManager_receiveUpgradeReply(_MSG_RESP_BUILD_UPGRADE,
                                      encodedReply(Msg_Resp_BuildUpgrade{.Ret = 0, .ID = 2, .UpgradeEndTime = 1300}));
  EXPECT_EQ(m.mirror().getBuildingUpgradeEndTime(2), 1300);
  EXPECT_EQ(m.mirror().getBuildingUpgradeLeftTime(2), 300);
  // A non-zero Ret leaves the end time at 1300 but is still broadcast, as {1000, 11, {5, 2}}: the
  // code first, then the building.
  BuildingManager_receiveUpgradeReply(_MSG_RESP_BUILD_UPGRADE,
                                      encodedReply(Msg_Resp_BuildUpgrade{.Ret = 5, .ID = 2, .UpgradeEndTime = 9999}));
  EXPECT_EQ(m.mirror().getBuildingUpgradeEndTime(2), 1300);  // refused: only the event

  // Unlike a refused upgrade, a refused speed-up sends no event; the list below has none for it.
  BuildingManager_receiveUpgradeReply(_MSG_RESP_BUILD_UPGRADE_SPEEDUP,
                                      Mirror::withRecord(_MSG_RESP_BUILD_UPGRADE_SPEEDUP,
                                                         MSG_RESP_BUILD_UPGRADE_SPEEDUP{.Ret = 1, .ID = 2}));
  EXPECT_EQ(m.mirror().getBuildingLevel(2), 3);
  // This answer brings no level, so success raises the stored one by one, from 3 to 4, and clears
  // the end time.
  BuildingManager_receiveUpgradeReply(_MSG_RESP_BUILD_UPGRADE_SPEEDUP,
                                      Mirror::withRecord(_MSG_RESP_BUILD_UPGRADE_SPEEDUP,
                                                         MSG_RESP_BUILD_UPGRADE_SPEEDUP{.Ret = 0, .ID = 2}));
  EXPECT_EQ(m.mirror().getBuildingLevel(2), 4);
  EXPECT_EQ(m.mirror().getBuildingUpgradeEndTime(2), 0);

  // The completion brings the level itself: it goes from 4 straight to 7, not up by one.
  BuildingManager_receiveUpgradeReply(_MSG_RESP_BUILD_UPGRADE_COMPLETE,
                                      Mirror::withRecord(_MSG_RESP_BUILD_UPGRADE_COMPLETE,
                                                         MSG_RESP_BUILD_UPGRADE_COMPLETE{.ID = 2, .Lvl = 7}));
  EXPECT_EQ(m.mirror().getBuildingLevel(2), 7);
  // A building without a record: no record made, its event still sent.
  BuildingManager_receiveUpgradeReply(_MSG_RESP_BUILD_UPGRADE_COMPLETE,
                                      Mirror::withRecord(_MSG_RESP_BUILD_UPGRADE_COMPLETE,
                                                         MSG_RESP_BUILD_UPGRADE_COMPLETE{.ID = 5, .Lvl = 2}));
  EXPECT_FALSE(m.mirror().getBuildingInfo(5));
  EXPECT_EQ(m.events, (std::vector<Event>{{1000, 11, {0, 2}}, {1000, 11, {5, 2}}, {1002, 13, {2}},
                                          {1002, 13, {2}}, {1005, 13, {5}}}));

  // Cut short or without its record: logged, nothing changes.
  Message cut = encodedReply(Msg_Resp_BuildUpgrade{.Ret = 0, .ID = 2, .UpgradeEndTime = 4000});
  // Two bytes short, the message no longer decodes, so its end time of 4000 must not be stored.
  cut.bytes.resize(cut.bytes.size() - 2);
  BuildingManager_receiveUpgradeReply(_MSG_RESP_BUILD_UPGRADE, cut);
  BuildingManager_receiveUpgradeReply(_MSG_RESP_BUILD_UPGRADE_COMPLETE,
                                      replyFrame(_MSG_RESP_BUILD_UPGRADE_COMPLETE, {1}));
  EXPECT_EQ(m.mirror().getBuildingUpgradeEndTime(2), 0);
  EXPECT_EQ(m.mirror().getBuildingLevel(2), 7);
  EXPECT_EQ(m.events.size(), 5u);
  EXPECT_TRUE(m.h.logged("short Msg_Resp_BuildUpgrade"));
  EXPECT_TRUE(m.h.logged("BuildingManager: upgrade-complete answer came without its record; ignored"));
}

TEST(BuildingManager, IgnoresUpgradeAnswersWhileNotLoaded) {
  // `mirror()` is deliberately not called in this test, since that would load the manager.
  Mirror m;
  BuildingManager_receiveUpgradeReply(_MSG_RESP_BUILD_UPGRADE,
                                      encodedReply(Msg_Resp_BuildUpgrade{.Ret = 0, .ID = 2, .UpgradeEndTime = 1300}));
  BuildingManager_receiveUpgradeReply(_MSG_RESP_BUILD_UPGRADE_COMPLETE,
                                      Mirror::withRecord(_MSG_RESP_BUILD_UPGRADE_COMPLETE,
                                                         MSG_RESP_BUILD_UPGRADE_COMPLETE{.ID = 2, .Lvl = 7}));
  // The answers are dropped without loading the module as a side effect.
  EXPECT_FALSE(ModuleTable::instance().isLoaded(kPath));
  EXPECT_TRUE(m.events.empty());
  // The add-builder handler is bound only when the manager loads.
  EXPECT_EQ(m.h.net().binding(_MSG_RESP_FARMER_ADD), nullptr);
}

TEST(BuildingManager, ActivateAndAddBuilderAnswers) {
  Mirror m;
  // Loads the manager so that its handlers are bound before the first frame is delivered.
  m.mirror();
  m.h.host().texts().texts = {{30009, "A builder joins"}, {30010, "No builder"}};
  // Frames a body written field by field, so these answers pass through the real decoding of the
  // wire format.
  auto frame = [](uint16_t id, auto write) {
    WireWriter w;
    write(w);
    return replyFrame(id, w.bytes()).bytes;
  };
  // A result code of 0 is followed by the building's record: id 5, base id 5, level 1, then its
  // remaining fields as zeros.
  m.h.deliver(frame(_MSG_RESP_BUILD_ACTIVE, [](WireWriter& w) {
    w.u8(0);
    w.u32(5);
    w.u16(5);
    w.u8(1);
    w.i64(0);
    w.i64(0);
    w.u32(0);
  }));
  // A refusal with code 3, padded with zeros so that it decodes. Its event goes to the general
  // kind 1000 and carries the code instead of a building.
  m.h.deliver(frame(_MSG_RESP_BUILD_ACTIVE, [](WireWriter& w) {
    w.u8(3);
    for (int i = 0; i < 28; ++i) w.u8(0);
  }));
  m.h.deliver(frame(_MSG_RESP_BUILD_ACTIVE, [](WireWriter& w) { w.u8(0); }));  // short: ignored
  EXPECT_EQ(m.mirror().getBuildingLevel(5), 1);
  EXPECT_EQ(m.events, (std::vector<Event>{{1005, 3, {5}}, {1000, 1, {3}}}));
  EXPECT_TRUE(m.h.logged("BuildingManager: answer " + std::to_string(_MSG_RESP_BUILD_ACTIVE) +
                         " came without its record; ignored"));

  // A known starting count shows that the refused answer's 9 is not taken over.
  Player_getModule().setFarmer(2);
  m.h.deliver(frame(_MSG_RESP_FARMER_ADD, [](WireWriter& w) { w.u8(1); w.u8(9); }));
  EXPECT_EQ(Player_getModule().getFarmer(), 2);
  EXPECT_TRUE(m.h.shown("ConfirmPanel"));
  EXPECT_EQ(m.h.widget("ConfirmPanel", "buildingText")->getText(), "No builder");
  m.h.deliver(frame(_MSG_RESP_FARMER_ADD, [](WireWriter& w) { w.u8(0); w.u8(3); }));
  EXPECT_EQ(Player_getModule().getFarmer(), 3);
  EXPECT_EQ(m.h.widget("ConfirmPanel", "buildingText")->getText(), "A builder joins");
}

TEST(BuildingManager, RequestsGoOutAtOnce) {
  Mirror m;
  // No building has a record here, so sending a request does not depend on one.
  m.mirror().buildingRequestActive(5);
  m.mirror().buildingRequestUpgrade(2);
  m.mirror().buildingRequestUpgradeSpeedUp(2);
  m.mirror().buildingRequestAddFarmer();
  ASSERT_EQ(sentRecords<MSG_REQUEST_BUILD_ACTIVE>(m.h.net()).size(), 1u);
  EXPECT_EQ(sentRecords<MSG_REQUEST_BUILD_ACTIVE>(m.h.net())[0].first.ID, 5u);
  ASSERT_EQ(sentRecords<MSG_REQUEST_BUILD_UPGRADE_SPEEDUP>(m.h.net()).size(), 1u);
  EXPECT_EQ(sentRecords<MSG_REQUEST_BUILD_UPGRADE_SPEEDUP>(m.h.net())[0].first.ID, 2u);
  EXPECT_EQ(sentRecords<MSG_REQUEST_FARMER_ADD>(m.h.net()).size(), 1u);
  // The upgrade request is read as encoded bytes, unlike the other three, which are read as
  // records; hence the extra check that it is well formed.
  const auto upgrades = sentRequests<MSG_Request_BuildUpgrade>(m.h.net());
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_EQ(upgrades[0].request.ID, 2);
  EXPECT_TRUE(upgrades[0].wellFormed);
}

// Barracks (kind 7) at level 3: its next upgrade costs 100 gold and 20 wood and needs building 5
// at level 2. The player holds 150 gold and 30 wood.
TEST(BuildingManager, AnUpgradeNeedsItsCostsAndPrerequisites) {
  // In `consume` the first field of an entry is the resource and the third the amount, so
  // "1:0:100:0" is 100 gold; `limit` pairs a building with its level. Entries are separated by
  // '#'.
  struct Case {
    const char* name;
    const char* consume;
    const char* limit;
    int prerequisiteLevel;  // of building 5; 0 for no record
    bool can;
  };
  // Empty entries are skipped, but an entry that cannot be read refuses the upgrade instead of
  // counting as free or already met.
  const Case cases[] = {
      {"affordable, prerequisite met", "1:0:100:0#2:0:20:0", "5:2", 2, true},
      {"empty entries are skipped", "#1:0:100:0##", "#5:2#", 3, true},
      {"gold short", "1:0:151:0#2:0:20:0", "5:2", 2, false},
      {"prerequisite too low", "1:0:100:0", "5:2", 1, false},
      {"prerequisite never built", "1:0:100:0", "5:2", 0, false},
      {"a cost that cannot be read", "1:x:100:0", "", 2, false},
      {"a cost with too few fields", "1:100", "", 2, false},
      {"a prerequisite without a level", "", "5", 2, false},
  };
  for (const Case& c : cases) {
    Mirror m;
    server_sends::sendTotals(m.h, {.gold = 150, .wood = 30});
    setTable(m.h, "build", "id\tname\tbuildingType\n2\t1\t7\n5\t1\t5\n");
    // The row is found by building type 7, not by id 2, and by the current level 3, not the level
    // being built.
    setTable(m.h, "buildingLvl", std::string("id\tlevel\tconsume\tlimit\n7\t3\t") + c.consume + "\t" + c.limit + "\n");
    m.mirror().setBuildingInfo(kBarracks);
    if (c.prerequisiteLevel > 0)
      m.mirror().setBuildingInfo(BuildDB{.ID = 5, .BaseID = 5, .Lvl = static_cast<uint8_t>(c.prerequisiteLevel)});
    EXPECT_EQ(m.mirror().canBuildingUpgrade(2), c.can) << c.name;
  }
  // Here the building and its type are known but no level table is set, and the missing row
  // refuses the upgrade.
  Mirror m;
  setTable(m.h, "build", "id\tname\tbuildingType\n2\t1\t7\n");
  m.mirror().setBuildingInfo(kBarracks);
  EXPECT_FALSE(m.mirror().canBuildingUpgrade(2));  // no level record
}

TEST(BuildingManager, ASpeedUpIsAffordableWithinThePlayersDiamonds) {
  Mirror m;  // a diamond a minute
  m.mirror().setBuildingInfo(kBarracks);
  // 600 seconds at 60 seconds a diamond cost 10, so 9 diamonds fall short and exactly 10 are
  // enough.
  m.mirror().setBuildingUpgradeEndTime(2, 1000 + 600);
  Player_getModule().setCredit(9);
  EXPECT_FALSE(m.mirror().canBuildingUpgradeSpeedUp(2));
  Player_getModule().setCredit(10);
  EXPECT_TRUE(m.mirror().canBuildingUpgradeSpeedUp(2));
  Player_getModule().setCredit(0);
  EXPECT_TRUE(m.mirror().canBuildingUpgradeSpeedUp(9));  // no record: no time left, free
}

}  // namespace
