/*
 * Runs the loading screen in front of a battle from its first step to the moment the battle starts
 * or waits for the other player. Each case enters a battle kind, runs frames until the loading
 * scheduler is gone and then reads the panel, the engine, the log and the requests sent. A waiting
 * battle takes its deadline from the server clock: an answer in time starts it against the other
 * player, and the first frame past the deadline starts it with the local AI. The clock therefore
 * has to be set before the frame or the message that is to read it.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleLoader.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "src/Config.h"
#include "src/Loading.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/MainMenu.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/WireTimes.h"

namespace {

constexpr float kFrame = Loader::kFrame;
constexpr int64_t kNow = Loader::kNow;
using Kind = BattleKind;

// Loader is a base so that the test bodies can call enter and load directly. The tests that go
// through a table use plain TEST and build a Loader for each row, so that no log line, request or
// engine state of one row reaches the next.
class BattleLoadingPanelTest : public testing::Test, protected Loader {};

TEST(BattleLoadingPanel, TheWeightsSumAsRegisteredAndTheLoadedUnitsReachTheTotal) {
  struct Case {
    bool testMode;
    const char* total;
    bool homeHidden;
  };
  for (const Case c : {Case{false, "270", true}, Case{true, "299", false}}) {
    Loader l;
    // The flag has to be set before enter, because the total is already logged when the screen is
    // shown.
    config().isTest = c.testMode;
    MainMenu_getModule().show(true);
    l.enter(Kind::Offline);
    EXPECT_TRUE(l.h.logged("loading units " + std::string(c.total))) << c.testMode;
    l.load();
    // Comparing the last logged line makes the steps add up to exactly the announced total,
    // neither less nor more.
    EXPECT_EQ(l.lastLoadedUnits(), "loaded units " + std::string(c.total)) << c.testMode;
    EXPECT_EQ(l.h.widget("BattleLoadingPanel", "numTextBMFont")->getText(), "100%");
    EXPECT_EQ(MainMenu_getModule().isShown(), !c.homeHidden) << c.testMode;
  }
}

TEST_F(BattleLoadingPanelTest, TheTestModeLoadsTheBattleModulesAfreshOneAFrame) {
  config().isTest = true;
  enter(Kind::Offline);
  BattlePanelTest* before = &BattlePanelTest_getModule();
  // 42 is neither the 7 that enter passes nor the 0 of a fresh record, so a record that outlived
  // the loading would show.
  before->setWorldId(42);
  load();
  // The HUD was loaded again: a fresh record without the world set before.
  EXPECT_EQ(BattlePanelTest_getModule().getWorld(), 0);
}

TEST(BattleLoadingPanel, EachBattleKindStartsOrWaitsForItsOwnAnswer) {
  struct Case {
    Kind kind;
    bool waits;
    size_t arenaRequests, friendshipRequests, coOperativeRequests;
  };
  const Case cases[] = {
      {Kind::Offline, false, 0, 0, 0},
      {Kind::ArenaReplay, false, 0, 0, 0},  // a replay never waits, even of an arena battle
      {Kind::Arena, true, 1, 0, 0},
      {Kind::Friendship, true, 0, 1, 0},
      {Kind::CoOperative, true, 0, 0, 1},  // waits even with the local AI as partner
  };
  for (const Case& c : cases) {
    const int kind = static_cast<int>(c.kind);
    Loader l;
    l.enter(c.kind);
    l.load();
    EXPECT_EQ(BattleLoadingPanel_getModule().isWaiting(), c.waits) << kind;
    EXPECT_EQ(l.introShown(), !c.waits) << kind;
    EXPECT_EQ(l.engine.started(), !c.waits) << kind;
    EXPECT_EQ(l.engine.loaded(), !c.waits) << kind;
    const auto arena = sentRecords<MSG_REQUEST_ONLINE_PVP_LOADING_OVER>(l.h.net());
    EXPECT_EQ(arena.size(), c.arenaRequests) << kind;
    // The count above is only an EXPECT, so the test goes on after a mismatch and the first
    // element may be read only when there is one.
    if (!arena.empty()) {
      EXPECT_TRUE(arena[0].second) << "sent with the flag";
    }
    EXPECT_EQ(sentRecords<MSG_REQUEST_FRIENDSHIP_BATTLE_LOADING_OVER>(l.h.net()).size(),
              c.friendshipRequests)
        << kind;
    EXPECT_EQ(sentRequests<MSG_REQUEST_DOUBLE_PVP_LOADING_OVER>(l.h.net()).size(),
              c.coOperativeRequests)
        << kind;
    if (c.waits) {  // the loading ended on the last frame
      EXPECT_EQ(BattleLoadingPanel_getModule().waitDestTime(), l.h.host().player().getServerTime() + 30) << kind;
    }
  }
}

TEST_F(BattleLoadingPanelTest, AnAnswerInTimeStartsTheBattleAgainstTheOtherPlayer) {
  enter(Kind::Arena);
  load();
  // 12 s lie within the 30 s of the wait. The test runs no frame of its own after the answer, so
  // the delivery itself has to start the battle.
  h.host().player().serverTime = kNow + 12;
  h.deliver(_MSG_RESP_ONLINE_PVP_LOADING_OVER, {0});
  EXPECT_TRUE(engine.started());
  EXPECT_FALSE(engine.isAI());
  EXPECT_TRUE(introShown());
  EXPECT_FALSE(h.shown("BattleLoadingPanel"));
}

TEST_F(BattleLoadingPanelTest, WithoutAnAnswerTheLocalAIPlaysFromTheFirstFramePastTheDeadline) {
  enter(Kind::Arena);
  load();
  const int64_t deadline = BattleLoadingPanel_getModule().waitDestTime().value_or(0);
  // The comparison is strict: a clock equal to the deadline keeps waiting, and one second more
  // ends the wait.
  h.host().player().serverTime = deadline;
  h.frame(kFrame);
  EXPECT_TRUE(BattleLoadingPanel_getModule().isWaiting()) << "the deadline itself still waits";
  h.host().player().serverTime = deadline + 1;
  h.frame(kFrame);
  EXPECT_FALSE(BattleLoadingPanel_getModule().isWaiting());
  EXPECT_TRUE(engine.isAI());
  EXPECT_TRUE(engine.started());
  EXPECT_TRUE(introShown());
  EXPECT_EQ(engine.startBookkeepingCalls, 1);

  // The answer that comes after the deadline starts nothing more.
  const int intros = h.host().panels().createdCount("BattleBegin");
  h.deliver(_MSG_RESP_ONLINE_PVP_LOADING_OVER, {0});
  EXPECT_EQ(h.host().panels().createdCount("BattleBegin"), intros);
  EXPECT_EQ(engine.startBookkeepingCalls, 1);
  EXPECT_TRUE(h.logged("while no start is awaited ignored"));
}

// The wait for the other player with the server clock at the ends of the wire's range.
TEST(BattleLoadingPanel, TheWaitForTheOtherPlayerHoldsAtTheEndsOfTheClock) {
  struct Case {
    int64_t loadedAt, thenAt;
    bool waits;
  };
  // The deadline is the clock at the end of the loading plus 30. From kWireMax - 10 the sum would
  // pass the end by 20, so it stops at kWireMax, which no clock value can exceed, and the wait
  // goes on. From kWireMin the deadline is kWireMin + 30, which makes kWireMin + 31 the first
  // value past it.
  const Case cases[] = {
      {kWireMax, kWireMax, true},  // the deadline stops at the clock's end
      {kWireMax - 10, kWireMax, true},
      {kWireMax, kWireMin, true},  // the clock went back
      {kWireMin, kWireMax, false},
      {kWireMin, kWireMin + 31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loadedAt << " " << c.thenAt);
    Loader l;
    l.h.host().player().serverTime.hold();  // the loading takes no time off the ends
    l.h.host().player().serverTime = c.loadedAt;
    l.enter(Kind::Arena);
    l.load();
    l.h.host().player().serverTime = c.thenAt;
    l.h.frame(kFrame);
    EXPECT_EQ(BattleLoadingPanel_getModule().isWaiting(), c.waits);
    EXPECT_EQ(l.engine.isAI(), !c.waits);
  }
}

TEST_F(BattleLoadingPanelTest, TheBannerNamesTheArenaOfTheHigherLevelAndShowsBothPlayers) {
  server_sends::sendTotals(h, {.arenaLevel = 3});
  // The own level is 3 and the opponent's is 5, so the banner takes 5 and the text "Arena %d" set
  // by the Loader becomes "Arena 5".
  engine.opponentArenaLvl = 5;
  enter(Kind::Arena);
  load();
  h.deliver(_MSG_RESP_ONLINE_PVP_LOADING_OVER, {0});
  EXPECT_EQ(h.widget("BattleBegin", "beginNode.panelBegin1.BgName.labelArena")->getText(),
            "Arena 5");
  EXPECT_TRUE(h.widget("BattlePanel", "ermyPlayInfoLayout")->isVisible());
  EXPECT_TRUE(h.widget("BattlePanel", "ourPlayInfoLayout")->isVisible());
}

TEST_F(BattleLoadingPanelTest, ADungeonHidesBothPlayerBoxesAndThePreplacedUnitsAreSpawned) {
  BattleSetupBuilder setup;
  setup.record().DefaultCardInfos[0] = {.CardType = E_CardType_Soldier, .BaseID = 21, .Lvl = 1};
  // The camp is the side the unit is spawned for, which the spawn check below expects as 1.
  setup.record().DefaultCardCamp[0] = 1;
  setup.install(h.host());
  BattlePanelTest_setEnterDungeonInfo(7, 1001);
  BattleLoadingPanel_getModule().show(true);
  load();
  EXPECT_FALSE(h.widget("BattlePanel", "ermyPlayInfoLayout")->isVisible());
  EXPECT_FALSE(h.widget("BattlePanel", "ourPlayInfoLayout")->isVisible());
  // An ASSERT, since the lines below read the first spawn and must not run on an empty list.
  ASSERT_EQ(engine.spawns().size(), 1u);
  EXPECT_EQ(engine.spawns()[0].side, 1);
  EXPECT_EQ(engine.spawns()[0].cardId, 21);
}

}  // namespace
