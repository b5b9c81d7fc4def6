/*
 * Checks the battle data module against a headless host: a set-up is installed, the module
 * initialises itself from it, and the tests read back card queues, mana, crowns, heroes and the
 * opponent's name. A queue holds deck positions counted from 1, not card ids, and 0 marks a place
 * without a card. Its first four places are the hand and the fifth is the next card. Playing a
 * card takes two calls in order: removeCardByIndex empties the slot, then
 * removeCardFromPrepareArea refills it. Replays take the queue order from positions recorded in
 * the engine instead of shuffling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/Config.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/DungeonDataManager.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"

namespace {

using Queue = std::vector<int>;
// Camps count from 1, while the set-up and the engine count sides from 0, so camp 1 is side 0.
constexpr int kOwn = 1, kEnemy = 2;
constexpr int kTutorialKeepingOrder = 303;  // keeps the deck order and the set-up's hero

class BattleDataTestTest : public testing::Test {
 protected:
  // The set-up must be installed first, because initializeCardInfo reads it from the host. Tests
  // call this repeatedly, and each call has to start from fresh queues.
  void build(const BattleSetupBuilder& setup) {
    setup.install(h.host());
    data.initializeCardInfo();
  }
  // An own deck of soldiers (0: empty slot) in a dungeon that keeps the deck order.
  void buildDeck(const std::vector<int>& ids, bool cycles = true) {
    // With the order kept, the expected queues can be written out by hand; a shuffled deck would
    // give other positions.
    build(BattleSetupBuilder().dungeon(kTutorialKeepingOrder).soldiers(0, ids).cycle(0, cycles));
  }
  void soldierRecord(int id, const std::string& icon, int cost) {
    h.host().staticData().tables["soldier"].push_back(std::make_shared<FieldRecord>(FieldRecord{
        {"id", std::to_string(id)}, {"icon", icon}, {"UseMana", std::to_string(cost)}}));
  }
  const Queue& queue(int camp = kOwn) { return data.getCardQueue(camp); }

  // Declared before `data`, since members are initialised in this order and the harness has to
  // exist when the module is fetched.
  Harness h;
  BattleDataTest& data = BattleDataTest_getModule();
};

TEST_F(BattleDataTestTest, QueuesHoldTheDeckPositionsOfCardsAndNeverOfEmptySlots) {
  struct Case {
    std::vector<int> ids;
    Queue queue;
    int total;
  };
  // Short queues are padded with 0 to five places, so the hand and the next card can be read
  // without a length check. In the second case positions 2 and 5 are empty and skipped, which
  // leaves six cards and no padding.
  for (const Case& c :
       std::vector<Case>{{{11, 12, 13}, {1, 2, 3, 0, 0}, 3},
                         {{11, 0, 13, 14, 0, 16, 17, 18}, {1, 3, 4, 6, 7, 8}, 6},
                         {{0, 0}, {0, 0, 0, 0, 0}, 0},
                         {{11, 12, 13, 14, 15, 16, 17, 18}, {1, 2, 3, 4, 5, 6, 7, 8}, 8}}) {
    buildDeck(c.ids);
    EXPECT_EQ(queue(), c.queue);
    EXPECT_EQ(data.getTotalCardNum(kOwn), c.total);
    EXPECT_EQ(data.getLeftCardNums(kOwn), c.total);
  }
}

TEST_F(BattleDataTestTest, EverySlotHasARecordWithItsStaticIconAndCost) {
  soldierRecord(11, "icon/s11.png", 4);
  buildDeck({11, 0, 13});
  const BattleCardInfo* first = data.getCardInfo(kOwn, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->imgFile, "icon/s11.png");
  EXPECT_EQ(first->resourceCost, 4);
  // Id and type share one number: card 11 gives 1100 plus its type.
  EXPECT_EQ(first->cardIdIndex, 11 * 100 + E_CardType_Soldier);
  // The empty slot keeps a record without a card.
  const BattleCardInfo* empty = data.getCardInfoByPosition(kOwn, 2);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->BaseID, 0);
  EXPECT_EQ(empty->resourceCost, 0);
  // A card without a static record still plays, at no cost.
  const BattleCardInfo* noRecord = data.getCardInfo(kOwn, 2);
  ASSERT_NE(noRecord, nullptr);
  EXPECT_EQ(noRecord->BaseID, 13);
  // getCardInfo takes a queue slot and getCardInfoByPosition a deck position. The deck {11, 0, 13}
  // queues as {1, 3, 0, 0, 0}, so slot 2 leads to position 3 and card 13.
  EXPECT_EQ(noRecord->index, 3);
  EXPECT_EQ(noRecord->imgFile, "");
  EXPECT_EQ(noRecord->resourceCost, 0);
}

TEST_F(BattleDataTestTest, LookupsOfEmptySlotsAndTheHeroAnswerTheirDefaults) {
  build(BattleSetupBuilder()
            .dungeon(kTutorialKeepingOrder)
            .soldiers(0, {11, 12, 13})
            .hero(0, 501, 4));
  struct Case {
    int slot, id, level, type;
  };
  // Three cards leave slots 4 and 5 as padding, and slot 9 lies past the end of the queue. Without
  // a card the id is 0 but the level is 1. The hero is not in the queue and answers under its own
  // slot number.
  for (const Case& c : {Case{1, 11, 1, E_CardType_Soldier}, Case{4, 0, 1, E_CardType_None},
                        Case{5, 0, 1, E_CardType_None}, Case{9, 0, 1, E_CardType_None},
                        Case{BATTLE_HERO_INDEX, 501, 4, E_CardType_Hero}}) {
    EXPECT_EQ(data.getCardIdByIndex(kOwn, c.slot), c.id) << c.slot;
    EXPECT_EQ(data.getCardLevelByIndex(kOwn, c.slot), c.level) << c.slot;
    EXPECT_EQ(data.getCardType(kOwn, c.slot), c.type) << c.slot;
  }
  EXPECT_EQ(data.getCardIndex(kOwn, 9), 9);  // beyond the queue: the slot itself
  // The hero has an id, a level and a type, but no card record, so callers must expect null for
  // its slot.
  EXPECT_EQ(data.getCardInfo(kOwn, BATTLE_HERO_INDEX), nullptr);
  EXPECT_EQ(data.getCardIdByIndex(3, 1), 0);  // no such camp
}

TEST_F(BattleDataTestTest, AHeroLookUpNeverAnswersWithACardOfAFullDeck) {
  // The hero's slot number lies beyond every deck position, even of the largest deck.
  buildDeck({11, 12, 13, 14, 15, 16, 17, 18});
  // The extra 1 counts because a played card is appended before its slot is refilled: a deck of
  // eight then has a queue of nine places, and the ninth must not be taken for the hero.
  EXPECT_GT(BATTLE_HERO_INDEX, MAX_DUNGEON_CARD_NUM + 1);
  EXPECT_EQ(data.getCardIdByIndex(kOwn, BATTLE_HERO_INDEX), 0);
  EXPECT_EQ(data.getCardDisplayIndex(kOwn, BATTLE_HERO_INDEX), BATTLE_HERO_INDEX);
}

TEST_F(BattleDataTestTest, APlayedCardCyclesToTheBackOfAFullQueue) {
  buildDeck({11, 12, 13, 14, 15, 16, 17, 18});
  // The slot becomes 0 instead of closing up, so the other hand cards keep their places, and the
  // played card goes to the end.
  data.removeCardByIndex(kOwn, 2);
  EXPECT_EQ(queue(), (Queue{1, 0, 3, 4, 5, 6, 7, 8, 2}));
  // The display index goes the other way, from deck position to queue place: position 2 now stands
  // ninth.
  EXPECT_EQ(data.getCardDisplayIndex(kOwn, 2), 9);
  // An overrun cool-down is not carried over: after the refill it is the full 3, not 2.5.
  data.setNextCardCoolingTime(kOwn, -0.5);
  data.removeCardFromPrepareArea(kOwn, 2);
  // The fifth entry, position 5, fills slot 2 and leaves its old place, so 6, 7, 8 and 2 each move
  // up by one.
  EXPECT_EQ(queue(), (Queue{1, 5, 3, 4, 6, 7, 8, 2}));
  EXPECT_EQ(data.getNextCardCoolingTime(kOwn), 3);
  // A slot holding a card is not refilled.
  data.removeCardFromPrepareArea(kOwn, 1);
  EXPECT_EQ(queue(), (Queue{1, 5, 3, 4, 6, 7, 8, 2}));
}

TEST_F(BattleDataTestTest, WithoutANextCardAPlayedCardComesStraightBack) {
  buildDeck({11, 12, 13, 14});
  data.removeCardByIndex(kOwn, 2);
  // Four cards queue as {1, 2, 3, 4, 0}. The played card takes the empty next place instead of a
  // sixth one, so the refill finds it there at once.
  EXPECT_EQ(queue(), (Queue{1, 0, 3, 4, 2}));
  data.removeCardFromPrepareArea(kOwn, 2);
  EXPECT_EQ(queue(), (Queue{1, 2, 3, 4, 0}));
  EXPECT_EQ(data.getCycleCardNum(kOwn), 4);
}

TEST_F(BattleDataTestTest, WithoutCyclingAnEmptyNextCardLeavesTheSlotEmptyAndRestartsTheCoolDown) {
  buildDeck({11, 12, 13}, /*cycles=*/false);
  data.removeCardByIndex(kOwn, 1);
  // Without cycling the played card is dropped, not appended, and the number of cards left falls
  // from 3 to 2.
  EXPECT_EQ(queue(), (Queue{0, 2, 3, 0, 0}));
  data.setNextCardCoolingTime(kOwn, -2);
  data.removeCardFromPrepareArea(kOwn, 1);
  EXPECT_EQ(queue(), (Queue{0, 2, 3, 0, 0}));
  EXPECT_EQ(data.getNextCardCoolingTime(kOwn), 3);
  EXPECT_EQ(data.getLeftCardNums(kOwn), 2);
  EXPECT_EQ(data.getCycleCardNum(kOwn), 4);
}

