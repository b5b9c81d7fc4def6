/*
 * Checks the battle AI's data: how mana grows and is spent, how hand slots are marked and cycled,
 * how cards are picked, and which plays reach the engine. A test shapes `setup`, begins the
 * battle, and then drives ai() by hand, so battle time passes only as far as its update calls say.
 * Events are counted through recorded hooks. Where a choice is random, it is drawn many times and
 * the set of results is compared.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BattleAIFixture.h"
#include "src/UI/BattleDataTest.h"

namespace {

class BattleAIData : public BattleAIFixture {};

TEST_F(BattleAIData, ManaGrowsByTheRecoverIntervalAndTheLateBattleFactor) {
  struct Case {
    int recoverMs;
    double lateFactor;
    double perSecond;
  };
  for (const Case& c : {Case{2000, 1, 0.5}, Case{2000, 0.5, 1}, Case{1000, 1, 1}}) {
    SCOPED_TRACE(c.recoverMs);
    setup.mana(1, 10, 0, c.recoverMs);
    start();
    BattleDataTest_getModule().setCDMRSpdScale(c.lateFactor);
    for (int i = 0; i < 40; ++i) ai().update(0.1f);
    // 40 frames of 0.1 make 4 seconds. One point takes recoverMs times the factor: 2000 ms at 0.5
    // is one second, so 4 points. The tolerance absorbs the rounding of the summed frame times.
    EXPECT_NEAR(ai().getCurMana(), 4 * c.perSecond, 1e-4);
  }
}

TEST_F(BattleAIData, FullManaIsAnnouncedAndRaisesAManaEventOnEveryFrame) {
  struct Case {
    int max, initial;
    int frames, notices, events;
  };
  // Full from the start, a maximum of 0, and mana still short of full.
  for (const Case& c : {Case{10, 10, 5, 5, 5}, Case{0, 0, 5, 5, 5}, Case{10, 5, 5, 0, 0}}) {
    SCOPED_TRACE(c.max);
    // Calls recorded in the previous case would otherwise be counted in this one.
    hookCalls.clear();
    setup.mana(1, c.max, c.initial, 1000);
    start();
    recordHook<double>("BattleAI_1_ManaUpdateEvent");
    // The engine's count is compared as a difference, so notices from earlier cases do not matter.
    // In the third case mana goes from 5 to 5.5, which neither fills it nor completes a point.
    const int before = engine.fullManaNotices(1);
    for (int i = 0; i < c.frames; ++i) ai().update(0.1f);
    EXPECT_EQ(engine.fullManaNotices(1) - before, c.notices);
    EXPECT_EQ(hookCount("BattleAI_1_ManaUpdateEvent"), c.events);
    EXPECT_LE(ai().getCurMana(), c.max);
  }
}

TEST_F(BattleAIData, AManaEventComesWithEachWholePointAndMarksTheSecond) {
  setup.mana(1, 10, 2, 1000);
  start();
  recordHook<double>("BattleAI_1_ManaUpdateEvent");
  std::vector<bool> rose;
  globals().define<void(int, bool)>("BattleAI_1_SecondUpdate",
                                    [&](int, bool manaRose) { rose.push_back(manaRose); });
  for (int i = 0; i < 25; ++i) ai().update(0.1f);  // 2 → 4.5
  ai().secondUpdate(1);
  ai().secondUpdate(2);
  // Mana passes 3 and 4 on its way to 4.5, hence two events.
  EXPECT_EQ(hookCount("BattleAI_1_ManaUpdateEvent"), 2);
  // The first secondUpdate reports the rise and clears the mark; with no update in between, the
  // second reports none.
  EXPECT_EQ(rose, (std::vector<bool>{true, false}));
}

TEST_F(BattleAIData, EnterAIModeReRollsManaWithinTheMaximumAndFive) {
  struct Case {
    int max;
    std::set<int> values;
  };
  for (const Case& c : {Case{0, {0}}, Case{3, {1, 2, 3}}, Case{10, {1, 2, 3, 4, 5}}}) {
    SCOPED_TRACE(c.max);
    setup.mana(1, c.max, 0, 1000);
    start();
    std::set<int> seen;
    // If the values are about equally likely, 200 draws make it practically impossible to miss one
    // of at most five.
    for (int i = 0; i < 200; ++i) {
      ai().enterAIMode();
      seen.insert(static_cast<int>(ai().getCurMana()));
    }
    // The roll runs from 1 to the smaller of the maximum and 5; a maximum of 0 leaves only 0.
    EXPECT_EQ(seen, c.values);
    EXPECT_TRUE(ai().isAIMode());
  }
}

TEST_F(BattleAIData, EnterAIModeOutsideADuelChangesNoMana) {
  setup.mana(1, 10, 7, 1000);
  setup.install(h.host());
  // The battle is started directly here because the first enterAIMode has to meet an AI that is
  // not yet initialized.
  startBattle(h.host());
  ai().enterAIMode();  // before any initialize
  EXPECT_EQ(ai().getCurMana(), 0);
  ai().initialize();
  ai().leave();
  ai().enterAIMode();
  // 7 lies outside the roll's range of 1 to 5, so finding it proves that no roll took place.
  EXPECT_EQ(ai().getCurMana(), 7);
}

TEST_F(BattleAIData, TheScriptGoesOnPlayingAfterTheEngineHandsItTheSide) {
  setup.arena();  // online: the human opponent plays until the engine hands the side over
  start();
  recordHook<float>("BattleAI_1_Update");
  recordHook<int, bool>("BattleAI_1_SecondUpdate");
  ai().update(0.1f);
  // While the human opponent plays, the script's update hook stays silent.
  EXPECT_EQ(hookCount("BattleAI_1_Update"), 0);
  engine.enterAIMode();  // the engine's switch, as the callbacks pass it on
  // Both the engine and the AI are switched over before the hooks are expected to fire.
  ai().enterAIMode();
  const double rolled = ai().getCurMana();
  ai().update(0.1f);
  ai().secondUpdate(1);
  EXPECT_EQ(hookCount("BattleAI_1_Update"), 1);
  EXPECT_EQ(hookCount("BattleAI_1_SecondUpdate"), 1);
  // The rolled mana must go on growing, which shows that the AI now runs the side.
  EXPECT_GT(ai().getCurMana(), rolled);
}

TEST_F(BattleAIData, InAnOnlineDuelConfirmedPlaysMarkTheHandWithoutTouchingMana) {
  setup.arena().soldiers(1, {1, 2, 3});
  start();
  ASSERT_FALSE(engine.isAI());
  const double mana = ai().getCurMana();
  ai().setCardUsed(1, 0);  // the human opponent's confirmed play of deck index 1
  ai().addMana(2);         // granted to a side this client does not play
  ai().update(1);
  EXPECT_TRUE(ai().getCardInfo(1)->IsUsed);
  EXPECT_FALSE(ai().getCardInfo(0)->IsUsed);
  // Neither the granted 2 points nor a full second of update changes the mana.
  EXPECT_EQ(ai().getCurMana(), mana);
  // Soldier 2 sits at deck index 1, which is now used, so it no longer counts as owned.
  EXPECT_EQ(ai().isOwnThisCard(S, 2), -1);
}

TEST_F(BattleAIData, ASpentPlayLowersManaButNeverBelowZero) {
  setup.mana(1, 10, 4, 1000).soldiers(1, {1, 2, 3});
  start();
  // Mana runs 4 - 3 = 1, and then a cost of 5 stops at 0.
  ai().setCardUsed(0, 3);
  EXPECT_EQ(ai().getCurMana(), 1);
  ai().setCardUsed(1, 5);
  EXPECT_EQ(ai().getCurMana(), 0);
  ai().setCardUsed(2, -3);  // a negative cost pays nothing back
  EXPECT_EQ(ai().getCurMana(), 0);
  ai().setCardUsed(42, 1);  // no such slot
  EXPECT_TRUE(h.logged("slot 42"));
}

TEST_F(BattleAIData, TheHandCyclesOnlyWhenTheSetUpSaysSo) {
  for (bool cycles : {true, false}) {
    SCOPED_TRACE(cycles);
    // The third slot is empty, so the hand is used up after two plays.
    setup.soldiers(1, {1, 2, 0}).cycle(1, cycles);
    start();
    ai().setCardUsed(0, 0);
    ai().setCardUsed(1, 0);
    // The call that finds no card left answers -1 even when the hand cycles; the renewed cards can
    // be picked from the next call on.
    EXPECT_EQ(ai().getCardUsedCardIdx(), -1);  // the picker that notices answers −1
    const int next = ai().getCardUsedCardIdx();
    if (cycles) {
      EXPECT_TRUE(next == 0 || next == 1);
      EXPECT_TRUE(ai().getCardInfo(2)->IsUsed);  // an empty slot stays used
    } else {
      EXPECT_EQ(next, -1);
      EXPECT_EQ(ai().getCardUsedCardIdxWithoutAtkBuild(), -1);
    }
  }
}

TEST_F(BattleAIData, PickersChooseAmongTheUnusedAffordableCards) {
  setup.mana(1, 10, 4, 1000)
      .deck(1, {{1, S, 1}, {24, S, 2}, {40, S, 1}, {7, B, 1}, {16, B, 3}, {2, S, 4}});
  start();
  std::set<int> any, plain, attack;
  for (int i = 0; i < 100; ++i) {
    // Picking marks nothing as used, so each draw sees the same hand and mana.
    any.insert(ai().getCardUsedCardIdx());
    plain.insert(ai().getCardUsedCardIdxWithoutAtkBuild());
    attack.insert(ai().getCardUsedAtkBuildCardIdx());
  }
  EXPECT_EQ(any, (std::set<int>{0, 4, 5}));    // 24, 40 and 7 cost more than 4
  EXPECT_EQ(plain, (std::set<int>{0, 5}));     // the bombing building 16 attacks
  // 40 and 7 are attack cards too, but 4 mana does not pay for them.
  EXPECT_EQ(attack, (std::set<int>{4}));
  EXPECT_EQ(ai().isOwnThisCard(S, 2), 5);
  EXPECT_EQ(ai().getCardLvl(B, 16), 3);
  // A card that is not in the deck counts as level 1.
  EXPECT_EQ(ai().getCardLvl(B, 99), 1);
  EXPECT_TRUE(ai().isOwnMarkTypeCard(5));
  EXPECT_FALSE(ai().isOwnMarkTypeCard(4));
  EXPECT_EQ(ai().getCardIDWithMarkType(5, 0), 24);
  EXPECT_EQ(ai().getCardIDWithMarkType(1, 2), 2);  // an id names the soldier whatever its class
  EXPECT_EQ(ai().getCardIDWithMarkType(4, 0), 0);

  struct Detail {
    int type, id;
    std::optional<int> need;
    bool held;
    int slot;
  };
  for (const Detail& d : {Detail{5, 0, std::nullopt, true, -1}, Detail{5, 0, 4, true, 1},
                          Detail{1, 0, std::nullopt, true, 0}, Detail{4, 0, std::nullopt, false, -1},
                          Detail{0, 2, 6, true, -1}}) {
    // `held` ignores cost, while `slot` is -1 if the mana falls short. A given `need` takes the
    // place of the card's own cost: with 4 mana, card 24 at cost 5 has no slot, but a need of 4
    // finds slot 1. A need of 6 hides soldier 2 in the same way.
    const auto detail = ai().getCardWithMarkTypeDetail(d.type, d.id, d.need);
    EXPECT_EQ(detail.held, d.held) << d.type << "/" << d.id;
    EXPECT_EQ(detail.slot, d.slot) << d.type << "/" << d.id;
  }
}

TEST_F(BattleAIData, WithOnlyAttackCardsLeftThePlainPickerTakesThemAndTheAttackPickerNeverCycles) {
  setup.mana(1, 10, 5, 1000).deck(1, {{1, S, 1}, {40, S, 1}, {7, B, 1}});
  start();
  // Cards are marked used at cost 0 here, so the mana stays at 5 throughout.
  ai().setCardUsed(0, 0);
  // The plain picker falls back to attack cards once nothing else is left, and only building 7 is
  // affordable.
  EXPECT_EQ(ai().getCardUsedCardIdxWithoutAtkBuild(), 2);  // 40 costs 6
  ai().setCardUsed(2, 0);
  EXPECT_EQ(ai().getCardUsedAtkBuildCardIdx(), -1);  // 40 unaffordable
  ai().setCardUsed(1, 0);
  EXPECT_EQ(ai().getCardUsedAtkBuildCardIdx(), -1);
  // Slot 0 would be free again if the attack picker had renewed the hand.
  EXPECT_TRUE(ai().getCardInfo(0)->IsUsed);  // no cycle
}

TEST_F(BattleAIData, TheKillTestReadsTheSpellsFirstHitPointResult) {
  struct Case {
    int spell, level, hp;
    bool kills;
  };
  for (const Case& c : {Case{3, 1, 300, true}, Case{3, 1, 301, false}, Case{6, 1, 600, true},
                        Case{6, 1, 601, false}, Case{8, 1, 900, true}, Case{8, 1, 1001, false},
                        Case{4, 2, 1, false}, Case{99, 1, 1, false}, Case{9, 1, 2000, true}}) {
    // The leading :: selects the global class; without it the name would mean the fixture above.
    // The paired cases probe the limit from both sides: spell 3 kills at 300 hit points but not at
    // 301, and spell 6 at 600 but not at 601.
    EXPECT_EQ(::BattleAIData::killsTarget(c.spell, c.level, c.hp), c.kills)
        << c.spell << " L" << c.level << " hp " << c.hp;
  }
}

TEST_F(BattleAIData, TheFinishingSpellIsTheFirstOfItsListThatKills) {
  setup.deck(1, {{3, K, 1}, {4, K, 1}, {9, K, 1}, {8, K, 1}});
  start();
  struct Case {
    int hp, slot;
  };
  // Spell 3 is not a finishing spell; 4 kills up to 500, 9 up to 2000, 8 anything up to 1000.
  for (const Case& c : {Case{400, 1}, Case{1500, 2}, Case{2500, -1}}) {
    // At 1500 hit points spell 4 is too weak, so spell 9 in slot 2 answers; at 2500 none is strong
    // enough.
    EXPECT_EQ(ai().isOwnAttackSkillCard(c.hp), c.slot) << c.hp;
  }
  ai().setCardUsed(1, 0);
  // With spell 4 used, both 9 and 8 could kill at 400, and the earlier slot wins.
  EXPECT_EQ(ai().isOwnAttackSkillCard(400), 2);
}

TEST_F(BattleAIData, TheScriptIsDrawnFromTheListedOnes) {
  struct Case {
    std::array<int, 3> listed;
    std::set<int> scripts;
    bool logged;
  };
  for (const Case& c : {Case{{0, 0, 0}, {1}, false}, Case{{0, 2, 0}, {2}, false},
                        Case{{3, 0, 2}, {2, 3}, false}, Case{{7, 0, 0}, {1}, true}}) {
    setup.record().AIScriptID = c.listed;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
      start();
      seen.insert(ai().scriptNumber());
    }
    // Zeros in the list are skipped, so {3, 0, 2} draws 2 or 3. An empty list gives script 1, and
    // so does the unknown 7, which is also logged.
    EXPECT_EQ(seen, c.scripts);
    EXPECT_EQ(h.logged("BattleAIData: script 7 does not exist"), c.logged);
  }
}

TEST_F(BattleAIData, APlayGoesToTheEngineAtATargetOrAnAdjustedPoint) {
  setup.mana(1, 10, 6, 1000).deck(1, {{3, K, 1}, {1, S, 1}, {9, K, 2}, {24, S, 1}});
  start();
  // A spell without a target stays in hand.
  EXPECT_FALSE(ai().playCard(0));
  EXPECT_EQ(ai().getCurMana(), 6);
  EXPECT_FALSE(ai().getCardInfo(0)->IsUsed);

  engine.aiSpellTarget = {900, 4100};
  ASSERT_TRUE(ai().playCard(0));
  EXPECT_EQ(opponentPlays().back(), (HeadlessBattleEngine::Play{1, 0, 0, 900, 4100, true}));
  // The spell costs 3, leaving 6 - 3 = 3, just enough for the soldier below.
  EXPECT_EQ(ai().getCurMana(), 3);

  // A soldier at a given point: the engine moves it into the opponent's half.
  ASSERT_TRUE(ai().playCard(1, Point{1000, 100}));
  const auto played = opponentPlays().back();
  EXPECT_EQ(played.deckIndex, 1);
  // The expected point is asked of the engine, so the test does not fix the adjustment rule
  // itself.
  EXPECT_EQ((Point{played.x, played.y}),
            engine.adjustCardSetPosition(1, S, 1, Point{1000, 100}));
  EXPECT_EQ(ai().getCurMana(), 0);

  EXPECT_FALSE(ai().playCard(3));  // 24 costs 5
  EXPECT_FALSE(ai().playCard(1));  // used
  // The refused plays must not reach the engine, which has seen only the spell and the soldier.
  EXPECT_EQ(opponentPlays().size(), 2u);
}

TEST_F(BattleAIData, OtherBattleKindsLeaveTheOpponentIdle) {
  setup.coOperative();
  start();
  // In a co-operative battle the AI has no hand, and neither update nor addMana gives it mana.
  EXPECT_EQ(ai().getCardInfo(0), nullptr);
  ai().update(1);
  ai().addMana(3);
  EXPECT_EQ(ai().getCurMana(), 0);
  EXPECT_EQ(engine.fullManaNotices(1), 0);
}

}  // namespace
