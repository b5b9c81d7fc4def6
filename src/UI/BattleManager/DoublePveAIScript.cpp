/*
 * Times the partner's plays and leaves the choice, cost and placement of cards to DoublePveData.
 * reset draws the starting heartbeat and the hero threshold; update then adds frame time and, past
 * the limit, asks DoublePveData for a slot and has it played. DoublePveData reaches both methods
 * through the global functions that defineGlobals registers, so reset has to run before the first
 * update of a battle.
 */
#include "src/UI/BattleManager/DoublePveAIScript.h"

#include <string>

#include "host/BTStaticDataManager.h"
#include "host/Globals.h"
#include "host/constants/Sizes.h"
#include "src/UI/BattleManager/BattleAIPlacement.h"
#include "src/UI/BattleManager/DoublePveData.h"

namespace {

// One type per number, so that each script is registered under its own path and keeps its own
// timer and counters.
template <int N>
class DoublePveAI final : public DoublePveAIScript {
 public:
  DoublePveAI() : DoublePveAIScript(N) {}
};

using DoublePveAI_1 = DoublePveAI<1>;
using DoublePveAI_2 = DoublePveAI<2>;

}  // namespace

CLIENT_MODULE(DoublePveAI_1, "src/UI/BattleManager/DoublePveAI_1");
CLIENT_MODULE(DoublePveAI_2, "src/UI/BattleManager/DoublePveAI_2");

DoublePveAIScript& DoublePveAIScript_getModule(int number) {
  ModuleTable& modules = ModuleTable::instance();
  if (number == 2) return modules.access<DoublePveAI_2>("src/UI/BattleManager/DoublePveAI_2");
  return modules.access<DoublePveAI_1>("src/UI/BattleManager/DoublePveAI_1");
}

void DoublePveAIScript::defineGlobals() {
  const int n = number_;
  const std::string prefix = "DoublePveAI_" + std::to_string(n) + "_";
  // The hooks capture the number, not the object, and look the module up at each call.
  globals().define<void()>(prefix + "Reset", [n] { DoublePveAIScript_getModule(n).reset(); });
  globals().define<void(float)>(prefix + "Update",
                                [n](float dt) { DoublePveAIScript_getModule(n).update(dt); });
}

void DoublePveAIScript::reset() {
  const BattleSetup* s = BTStaticDataManager::instance().getPlayerTestData();
  // A limit below 1 would make the draw's range empty.
  limit_ = s && s->SendHeartbead > 1 ? s->SendHeartbead : 1;
  // A random head start: with limit 8 and a draw of 6, the first attempt comes after just over 2
  // seconds.
  heartbeat_ = battle_ai::draw(1, limit_);
  heroThreshold_ = battle_ai::draw(5, 10);
  plays_ = 0;
}

void DoublePveAIScript::update(float dt) {
  DoublePveData& partner = DoublePveData_getModule();
  heartbeat_ += dt;
  if (heartbeat_ > limit_) {
    const int slot = partner.getCardUsedCardIdx();
    // Only a successful play restarts the timer. With no affordable slot, or a refused play, the
    // next frame tries again with a fresh pick.
    if (slot != -1 && partner.playCard(slot)) {
      heartbeat_ = 0;
      ++plays_;
    }
  }
  // The extra increment takes the count past the threshold, for example from 5 to 6, so this
  // branch cannot run again before the next reset.
  if (plays_ > 0 && plays_ == heroThreshold_) {
    const BattleAICard* hero = partner.getCardInfo(BATTLE_HERO_INDEX);
    if (hero && hero->BaseID > 0) {
      partner.playHero();
      ++plays_;
    }
  }
}
