#pragma once

#include <string>

#include "host/Panels.h"
#include "host/StaticDataManager.h"
#include "src/Runtime/ModuleTable.h"

// Functions shared by the battle client and the battle AI: the kind of online battle, whether
// the battle runs on real elapsed time, squad placement, card costs, and three small map effects.
// Sides are 0-based (0 own, 1 opponent); positions are map points unless named otherwise.
class BattleTool final : public Module {
 public:
  void defineGlobals() override;
};

BattleTool& BattleTool_getModule();

// The static record of a soldier, spell or battle building; none for any other kind or id.
StaticRecordPtr BattleTool_GetCardRecord(int cardType, int cardId);

// A two-player co-operative battle.
bool BattleTool_IsOnlinePVE();
// An online arena or friendship battle, by the world and dungeon the battle screen holds.
bool BattleTool_IsOnlinePVP();
// Asked by the host: a co-operative battle, or a live online PvP battle.
bool BattleTool_IsUseRealDt();
// Where member i (from 1) of a squad of n dropped at (x, y) stands; the opponent's squads are
// mirrored.
Point BattleTool_GetGroupSoldierDownPos(int side, int n, int i, float x, float y);
int BattleTool_GetCardCostMana(int cardType, int cardId);
// A soldier that moves (not a building-like soldier).
bool BattleTool_IsRealSoldierType(int cardType, int cardId);
// The floating mana change n at a display position of the map layer.
void BattleCall_PlayResourceChange(float x, float y, int n);
void BattleCall_PlayManaDisplayByDownPos(float x, float y, int cost);
// The deploy clock of `seconds` at a map point.
void BattleTool_PlayClockAnimation(float x, float y, int side, double seconds);
void BattleCall_PlayCardShowAudioEffect(int cardType, int cardId);