TEST_F(BattleDataTestTest, CyclingSmallDecksRefillOnlyTheirCards) {
  struct Case {
    std::vector<int> ids;
    bool cycles;
    int cycleCardNum;
  };
  // A cycling deck counts its cards up to the four of the hand, so three cards give 3 and five
  // give 4. Without cycling the answer is 4 even for three cards.
  for (const Case& c : {Case{{11, 12, 13}, true, 3}, Case{{11, 12, 13}, false, 4},
                        Case{{11, 12, 13, 14, 15}, true, 4}}) {
    buildDeck(c.ids, c.cycles);
    EXPECT_EQ(data.getCycleCardNum(kOwn), c.cycleCardNum);
  }
}

TEST_F(BattleDataTestTest, ManaStaysWithinZeroAndTheMaximum) {
  // The arguments are side, maximum, starting mana and interval. Side 1 starts with 3 but has a
  // maximum of 0, so it ends up with 0.
  build(BattleSetupBuilder().mana(0, 10, 4, 1000).mana(1, 0, 3, 1000));
  EXPECT_EQ(data.getLeftResource(kOwn), 4);
  EXPECT_EQ(data.getInitialResource(kOwn), 4);
  struct Case {
    double value, stored;
  };
  // The order matters: the last case leaves 7.5 of 10, from which the 75 percent below follows.
  // Taking 9 from that stops at 0, and adding 12 stops at 10.
  for (const Case& c : {Case{12.5, 10}, Case{-1, 0}, Case{7.5, 7.5}}) {
    EXPECT_EQ(data.setLeftResource(kOwn, c.value), c.stored);
    EXPECT_EQ(data.getLeftResource(kOwn), c.stored);
  }
  EXPECT_EQ(data.getLeftResourcePercent(kOwn), 75);
  EXPECT_EQ(data.reduceLeftResource(kOwn, 9), 0);
  EXPECT_EQ(data.addLeftResource(0, 12), 10);  // by side
  // A maximum of 0 holds nothing and shows an empty bar.
  EXPECT_EQ(data.getLeftResource(kEnemy), 0);
  EXPECT_EQ(data.getLeftResourcePercent(kEnemy), 0);
}

