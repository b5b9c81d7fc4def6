/*
 * Runs co-operative battles on the headless engine and watches what the partner, side 0 seat 1,
 * plays when this client controls it. A test fills the set-up, seeds the random numbers where the
 * outcome depends on them, calls start and then run, which advances quarter-second frames and
 * gathers the partner's plays with their frame numbers. Those plays are compared with the
 * partner's own data: used cards, mana and the script's hero threshold. A new battle needs the
 * running one ended first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "battle/BattleLoader.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "host/headless/HostRecordCodec.h"
#include "host/constants/Sizes.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleAIPlacement.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "src/UI/BattleManager/DoublePveAIScript.h"
#include "src/UI/BattleManager/DoublePveData.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/StaticTables.h"

namespace {

using Card = BattleSetup::Card;
constexpr int S = E_CardType_Soldier, K = E_CardType_Skill;
constexpr int kHero = 501;
constexpr float kFrame = 0.25f;

// A co-operative lane-defence battle whose partner this client plays: eight one-mana soldiers
// 31-38, hero 501, ten mana at a point a second; spell 61 costs 1, soldier 50 nothing.
class DoublePveDataTest : public testing::Test {
 protected:
  DoublePveDataTest() {
    BattleCallbacks_getModule();
    setTable(h, "soldier",
             "id\tUseMana\tGroupNum\tEmployTime\n31\t1\t1\t0\n32\t1\t1\t0\n33\t1\t1\t0\n"
             "34\t1\t1\t0\n35\t1\t1\t0\n36\t1\t1\t0\n37\t1\t1\t0\n38\t1\t1\t0\n50\t0\t1\t0\n");
    setTable(h, "skill", "ID\tUseMana\n61\t1\n");
    setTable(h, "hero", "id\tUseMana\tEmployTime\n501\t0\t0\n");
    // The builder numbers the partner 2, while the engine knows it as side 0, seat 1. The mana
    // arguments after that are the maximum, the initial amount and the milliseconds for a point.
    setup.coOperative().hero(2, kHero, 3).mana(0, 10, 0, 1000).mana(2, 10, 10, 1000);
  }

  // Starts the battle; `ai`: this client plays the partner from the start.
  void start(bool ai = true) {
    setup.install(h.host());
    startBattle(h.host());
    // Installing a co-operative set-up leaves the AI flag off, so it is set after the
    // installation.
    engine.setIsAI(ai);
    BattleLogicTest_getModule().initialize();
  }
  // The battle ends as a draw, its leave is answered and the player continues from the
  // settlement, as before the next battle.
  void finishBattle() {
    engine.endBattle(E_BattleResult_Draw);
    h.deliver(_MSG_RESP_PVE_DUNGEON_LEAVE, encodeHostResponse(MSG_RESP_PVE_DUNGEON_LEAVE{.WorldID = 7, .DungeonID = 1001}));
    continueFromSettlement(h);
  }
  DoublePveData& partner() { return DoublePveData_getModule(); }
  const DoublePveAIScript& script() {
    return DoublePveAIScript_getModule(partner().scriptNumber());
  }

  struct FramePlay {
    int frame, deckIndex;
    Point at;
    bool accepted;
  };
  // Runs frames and gathers the partner's plays with the frame each came in.
  std::vector<FramePlay> run(float seconds) {
    std::vector<FramePlay> out;
    const int frames = static_cast<int>(seconds / kFrame);
    for (int f = 0; f < frames; ++f) {
      // Plays pile up in the engine, so the count before the frame tells which ones this frame
      // added.
      const size_t before = engine.plays().size();
      h.frame(kFrame);
      for (size_t i = before; i < engine.plays().size(); ++i) {
        const auto& p = engine.plays()[i];
        if (p.side == 0 && p.seat == 1) {
          out.push_back({frameCount_ + f, p.deckIndex, {p.x, p.y}, p.accepted});
        }
      }
    }
    // Carrying the count over keeps frame numbers rising through several runs in one test.
    frameCount_ += frames;
    return out;
  }

  Harness h;
  HeadlessBattleEngine& engine = h.host().battle();
  BattleSetupBuilder setup;
  int frameCount_ = 0;
};

TEST_F(DoublePveDataTest, ThePartnerPlaysEachCardOnceAtItsPaceOnMirroredPoints) {
  h.host().random().seed(7);
  start();
  const auto plays = run(20);
  // The partner's points are the class 1 points flipped to the other half and then moved to a
  // legal cell. They go through the same engine calls as the plays, so exact comparison works.
  std::vector<Point> allowed;
  for (const Point& p : battle_ai::kClass1Points) {
    allowed.push_back(engine.adjustCardSetPosition(0, S, 31, {p.x, engine.getFlipY(p.y)}));
  }
  std::set<int> slots;
  // Far enough back for the first card to pass the spacing check.
  int lastCardFrame = -100;
  for (const FramePlay& p : plays) {
    SCOPED_TRACE(p.deckIndex);
    EXPECT_TRUE(p.accepted);
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), p.at), allowed.end());
    // The hero comes in the same frame as a card and would break the spacing check.
    if (p.deckIndex == BATTLE_HERO_INDEX) continue;
    EXPECT_TRUE(slots.insert(p.deckIndex).second) << "played twice";
    // 1 / 0.25 is 4 frames and the gap must be greater, so two cards lie at least 5 frames, or
    // 1.25 seconds, apart.
    EXPECT_GT(p.frame - lastCardFrame, 1 / kFrame) << "the heartbeat passes its limit first";
    lastCardFrame = p.frame;
  }
  EXPECT_EQ(slots.size(), 8u) << "the whole hand, which never cycles";
  EXPECT_GE(partner().getCurMana(), 0);

  // The same seed plays the same battle.
  engine.endBattle(E_BattleResult_Draw);
  // The seed is set before the start, as for the first battle, so that draws made while starting
  // repeat too.
  h.host().random().seed(7);
  start();
  std::vector<int> first, second;
  for (const FramePlay& p : plays) first.push_back(p.deckIndex);
  for (const FramePlay& p : run(20)) second.push_back(p.deckIndex);
  EXPECT_EQ(first, second);
}

TEST_F(DoublePveDataTest, TheHeroComesInTheFrameOfThePlayThatReachesTheThreshold) {
  struct Case {
    const char* name;
    std::vector<int> deck;
  };
  // These flags make sure that the seeds really reach the smallest threshold and a threshold above
  // the hand, as otherwise the checks could pass without meeting either.
  bool sawFive = false, sawHandTooSmall = false;
  for (const Case& c : {Case{"full hand", {31, 32, 33, 34, 35, 36, 37, 38}},
                        Case{"three cards", {31, 0, 32, 0, 33, 0, 0, 0}}}) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      if (engine.isBattleNow()) finishBattle();
      setup.soldiers(2, c.deck);
      h.host().random().seed(seed);
      start();
      const int threshold = script().heroThreshold();
      ASSERT_GE(threshold, 5);
      ASSERT_LE(threshold, 10);
      const auto plays = run(20);
      const int cards = static_cast<int>(std::count_if(
          c.deck.begin(), c.deck.end(), [](int id) { return id != 0; }));
      const auto hero = std::find_if(plays.begin(), plays.end(), [](const FramePlay& p) {
        return p.deckIndex == BATTLE_HERO_INDEX;
      });
      // Three cards never reach a threshold of 5 or more, and a full hand of eight misses 9 and
      // 10.
      if (threshold > cards) {
        EXPECT_EQ(hero, plays.end()) << "the threshold is never reached";
        sawHandTooSmall = true;
        continue;
      }
      ASSERT_NE(hero, plays.end());
      const auto position = hero - plays.begin();
      // The index of the hero equals the number of cards played before it: with threshold 5, plays
      // 0 to 4 are cards and the hero is play 5.
      ASSERT_EQ(position, threshold) << "right after play number " << threshold;
      EXPECT_EQ(hero->frame, plays[static_cast<size_t>(position - 1)].frame);
      sawFive = sawFive || threshold == 5;
    }
  }
  EXPECT_TRUE(sawFive);
  EXPECT_TRUE(sawHandTooSmall);
}

TEST_F(DoublePveDataTest, DisabledCardsEndThePartnersPlayButNotItsMana) {
  // Starting at 3 of 10 leaves room to see the mana grow; at the maximum it would stand still.
  setup.mana(2, 10, 3, 1000);
  h.host().random().seed(3);
  start();
  ASSERT_FALSE(run(3.5f).empty());
  engine.disableCards(0, 1);
  EXPECT_TRUE(partner().getCardInfo(BATTLE_HERO_INDEX)->IsUsed);
  const double mana = partner().getCurMana();
  EXPECT_TRUE(run(20).empty()) << "no card and no hero";
  EXPECT_GT(partner().getCurMana(), mana);
}

TEST_F(DoublePveDataTest, ASpellWithoutTargetStaysInHandUntilOneAppears) {
  // With no hero and a single card, any play that appears is the spell.
  setup.deck(2, {Card{61, K, 1}}).hero(2, 0, 0);
  start();
  EXPECT_TRUE(run(3).empty());
  EXPECT_FALSE(partner().getCardInfo(0)->IsUsed);
  engine.aiSpellTarget = {130, 420};
  // This runs exactly one frame, so the spell must come at once and not after another full
  // heartbeat.
  const auto plays = run(kFrame);
  ASSERT_EQ(plays.size(), 1u) << "the next frame tries again";
  EXPECT_EQ(plays[0].at, (Point{130, 420})) << "a spell's target is not adjusted";
  EXPECT_TRUE(partner().getCardInfo(0)->IsUsed);
}

TEST_F(DoublePveDataTest, ManaBoundsDecideWhatThePartnerCanPay) {
  struct Case {
    const char* name;
    int maxMana, initial, granted;
    double manaAfterGrant;
    std::vector<int> slotsPlayed;
  };
  for (const Case& c : {
           Case{"no mana at all: only the free card", 0, 0, 4, 0, {1}},
           Case{"a grant is capped at the maximum", 2, 1, 5, 2, {0, 1}},
       }) {
    SCOPED_TRACE(c.name);
    if (engine.isBattleNow()) engine.endBattle(E_BattleResult_Draw);
    setup.soldiers(2, {31, 50}).hero(2, 0, 0).mana(2, c.maxMana, c.initial, 1000);
    setup.mana(0, 10, 0, 1000000);  // next to no mana grows by itself
    // A long heartbeat keeps the script from playing before the granted mana has been checked.
    setup.record().SendHeartbead = 100;
    start();
    engine.grantMana(0, 1, c.granted, 0, 0);
    EXPECT_NEAR(partner().getCurMana(), c.manaAfterGrant, 0.01);
    setup.record().SendHeartbead = 1;
    // The record belongs to the builder, so the shorter heartbeat is installed again, and the
    // script is reset to start over with it.
    setup.install(h.host());
    DoublePveAIScript_getModule(partner().scriptNumber()).reset();
    std::vector<int> played;
    for (const FramePlay& p : run(6)) played.push_back(p.deckIndex);
    // The order of plays is random, so only the set of slots is compared.
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, c.slotsPlayed);
  }
}

TEST_F(DoublePveDataTest, ATakeoverRerollsManaAndTheScriptGoesOnPlaying) {
  h.host().random().seed(11);
  start(false);  // the partner plays on another device
  EXPECT_TRUE(run(3).empty());
  EXPECT_FALSE(partner().isAIMode());
  engine.enterAIMode();
  EXPECT_TRUE(partner().isAIMode());
  const double mana = partner().getCurMana();
  EXPECT_GE(mana, 1);
  // The set-up gave the partner 10 mana, so a value of 5 or less shows that the takeover replaced
  // it.
  EXPECT_LE(mana, 5);
  EXPECT_EQ(mana, static_cast<int>(mana));
  EXPECT_FALSE(run(5).empty());
}

TEST_F(DoublePveDataTest, OtherBattlesHaveNoPartner) {
  setup.dungeon(1001, E_DungeonType_HS);
  start();
  EXPECT_EQ(partner().getCardInfo(0), nullptr);
  EXPECT_TRUE(run(5).empty());
  engine.endBattle(E_BattleResult_Draw);
  setup.dungeon(2001, E_DungeonType_TD).record().OnlineDungeon = 0;
  start();
  EXPECT_EQ(partner().getCardInfo(0), nullptr) << "an offline lane-defence battle";
}

}  // namespace
