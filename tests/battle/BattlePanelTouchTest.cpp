/*
 * Plays the battle HUD by touch: presses, moves, lifts and cancels are sent to cards, the hero
 * button and the map, and the selected card index and the engine's list of plays show what came of
 * them. The fixture enters a battle or a replay through BattleEntry, and its helpers turn widget
 * centres and map points into screen points. A tap leaves a card selected for a later touch on the
 * map, while a longer move drags it out of the hand, so the tests look at the selection or the
 * preview first and at the plays after the lift. The tests without the fixture build their own
 * Harness to check the pause button, the buttons' touch setting and how a battle gets started.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleEntry.h"
#include "host/constants/Enums.h"
#include "host/constants/Sizes.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "src/UI/BattlePanelTest.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/StaticTables.h"

namespace {

// The data and logic modules take 1 for the own side, while the builder's mana() and hero() and
// the engine's adjustCardSetPosition() take 0 for it.
constexpr int kOwn = 1;
constexpr float kFrame = 0.05f;
constexpr int kBegan = TouchEventType::began, kMoved = TouchEventType::moved,
              kEnded = TouchEventType::ended, kCanceled = TouchEventType::canceled;
const std::string kPanel = "BattlePanel";
const std::string kCard1 = "cardsLayout.btnCards1", kCard2 = "cardsLayout.btnCards2";

// An offline duel entered from the world map, past its intro with the hand dealt (or a replay
// chosen from the report list); touches go through the host's hit path as a player's fingers
// would.
class BattlePanelTouchTest : public testing::Test, protected BattleEntry {
 protected:
  void SetUp() override {
    BattleCallbacks_getModule();
    // The first line names the columns and tabs part the cells. The drop tests use id 11 when they
    // work out where a card should land.
    setTable(h, "soldier",
             "id\ticon\tUseMana\tGroupNum\n11\ts11.png\t1\t1\n12\ts12.png\t1\t1\n"
             "13\ts13.png\t1\t1\n14\ts14.png\t1\t1\n15\ts15.png\t1\t1\n16\ts16.png\t1\t1\n"
             "17\ts17.png\t1\t1\n18\ts18.png\t1\t1\n");
  }
  // Each soldier has a UseMana of 1 against a mana of 10, so a play is not turned down for want of
  // mana.
  static BattleSetupBuilder fullMana() { return BattleSetupBuilder().mana(0, 10, 10, 100000); }
  void start(BattleSetupBuilder s = fullMana()) {
    fromMap(s);
    toHand();
  }
  void startReplay() {
    fromReportList(fullMana());
    toHand();
  }
  // The widget is asked anew on each call, so the point follows a card that has moved; the cancel
  // test relies on this to see the card back at home.
  Point centre(const std::string& path) {
    auto w = h.widget(kPanel, path);
    const Size size = w->getContentSize();
    return w->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  // The screen point over a map point of the own half.
  Point screenOf(Point mapPoint) {
    return engine.getScreenPosFromAwryPos(engine.getLookAwryPosition(mapPoint));
  }
  // The preview may be missing or present but hidden, and both count as not shown. The check for
  // the name comes first, so child() is not asked for a node that does not exist.
  bool previewShown() {
    return engine.mapLayer()->hasChild("model") && engine.mapLayer()->child("model")->isVisible();
  }
  void touchMap(int phase, Point at) { h.host().touchScreen(at, phase); }
  // A tap at the centre of a card or hero button, whose callback takes the point.
  bool tapAt(const std::string& path) {
    // The point is taken once, so the lift lands where the press did even if the press shifts the
    // button. A press that is refused sends no lift.
    const Point at = centre(path);
    return h.touchAt(kPanel, path, kBegan, at) && h.touchAt(kPanel, path, kEnded, at);
  }

  // The Harness and the engine come from the BattleEntry base, which is built before these
  // references are taken.
  BattleLogicTest& logic = BattleLogicTest_getModule();
  BattleDataTest& data = BattleDataTest_getModule();
  BattlePanelTest& hud = BattlePanelTest_getModule();
  // Two separate points, so a drop at the lift can be told from a drop at the press.
  const Point ownHalf{25, 325}, ownHalf2{125, 425};
};

TEST_F(BattlePanelTouchTest, ACardFollowsTheFingerOnlyBeyondTenPixels) {
  start();

  struct Case {
    Point moved;
    bool drags;
  };
  // Each axis is compared alone and 10 itself is still a tap: (10,10) is about 14 pixels away in a
  // straight line and does not drag, while 11 along one axis does. The rows that do not drag come
  // first, so a model left over from a drag cannot upset the check that none exists.
  for (const Case& c : {Case{{10, 10}, false}, Case{{-10, 0}, false}, Case{{11, 0}, true},
                        Case{{0, -11}, true}}) {
    SCOPED_TRACE(testing::Message() << c.moved.x << "," << c.moved.y);
    const Point at = centre(kCard2);
    // The counter runs on from row to row, so each row compares with its own starting value.
    const int ended = engine.cardEndedCalls;
    ASSERT_TRUE(h.touchAt(kPanel, kCard2, kBegan, at));
    EXPECT_EQ(data.getSelectedCardIndex(kOwn), 2);
    ASSERT_TRUE(h.touchAt(kPanel, kCard2, kMoved, {at.x + c.moved.x, at.y + c.moved.y}));
    EXPECT_EQ(engine.mapLayer()->hasChild("model"), c.drags);
    ASSERT_TRUE(h.touchAt(kPanel, kCard2, kEnded, {at.x + c.moved.x, at.y + c.moved.y}));
    EXPECT_EQ(engine.cardEndedCalls > ended, c.drags) << "the drag feedback ends";
    EXPECT_FALSE(previewShown());
    if (!c.drags) {
      EXPECT_EQ(data.getSelectedCardIndex(kOwn), 2) << "picked for the map";
    }
    // Clears the pick that a tap leaves, so the next row's press starts with nothing selected.
    logic.selectCard(kOwn, 0);
  }
  // Even the rows that drag lift only 11 pixels from the card's centre, and a lift there plays
  // nothing.
  EXPECT_TRUE(engine.plays().empty());
}

TEST_F(BattlePanelTouchTest, ATappedCardIsPlayedWhereTheMapIsTapped) {
  start();
  // getCardIndex counts from 1 and the engine's deckIndex from 0. It is read before the play,
  // while slot 1 still holds the card about to be tapped.
  const int deckIndex = data.getCardIndex(kOwn, 1) - 1;
  ASSERT_TRUE(tapAt(kCard1));
  touchMap(kBegan, screenOf(ownHalf));
  touchMap(kEnded, screenOf(ownHalf));
  ASSERT_EQ(engine.plays().size(), 1u);
  EXPECT_EQ(engine.plays()[0].deckIndex, deckIndex);
  EXPECT_TRUE(engine.plays()[0].accepted);
  // The engine adjusts the drop point, so the expected place is the adjusted one. Half a unit of
  // margin takes up the rounding on the way to the screen and back.
  const Point snapped = engine.adjustCardSetPosition(0, E_CardType_Soldier, 11, ownHalf);
  EXPECT_NEAR(engine.plays()[0].x, snapped.x, 0.5);
  EXPECT_NEAR(engine.plays()[0].y, snapped.y, 0.5);

  touchMap(kBegan, screenOf(ownHalf2));
  touchMap(kEnded, screenOf(ownHalf2));
  EXPECT_EQ(engine.plays().size(), 1u) << "the card was placed: the next map tap places nothing";
}

TEST_F(BattlePanelTouchTest, ATappedCardDraggedOnTheMapIsPlayedWhereTheFingerLifts) {
  start();
  ASSERT_TRUE(tapAt(kCard1));
  touchMap(kBegan, screenOf(ownHalf));
  touchMap(kMoved, screenOf(ownHalf2));
  EXPECT_TRUE(previewShown());
  touchMap(kEnded, screenOf(ownHalf2));
  ASSERT_EQ(engine.plays().size(), 1u);
  // Worked out from the point of the lift: the press at ownHalf only began the touch and leaves no
  // trace in the play.
  const Point snapped = engine.adjustCardSetPosition(0, E_CardType_Soldier, 11, ownHalf2);
  EXPECT_NEAR(engine.plays()[0].x, snapped.x, 0.5);
  EXPECT_NEAR(engine.plays()[0].y, snapped.y, 0.5);
}

TEST_F(BattlePanelTouchTest, ASecondFingerChangesNothing) {
  start();
  ASSERT_TRUE(h.touchAt(kPanel, kCard1, kBegan, centre(kCard1)));
  // The press is delivered, so the assertion holds, but card 1 stays selected because its touch
  // has not ended. The move of 50 pixels that follows is far beyond the drag limit and still
  // starts nothing.
  ASSERT_TRUE(h.touchAt(kPanel, kCard2, kBegan, centre(kCard2)));
  EXPECT_EQ(data.getSelectedCardIndex(kOwn), 1);
  ASSERT_TRUE(h.touchAt(kPanel, kCard2, kMoved, {centre(kCard2).x + 50, centre(kCard2).y}));
  EXPECT_FALSE(engine.mapLayer()->hasChild("model")) << "a move of another button is dropped";
  // A finger on the map while the card is held is claimed without effect.
  touchMap(kBegan, screenOf(ownHalf));
  touchMap(kEnded, screenOf(ownHalf));
  EXPECT_TRUE(engine.plays().empty());
}

TEST_F(BattlePanelTouchTest, ACancelledDragPutsTheCardBackAndInputGoesOn) {
  start();
  const Point home = centre(kCard1);
  ASSERT_TRUE(h.touchAt(kPanel, kCard1, kBegan, home));
  ASSERT_TRUE(h.touchAt(kPanel, kCard1, kMoved, screenOf(ownHalf)));
  EXPECT_TRUE(previewShown());
  // The finger is over the own half, where the preview was showing, so the empty list of plays is
  // the work of the cancel and not of a bad spot.
  ASSERT_TRUE(h.touchAt(kPanel, kCard1, kCanceled, screenOf(ownHalf)));
  EXPECT_TRUE(engine.plays().empty()) << "cancelled, not released where the finger was";
  EXPECT_FALSE(previewShown());
  EXPECT_TRUE(h.widget(kPanel, kCard1)->isVisible());
  EXPECT_EQ(centre(kCard1).x, home.x);
  EXPECT_GT(engine.cardEndedCalls, 0);

  // The cancel must also let go of the first touch; if card 1 were still held, this press would be
  // dropped like that of a second finger.
  ASSERT_TRUE(tapAt(kCard2));
  EXPECT_EQ(data.getSelectedCardIndex(kOwn), 2) << "the next touch is a touch again";
}

TEST_F(BattlePanelTouchTest, TouchesBeforeTheBattleRunsAreDropped) {
  start();
  // A battle that is over serves as one that is not running. The frame lets the HUD take that in,
  // and the selection is cleared first so that a pick made by the tap would show.
  engine.endBattle(E_BattleResult_Draw);
  h.frame(kFrame);
  logic.selectCard(kOwn, 0);
  ASSERT_TRUE(tapAt(kCard1));
  EXPECT_EQ(data.getSelectedCardIndex(kOwn), 0);
}

TEST(BattlePanelTouch, ThePauseButtonShowsOnlyInOfflineBattlesOutsideTheTutorials) {
  struct Case {
    const char* name;
    int dungeon;
    bool coOperative, testMode, shown;
  };
  // Two dungeons come up twice to part the rules: 1001 loses the button once the battle is
  // co-operative, and 301 gets it back in test mode, which outweighs the tutorial rule.
  for (const Case& c : {Case{"offline dungeon", 1001, false, false, true},
                        Case{"tutorial 301", 301, false, false, false},
                        Case{"tutorial 302", 302, false, false, false},
                        Case{"tutorial 303", 303, false, false, false},
                        Case{"dungeon 1", 1, false, false, false},
                        Case{"arena", PVP_DUNGEON_BASEID, false, false, false},
                        Case{"friendship", FRIENDSHIP_DUNGEON_BASEID, false, false, false},
                        Case{"co-operative", 1001, true, false, false},
                        Case{"battle test", 301, false, true, true}}) {
    SCOPED_TRACE(c.name);
    Harness fresh;
    // Written for every row, true or false, so that no row depends on the one before.
    config().isTest = c.testMode;
    BattleSetupBuilder s;
    s.dungeon(c.dungeon);
    if (c.coOperative) s.coOperative();
    s.install(fresh.host());
    // The panel is told the dungeon separately from the setup in the host, and before show(),
    // after which the button is read.
    BattlePanelTest_setEnterDungeonInfo(0, c.dungeon);
    BattlePanelTest_getModule().show(true);
    EXPECT_EQ(fresh.widget(kPanel, "stopButton")->isVisible(), c.shown);
  }
}

TEST_F(BattlePanelTouchTest, InAReplayTheBlockerTakesTheHandButNotTheReplayControls) {
  startReplay();
  // The host's own touchAt is used here because it names what stopped the touch, so the test can
  // tell the blocker from any other reason.
  EXPECT_EQ(h.host().touchAt(kPanel, kCard1, kBegan, centre(kCard1)),
            kPanel + ": " + kCard1 + ": swallowed by the touch listener " +
                "BattlePanelTest_ReplayBlockerTouch");
  EXPECT_TRUE(h.host().touchAt(kPanel, kCard1, kEnded, centre(kCard1)));
  EXPECT_EQ(data.getSelectedCardIndex(kOwn), 0);
  touchMap(kBegan, screenOf(ownHalf));
  touchMap(kEnded, screenOf(ownHalf));
  EXPECT_TRUE(engine.plays().empty());
  // One tap takes the speed to Double, so this press reached its button while the blocker was
  // still holding back the hand.
  ASSERT_TRUE(h.tap(kPanel, "panelReportControl.btnSpeed"));
  EXPECT_EQ(hud.getReplaySpeed(), e_AccelerateSpeedType::Double);
}

TEST_F(BattlePanelTouchTest, TheHeroIsPickedByATapAndPlayedByAMapTap) {
  setTable(h, "hero", "id\ticon\tQuality\tOccupation\n501\th501.png\t3\t2\n");
  start(BattleSetupBuilder().mana(0, 10, 10, 100000).hero(0, 501, 1));
  ASSERT_TRUE(tapAt("btnHero"));
  EXPECT_EQ(data.getSelectedCardIndex(kOwn), BATTLE_HERO_INDEX);
  // The finger goes out to ownHalf2 and comes back to lift at ownHalf: no preview on the way, and
  // a single play at the end.
  touchMap(kBegan, screenOf(ownHalf));
  touchMap(kMoved, screenOf(ownHalf2));
  EXPECT_FALSE(previewShown()) << "the hero cannot be dragged from the map";
  touchMap(kEnded, screenOf(ownHalf));
  ASSERT_EQ(engine.plays().size(), 1u);
  // The hero has one constant for both the selection and the deckIndex, unlike the cards, whose
  // slots count from 1 and whose deck positions count from 0.
  EXPECT_EQ(engine.plays()[0].deckIndex, BATTLE_HERO_INDEX);
}

TEST(BattlePanelLifecycle, CardAndHeroButtonsGetTheEndOfATouchThatMoved) {
  Harness h;
  // Only the panel is made, with no battle installed and nothing shown, so the setting must
  // already be there by then. A drag is finished by the lift after a move, which is why all eight
  // card buttons and both hero buttons need it.
  BattlePanelTest_getModule();
  for (const std::string row : {"cardsLayout", "cardsLayoutEnemy"}) {
    for (int slot = 1; slot <= 4; ++slot) {
      const std::string path = row + ".btnCards" + std::to_string(slot);
      EXPECT_TRUE(h.widget(kPanel, path)->endCallbackAfterMoved()) << path;
    }
  }
  for (const char* hero : {"btnHero", "btnHeroEnemy"}) {
    EXPECT_TRUE(h.widget(kPanel, hero)->endCallbackAfterMoved()) << hero;
  }
}

TEST(BattlePanelLifecycle, TheTowersEndStartsAnOfflineBattleButLeavesAnOnlineOneToTheServer) {
  struct Case {
    const char* name;
    int dungeon;
    bool starts;
  };
  for (const Case& c : {Case{"offline", 1001, true}, Case{"arena", PVP_DUNGEON_BASEID, false}}) {
    SCOPED_TRACE(c.name);
    Harness h;
    BattleCallbacks_getModule();
    BattleSetupBuilder().dungeon(c.dungeon).install(h.host());
    BattlePanelTest_setEnterDungeonInfo(0, c.dungeon);
    // Loading is finished first and the towers' end is then called by hand. Both dungeons get the
    // panel and a hand of 8; only the start and the single game time update depend on the dungeon.
    h.host().battle().finishLoad();
    BattlePanelTest_ActiveBuildingEnd();
    EXPECT_TRUE(h.shown(kPanel));
    EXPECT_EQ(h.host().battle().started(), c.starts);
    EXPECT_EQ(h.host().battle().updateRealGameTimeCalls, c.starts ? 1 : 0);
    EXPECT_EQ(BattleDataTest_getModule().getTotalCardNum(kOwn), 8) << "the hand is set up";
    EXPECT_FALSE(h.widget(kPanel, "btnHero")->isVisible()) << "no hero";
  }
}

TEST(BattlePanelLifecycle, InTheThirdTutorialTheHeroArrivesASecondAfterTheStartUnderItsEffect) {
  // The low device mark drops the arrival effect but not the hero, who appears after the same
  // wait.
  for (const int device : {0, kDeviceMarkTypeLow}) {
    SCOPED_TRACE(device);
    Harness h;
    h.host().platform().deviceMarkType = device;
    BattleCallbacks_getModule();
    setTable(h, "hero", "id\ticon\tQuality\tOccupation\n501\th501.png\t3\t2\n");
    BattleSetupBuilder().dungeon(303).hero(0, 501, 1).install(h.host());
    h.host().battle().finishLoad();
    BattlePanelTest_ActiveBuildingEnd();
    EXPECT_FALSE(h.widget(kPanel, "btnHero")->isVisible());
    const bool decorated = device != kDeviceMarkTypeLow;
    ASSERT_EQ(h.exists(kPanel, "heroArrival"), decorated);
    if (decorated) {
      EXPECT_TRUE(h.host().effects().isPlaying(WidgetRef(h.widget(kPanel, "heroArrival"))));
    }
    // 22 frames of 0.05 make 1.1 seconds, just past the one second wait.
    for (int i = 0; i < 22; ++i) h.frame(kFrame);
    EXPECT_TRUE(h.widget(kPanel, "btnHero")->isVisible());
    EXPECT_TRUE(h.widget(kPanel, "imageShadowHero")->isVisible());
  }
}

}  // namespace
