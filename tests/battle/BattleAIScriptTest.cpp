/*
 * Drives the opponent's three duel scripts through their timed hooks and checks the plays they ask
 * the headless engine for. A test writes script number, mana and cards into the set-up, calls
 * start(), then feeds ticks or object events by hand. The scripts act on the opponent's side, so
 * results are read from opponentPlays() and from the script's own counters. The set-up has to be
 * complete before start(), which installs it and initializes the opponent.
 */
#include <gtest/gtest.h>

#include "BattleAIFixture.h"
#include "src/UI/BattleManager/BattleAIScript.h"

namespace {

class BattleAIScriptTest : public BattleAIFixture {
 protected:
  // The number is read at each call, so inside a loop over scripts this follows the one the latest
  // start() chose.
  BattleAIScript& script() { return BattleAIScript_getModule(ai().scriptNumber()); }
  void useScript(int n) { setup.record().AIScriptID = {n, 0, 0}; }
  int heroPlays() const {
    int n = 0;
    for (const auto& p : opponentPlays()) n += p.deckIndex == BATTLE_HERO_INDEX;
    return n;
  }
};

TEST_F(BattleAIScriptTest, TheHeroComesOnceAfterTheThresholdIsPassed) {
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    useScript(n);
    // Free soldiers of a class no combo uses; a play every other heartbeat tick.
    setup.soldiers(1, {50, 50, 50, 50}).hero(1, 7, 2);
    setup.record().SendHeartbead = 1;
    start();
    // Read after start(). With a threshold of 5 the test expects six ordinary cards and then the
    // hero as the seventh play.
    const int threshold = script().heroThreshold();
    ASSERT_GE(threshold, 5);
    ASSERT_LE(threshold, 10);
    for (int tick = 0; tick < 200 && heroPlays() == 0; ++tick) {
      if (n == 3) {
        script().update(1.5f);  // script 3 paces by seconds in its update hook
      } else {
        // The paced step (script 1 on a second in which mana rose, script 2 on a mana event),
        // then the hero step.
        script().secondUpdate(tick, true);
        script().manaUpdateEvent(ai().getCurMana());
        script().update(0.1f);
      }
    }
    ASSERT_EQ(heroPlays(), 1);
    // The loop stops on the hero's play, so taking one off the total leaves the ordinary cards.
    const int cardsBefore = static_cast<int>(opponentPlays().size()) - 1;
    EXPECT_EQ(cardsBefore, threshold + 1);
    EXPECT_EQ(opponentPlays().back().deckIndex, BATTLE_HERO_INDEX);
    for (int tick = 0; tick < 20; ++tick) script().update(0.1f);
    EXPECT_EQ(heroPlays(), 1);
  }
}

TEST_F(BattleAIScriptTest, AHeartbeatThatFindsNothingTriesAgainOnEveryTick) {
  useScript(2);
  // The opponent starts with no mana and its one card costs 2, so no tick can play anything.
  setup.mana(1, 10, 0, 1000).soldiers(1, {14});
  setup.record().SendHeartbead = 3;
  start();
  for (int tick = 0; tick < 6; ++tick) script().manaUpdateEvent(0);
  // A heartbeat without a play is not reset: it climbs past the limit, and the next step that can
  // pay plays at once.
  EXPECT_GT(script().heartbeat(), script().heartbeatLimit());
  EXPECT_TRUE(opponentPlays().empty());
  ai().addMana(2);  // the event runs the paced step: soldier 14 goes at once
  EXPECT_EQ(opponentPlays().size(), 1u);
  EXPECT_EQ(script().heartbeat(), 0);
}

TEST_F(BattleAIScriptTest, WithoutIntelligenceNoFinishingSpellIsPlayed) {
  struct Case {
    int script, intelligence;
    bool plays;
  };
  // Script 3 stays silent even at full intelligence; the other two depend on the value.
  for (const Case& c : {Case{1, 0, false}, Case{2, 0, false}, Case{1, 100, true},
                        Case{2, 100, true}, Case{3, 100, false}}) {
    SCOPED_TRACE(testing::Message() << c.script << "/" << c.intelligence);
    useScript(c.script);
    setup.record().AIIntelligence = c.intelligence;
    setup.deck(1, {{8, K, 1}});
    start();
    const size_t before = opponentPlays().size();
    // Up to 100 equal events give a play that is not certain on each event time to come; the loop
    // ends early once slot 0 is used or empty.
    for (int i = 0; i < 100 && ai().getCardInfo(0) && !ai().getCardInfo(0)->IsUsed; ++i) {
      ai().secondUpdateObjectEvent(0, 0, E_SpecialObject_Home, 0, 0, 900, 40, 1150, 1450, 0, 0);
    }
    EXPECT_EQ(opponentPlays().size() > before, c.plays);
    if (c.plays) {
      // At the tower, unadjusted.
      EXPECT_EQ(opponentPlays().back().x, 1150);
      EXPECT_EQ(opponentPlays().back().y, 1450);
    }
  }
}

TEST_F(BattleAIScriptTest, AttackBuildingsAnswerSoldiersInTheWatchedAreaEveryFifteenSeconds) {
  struct Case {
    int script;
    int gx;
    float x;
    int countedPlays;
  };
  // The watched column decides the side of the answer: column 5 expects x 500, column 14 expects
  // 1800. Script 3 plays as well but leaves its play counter at 0.
  for (const Case& c : {Case{2, 5, 500, 1}, Case{2, 14, 1800, 1}, Case{3, 14, 1800, 0}}) {
    SCOPED_TRACE(c.script);
    useScript(c.script);
    setup.deck(1, {{7, B, 1}, {16, B, 1}, {7, B, 1}});
    start();
    engine.soldierInRect = {BattleEngine::kNoTarget, BattleEngine::kNoTarget};
    script().secondUpdate(1, false);
    EXPECT_TRUE(opponentPlays().empty());
    EXPECT_EQ(engine.soldierRectQuestions.back(), (std::array<int, 5>{0, -4, 60, 32, 36}));

    engine.soldierInRect = {c.gx, 30};
    script().secondUpdate(2, false);
    ASSERT_EQ(opponentPlays().size(), 1u);
    // The engine's own adjustment supplies the expected x, so the test does not repeat the
    // placement rules.
    const auto at = engine.adjustCardSetPosition(1, B, 7, Point{c.x, 7400});
    EXPECT_EQ(opponentPlays().back().x, at.x);
    EXPECT_EQ(script().plays(), c.countedPlays);
    // The first answer came at second 2, so seconds 3 to 16 are blocked and 2 + 15 = 17 is the
    // next one allowed.
    for (int sec = 3; sec <= 16; ++sec) script().secondUpdate(sec, false);
    EXPECT_EQ(opponentPlays().size(), 1u);  // the next 14 seconds are blocked
    script().secondUpdate(17, false);
    EXPECT_EQ(opponentPlays().size(), 2u);
  }
}

}  // namespace
