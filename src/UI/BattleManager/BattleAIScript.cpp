/*
 * Decides when the duel's opponent plays a card and which kind it tries. The hook globals forward
 * to one of three modules that share a single class and branch on its number; each hook runs one
 * or more steps, and a step asks BattleAIData, CardGroupAI or DefenseAI for a slot and hands it to
 * playCard. Successful plays are counted in plays_, which finally releases the hero. reset() must
 * run at the start of a duel, since it draws the pace and the hero's threshold and clears the
 * counters.
 */
#include "src/UI/BattleManager/BattleAIScript.h"

#include <algorithm>
#include <string>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/Globals.h"
#include "host/constants/Enums.h"
#include "host/constants/Sizes.h"
#include "src/UI/BattleManager/BattleAIData.h"
#include "src/UI/BattleManager/BattleAIPlacement.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattleManager/CardGroupAI.h"
#include "src/UI/BattleManager/DefenseAI.h"

namespace {

// Gives each script number a distinct type with a default constructor, so each has its own module
// and state; the behaviour stays in the base class.
template <int N>
class BattleAI final : public BattleAIScript {
 public:
  BattleAI() : BattleAIScript(N) {}
};

using BattleAI_1 = BattleAI<1>;
using BattleAI_2 = BattleAI<2>;
using BattleAI_3 = BattleAI<3>;

}  // namespace

CLIENT_MODULE(BattleAI_1, "src/UI/BattleManager/BattleAI_1");
CLIENT_MODULE(BattleAI_2, "src/UI/BattleManager/BattleAI_2");
CLIENT_MODULE(BattleAI_3, "src/UI/BattleManager/BattleAI_3");

namespace {

constexpr Point kLeftAttackPoint{500, 7400}, kRightAttackPoint{1800, 7400};

const BattleSetup* setup() { return BTStaticDataManager::instance().getPlayerTestData(); }
// Without a set-up this is 0, and a roll of 0 to 99 is never below 0, so the steps that roll
// against it do nothing.
int intelligence() {
  const BattleSetup* s = setup();
  return s ? std::clamp(s->AIIntelligence, 0, 100) : 0;
}
BattleAIData& opponent() { return BattleAIData_getModule(); }

}  // namespace

// Any number other than 2 or 3 yields script 1.
BattleAIScript& BattleAIScript_getModule(int number) {
  ModuleTable& modules = ModuleTable::instance();
  switch (number) {
    case 2:
      return modules.access<BattleAI_2>("src/UI/BattleManager/BattleAI_2");
    case 3:
      return modules.access<BattleAI_3>("src/UI/BattleManager/BattleAI_3");
    default:
      return modules.access<BattleAI_1>("src/UI/BattleManager/BattleAI_1");
  }
}

// The lambdas capture the number, not `this`, so each call finds its module through the module
// table.
void BattleAIScript::defineGlobals() {
  const int n = number_;
  const std::string prefix = "BattleAI_" + std::to_string(n) + "_";
  globals().define<void()>(prefix + "Reset", [n] { BattleAIScript_getModule(n).reset(); });
  globals().define<void(float)>(prefix + "Update",
                                [n](float dt) { BattleAIScript_getModule(n).update(dt); });
  globals().define<void(int, bool)>(prefix + "SecondUpdate", [n](int sec, bool manaRose) {
    BattleAIScript_getModule(n).secondUpdate(sec, manaRose);
  });
  globals().define<void(double)>(prefix + "ManaUpdateEvent", [n](double mana) {
    BattleAIScript_getModule(n).manaUpdateEvent(mana);
  });
  // The first int and the last bool belong to the hook's signature but are dropped here.
  globals().define<void(int, int, int, int, int, int, int, float, float, int, int, bool)>(
      prefix + "SecondUpdateObjectEvent",
      [n](int, int side, int special, int cardType, int cardId, int hp, int hpPercent, float x,
          float y, int target, int lifeTime, bool) {
        BattleAIScript_getModule(n).secondUpdateObjectEvent(side, special, cardType, cardId, hp,
                                                            hpPercent, x, y, target, lifeTime);
      });
}

void BattleAIScript::reset() {
  const BattleSetup* s = setup();
  // At least 1, so that the draw below has a valid range.
  limit_ = std::max(1, s ? s->SendHeartbead : 1);
  // A random head start varies the first paced play: with limit 6 and a draw of 4, the ticks give
  // 5, 6 and 7, and the third one passes the limit.
  heartbeat_ = battle_ai::draw(1, limit_);
  heroThreshold_ = battle_ai::draw(5, 10);
  heroSent_ = false;
  plays_ = 0;
  attackCoolDown_ = 0;
}

// ---- Hooks ----

void BattleAIScript::update(float dt) {
  // Script 3 counts seconds of frame time. The heartbeat returns to 0 only after a successful
  // play, so a refused card or an empty pick is tried again on the next frame.
  if (number_ == 3) {
    heartbeat_ += dt;
    if (heartbeat_ > limit_) {
      const int slot = opponent().getCardUsedCardIdxWithoutAtkBuild();
      if (slot != -1 && opponent().playCard(slot)) {
        heartbeat_ = 0;
        ++plays_;
      }
    }
  }
  heroStep();
}

