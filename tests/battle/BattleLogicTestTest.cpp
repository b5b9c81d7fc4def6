/*
 * Plays battles on the headless engine and checks the rules for mana, hand, map areas, towers and
 * spawns. A play goes from the logic to the engine, which records it, and a later frame brings the
 * confirmation back through the callback defined in SetUp; only then are the units spawned and the
 * card taken from its slot. Tests therefore run a frame between a play and the checks of its
 * result, or call the confirmation themselves to test a wrong one. The logic, data and HUD modules
 * are shared by all steps of a test, so start closes a running battle before it sets up the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/constants/Enums.h"
#include "host/constants/Sizes.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattlePanelTest.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/StaticTables.h"

namespace {

using Spawn = HeadlessBattleEngine::Spawn;
using Source = HeadlessBattleEngine::SpawnSource;
// Two ways of counting sides meet here: the logic and data methods take 1 for the own side, while
// the set-up, the callbacks and the engine take 0.
constexpr int kOwn = 1;
// The expected cards rest on the deck keeping its order: soldiers 11 to 14 lie in slots 1 to 4,
// and 15 is the first one queued.
constexpr int kKeepsDeckOrder = 303;
constexpr int kHero = 501;
constexpr int kSpell = 61;
// Map points: the middle of the own half, and one deep in the opponent's half.
constexpr Point kOwnHalf{25, 325};
constexpr Point kEnemyHalf{25, 1325};
constexpr float kFrame = 0.05f;

// A started offline battle whose engine callbacks go where the battle callbacks send them: the
// frame to the logic, an own confirmed play to the logic, the burn time to the data and HUD.
class BattleLogicTestTest : public testing::Test {
 protected:
  void SetUp() override {
    globals().define<void(float)>("BattleCall_Update", BattleLogicTest_Update);
    globals().define<void(int, int, int, int, int, int, float, float)>(
        "BattleCall_ReleaseCardLogic",
        [](int side, int seat, int deckIndex, int, int, int, float x, float y) {
          // releaseCardLogic is given no seat, so without this check a confirmation for another
          // seat of side 0 would be taken for a card of the own hand.
          if (side == 0 && seat == 0) BattleLogicTest_releaseCardLogic(side, deckIndex, x, y);
        });
    // Soldiers 11..18 cost 1..8; 12 is a squad of three.
    setTable(h, "soldier",
             "id\ticon\tUseMana\tGroupNum\tEmployTime\n"
             "11\ts11.png\t1\t1\t1000\n12\ts12.png\t2\t3\t1000\n13\ts13.png\t3\t1\t1000\n"
             "14\ts14.png\t4\t1\t1000\n15\ts15.png\t5\t1\t1000\n16\ts16.png\t6\t1\t1000\n"
             "17\ts17.png\t7\t1\t1000\n18\ts18.png\t8\t1\t1000\n");
    setTable(h, "skill", "id\ticon\tUseMana\n61\tk61.png\t2\n");
    setTable(h, "hero", "id\ticon\tQuality\tOccupation\tEmployTime\n501\th501.png\t3\t2\t2000\n");
  }

  BattleSetupBuilder setup() const { return BattleSetupBuilder().dungeon(kKeepsDeckOrder); }
  void start(const BattleSetupBuilder& s) {
    // A test may start several battles. One that still runs is ended first, and the frame after it
    // lets the end take effect; before the first start there is nothing to end.
    if (engine.started() && !engine.ended()) {
      engine.endBattle(E_BattleResult_Draw);
      h.frame(kFrame);
    }
    // startBattle gets only the host, so the set-up has to be installed there beforehand.
    s.install(h.host());
    startBattle(h.host());
    logic.initialize();
  }
  void run(double seconds) {
    // The small margin keeps a rounding error in the summed time from adding a frame: run(1) is 20
    // frames and run(2.9) is 58. A length between two frames is rounded up.
    for (double t = 0; t < seconds - 1e-6; t += kFrame) h.frame(kFrame);
  }
  // Slots count from 1, while the engine's deck index counts from 0, so a play from slot 2 is
  // recorded with deck index 1.
  bool play(int slot, Point at) { return logic.releaseCard(kOwn, slot, at.x, at.y, true, -1); }
  int cardIn(int slot) const { return data.getCardIdByIndex(kOwn, slot); }
  std::vector<HeadlessBattleEngine::Play> plays() const { return engine.plays(); }

  // The harness has to stay the first member: members are built in the order of declaration, and
  // the engine reference is taken from it.
  Harness h;
  HeadlessBattleEngine& engine = h.host().battle();
  BattleLogicTest& logic = BattleLogicTest_getModule();
  BattleDataTest& data = BattleDataTest_getModule();
  BattlePanelTest& hud = BattlePanelTest_getModule();
};

TEST_F(BattleLogicTestTest, ManaGrowsByItsIntervalAndTheLateFactorUpToTheMaximum) {
  struct Case {
    double lateFactor;
    double afterOneSecond;
  };
  for (const Case& c : {Case{1, 2}, Case{0.5, 4}}) {
    // The mana starts at 0, has a maximum of 10 and grows by one point every 500 ms, which makes 2
    // after a second. The factor 0.5 shortens the interval to 250 ms and makes it 4.
    start(setup().mana(0, 10, 0, 500));
    data.setCDMRSpdScale(c.lateFactor);
    run(1);
    // The tolerance is a little more than one frame's growth at the plain rate, 50 / 500 = 0.1.
    EXPECT_NEAR(data.getLeftResource(kOwn), c.afterOneSecond, 0.11) << c.lateFactor;
    run(10);
    EXPECT_EQ(data.getLeftResource(kOwn), 10) << "the maximum holds";
  }
}

TEST_F(BattleLogicTestTest, OneSlotRefillsPerCoolDownAndALongExpiredOneOnTheNextFrame) {
  // One point per 100 s keeps the mana practically still, so that only the plays change it.
  start(setup().mana(0, 10, 10, 100000));
  run(5);  // the cool-down has long run out
  ASSERT_TRUE(play(1, kOwnHalf));
  ASSERT_TRUE(play(2, kOwnHalf));
  h.frame(kFrame);  // both confirmed: slot 1 refills at once, slot 2 waits
  EXPECT_EQ(cardIn(1), 15);
  EXPECT_EQ(cardIn(2), 0);
  // The refill of slot 1 started a new cool-down of 3 s. After 2.9 s it is still closed, and the
  // 0.2 s below bring it to 3.1 s.
  run(2.9);
  EXPECT_EQ(cardIn(2), 0) << "at most one refill per 3 s";
  run(0.2);
  EXPECT_EQ(cardIn(2), 16);
  // The played cards went to the back of the queue: 17 and 18 come next, then 11.
  EXPECT_EQ(data.getCardInfo(kOwn, 5)->BaseID, 17);
}

TEST_F(BattleLogicTestTest, SmallDecksLockTheirSpareSlotsAndCycleOnlyWhenTheyMay) {
  // Four cards without cycling: no next card, a played slot stays empty.
  start(setup().soldiers(0, {11, 12, 13, 14}).cycle(0, false).mana(0, 10, 10, 100000));
  EXPECT_FALSE(h.widget("BattlePanel", "cardsLayout.btnCardsNext")->isVisible());
  run(1.5);  // the opening hand is dealt
  // Without cycling the played card does not return, and four cards leave none in the queue, so
  // even 10 s bring nothing into the slot.
  ASSERT_TRUE(play(1, kOwnHalf));
  run(10);
  EXPECT_EQ(cardIn(1), 0);
  EXPECT_FALSE(h.widget("BattlePanel", "cardsLayout.btnCards1")->isVisible());

  // Three cards with cycling: slot 4 is locked, a played card comes back into its slot.
  start(setup().soldiers(0, {11, 12, 13}).mana(0, 10, 10, 100000));
  EXPECT_FALSE(h.widget("BattlePanel", "cardsLayout.btnCards4")->isVisible());
  EXPECT_TRUE(h.widget("BattlePanel", "cardsLayout.iconLock_4")->isVisible());
  EXPECT_FALSE(h.widget("BattlePanel", "cardsLayout.iconLock_3")->isVisible());
  ASSERT_TRUE(play(1, kOwnHalf));
  run(3.1);
  EXPECT_EQ(cardIn(1), 11);
  EXPECT_EQ(cardIn(4), 0);
  EXPECT_FALSE(h.widget("BattlePanel", "cardsLayout.btnCards4")->isVisible());
}

// The end is start plus count and still belongs to the grid: columns 0 to 40 and rows 0 to 32 are
// inside, so 40 and 32 pass while 41, 33 and -1 fail.
TEST_F(BattleLogicTestTest, TheGridCountsBothOfItsEnds) {
  start(setup());
  struct Case {
    int gx, gy;
    bool inside;
  };
  // The headless grid is StartX 0, XNum 40, StartY 0, YNum 32.
  for (const Case& c : {Case{40, 10, true}, Case{0, 32, true}, Case{41, 10, false},
                        Case{-1, 10, false}, Case{10, 33, false}}) {
    const Point p = BattleLogicTest::getDownPosFromMsgGrid(c.gx, c.gy);
    EXPECT_EQ(logic.isTouchInGrids(p.x + 25, p.y + 25, true), c.inside) << c.gx << "," << c.gy;
  }
  // A drop on the last column is a play, snapped by the engine into the own half.
  const Point edge = BattleLogicTest::getDownPosFromMsgGrid(40, 10);
  ASSERT_TRUE(play(1, {edge.x + 25, edge.y + 25}));
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_LT(plays()[0].x, edge.x);
}

TEST_F(BattleLogicTestTest, UnitsAreSnappedToTheLegalAreaAndSpellsNever) {
  start(setup()
            .deck(0, {{11, E_CardType_Soldier, 1}, {kSpell, E_CardType_Skill, 1},
                      {13, E_CardType_Soldier, 1}, {14, E_CardType_Soldier, 1},
                      {15, E_CardType_Soldier, 1}})
            .mana(0, 10, 10, 100000));
  // The spell is played first, so it is the first recorded play although its card lies in the
  // second slot.
  ASSERT_TRUE(play(2, kEnemyHalf));
  ASSERT_TRUE(play(1, kEnemyHalf));
  ASSERT_EQ(plays().size(), 2u);
  EXPECT_EQ(plays()[0].x, kEnemyHalf.x);
  EXPECT_EQ(plays()[0].y, kEnemyHalf.y);
  // 800 lies between the two halves' test points at 325 and 1325, so a soldier left where it was
  // dropped would fail.
  EXPECT_LT(plays()[1].y, 800) << "the soldier lands in the own half";
  EXPECT_EQ(plays()[0].deckIndex, 1);
  EXPECT_EQ(plays()[1].deckIndex, 0);
}

TEST_F(BattleLogicTestTest, RefusedDropsGiveTheCardBackAndSendNothing) {
  // Three cards (the gap in the deck is skipped): slot 3 holds the 8-mana card, slot 4 none.
  start(setup().soldiers(0, {11, 12, 0, 18}).mana(0, 10, 5, 100000));
  const Point offMap = BattleLogicTest::getDownPosFromMsgGrid(50, 10);
  struct Case {
    const char* what;
    int slot;
    Point at;
  };
  // Each row breaks one rule only: the last two use a legal point, so that the cost or the empty
  // slot is the reason for the refusal.
  for (const Case& c : {Case{"off the map", 1, offMap}, Case{"too dear", 3, kOwnHalf},
                        Case{"empty slot", 4, kOwnHalf}}) {
    EXPECT_FALSE(play(c.slot, c.at)) << c.what;
    EXPECT_TRUE(h.widget("BattlePanel", "cardsLayout.btnCards1")->isVisible()) << c.what;
  }
  ASSERT_TRUE(play(1, kOwnHalf));
  EXPECT_EQ(plays().size(), 1u);
  EXPECT_NEAR(data.getLeftResource(kOwn), 4, 0.01) << "only the accepted play paid";

  // Tap-then-place: no selection is no play but no refusal; too little mana keeps the card.
  EXPECT_TRUE(logic.releaseSelectedCard(kOwn, kOwnHalf.x, kOwnHalf.y, true));
  logic.selectCard(kOwn, 3);
  // After the accepted play 4 mana are left and the selected card costs 8. The refusal keeps the
  // selection, so the player can place the card later.
  EXPECT_FALSE(logic.releaseSelectedCard(kOwn, kOwnHalf.x, kOwnHalf.y, true));
  EXPECT_EQ(data.getSelectedCardIndex(kOwn), 3);
  EXPECT_EQ(plays().size(), 1u);
}

TEST_F(BattleLogicTestTest, AConfirmedSquadSpawnsEachMemberAndLeavesTheHand) {
  start(setup().cycle(0, false).mana(0, 10, 10, 100000));
  ASSERT_TRUE(play(2, kOwnHalf));
  EXPECT_EQ(cardIn(2), 12) << "the card waits in its slot for the confirmation";
  h.frame(kFrame);
  int members = 0;
  for (const Spawn& s : engine.spawns()) {
    // Slot 2 is deck index 1. The source is checked too, so that only units from a hand play count
    // towards the three of the squad.
    if (s.source == Source::HandPlay && s.index == 1) ++members;
  }
  EXPECT_EQ(members, 3);
  // Without cycling a confirmed card is gone for good, so the count falls from 8 to 7 whatever the
  // number of units it spawned.
  EXPECT_EQ(data.getLeftCardNums(kOwn), 7);
  EXPECT_EQ(h.widget("BattlePanel", "cardsLayout.sptLeftCardBg.labelLeftCardsNum")->getText(),
            "7");
}

TEST_F(BattleLogicTestTest, AConfirmationOutsideTheHandIsLoggedAndIgnored) {
  start(setup().cycle(0, false).mana(0, 10, 10, 100000));
  // The hand holds deck indices 0 to 3, so index 6 belongs to a card still in the queue, and the
  // call must change neither the spawns nor the count.
  BattleLogicTest_releaseCardLogic(0, 6, kOwnHalf.x, kOwnHalf.y);  // deck position 7: queued
  EXPECT_TRUE(engine.spawns().empty());
  EXPECT_EQ(data.getLeftCardNums(kOwn), 8);
  EXPECT_TRUE(h.logged("deck index 6 is in no hand slot"));

  // A repeated confirmation of a card already gone: its old slot now holds another card, which
  // stays.
  ASSERT_TRUE(play(3, kOwnHalf));
  h.frame(kFrame);
  ASSERT_EQ(cardIn(3), 15);
  const size_t spawned = engine.spawns().size();
  // Deck index 2 was soldier 13, which has already left slot 3. The confirmation is matched by
  // deck index and not by slot, otherwise it would remove soldier 15, who lies there now.
  BattleLogicTest_releaseCardLogic(0, 2, kOwnHalf.x, kOwnHalf.y);
  EXPECT_EQ(cardIn(3), 15);
  EXPECT_EQ(engine.spawns().size(), spawned);
  EXPECT_TRUE(h.logged("deck index 2 is in no hand slot"));
}

TEST_F(BattleLogicTestTest, TheHeroSpawnsOncePerBattle) {
  start(setup().hero(0, kHero, 3));
  EXPECT_TRUE(h.widget("BattlePanel", "btnHero")->isEnabled());
  // The hero has no hand slot: its index is passed in place of the slot and reaches the engine
  // unchanged, without the shift by one of the cards.
  ASSERT_TRUE(play(BATTLE_HERO_INDEX, kOwnHalf));
  EXPECT_EQ(plays().back().deckIndex, BATTLE_HERO_INDEX);
  h.frame(kFrame);
  // The frame above has already confirmed the hero, so this second confirmation must not spawn
  // another.
  BattleLogicTest_releaseCardLogic(0, BATTLE_HERO_INDEX, kOwnHalf.x, kOwnHalf.y);
  int heroes = 0;
  for (const Spawn& s : engine.spawns()) heroes += s.index == BATTLE_HERO_INDEX ? 1 : 0;
  EXPECT_EQ(heroes, 1);
  EXPECT_FALSE(h.widget("BattlePanel", "btnHero")->isEnabled());
  EXPECT_TRUE(h.widget("BattlePanel", "btnHero")->isVisible());
  EXPECT_EQ(h.widget("BattlePanel", "btnHero.sptHero")->getTexture(), "h501.png");
}

TEST_F(BattleLogicTestTest, AFallenTowerOpensItsAreaOnlyWhereTheSetUpSaysSo) {
  for (bool opens : {true, false}) {
    start(setup().opensBehindTowers(opens));
    // The mask is looked up at every use, since the loop starts a second battle and a node kept
    // from the first might no longer be the one on the map.
    auto mask = [&] { return engine.mapLayer()->child("maskNode"); };
    ASSERT_FALSE(mask()->isVisible()) << "built hidden at the start";
    // A cell behind tower 1 (the area {0, 16, 20, 6}) that the mask covers.
    const int tag = 2 * 1000 + 18;
    ASSERT_TRUE(mask()->getChildByTag(tag));
    const Point behind = BattleLogicTest::getDownPosFromMsgGrid(2, 18);
    EXPECT_FALSE(logic.isTouchLegal(kOwn, behind.x + 25, behind.y + 25, true));

    engine.towerFalls(1, E_SpecialObject_Tower1);
    h.frame(kFrame);
    EXPECT_TRUE(mask()->isVisible()) << opens;
    EXPECT_EQ(logic.isTouchLegal(kOwn, behind.x + 25, behind.y + 25, true), opens);
    run(1.6);
    EXPECT_EQ(static_cast<bool>(mask()->getChildByTag(tag)), !opens) << "shrunk away";
    // With the frame after the fall this makes 0.05 + 1.6 + 1.5 = 3.15 s, just past the 3 s.
    run(1.5);
    EXPECT_EQ(mask()->isVisible(), !opens) << "hidden 3 s after the fall only when opened";
    engine.endBattle(E_BattleResult_Victory);
    h.frame(kFrame);
  }
}

TEST_F(BattleLogicTestTest, PrePlacedUnitsSpawnByIdOutsideEveryHand) {
  BattleSetupBuilder s = setup();
  s.record().DefaultCardInfos[0] = {E_CardType_Soldier, 12, 2};
  s.record().DefaultCardCamp[0] = 1;
  s.record().DefaultCardGridX[0] = 20;
  s.record().DefaultCardGridY[0] = 25;
  // A spell among the pre-placed cards spawns nothing: the three spawns expected below are the
  // squad of soldier 12 alone.
  s.record().DefaultCardInfos[1] = {E_CardType_Skill, kSpell, 1};
  s.install(h.host());
  logic.sendDefaultCard();
  ASSERT_EQ(engine.spawns().size(), 3u);
  for (const Spawn& spawn : engine.spawns()) {
    EXPECT_EQ(spawn.source, Source::ById);
    EXPECT_EQ(spawn.side, 1);
    // The index of its own keeps these units apart from the deck indices, so none of them can be
    // taken for a card of a hand.
    EXPECT_EQ(spawn.index, BATTLE_PREPLACED_INDEX);
    EXPECT_EQ(spawn.cardId, 12);
    EXPECT_EQ(spawn.level, 2);
  }
}

TEST_F(BattleLogicTestTest, DisabledCardsEmptyTheHandAndDimTheHero) {
  start(setup().hero(0, kHero, 1));
  // Clearing takes the four slots, the next card and the count of cards left, while the hero is
  // disabled by a call of its own and keeps its picture.
  BattleLogicTestModule_clearAllCards(0);
  BattleLogicTestModule_setHeroDisbaled(0);
  for (int slot = 1; slot <= 4; ++slot) {
    EXPECT_FALSE(h.widget("BattlePanel", "cardsLayout.btnCards" + std::to_string(slot))
                     ->isVisible());
  }
  EXPECT_FALSE(h.widget("BattlePanel", "cardsLayout.btnCardsNext")->isVisible());
  EXPECT_EQ(data.getLeftCardNums(kOwn), 0);
  EXPECT_FALSE(h.widget("BattlePanel", "btnHero")->isEnabled());
  EXPECT_EQ(h.widget("BattlePanel", "btnHero.sptHero")->getTexture(), "h501.png");
}

TEST(BattleLogicTestBlow, TheLandingSquashDipsAndComesBack) {
  struct Case {
    float t, offset;
  };
  // The offsets lie on two straight lines with the lowest point -0.08 at 0.075 s. At 0.03 s it is
  // 0.03 / 0.075 * 0.08 = 0.032 down; at 0.12 s, 0.045 s after the lowest point, 0.048 has been
  // regained and 0.032 is left. By 0.2 s the squash is over.
  for (const Case& c : {Case{0, 0}, Case{0.03f, -0.032f}, Case{0.075f, -0.08f},
                        Case{0.12f, -0.032f}, Case{0.2f, 0}}) {
    EXPECT_NEAR(BattleLogicTest_BlowScaleY(c.t), c.offset, 1e-5) << c.t;
  }
}

}  // namespace
