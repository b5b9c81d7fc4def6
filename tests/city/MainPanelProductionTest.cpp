/*
 * Follows resources from production to pickup: the amount grows with the server clock, lights the
 * menu button, raises a bubble, and a tap turns it into a request whose answer sets the building's
 * state, the toast and the flying coins. The Production fixture shows a city of four producing
 * buildings and an airship; tests move its clock, run frames, tap and deliver replies. Clock
 * changes reach the buildings on a frame, so the two steps usually go together. The home panel's
 * counter is held from request to landing or failure, which ties the two panels together. The
 * airship follows its own path, driven by what the resource islands hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/constants/BuildingEnums.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"
#include "support/WireTimes.h"

namespace {

MainPanel& city() { return MainPanel_getModule(); }
// Large enough that subtracting the elapsed seconds the tests use keeps collection times positive;
// the extreme clocks are tested separately.
constexpr int64_t kNow = 100000;

// The four producing buildings (their type as id), the airship and their nodes, each producing
// 30 a minute of its kind and last collected at `kNow - elapsed`; the city shown at kNow.
struct Production {
  Harness h;
  // The default of 0 means collected just now, so nothing is reserved until the clock moves.
  explicit Production(int64_t elapsed = 0) {
    using namespace BuildingType;
    setTable(h, "build", "id\n12\n13\n14\n23\n27\n");
    // The kind in front of the comma decides which resource a building yields. A rate of 30 a
    // minute makes 0.5 a second, the figure behind the amounts expected below.
    setTable(h, "buildLvl",
             "id\tlevel\tvecValue1{resourceType,nums}\n"
             "12\t1\t" + std::to_string(EBuildingResourceType_GoldSpeed) + ",30\n"
             "13\t1\t" + std::to_string(EBuildingResourceType_WoodSpeed) + ",30\n"
             "14\t1\t" + std::to_string(EBuildingResourceType_StoneSpeed) + ",30\n"
             "23\t1\t" + std::to_string(EBuildingResourceType_FoodSpeed) + ",30\n");
    h.host().texts().texts = {{30084, "Pickup failed"}, {30085, "Gold +%d"}, {30086, "Wood +%d"},
                              {30151, "Food +%d"}, {55055, "Stone +%d"}};
    h.host().player().serverTime = kNow;
    std::vector<MSG_RESP_PLAYER_DATA_BUILD::Building> producing;
    for (int id : {goldMine, sawmill, stoneMine, granary}) {
      // Level 1, no upgrade running, and the last collection in the fourth argument, from which
      // production is counted.
      producing.push_back(server_sends::building(id, 1, 0, kNow - elapsed));
      h.host().buildingArmatures().place(id, 100, 200);
    }
    producing.push_back(server_sends::building(airship, 1));
    server_sends::sendCity(h, producing);
    h.host().buildingArmatures().place(airship, 500, 200);
    // Comes last, when the tables, texts, clock, buildings and nodes that the panel draws on are
    // in place.
    city().show(true);
  }
  HeadlessBuildings::Entry& building(int id) { return h.host().buildings().buildings[id]; }
  // Moves the clock and nothing more; amounts and bubbles catch up on the next frame, while the
  // pickup throttle reads the new time at once.
  void at(int64_t time) { h.host().player().serverTime = time; }
  bool menuLit(const std::string& button) {
    return h.widget("MainPanel", "infoMenuLayout." + button)->bright();
  }
  // Bubbles are named after their building id, and the reference tests false while there is none,
  // so tests use it directly as a condition.
  WidgetRef bubble(int id) { return h.host().buildingArmatures().layer->findChild("baseBoard" + std::to_string(id)); }
  // A tap on a bubble, through the host's hit path.
  void tapBubble(int id) { ASSERT_TRUE(h.tapCity("baseBoard" + std::to_string(id) + ".collectButton")); }
  // Looks for the first coin under the counter it is flying to and takes it as the sign of the
  // whole flight.
  bool coinsFlyTo(const std::string& counterNode) {
    return h.widget("MainHomePanel", "resourceInfoLayout." + counterNode)->findChild("collectCoin_1").alive();
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }
};

// Builds the answer shared by gold, wood and food: a result code where 0 is success, the amount
// collected, the building, and what is left in it.
BuildPickupReply pickup(uint8_t ret, uint32_t value, uint16_t buildingId, uint32_t left) {
  return {.Ret = ret, .Value = value, .BuildID = buildingId, .BuildValue = left};
}

}  // namespace

TEST(MainPanelProduction, ReservedAmountGrowsWithTimeAndLightsThePickupButton) {
  Production p(90);
  p.h.frame();
  EXPECT_DOUBLE_EQ(p.building(BuildingType::goldMine).reserved, 45);  // 30 a minute for 90 s
  EXPECT_TRUE(p.menuLit("goldGatherButton"));

  // A pickup that left nothing: 1 s later 0.5 is produced, too little to count.
  p.h.deliver(_MSG_RESP_BUILD_GOLD_PICKUP, encodeHostResponse(pickup(0, 45, BuildingType::goldMine, 0)));
  // A successful answer restarts production from the present clock, so the 90 seconds before it no
  // longer count.
  EXPECT_EQ(p.building(BuildingType::goldMine).opTime, kNow);
  p.at(kNow + 1);
  p.h.frame();
  // The amount reads 0, not 0.5: a fraction too small to count is left out of the reserve
  // altogether.
  EXPECT_DOUBLE_EQ(p.building(BuildingType::goldMine).reserved, 0);
  EXPECT_FALSE(p.menuLit("goldGatherButton"));
  // Another 2 s make 1.5, which counts.
  p.at(kNow + 3);
  p.h.frame();
  // Production is counted from the pickup and not from the previous frame, so the half made in the
  // first second is not lost: 3 s at 0.5 give 1.5.
  EXPECT_DOUBLE_EQ(p.building(BuildingType::goldMine).reserved, 1.5);
  EXPECT_TRUE(p.menuLit("goldGatherButton"));
}

// The last collection, or the server clock, at an end of the wire's range: what was produced
// never overflows and a time to come produces nothing.
TEST(MainPanelProduction, ProductionHoldsAtTheEndsOfTheClock) {
  // At 0.5 a second, the longest time that counts yields half of kWireMax.
  constexpr double kHalfOfAllTime = static_cast<double>(kWireMax) / 2;  // 30 a minute
  struct Case {
    int64_t now, collectedAt;
    double reserved;
  };
  // The elapsed time is capped at kWireMax: from kWireMin to kWireMax is a far longer span than
  // from kWireMin to kNow, yet both give the same amount. A collection time of 0 is an ordinary
  // time and gives kNow / 2 = 50000.
  const Case cases[] = {
      {kNow, kWireMin, kHalfOfAllTime}, {kNow, kWireMax, 0},      {kNow, 0, kNow / 2.0},
      {kWireMax, kWireMin, kHalfOfAllTime}, {kWireMin, kWireMax, 0}, {kWireMin, kWireMin, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.now << " " << c.collectedAt);
    Production p;
    // Overrides the collection time the fixture sent, with the panel already open.
    server_sends::sendCity(p.h,
                           {server_sends::building(BuildingType::goldMine, 1, 0, c.collectedAt)});
    p.at(c.now);
    p.h.frame();
    EXPECT_DOUBLE_EQ(p.building(BuildingType::goldMine).reserved, c.reserved);
    EXPECT_EQ(p.menuLit("goldGatherButton"), c.reserved > 0);
  }
}

TEST(MainPanelProduction, BubbleComesAfterTheDelayAndItsTapSendsThePickup) {
  // One second short of the 120 at which a bubble is due; the clock moves on by that second
  // further down.
  Production p(119);
  p.h.frame();
  EXPECT_FALSE(p.bubble(BuildingType::goldMine));
  ASSERT_TRUE(p.h.tapBuilding(BuildingType::goldMine));  // too early: the menu alone
  EXPECT_TRUE(sentRequests<Msg_Request_Build_GoldPick>(p.h.net()).empty());
  // Before the bubble is due, a tap on the building opens its menu, so the pickup has to come from
  // the button there.
  EXPECT_TRUE(p.h.widget("MainPanel", "infoMenuLayout.goldGatherButton")->isVisible());

  p.at(kNow + 1);
  p.h.frame();
  ASSERT_TRUE(p.bubble(BuildingType::goldMine));
  EXPECT_EQ(p.bubble(BuildingType::goldMine)->getLocalZOrder(), MainPanel::kBubbleZOrder);
  EXPECT_EQ(p.bubble(BuildingType::goldMine)->getChildByName("collectButton")->getTag(), BuildingType::goldMine);
  EXPECT_FALSE(p.bubble(BuildingType::airship));
  // Pretends that the sawmill's menu is open, to show that tapping another building's bubble
  // borrows the current building for the pickup and then puts it back.
  city().currentBuildingId = BuildingType::sawmill;
  p.tapBubble(BuildingType::goldMine);
  const auto sent = sentRequests<Msg_Request_Build_GoldPick>(p.h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.BuildID, BuildingType::goldMine);
  // Checks the bytes sent as well as the building id.
  EXPECT_TRUE(sent[0].wellFormed);
  EXPECT_EQ(city().currentBuildingId, BuildingType::sawmill) << "the open menu's building comes back";
  EXPECT_FALSE(MainHomePanel_getModule().counterAllowed(MainHomePanel::Gold)) << "held for the coins";

  // The answer flies the coins from the bubble, which goes; the coins' landing releases the counter.
  p.h.deliver(_MSG_RESP_BUILD_GOLD_PICKUP, encodeHostResponse(pickup(0, 60, BuildingType::goldMine, 0)));
  EXPECT_FALSE(p.bubble(BuildingType::goldMine));
  EXPECT_TRUE(p.coinsFlyTo("goldSprite"));
  ASSERT_EQ(p.h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(p.h.host().toasts().toasts[0].text, "Gold +60");
  EXPECT_EQ(p.h.host().toasts().toasts[0].colour, (Color{0, 255, 0}));
  // 200 frames of 0.02 s make 4 seconds, time enough for the coins to land.
  for (int i = 0; i < 200; ++i) p.h.frame(0.02f);
  EXPECT_TRUE(MainHomePanel_getModule().counterAllowed(MainHomePanel::Gold));
}

TEST(MainPanelProduction, PickupsOfOneKindAreTwoServerSecondsApart) {
  struct Tap {
    int64_t at;
    size_t sentSoFar;
  };
  // The spacing runs from the last pickup sent, not from the last tap. The tap at +1 is refused,
  // and the one at +2 still goes out, being 2 s after the first; +3 is 1 s after that and refused,
  // +5 is 3 s after and sent.
  const std::vector<Tap> taps = {{kNow, 1}, {kNow, 1}, {kNow + 1, 1}, {kNow + 2, 2}, {kNow + 3, 2}, {kNow + 5, 3}};
  // 90 seconds leave 45 to collect but no bubble yet, so the tap on the mine opens the menu
  // without sending anything that would upset the counts.
  Production p(90);
  p.h.frame();
  ASSERT_TRUE(p.h.tapBuilding(BuildingType::goldMine));
  for (const Tap& tap : taps) {
    SCOPED_TRACE(tap.at - kNow);
    // No frame and no answer come between the taps, so the clock is what separates those sent from
    // those refused.
    p.at(tap.at);
    p.h.tap("MainPanel", "infoMenuLayout.goldGatherButton");
    EXPECT_EQ(sentRequests<Msg_Request_Build_GoldPick>(p.h.net()).size(), tap.sentSoFar);
  }
  // Each kind has its own throttle.
  ASSERT_TRUE(p.h.tapBuilding(BuildingType::sawmill));
  p.h.tap("MainPanel", "infoMenuLayout.woodGatherButton");
  EXPECT_EQ(sentRequests<Msg_Request_Build_WoodPick>(p.h.net()).size(), 1u);
}

// The spacing of pickups with the server clock at the ends of the wire's range; the first
// pickup of a kind is never a double touch, whatever the clock says.
TEST(MainPanelProduction, PickupSpacingHoldsAtTheEndsOfTheClock) {
  struct Case {
    int64_t firstAt, thenAt;
    bool thenSent;
  };
  // A difference of exactly 2 is enough, even at the top of the range. From kWireMin to kWireMax
  // the gap must count as long even though a plain subtraction could overflow, and a clock that
  // went back counts as too soon.
  const Case cases[] = {
      {kWireMax, kWireMax, false},
      {kWireMax - 2, kWireMax, true},
      {kWireMax, kWireMin, false},  // the clock went back
      {kWireMin, kWireMax, true},
      {kWireMin, kWireMin + 1, false},
      {0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstAt << " " << c.thenAt);
    Production p(90);
    p.h.frame();
    ASSERT_TRUE(p.h.tapBuilding(BuildingType::goldMine));
    // The first tap must bring the total to 1 whatever its time; the second brings it to 2 if
    // sent, or leaves it at 1.
    for (auto [at, sent] : {std::pair{c.firstAt, size_t{1}}, std::pair{c.thenAt, c.thenSent ? size_t{2} : size_t{1}}}) {
      p.at(at);
      p.h.tap("MainPanel", "infoMenuLayout.goldGatherButton");
      EXPECT_EQ(sentRequests<Msg_Request_Build_GoldPick>(p.h.net()).size(), sent) << at;
    }
  }
}

TEST(MainPanelProduction, HeldCounterIsReleasedWhenNothingIsSentOrThePickupFails) {
  // 200 seconds put the buildings well past the 120 for a bubble, so a pickup is due wherever
  // something is left.
  Production p(200);
  // The server reports nothing left in the mine: the request is refused and the counter is not
  // left held.
  server_sends::sendCity(p.h, {server_sends::building(BuildingType::goldMine, 1, 0, kNow)});
  p.h.frame();
  // Calls the pickup directly. It must give the counter back when no request goes out, as no
  // answer will come to release it.
  city().pickupWhenDue(BuildingType::goldMine);
  EXPECT_TRUE(sentRequests<Msg_Request_Build_GoldPick>(p.h.net()).empty());
  EXPECT_TRUE(MainHomePanel_getModule().counterAllowed(MainHomePanel::Gold));
  EXPECT_TRUE(p.toasts().empty()) << "a refused pickup shows nothing";

  p.at(kNow + 5);
  p.h.frame();
  // The stone mine's pickup travels as black water, hence the other request type and the
  // BlackWater counter.
  city().pickupWhenDue(BuildingType::stoneMine);
  ASSERT_EQ(sentRequests<Msg_Request_BuildBlackWaterPickUp>(p.h.net()).size(), 1u);
  EXPECT_FALSE(MainHomePanel_getModule().counterAllowed(MainHomePanel::BlackWater));
  // A result code other than 0 is a failure, and here the answer itself releases the counter,
  // since no coins will land to do it.
  p.h.deliver(replyFrame(Msg_Resp_BuildBlackWaterPickUp{.Ret = 3, .Value = 0, .BuildID = BuildingType::stoneMine}));
  EXPECT_TRUE(MainHomePanel_getModule().counterAllowed(MainHomePanel::BlackWater));
  EXPECT_EQ(p.toasts(), std::vector<std::string>{"Pickup failed"});
  EXPECT_FALSE(p.coinsFlyTo("heroBGSprite")) << "nothing collected, nothing flies";
  EXPECT_EQ(p.building(BuildingType::stoneMine).opTime, kNow - 200) << "a failure keeps the last pickup";
  EXPECT_FALSE(p.bubble(BuildingType::stoneMine));
  // The last collection was not moved, so 205 seconds have passed and the bubble is due again on
  // the next frame.
  p.h.frame();
  EXPECT_TRUE(p.bubble(BuildingType::stoneMine)) << "and the bubble comes back";
}

// One menu button serves two buildings, and the building whose menu is open decides which request
// is sent.
TEST(MainPanelProduction, HaymakerButtonCollectsWhatItsBuildingProduces) {
  struct Case {
    int buildingId;
    size_t food, blackWater;
  };
  // The two numbers are the requests expected of either kind, so a case also fails if the other
  // building's request goes out.
  for (const Case& c : {Case{BuildingType::granary, 1, 0}, Case{BuildingType::stoneMine, 0, 1}}) {
    SCOPED_TRACE(c.buildingId);
    // At 90 seconds no bubble is due, so tapping the building merely opens the menu and the one
    // request can be traced to the button.
    Production p(90);
    p.h.frame();
    ASSERT_TRUE(p.h.tapBuilding(c.buildingId));
    p.h.tap("MainPanel", "infoMenuLayout.getHayButton");
    // The food request is read back as a record rather than through sentRequests as the other is;
    // the record is the first part of the result.
    const auto food = sentRecords<MSG_REQUEST_BUILD_FORAGE_PICKUP>(p.h.net());
    EXPECT_EQ(food.size(), c.food);
    if (!food.empty()) {
      EXPECT_EQ(food[0].first.BuildID, BuildingType::granary);
    }
    EXPECT_EQ(sentRequests<Msg_Request_BuildBlackWaterPickUp>(p.h.net()).size(), c.blackWater);
  }
}

TEST(MainPanelProduction, PickupAnswersByKind) {
  struct Case {
    int buildingId;
    uint16_t replyId;
    std::string toast;
    const char* counterNode;  // where the coins fly; none for food
  };
  const std::vector<Case> cases = {
      {BuildingType::goldMine, _MSG_RESP_BUILD_GOLD_PICKUP, "Gold +7", "goldSprite"},
      {BuildingType::sawmill, _MSG_RESP_BUILD_WOOD_PICKUP, "Wood +7", "woodstrip"},
      {BuildingType::granary, _MSG_RESP_BUILD_FORAGE_PICKUP, "Food +7", nullptr},
      {BuildingType::stoneMine, _MSG_RESP_BUILD_BLACKWATER_PICKUP, "Stone +7", "heroBGSprite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    // 150 seconds are past the 120 a bubble needs, and the bubble must exist for its removal to
    // mean something.
    Production p(150);
    p.h.frame();
    ASSERT_TRUE(p.bubble(c.buildingId));
    const auto id = static_cast<uint16_t>(c.buildingId);
    // The black water answer has a structure of its own and is framed with its id; the other three
    // share one layout and are delivered under the id of their kind.
    if (c.replyId == _MSG_RESP_BUILD_BLACKWATER_PICKUP) {
      p.h.deliver(replyFrame(Msg_Resp_BuildBlackWaterPickUp{.Ret = 0, .Value = 7, .BuildID = id, .BuildValue = 3}));
    } else {
      p.h.deliver(c.replyId, encodeHostResponse(pickup(0, 7, id, 3)));
    }
    // The toast shows the 7 the server granted, not the 75 that 150 seconds would have produced.
    EXPECT_EQ(p.toasts(), std::vector<std::string>{c.toast});
    EXPECT_FALSE(p.bubble(c.buildingId));
    if (c.counterNode) {
      EXPECT_TRUE(p.coinsFlyTo(c.counterNode));
    }
    // Both values come from the answer, as no frame has run since: the collection time becomes the
    // present clock and the reserve the 3 the server says is left.
    EXPECT_EQ(p.building(c.buildingId).opTime, kNow);
    EXPECT_DOUBLE_EQ(p.building(c.buildingId).reserved, 3);
  }
}

TEST(MainPanelProduction, ShortPickupAnswersChangeNothing) {
  Production p(150);
  p.h.frame();
  // These payloads are too short for their answers. They must be dropped before any state is
  // touched, and each kind logs a message of its own.
  p.h.deliver(_MSG_RESP_BUILD_GOLD_PICKUP, std::vector<uint8_t>{0, 1});
  p.h.deliver(_MSG_RESP_BUILD_BLACKWATER_PICKUP, std::vector<uint8_t>{0});
  p.h.deliver(_MSG_RESP_BUILD_RES_PICKUP, std::vector<uint8_t>{0, 27});
  // Not even the failure toast appears, and the bubble and collection time stay, so the pickup can
  // still be made.
  EXPECT_TRUE(p.toasts().empty());
  EXPECT_TRUE(p.bubble(BuildingType::goldMine));
  EXPECT_EQ(p.building(BuildingType::goldMine).opTime, kNow - 150);
  EXPECT_TRUE(p.h.logged("short pickup reply"));
  EXPECT_TRUE(p.h.logged("short blackwater pickup reply"));
  EXPECT_TRUE(p.h.logged("short resource-island pickup reply"));
}

namespace {

// A resource island holding something to gather.
void islandToGather(uint32_t value) {
  // One island with something to gather is enough to make the airship stand. The world and dungeon
  // ids are arbitrary here; no test reads them back.
  DungeonDataManager_getModule().setResourceDungeonInfo({MSG_RES_DUNGEON_DB{.WorldID = 5, .DungeonID = 9, .Value = value}});
}

}  // namespace

TEST(MainPanelProduction, AirshipGathersTheIslandsAndShowsWhatCame) {
  Production p;
  islandToGather(30);
  // The airship appears on a frame once there is something to gather, and a hidden building can't
  // be tapped.
  p.h.frame();
  // Unlike the mines, the airship sends its request straight from the tap, with no menu button in
  // between.
  ASSERT_TRUE(p.h.tapBuilding(BuildingType::airship));
  const auto sent = sentRequests<MSG_REQUEST_BUILD_RES_PICKUP>(p.h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.BuildID, BuildingType::airship);

  // Wood alone is above zero, so there is one toast and one flight of coins; the kinds that
  // brought nothing stay silent.
  p.h.deliver(replyFrame(MSG_RESP_BUILD_RES_PICKUP{.Ret = 0, .BuildID = 27, .Gold = 0, .Wood = 120, .BlackWater = 0}));
  EXPECT_EQ(p.toasts(), std::vector<std::string>{"Wood +120"});
  EXPECT_TRUE(p.coinsFlyTo("woodstrip"));
  EXPECT_FALSE(p.coinsFlyTo("goldSprite"));
  EXPECT_FALSE(p.coinsFlyTo("heroBGSprite"));
  EXPECT_FALSE(DungeonDataManager_getModule().canResourceIslandGather()) << "the islands were emptied";

  // The failure adds a toast after the earlier one, which is why the last is checked.
  p.h.deliver(replyFrame(MSG_RESP_BUILD_RES_PICKUP{.Ret = 1, .BuildID = 27}));
  EXPECT_EQ(p.toasts().back(), "Pickup failed");
}

TEST(MainPanelProduction, AirshipButtonDoesNothingWithoutIslandsToGather) {
  Production p;
  p.h.frame();
  // The host's hit path returns the reason a touch didn't land, so the test can tell a hidden
  // button from a missing one.
  EXPECT_EQ(touchCityWidget(p.h.host(), "airShipResButton", kTouchBegan),
            "city layer: airShipResButton: airShipResButton is hidden")
      << "the airship has left";
  EXPECT_EQ(tapBuilding(p.h.host(), BuildingType::airship), "building 27 is hidden");
  // This way in bypasses the hit path and its visibility check, so the panel itself must refuse
  // when no island has anything.
  city().showMenuButton(BuildingType::airship);  // as the help screen's navigation opens it
  EXPECT_TRUE(sentRequests<MSG_REQUEST_BUILD_RES_PICKUP>(p.h.net()).empty());
}

TEST(MainPanelProduction, AirshipLeavesAtOnceFirstAndWithASwellAfterItStood) {
  Production p;
  // Held for the whole test, so the checks follow the same node through hiding, standing and
  // leaving.
  auto node = p.h.host().buildingArmatures().nodes.at(BuildingType::airship);
  p.h.frame();
  WidgetRef button = p.h.host().buildingArmatures().layer->findChild("airShipResButton");
  ASSERT_TRUE(button);
  EXPECT_FALSE(node->isVisible()) << "nothing to gather after the start: hidden at once";
  EXPECT_FALSE(button->isVisible());

  // With something to gather, one frame brings back both the node and its button; arriving has no
  // delay.
  islandToGather(10);
  p.h.frame();
  EXPECT_TRUE(node->isVisible());
  EXPECT_TRUE(button->isVisible());
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.6f);

  // Marks the islands as gathered at the present time, which leaves the airship nothing to wait
  // for.
  DungeonDataManager_getModule().setResourceIslandOpTime(kNow);
  p.h.frame(0.25f);
  EXPECT_TRUE(node->isVisible()) << "leaving";
  // The node grows before it disappears, so a quarter of a second in it is still visible and
  // larger than normal.
  EXPECT_GT(node->getScaleX(), 1.0f);
  // Five more quarters bring the total to 1.5 seconds, by which time the leaving must be over.
  for (int i = 0; i < 5; ++i) p.h.frame(0.25f);
  EXPECT_FALSE(node->isVisible());
  EXPECT_FALSE(button->isVisible());
  // The scale has to return to 1 once hidden, or the airship would stand swollen at its next
  // arrival.
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
}