// Script 1 paces itself on the seconds in which mana rose, script 2 on mana events, so the same
// limit means a different tempo for each.
void BattleAIScript::secondUpdate(int, bool manaRose) {
  attackBuildingStep();
  if (number_ == 1 && manaRose) pacedStep();
}

void BattleAIScript::manaUpdateEvent(double) {
  if (number_ == 2) pacedStep();
}

void BattleAIScript::secondUpdateObjectEvent(int side, int special, int cardType, int cardId,
                                             int hp, int hpPercent, float x, float y, int target,
                                             int lifeTime) {
  if (number_ == 3) return;
  if (BattleTool_IsRealSoldierType(cardType, cardId)) {
    reactionStep(side, cardId, hp, hpPercent, x, y, target, lifeTime);
  }
  // Runs for objects of every kind, because the target it looks for is recognised by `special` and
  // not by card type.
  finishingStep(side, special, hp, x, y);
}

// ---- Steps ----

void BattleAIScript::heroStep() {
  // Strictly more plays than the threshold are needed: with a threshold of 5 the hero comes after
  // the sixth.
  if (heroSent_ || plays_ <= heroThreshold_) return;
  const BattleAICard* hero = opponent().getCardInfo(BATTLE_HERO_INDEX);
  if (!hero || hero->BaseID <= 0) return;
  // The hero costs nothing and goes once a duel, at a point of class 1.
  if (opponent().playCard(BATTLE_HERO_INDEX)) ++plays_;
  // One attempt per reset, whether or not the play went through.
  heroSent_ = true;
}

void BattleAIScript::attackBuildingStep() {
  // After a play sets 15, the next 14 calls return here and the fifteenth counts down to 0 and
  // goes on. At 0 the step tries every second until a building is played.
  if (attackCoolDown_ > 0 && --attackCoolDown_ > 0) return;
  // Only script 1 rolls: intelligence 50 gives 40, so 40 of the 100 values pass. A failed roll
  // starts no cool-down.
  if (number_ == 1 && !(battle_ai::draw(0, 99) < intelligence() * 0.8)) return;
  const BattleEngine::GridCell cell = BattleEngine::instance().isSoldierInThisRect(0, -4, 60, 32, 36);
  if (cell.x == BattleEngine::kNoTarget || cell.y == BattleEngine::kNoTarget) return;
  const int slot = opponent().getCardUsedAtkBuildCardIdx();
  if (slot == -1) return;
  if (!opponent().playCard(slot, cell.x > 11 ? kRightAttackPoint : kLeftAttackPoint)) return;
  attackCoolDown_ = kAttackBuildingPeriod;
  // Script 3's attack buildings do not bring its hero closer.
  if (number_ != 3) ++plays_;
}

// A combo has priority: while one is in progress the step returns even if it offers no slot or the
// play fails, and the heartbeat stands still. Otherwise the heartbeat advances, and once past the
// limit it stays there until a card is really played.
void BattleAIScript::pacedStep() {
  const CardGroupAI::Pick combo = CardGroupAI_getModule().getCardUsedCardIdx();
  if (combo.inGroup) {
    if (combo.slot != -1 && opponent().playCard(combo.slot, Point{combo.x, combo.y})) ++plays_;
    return;
  }
  heartbeat_ += 1;
  if (heartbeat_ <= limit_) return;
  const int slot = opponent().getCardUsedCardIdxWithoutAtkBuild();
  if (slot != -1 && opponent().playCard(slot)) {
    heartbeat_ = 0;
    ++plays_;
  }
}

// The defence rules choose both slot and point from the reported soldier and the current mana;
// script 1 passes them half the scale of script 2.
void BattleAIScript::reactionStep(int side, int cardId, int hp, int hpPercent, float x, float y,
                                  int target, int lifeTime) {
  const double scale = number_ == 1 ? 0.5 : 1;
  const DefenseAI::Answer answer = DefenseAI_getModule().ai(
      side, cardId, hp, hpPercent, opponent().getCurMana(), x, y, target, lifeTime, scale);
  if (answer.slot != -1 && opponent().playCard(answer.slot, Point{answer.x, answer.y})) ++plays_;
}

// Aims a spell at the living home of side 0, at the home's own position. With intelligence 50 the
// roll passes for 20 of 100 values; the spell is then picked against the home's remaining hp.
void BattleAIScript::finishingStep(int side, int special, int hp, float x, float y) {
  if (side != 0 || hp <= 0 || special != E_SpecialObject_Home) return;
  if (!(battle_ai::draw(0, 99) < intelligence() * 0.4)) return;
  const int slot = opponent().isOwnAttackSkillCard(hp);
  if (slot != -1 && opponent().playCard(slot, Point{x, y})) ++plays_;
}
