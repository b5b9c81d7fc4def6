#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "BattleAIFixture.h"
#include "host/BattleEngine.h"

namespace {

// An offline duel on the engine stand-in: the engine's callbacks reach the opponent as the
// battle client passes them on, and a scripted stream of object events runs until the clock
// ends the battle.
class OpponentDuel : public BattleAIFixture {
 protected:
  OpponentDuel() {
    using namespace battle_call;
    globals().define<Update>(kUpdate, [this](float dt) {
      ai().update(dt);
      lowestMana = std::min(lowestMana, ai().getCurMana());
    });
    globals().define<SecondUpdate>(kSecondUpdate, [](int sec) { BattleAIData_getModule().secondUpdate(sec); });
    globals().define<SecondUpdateObjectEvent>(
        kSecondUpdateObjectEvent, [](int u, int side, int special, int kind, int id, int hp,
                                     int hpPercent, float x, float y, int target, int lifeTime) {
          BattleAIData_getModule().secondUpdateObjectEvent(u, side, special, kind, id, hp,
                                                           hpPercent, x, y, target, lifeTime);
        });
    globals().define<ReleaseCardLogic>(
        kReleaseCardLogic,
        [this](int side, int seat, int deckIndex, int kind, int id, int level, float x, float y) {
          if (side != 1) return;
          ++confirmed[deckIndex];
          engine.sendCardIDForDownPos(side, seat, deckIndex, kind, id, level, x, y);
          BattleAIData_getModule().setCardUsed(deckIndex, 0);
        });
    globals().define<AddBattleMana>(kAddBattleMana, [this](int side, int, int n, float, float) {
      if (side == 1 && engine.isAI()) BattleAIData_getModule().addMana(n);
    });
    globals().define<BattleEnd>(kBattleEnd, [] { BattleAIData_getModule().leave(); });
  }

  double lowestMana = 1e9;
  std::map<int, int> confirmed;  // deck index → confirmations
};

TEST_F(OpponentDuel, TheOpponentPlaysItsHandAgainstAStreamOfObjectsUntilTheEnd) {
  seed(3);
  setup.record().AIScriptID = {2, 0, 0};
  setup.record().AIIntelligence = 100;
  setup.record().SendHeartbead = 2;
  setup.clock(60)
      .mana(1, 10, 5, 1000)
      .hero(1, 7, 1)
      .deck(1, {{1, S, 1}, {2, S, 1}, {3, S, 1}, {5, S, 1}, {10, S, 1}, {4, K, 1}, {7, B, 1},
                {24, S, 1}});
  setup.install(h.host());
  engine.aiSpellTarget = {1150, 3000};
  // The player's soldiers walk down the map, one every two seconds; the player's Home is hit.
  for (int t = 2; t <= 58; t += 2) {
    engine.at(t, [this, t] {
      const float y = static_cast<float>(9000 - 150 * t);
      engine.objectEvent(0, 0, S, t % 4 == 0 ? 10 : 24, 300, 100, 1000, y, 0, t % 6);
      engine.objectEvent(0, E_SpecialObject_Home, 0, 0, 400, 20, 1150, 1450, 0, 0);
      engine.soldierInRect = t % 10 == 0 ? BattleEngine::GridCell{14, 30}
                                         : BattleEngine::GridCell{BattleEngine::kNoTarget,
                                                                  BattleEngine::kNoTarget};
    });
  }
  engine.at(30, [this] { engine.grantMana(1, 0, 3, 0, 0); });
  startBattle(h.host());
  ai().initialize();

  for (int frame = 0; frame < 1000 && !engine.ended(); ++frame) h.frame(0.1f);
  ASSERT_TRUE(engine.ended());

  const auto plays = opponentPlays();
  EXPECT_GE(plays.size(), 10u);
  int heroes = 0, confirmations = 0;
  for (const auto& p : plays) {
    EXPECT_TRUE(p.accepted) << p.deckIndex;
    heroes += p.deckIndex == BATTLE_HERO_INDEX;
  }
  for (const auto& [index, n] : confirmed) confirmations += n;
  EXPECT_EQ(heroes, 1);
  // Every play is confirmed on the next frame; the end may leave the last one unconfirmed.
  EXPECT_LE(confirmations, static_cast<int>(plays.size()));
  EXPECT_GE(confirmations, static_cast<int>(plays.size()) - 1);
  EXPECT_GE(lowestMana, 0);

  // After the end the opponent is idle.
  EXPECT_EQ(ai().getCardInfo(0), nullptr);
  ai().update(1);
  ai().secondUpdate(61);
  EXPECT_EQ(opponentPlays().size(), plays.size());
}

}  // namespace