TEST_F(BattleDataTestTest, ManaGrowsByTheIntervalAndTheLateBattleFactor) {
  build(BattleSetupBuilder().mana(0, 10, 0, 2000).mana(1, 10, 0, 0));
  // The interval is in milliseconds per point of mana, so one second at 2000 gives 1000 / 2000 =
  // 0.5.
  EXPECT_DOUBLE_EQ(data.getManaGain(0, 1), 0.5);
  // The factor scales the interval, not the gain: 2000 * 0.5 = 1000, so a smaller factor makes
  // mana grow faster.
  data.setCDMRSpdScale(0.5);
  EXPECT_DOUBLE_EQ(data.getManaGain(0, 1), 1);
  // An interval of 0, or a factor of 0, gives no mana, logged once.
  EXPECT_EQ(data.getManaGain(1, 1), 0);
  data.setCDMRSpdScale(0);
  EXPECT_EQ(data.getManaGain(0, 1), 0);
  EXPECT_EQ(std::count_if(
                h.logLines().begin(), h.logLines().end(),
                [](const std::string& l) { return l.find("no mana grows") != std::string::npos; }),
            1);
}

TEST_F(BattleDataTestTest, CrownsStopAtThreeUntilTheNextBattle) {
  build(BattleSetupBuilder());
  // The fourth call goes past the cap and must leave the count at 3.
  for (int tower = 0; tower < 4; ++tower) data.addCrownTowerDestroyedNum();
  EXPECT_EQ(data.getCrownTowerDestroyedNum(), 3);
  data.resetData();
  EXPECT_EQ(data.getCrownTowerDestroyedNum(), 3);  // read by the leave request after the reset
  data.initializeCardInfo();
  EXPECT_EQ(data.getCrownTowerDestroyedNum(), 0);
}

