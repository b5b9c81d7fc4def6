#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

struct BattleCardInfo;

// The player's side of a battle: starts the battle's AI modules and deals the opening hand,
// grows mana and refills the hand every frame, turns drags and taps into plays for the engine,
// spawns a play's units once the engine confirms it, keeps the forbidden-area mask in step with
// fallen enemy side towers, and places the dungeon's pre-placed units at loading end. The state
// of record is BattleDataTest; the HUD (BattlePanelTest) shows it.
//
// Camps are 1 own and 2 opponent; slots are hand slots 1 to 4 or BATTLE_HERO_INDEX. Points are
// screen points unless `isMapPoint` says they are top-down map points already.
class BattleLogicTest final : public Module {
 public:
  void defineGlobals() override;

  // Battle start, once the intro's towers are active.
  void initialize();
  // Every frame: cool-down, mana, one refill per camp, bars and the burn countdown.
  void updateCoolingTime(float dt);

  void selectCard(int camp, int slot);
  void moveCard(int camp, int slot, float x, float y, bool isMapPoint);
  // True when the card was played; `loadTime` −1 hands the play to the engine.
  bool releaseCard(int camp, int slot, float x, float y, bool isMapPoint, int loadTime);
  bool releaseSelectedCard(int camp, float x, float y, bool isMapPoint);
  // The engine's confirmation of an own play (seat 0).
  void releaseCardLogic(int side, int deckIndex, float x, float y);

  // Rebuilds the mask when forced or when an enemy side tower fell since the last call.
  void resetAreaData(bool force = false);
  bool isTouchInGrids(float x, float y, bool isMapPoint) const;
  bool isTouchLegal(int camp, float x, float y, bool isMapPoint) const;
  Point getGroupSoldierScreenPos(int camp, int n, int i, float x, float y) const;
  static Point getDownPosFromMsgGrid(int gx, int gy);
  // The set-up's pre-placed units, at loading end.
  void sendDefaultCard();

  void clearAllCards(int side);
  void setHeroDisabled(int side);

  static constexpr int kFullMana = 10;

 private:
  Point toMapPoint(float x, float y, bool isMapPoint) const;
  void dealToSlot(int camp, int slot, const BattleCardInfo& card, float delay);
  void showNextCard(int camp);
  void setUpHero();
  bool snaps(int cardType) const;  // units, buildings and heroes snap; spells do not
  bool isBuildingLike(int cardType, int cardId) const;

  bool heroSpawned_ = false;
  bool tower1Fallen_ = false, tower2Fallen_ = false;
};

BattleLogicTest& BattleLogicTest_getModule();
void BattleLogicTest_Update(float dt);
void BattleLogicTest_releaseCardLogic(int side, int deckIndex, float x, float y);
void BattleLogicTestModule_clearAllCards(int side);
void BattleLogicTestModule_setHeroDisbaled(int side);
// The squash of a unit landing, as an offset of its y scale at t seconds.
float BattleLogicTest_BlowScaleY(float t);
