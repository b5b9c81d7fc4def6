#pragma once

#include "src/Runtime/ModuleTable.h"

// The opponent scripts of a card duel, modules BattleAI_1 to BattleAI_3, each published as the
// five hook globals BattleAI_<n>_Reset, _Update, _SecondUpdate, _SecondUpdateObjectEvent and
// _ManaUpdateEvent that BattleAIData calls. Scripts 1 and 2 play combos, paced cards, reactions,
// finishing spells and attack buildings, and differ in pace and chances; script 3 plays a random
// card at a fixed pace in seconds and adds attack buildings against the player's soldiers.
class BattleAIScript : public Module {
 public:
  explicit BattleAIScript(int number) : number_(number) {}
  void defineGlobals() override;

  void reset();
  void update(float dt);
  void secondUpdate(int sec, bool manaRose);
  void manaUpdateEvent(double mana);
  void secondUpdateObjectEvent(int side, int special, int cardType, int cardId, int hp,
                               int hpPercent, float x, float y, int target, int lifeTime);

  int number() const { return number_; }
  double heartbeat() const { return heartbeat_; }
  int heartbeatLimit() const { return limit_; }
  int heroThreshold() const { return heroThreshold_; }
  int plays() const { return plays_; }
  bool heroSent() const { return heroSent_; }

  static constexpr int kAttackBuildingPeriod = 15;

 private:
  void heroStep();
  void attackBuildingStep();
  void pacedStep();
  void reactionStep(int side, int cardId, int hp, int hpPercent, float x, float y, int target,
                    int lifeTime);
  void finishingStep(int side, int special, int hp, float x, float y);

  int number_;
  int limit_ = 1;           // L: the set-up's heartbeat limit
  double heartbeat_ = 0;    // H: ticks (scripts 1, 2) or seconds (script 3) to the paced play
  int heroThreshold_ = 5;   // T: plays after which the hero comes
  bool heroSent_ = false;
  int plays_ = 0;           // P
  int attackCoolDown_ = 0;  // K, seconds
};

// The script module n (1 to 3).
BattleAIScript& BattleAIScript_getModule(int number);