TEST_F(BattleDataTestTest, TheFirstTwoTutorialBattlesHaveNoOwnHeroAndKeepTheDeckOrder) {
  struct Case {
    int dungeon;
    int ownHero;
  };
  // The set-up names hero 501 in all three dungeons, yet 301 and 302 answer 0 for the own side.
  // The enemy's hero is untouched, and both decks stay in order in all three.
  for (const Case& c : {Case{301, 0}, Case{302, 0}, Case{303, 501}}) {
    build(BattleSetupBuilder().dungeon(c.dungeon).hero(0, 501, 2).hero(1, 601, 3));
    EXPECT_EQ(data.getHeroCardId(kOwn), c.ownHero) << c.dungeon;
    EXPECT_EQ(data.getHeroCardId(kEnemy), 601) << c.dungeon;
    EXPECT_EQ(queue(), (Queue{1, 2, 3, 4, 5, 6, 7, 8})) << c.dungeon;
    EXPECT_EQ(queue(kEnemy), (Queue{1, 2, 3, 4, 5, 6, 7, 8})) << c.dungeon;
  }
}

TEST_F(BattleDataTestTest, EachSideIsShuffledFromTheSeededGeneratorAndRecordedApart) {
  build(BattleSetupBuilder());
  // These are copies, so the second harness's battle further down cannot change what it is
  // compared with.
  const Queue own = queue(), enemy = queue(kEnemy);
  for (const Queue& q : {own, enemy}) {
    Queue sorted = q;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Queue{1, 2, 3, 4, 5, 6, 7, 8}));
  }
  // The seed is fixed, so this comparison gives the same result on every run and does not depend
  // on luck.
  EXPECT_NE(own, enemy);  // one draw per side, not one seed for both
  BattleEngine& engine = h.host().battle();
  for (int side = 0; side < 2; ++side) {
    // The record runs from card to place, the inverse of the queue, and counts from 1. If slot 0
    // is recorded at 5, then q[4] must be 1.
    const Queue& q = side == 0 ? own : enemy;
    for (int slot = 0; slot < 8; ++slot) {
      // Slot i's card stands at its recorded queue position.
      EXPECT_EQ(q[static_cast<size_t>(engine.getOurInitCardRandomIdx(side, slot) - 1)], slot + 1);
    }
  }
  // The same seed deals the same battle.
  Harness again;
  BattleSetupBuilder().install(again.host());
  // Fetched anew through the getter, because `data` was bound while the first harness was the
  // current one.
  BattleDataTest_getModule().initializeCardInfo();
  EXPECT_EQ(BattleDataTest_getModule().getCardQueue(kOwn), own);
}

