/*
 * Runs the enemy's timed waves (InterestAISimple) and the timed card drops (SpecialTimeSendCard)
 * on a headless battle engine and reads back what the engine recorded. A test edits the battle
 * record first and then calls start(), which installs the record and begins the battle. Time then
 * moves either by frames, so that the battle's own clock brings up the due second, or by a direct
 * secondUpdate() call for one chosen second. Waves show up as plays of side 1, drops as spawns
 * whose source is the engine.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "host/constants/Enums.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "src/UI/BattleManager/InterestAISimple.h"
#include "src/UI/BattleManager/SpecialTimeSendCard.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/StaticTables.h"

namespace {

using Card = BattleSetup::Card;
constexpr int S = E_CardType_Soldier, K = E_CardType_Skill;

// A lane-defence battle whose enemy deck holds nine soldiers, three a lane: 41-43 centre,
// 44-46 edge 1, 47-49 edge 2. Drop points: centre grid (40, 20), edge 1 (25, 28), edge 2 (55, 28).
class LaneFixture : public testing::Test {
 protected:
  // Nothing reaches the host here: the record stays editable through setup.record() until start()
  // installs it. The deck order fixes the slots the tests expect, so card 41 is slot 0, card 45
  // slot 4 and card 49 slot 8.
  LaneFixture() {
    BattleCallbacks_getModule();
    setTable(h, "soldier",
             "id\tUseMana\tGroupNum\tEmployTime\n"
             "41\t1\t1\t0\n42\t1\t1\t0\n43\t1\t1\t0\n44\t1\t1\t0\n45\t1\t1\t0\n46\t1\t1\t0\n"
             "47\t1\t1\t0\n48\t1\t1\t0\n49\t1\t1\t0\n");
    setup.dungeon(2001, E_DungeonType_TD).soldiers(1, {41, 42, 43, 44, 45, 46, 47, 48, 49});
    BattleSetup& r = setup.record();
    r.EnemyCenterGridX = 40, r.EnemyCenterGridY = 20;
    r.EnemyEdge1GridX = 25, r.EnemyEdge1GridY = 28;
    r.EnemyEdge2GridX = 55, r.EnemyEdge2GridY = 28;
  }

  // The order matters: the setup and the replay flag are in place before the battle starts, and
  // the battle logic is initialised on the started battle. A test that calls this again ends the
  // running battle first.
  void start(bool replay = false) {
    setup.install(h.host());
    BattleDataTest_setIsReplay(replay);
    startBattle(h.host());
    BattleLogicTest_getModule().initialize();
  }
  // The enemy's plays made since `from`.
  std::vector<HeadlessBattleEngine::Play> enemyPlays(size_t from = 0) const {
    // Passing an earlier plays().size() as `from` isolates one step: with 3 plays before it and 5
    // after it, the plays at indexes 3 and 4 are looked at.
    std::vector<HeadlessBattleEngine::Play> out;
    for (size_t i = from; i < engine.plays().size(); ++i) {
      if (engine.plays()[i].side == 1) out.push_back(engine.plays()[i]);
    }
    return out;
  }
  // Keeps the drops of both sides. Spawns that follow from a played card carry another source and
  // are left out.
  std::vector<HeadlessBattleEngine::Spawn> drops() const {
    std::vector<HeadlessBattleEngine::Spawn> out;
    for (const auto& s : engine.spawns()) {
      if (s.source == HeadlessBattleEngine::SpawnSource::Engine) out.push_back(s);
    }
    return out;
  }
  // The expected landing point of an enemy soldier: the grid cell turned into a map point, then
  // moved by the engine to where side 1 may set that card.
  Point lanePoint(int gx, int gy, int cardId) {
    return engine.adjustCardSetPosition(1, S, cardId, BattleLogicTest::getDownPosFromMsgGrid(gx, gy));
  }

  Harness h;
  // Bound to the host inside `h`, so `h` has to stay declared above it; members are initialised in
  // declaration order.
  HeadlessBattleEngine& engine = h.host().battle();
  BattleSetupBuilder setup;
};

using InterestAISimpleTest = LaneFixture;
using SpecialTimeSendCardTest = LaneFixture;

TEST_F(InterestAISimpleTest, CoOperativeWavesGoAtTheirSecondsWithTheEnginesCard) {
  setup.coOperative();
  BattleSetup& r = setup.record();
  r.EnemyCenterTime = {2, 4, 4};  // two entries of one second send two cards
  r.EnemyEdge1Time = {3, 1, 5};   // 1 comes after 3: never sent
  engine.enemySendCardParam = 7;  // 7 mod 3: the second card of each lane
  start();
  struct Expected {
    int sec;
    std::vector<int> slots;
    Point at;
  };
  // 7 mod 3 is 1, so the centre sends slot 0 + 1 (card 42) and edge 1 sends slot 3 + 1 (card 45).
  const Point centre = lanePoint(40, 20, 42), edge1 = lanePoint(25, 28, 45);
  // Edge 1 waits for second 3 at second 1, so its late entry 1 is passed over, and the entry 5
  // behind it still goes out. Seconds 1 and 6 check that nothing is sent when nothing is due.
  for (const Expected& e : {Expected{1, {}, {}}, Expected{2, {1}, centre},
                            Expected{3, {4}, edge1}, Expected{4, {1, 1}, centre},
                            Expected{5, {4}, edge1}, Expected{6, {}, {}}}) {
    SCOPED_TRACE(e.sec);
    const size_t before = engine.plays().size();
    h.frame(0.5f);
    h.frame(0.5f);
    // Steps of 0.5 are exact in binary, so the clock can be compared with the whole second.
    ASSERT_DOUBLE_EQ(engine.battleTime(), e.sec);
    const auto plays = enemyPlays(before);
    ASSERT_EQ(plays.size(), e.slots.size());
    for (size_t i = 0; i < plays.size(); ++i) {
      EXPECT_EQ(plays[i].seat, 0);
      EXPECT_EQ(plays[i].deckIndex, e.slots[i]);
      EXPECT_EQ((Point{plays[i].x, plays[i].y}), e.at);
      EXPECT_TRUE(plays[i].accepted);
    }
  }
  const auto spawned = engine.spawns();
  // Card 45 is slot 4, sent at seconds 3 and 5. The step to second 6 leaves frames for the last
  // play to be confirmed.
  EXPECT_EQ(std::count_if(spawned.begin(), spawned.end(),
                          [](const auto& s) { return s.side == 1 && s.cardId == 45; }),
            2)
      << "each wave is confirmed and spawned like any enemy play";
}

// Each lane owns a third of the deck, rounded down, and counts its filled slots up to the first 0.
// In {41, 42, 43 | 44, 0, 46 | 47, 48, 0} edge 1 therefore has one card, although 46 follows the
// gap. Eight slots give 8 / 3 = 2 a lane, and the last two belong to no lane.
TEST_F(InterestAISimpleTest, ALanesCardsAreItsLeadingFilledSlots) {
  struct Case {
    const char* name;
    std::vector<int> deck;
    int centre, edge1, edge2;
  };
  for (const Case& c : {
           Case{"full deck", {41, 42, 43, 44, 45, 46, 47, 48, 49}, 3, 3, 3},
           Case{"first slot empty", {0, 42, 43, 44, 45, 46, 47, 48, 49}, 0, 3, 3},
           Case{"counting stops at a gap", {41, 42, 43, 44, 0, 46, 47, 48, 0}, 3, 1, 2},
           Case{"eight slots: two a lane", {41, 42, 43, 44, 45, 46, 47, 48}, 2, 2, 2},
           Case{"no deck", {}, 0, 0, 0},
       }) {
    SCOPED_TRACE(c.name);
    setup.soldiers(1, c.deck);
    start();
    const InterestAISimple& waves = InterestAISimple_getModule();
    EXPECT_EQ(waves.cardNum(InterestAISimple::Center), c.centre);
    EXPECT_EQ(waves.cardNum(InterestAISimple::Edge1), c.edge1);
    EXPECT_EQ(waves.cardNum(InterestAISimple::Edge2), c.edge2);
    engine.endBattle(E_BattleResult_Draw);
  }
}

// Six slots make two a lane: the centre has {0, 42} and counts no cards, edge 1 has slots 2 and 3.
// The slot is drawn, so the test accepts either of them.
TEST_F(InterestAISimpleTest, ALaneWithoutCardsSendsNothingWhenDue) {
  setup.soldiers(1, {0, 42, 43, 44, 45, 46});
  setup.record().EnemyCenterTime = {1};
  setup.record().EnemyEdge1Time = {1};
  start();
  InterestAISimple_getModule().secondUpdate(1);
  const auto plays = enemyPlays();
  ASSERT_EQ(plays.size(), 1u) << "the centre is empty, edge 1 sends";
  EXPECT_GE(plays[0].deckIndex, 2);
  EXPECT_LE(plays[0].deckIndex, 3);
}

// Each battle sends one card of edge 2, whose slots are 6 to 8. The fixed seed makes the 60 draws
// repeatable, and with that many a slot missing from the set means that it is not drawn at all.
TEST_F(InterestAISimpleTest, AnOfflineWavePicksEveryCardOfTheLaneByDraw) {
  setup.record().EnemyEdge2Time = {1};
  h.host().random().seed(52);
  std::set<int> sent;
  for (int i = 0; i < 60; ++i) {
    start();
    InterestAISimple_getModule().secondUpdate(1);
    for (const auto& p : enemyPlays()) sent.insert(p.deckIndex);
    engine.endBattle(E_BattleResult_Draw);
  }
  EXPECT_EQ(sent, (std::set<int>{6, 7, 8}));
}

TEST_F(InterestAISimpleTest, NoWavesOutsideLaneDefenceOrAfterTheEnd) {
  setup.record().EnemyCenterTime = {1, 2};
  setup.dungeon(1001, E_DungeonType_HS);
  start();
  InterestAISimple_getModule().secondUpdate(1);
  EXPECT_TRUE(enemyPlays().empty()) << "a card duel has no waves";
  engine.endBattle(E_BattleResult_Draw);

  setup.dungeon(2001, E_DungeonType_TD);
  start();
  InterestAISimple_getModule().secondUpdate(1);
  EXPECT_EQ(enemyPlays().size(), 1u);
  // Second 2 is due in EnemyCenterTime, so an unchanged count shows that leave() stopped the
  // waves.
  InterestAISimple_getModule().leave();
  InterestAISimple_getModule().secondUpdate(2);
  EXPECT_EQ(enemyPlays().size(), 1u) << "left";
}

TEST_F(SpecialTimeSendCardTest, DueDropsFallAtTheirGridPointForTheirSide) {
  BattleSetup& r = setup.record();
  // The values are side, card type, card id, level, second, grid x and grid y. Sides count from 1
  // here and from 0 in the engine, so 2 becomes the engine's side 1.
  r.SpecialTimeCardInfos[0] = {2, S, 41, 3, 3, 30, 25};  // enemy soldier
  r.SpecialTimeCardInfos[1] = {1, K, 61, 2, 3, 30, 25};  // own spell, not adjusted
  r.SpecialTimeCardInfos[2] = {2, 0, 42, 1, 3, 30, 25};  // no card
  r.SpecialTimeCardInfos[3] = {2, S, 43, 1, 4, 30, 25};  // later
  r.SpecialTimeCardInfos[4] = {3, S, 44, 1, 3, 30, 25};  // no such side
  r.SpecialTimeCardInfos[5] = {1, S, 45, 1, 3, 30, 25};  // own soldier, same second
  start();
  SpecialTimeSendCard_getModule().secondUpdate(3);
  const Point raw = BattleLogicTest::getDownPosFromMsgGrid(30, 25);
  const Point ownSoldier = engine.adjustCardSetPosition(0, S, 45, raw);
  // Without this difference the test could not tell an adjusted soldier from the spell, which has
  // to land on the raw point.
  ASSERT_NE(ownSoldier, raw) << "the point lies outside the own half";
  struct Expected {
    int side, cardType, cardId, level;
    Point at;
  };
  // Slots 0, 1 and 5 remain, in slot order; the ones between are skipped without stopping those
  // behind them.
  const std::vector<Expected> expected{{1, S, 41, 3, lanePoint(30, 25, 41)},
                                       {0, K, 61, 2, raw},
                                       {0, S, 45, 1, ownSoldier}};
  const auto dropped = drops();
  ASSERT_EQ(dropped.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dropped[i].side, expected[i].side);
    EXPECT_EQ(dropped[i].seat, 0);
    EXPECT_EQ(dropped[i].cardType, expected[i].cardType);
    EXPECT_EQ(dropped[i].cardId, expected[i].cardId);
    EXPECT_EQ(dropped[i].level, expected[i].level);
    EXPECT_EQ((Point{dropped[i].x, dropped[i].y}), expected[i].at);
  }
  EXPECT_TRUE(h.logged("SpecialTimeSendCard: drop of card 44 for side 3 ignored"));
}

TEST_F(SpecialTimeSendCardTest, WavesAndDropsRunInAReplayAndInACardDuel) {
  struct Case {
    const char* name;
    bool laneDefence, replay;
    size_t waves;
  };
  for (const Case& c : {Case{"lane-defence replay", true, true, 1},
                        Case{"co-operative battle", true, false, 1},
                        Case{"card duel", false, false, 0}}) {
    SCOPED_TRACE(c.name);
    Harness fresh;
    BattleCallbacks_getModule();
    setTable(fresh, "soldier", "id\tUseMana\tGroupNum\tEmployTime\n41\t1\t1\t0\n");
    BattleSetupBuilder s;
    if (c.laneDefence) s.coOperative();
    // Three cards make one a lane, so the centre wave has slot 0 to send.
    s.soldiers(1, {41, 41, 41});
    s.record().EnemyCenterTime = {2};
    s.record().SpecialTimeCardInfos[0] = {2, S, 41, 1, 2, 30, 25};
    s.install(fresh.host());
    BattleDataTest_setIsReplay(c.replay);
    HeadlessBattleEngine& e = fresh.host().battle();
    e.setIsAI(false);
    startBattle(fresh.host());
    BattleLogicTest_getModule().initialize();
    // Five frames of 0.5 reach 2.5 seconds, past the wave and the drop due at second 2. Both have
    // to come from the running battle, as the test makes no secondUpdate() call.
    for (int i = 0; i < 5; ++i) fresh.frame(0.5f);
    size_t waves = 0, dropped = 0;
    for (const auto& p : e.plays()) waves += p.side == 1 ? 1 : 0;
    for (const auto& sp : e.spawns()) {
      dropped += sp.source == HeadlessBattleEngine::SpawnSource::Engine ? 1 : 0;
    }
    EXPECT_EQ(waves, c.waves);
    EXPECT_EQ(dropped, 1u);
  }
}

}  // namespace
