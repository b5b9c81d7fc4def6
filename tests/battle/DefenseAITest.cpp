#include <gtest/gtest.h>

#include <set>

#include "BattleAIFixture.h"
#include "src/UI/BattleManager/DefenseAI.h"

namespace {

class DefenseAITest : public BattleAIFixture {
 protected:
  DefenseAITest() { setup.record().AIIntelligence = 100; }
  DefenseAI& rules() { return DefenseAI_getModule(); }

  struct Event {
    int side, id, hp, hpPercent;
    float x, y;
    int target = 0, lifeTime = 10;
  };
  DefenseAI::Answer react(const Event& e, double scale = 1) {
    return rules().ai(e.side, e.id, e.hp, e.hpPercent, ai().getCurMana(), e.x, e.y, e.target,
                      e.lifeTime, scale);
  }
  // Repeats one event until a rule answers (a failed chance changes nothing).
  DefenseAI::Answer answered(const Event& e) {
    for (int i = 0; i < 200; ++i) {
      if (const auto a = react(e); a.slot != -1) return a;
    }
    ADD_FAILURE() << "no rule answered";
    return {-1, 0, 0};
  }
};

TEST_F(DefenseAITest, ARuleHeldBackByTheHomeTowerTestLetsTheNextRuleAnswer) {
  setup.deck(1, {{9, K, 1}, {4, K, 1}});
  start();
  engine.spellsTouchingObject = {9};  // spell 9 would hit the player's Home, spell 4 would not
  // Soldier 24 at y 5000: rule 1 (spell 9, chance 100) and rule 9 (spells 4 and 7) fit.
  const DefenseAI::Answer a = answered({0, 24, 100, 100, 1000, 5000});
  EXPECT_EQ(a.slot, 1);
  EXPECT_EQ(rules().rules(0)[0].CDTime, 0);  // rule 1 did not answer
  EXPECT_EQ(rules().rules(0)[8].CDTime, 5);

  // Once the Home tower attacks, the touch no longer holds rule 1 back.
  rules().reset();
  engine.homeTowerCanAttack[0] = true;
  EXPECT_EQ(react({0, 24, 100, 100, 1000, 5000}).slot, 0);
  EXPECT_EQ(rules().rules(0)[0].CDTime, 10);
}

TEST_F(DefenseAITest, AKillTestFailureOrAMissingCardLeavesTheRuleReady) {
  setup.deck(1, {{4, K, 1}});
  start();
  // Soldier 10 at y 5000: rule 9 needs a spell killing 600 hit points; spell 4 does 500.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(react({0, 10, 600, 100, 1000, 5000}).slot, -1);
  EXPECT_EQ(rules().rules(0)[8].CDTime, 0);
  // Soldier 10 at y 7000 fits rule 4, whose soldiers the hand lacks.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(react({0, 10, 600, 100, 1000, 7000}).slot, -1);
}

TEST_F(DefenseAITest, ResponsesAreJitteredByOneStepAndLowSoldiersMovedForward) {
  struct Case {
    int soldier;  // rule 4's response in hand
    float y;
    std::set<float> ys;
  };
  // 14 keeps the soldier's y; 2 adds 800.
  for (const Case& c : {Case{14, 7000, {7100, 7200, 7300}}, Case{2, 7400, {8100, 8200, 8300}},
                        Case{2, 7000, {7900, 8000, 8100}}}) {
    SCOPED_TRACE(c.soldier);
    setup.soldiers(1, {c.soldier});
    start();
    std::set<float> xs, ys;
    for (int i = 0; i < 150; ++i) {
      const DefenseAI::Answer a = answered({0, 10, 500, 100, 1000, c.y});
      EXPECT_EQ(a.slot, 0);
      xs.insert(a.x);
      ys.insert(a.y);
    }
    EXPECT_EQ(xs, (std::set<float>{900, 1000, 1100}));
    EXPECT_EQ(ys, c.ys);
  }
}

TEST_F(DefenseAITest, TheBackingRuleAimsAtTheAttackedTowerAndCoolsDownFifteenSeconds) {
  setup.mana(1, 10, 5, 1000).deck(1, {{3, K, 1}});
  start();
  const Event atHome{1, 1, 800, 70, 900, 4800, E_SpecialObject_Home};
  const DefenseAI::Answer a = answered(atHome);
  EXPECT_EQ(a.slot, 0);
  EXPECT_GE(a.x, 1050);
  EXPECT_LE(a.x, 1250);
  EXPECT_GE(a.y, 4250);
  EXPECT_LE(a.y, 4450);
  for (int second = 1; second < 15; ++second) {
    rules().updateCDTime();
    for (int i = 0; i < 10; ++i) ASSERT_EQ(react(atHome).slot, -1) << second;
  }
  rules().updateCDTime();
  EXPECT_EQ(answered(atHome).slot, 0);

  // Not a tower, too far up the map, or too hurt: no answer.
  rules().reset();
  for (const Event& e : {Event{1, 1, 800, 70, 900, 4800, 0}, Event{1, 1, 800, 70, 900, 5100, 1},
                         Event{1, 1, 800, 50, 900, 4800, 1}}) {
    for (int i = 0; i < 30; ++i) EXPECT_EQ(react(e).slot, -1) << e.y << " " << e.hpPercent;
  }
}

TEST_F(DefenseAITest, ChanceScalesWithScriptAndIntelligenceButAFullChanceAlwaysAnswers) {
  struct Case {
    int intelligence;
    double scale;
    double rate;  // of rule 4 (chance 80)
  };
  for (const Case& c : {Case{100, 1, 0.8}, Case{100, 0.5, 0.4}, Case{0, 1, 0}}) {
    SCOPED_TRACE(c.scale);
    seed(11);
    setup.record().AIIntelligence = c.intelligence;
    setup.soldiers(1, {14});
    start();
    int answers = 0;
    for (int i = 0; i < 2000; ++i) answers += react({0, 10, 500, 100, 1000, 7000}, c.scale).slot == 0;
    EXPECT_NEAR(answers / 2000.0, c.rate, 0.03);
  }
  // Rule 1 has chance 100: it answers even at intelligence 0.
  setup.deck(1, {{9, K, 1}});
  start();
  EXPECT_EQ(react({0, 24, 100, 100, 1000, 5000}, 0.5).slot, 0);
}

TEST_F(DefenseAITest, TheTableCheckLeavesOutRulesLackingAFieldAndOnlyReportsResponses) {
  const auto builtIn = DefenseAI::builtInRules();
  EXPECT_EQ(DefenseAI::checkRules(0, builtIn[0]).size(), 14u);
  EXPECT_EQ(DefenseAI::checkRules(1, builtIn[1]).size(), 1u);

  auto raw = builtIn[0];
  raw[2].HomeJudge.reset();
  const auto checked = DefenseAI::checkRules(0, raw);
  ASSERT_EQ(checked.size(), 13u);
  EXPECT_EQ(checked[2].AI, 60005);  // rule 4 moved up
  EXPECT_TRUE(h.logged("rule 3 of side 0 lacks a field"));

  auto responses = DefenseAI::builtInResponses();
  responses[60002][0].PosY.reset();
  const auto kept = DefenseAI::checkResponses(responses);
  EXPECT_EQ(kept.at(60002).size(), 1u);
  EXPECT_TRUE(h.logged("response 1 of group 60002 lacks a field"));
}

}  // namespace
