/*
 * Checks how a combo group is drawn from the hand, gated by chance, held for mana and dropped when
 * it can no longer be finished. Each battle test sets up hand, mana and intelligence, starts the
 * battle and asks for picks; setCardUsed then stands in for the play by marking the slot used and
 * taking the cost. The chosen group is kept between calls, so the order of picks and plays
 * matters. The last test runs the table check on altered copies of the built-in table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BattleAIFixture.h"
#include "src/UI/BattleManager/BattleAIPlacement.h"
#include "src/UI/BattleManager/CardGroupAI.h"

namespace {

class CardGroupAITest : public BattleAIFixture {
 protected:
  CardGroupAI& combos() { return CardGroupAI_getModule(); }
  // Calls until the gate lets one through (a failed gate changes nothing).
  CardGroupAI::Pick throughGate() {
    // Even at the lowest rate tested here, 0.31, 200 failed calls in a row are practically
    // impossible (0.69 to the 200th).
    for (int i = 0; i < 200; ++i) {
      const CardGroupAI::Pick pick = combos().getCardUsedCardIdx();
      // An opened gate can still answer slot -1: the group is chosen but waits for mana. A
      // switched-off chooser ends the loop as well, since no further call would open it.
      if (pick.inGroup || !combos().enabled()) return pick;
    }
    ADD_FAILURE() << "the gate never opened";
    return {false, -1, 0, 0};
  }
  static bool isAnchor(float x, float y) {
    return std::any_of(battle_ai::kClass1Points.begin(), battle_ai::kClass1Points.end(),
                       [&](const Point& p) { return p.x == x && p.y == y; });
  }
};

TEST_F(CardGroupAITest, TheGateOpensByIntelligence) {
  struct Case {
    int intelligence;
    double rate;
  };
  // The rate rises by 0.005 for each point of intelligence: 0.31 + 50 × 0.005 = 0.56.
  for (const Case& c : {Case{0, 0.31}, Case{100, 0.81}, Case{50, 0.56}}) {
    SCOPED_TRACE(c.intelligence);
    seed(7);
    setup.record().AIIntelligence = c.intelligence;
    setup.mana(1, 10, 0, 1000).soldiers(1, {2, 2});  // only group 8, waiting for 4 mana
    start();
    int opened = 0;
    constexpr int kCalls = 4000;
    for (int i = 0; i < kCalls; ++i) opened += combos().getCardUsedCardIdx().inGroup ? 1 : 0;
    // Over 4000 calls the standard deviation is about 0.008, so 0.03 leaves nearly four of them.
    EXPECT_NEAR(static_cast<double>(opened) / kCalls, c.rate, 0.03);
    EXPECT_EQ(combos().currentGroup(), 8);
  }
}

TEST_F(CardGroupAITest, TheFirstMemberWaitsForTheGroupsManaAndLaterOnesForTheirOwnCost) {
  setup.record().AIIntelligence = 100;
  setup.mana(1, 10, 3, 1000).soldiers(1, {2, 2, 2});
  start();
  EXPECT_EQ(throughGate().slot, -1);  // group 8 needs 4
  EXPECT_EQ(throughGate().slot, -1);
  ai().addMana(1);
  const CardGroupAI::Pick first = throughGate();
  ASSERT_GE(first.slot, 0);
  EXPECT_TRUE(isAnchor(first.x, first.y));
  ai().setCardUsed(first.slot, 2);  // the script's play: 2 mana left
  const CardGroupAI::Pick second = throughGate();
  ASSERT_GE(second.slot, 0);
  EXPECT_NE(second.slot, first.slot);
  EXPECT_EQ(second.x, first.x);
  EXPECT_EQ(second.y, first.y + 100);
  ai().setCardUsed(second.slot, 2);
  EXPECT_EQ(throughGate().slot, -1);  // the third soldier costs 2, none left
}

TEST_F(CardGroupAITest, AHandThatFillsNoGroupTurnsCombosOffUntilTheNextReset) {
  setup.record().AIIntelligence = 100;
  setup.soldiers(1, {14, 14, 50});  // class 9 only
  start();
  EXPECT_FALSE(throughGate().inGroup);
  EXPECT_FALSE(combos().enabled());
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(combos().getCardUsedCardIdx().inGroup);
  combos().reset();
  EXPECT_TRUE(combos().enabled());
}

TEST_F(CardGroupAITest, AGoneMemberDropsTheGroupAndAnotherIsChosenInTheSameCall) {
  setup.record().AIIntelligence = 100;
  // Groups 8 (2, 2, 2), 1 (1, 2) and 2 (3, 5) fit.
  setup.mana(1, 10, 10, 1000).soldiers(1, {2, 1, 3, 5});
  start();
  CardGroupAI::Pick pick = throughGate();
  // The draw between the fitting groups is random, so the chooser is reset until it lands on group
  // 8.
  while (combos().currentGroup() != 8) {
    combos().reset();
    pick = throughGate();
  }
  ASSERT_EQ(pick.slot, 0);
  // A cost of 0 leaves the mana at 10, so what follows is due to the missing card and not to mana.
  ai().setCardUsed(0, 0);
  // Member 2 of group 8 is gone, and group 1 no longer fits: group 2 starts in the same call.
  pick = throughGate();
  EXPECT_EQ(combos().currentGroup(), 2);
  EXPECT_EQ(pick.slot, 2);

  ai().setCardUsed(2, 0);
  ai().setCardUsed(3, 0);
  pick = throughGate();  // only soldier 1 is left: nothing fits any more
  EXPECT_FALSE(pick.inGroup);
  EXPECT_FALSE(combos().enabled());
}

TEST_F(CardGroupAITest, GroupChoiceFollowsTheWeightsOfTheGroupsTheHandFills) {
  setup.soldiers(1, {1, 2, 10});  // fills groups 1 (1, 2), 7 (1, 4) and 8 (2, 2, 2)
  start();
  std::set<int> chosen;
  for (int i = 0; i < 100; ++i) chosen.insert(ai().getUsedCardGroup());
  EXPECT_EQ(chosen, (std::set<int>{1, 7, 8}));
  // Without soldier 2, groups 1 and 8 both fail, while soldiers 1 and 10 still fill group 7.
  ai().setCardUsed(1, 0);
  EXPECT_EQ(ai().getUsedCardGroup(), 7);
  ai().setCardUsed(0, 0);
  EXPECT_EQ(ai().getUsedCardGroup(), -1);
}

TEST_F(CardGroupAITest, TheTableCheckLeavesOutDefectiveGroupsWithALogLine) {
  const auto builtIn = CardGroupAI::checkTable(CardGroupAI::builtInTable());
  ASSERT_EQ(builtIn.size(), 8u);
  EXPECT_EQ(builtIn[4].StartMana, 8);
  EXPECT_EQ(builtIn[7].Group.size(), 3u);
  EXPECT_EQ(builtIn[7].Pos.size(), 8u);

  auto raw = CardGroupAI::builtInTable();
  // Indexes start at 0 and group numbers at 1, so this damages group 2.
  raw[1].RandParam.reset();
  (*raw[3].Pos)[2].y.reset();
  (*raw[5].Group)[1].PosX.reset();
  raw[6].Group->clear();
  const auto checked = CardGroupAI::checkTable(raw);
  std::vector<int> numbers;
  for (const auto& g : checked) numbers.push_back(g.number);
  // The groups that remain keep their own numbers instead of being counted afresh.
  EXPECT_EQ(numbers, (std::vector<int>{1, 3, 5, 8}));
  for (const char* line : {"combo group 2 lacks a field", "combo group 4 has an anchor",
                           "combo group 6 has a member", "combo group 7 has no"}) {
    EXPECT_TRUE(h.logged(line)) << line;
  }
}

}  // namespace