TEST_F(BattleDataTestTest, AReplayRebuildsTheLiveQueuesFromTheRecord) {
  build(BattleSetupBuilder());
  const Queue own = queue(), enemy = queue(kEnemy);
  BattleDataTest_setIsReplay(true);
  // The replay flag must outlive this reset, or the queues would be shuffled again instead of read
  // from the record.
  data.resetData();
  data.initializeCardInfo();
  EXPECT_EQ(queue(), own);
  EXPECT_EQ(queue(kEnemy), enemy);
  EXPECT_TRUE(globals().call<bool()>("BattleDataTest_IsReplay"));
}

TEST_F(BattleDataTestTest, AReplayOrderThatIsNoOrderOfTheDeckIsRefused) {
  BattleEngine& engine = h.host().battle();
  // Position 1 is taken twice and 8 is missing, so this is no permutation of eight cards. Side 1
  // gets a valid reversed order, 8 down to 1.
  const std::vector<int> bad{1, 1, 2, 3, 4, 5, 6, 7};
  for (int slot = 0; slot < 8; ++slot) {
    engine.setOurInitCardRandomIdx(0, slot, bad[static_cast<size_t>(slot)]);
    engine.setOurInitCardRandomIdx(1, slot, 8 - slot);
  }
  data.setIsReplay(true);
  build(BattleSetupBuilder());
  // The sides are judged apart: side 0 falls back to the plain deck order, while side 1 still
  // follows its record.
  EXPECT_EQ(queue(), (Queue{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(queue(kEnemy), (Queue{8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_TRUE(h.logged("replay's card order of side 0 is no order of its deck"));
}

TEST_F(BattleDataTestTest, ADeckLongerThanADeckCanBeIsCut) {
  BattleSetupBuilder setup;
  setup.dungeon(kTutorialKeepingOrder);
  // The builder's deck already has eight slots, so card 19 is the ninth and is dropped.
  setup.record().CardInfos[0].push_back({19, E_CardType_Soldier, 1});
  build(setup);
  EXPECT_EQ(data.getTotalCardNum(kOwn), 8);
  EXPECT_TRUE(h.logged("deck of side 0 holds 9 slots"));
}

TEST_F(BattleDataTestTest, TheOpponentNameComesFromTheIslandOrTheHost) {
  h.host().battle().destName = "HostName";
  h.host().texts().texts[7001] = "Goblin Mine";
  h.host().staticData().tables["dungeon"].push_back(
      std::make_shared<FieldRecord>(FieldRecord{{"id", "41"}, {"nameId", "7001"}}));
  auto island = [](uint16_t world, uint16_t dungeon, int64_t destUser, std::string name) {
    MSG_RES_DUNGEON_DB record;
    record.WorldID = world;
    record.DungeonID = dungeon;
    record.DestUserID = destUser;
    record.DestName = std::move(name);
    return record;
  };
  // A destUser other than 0 marks a player, whose name goes before the dungeon's: islands 1 and 3
  // share dungeon 41, but 3 answers "Rival". Dungeon 99 has no row in the table, so island 2 falls
  // back to the host's name.
  DungeonDataManager_getModule().setResourceDungeonInfo(
      {island(1, 41, 0, "x"), island(2, 99, 0, "y"), island(3, 41, 77, "Rival"),
       island(4, 0, 0, "Me")});
  struct Case {
    int world;
    bool testMode;
    std::string name;
  };
  for (const Case& c : {Case{1, false, "Goblin Mine"},  // the computer's: its dungeon's name
                        Case{2, false, "HostName"},     // the computer's, without a dungeon record
                        Case{3, false, "Rival"},        // a player's
                        Case{4, false, "Me"},           // the player's own mine
                        Case{5, false, "HostName"},     // no island
                        Case{1, true, "HostName"}}) {   // the battle-test mode
    config().isTest = c.testMode;
    BattlePanelTest_getModule().setWorldId(c.world);
    EXPECT_EQ(data.getBattleDestName(), c.name) << c.world;
  }
  // The last case leaves the mode switched on, so it is put back here.
  config().isTest = false;
}

}  // namespace
