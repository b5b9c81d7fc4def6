#pragma once

#include "src/Runtime/ModuleTable.h"

// The callbacks the battle engine calls by name while a battle is loaded (the signatures of
// host/BattleEngine.h). Each routes its event, in a fixed order, to the data model, the hand
// logic, the HUD, the result flow and the battle AI. The module keeps no state.
//
// The local AI plays when the battle is no replay and the engine's isAI() holds: then the
// opponent AI serves a card duel and the partner AI a co-operative lane-defence battle.
class BattleCallbacks final : public Module {
 public:
  void defineGlobals() override;
};

BattleCallbacks& BattleCallbacks_getModule();

void BattleCall_Update(float dt);
void BattleCall_SecondUpdate(int sec);
void BattleCall_SecondUpdateObjectEvent(int a, int camp, int objectType, int cardType, int cardId,
                                        int hp, int hpPercent, float x, float y, int target,
                                        int lifeTime);
void BattleCall_RefreshBattleCountDown(int secondsLeft);
void BattleCall_BattleStartCountDown(int seconds);
void BattleCall_RespManaFullDisplay(int side, int burnMs);
void BattleCall_ReleaseCardLogic(int side, int seat, int deckIndex, int cardType, int cardId,
                                 int level, float x, float y);
// Spawns a play by card id: each squad member at its offset, with the deploy clock.
void BattleCall_ReleaseCardLogicByID(int side, int seat, int index, int cardType, int cardId,
                                     int level, float x, float y);
void BattleCall_AddBattleMana(int side, int seat, int amount, float displayX, float displayY);
void BattleCall_SetCardDisabled(int side, int seat);
void BattleCall_CrownTowerDestroyed(int side, int seat, int objectType, int, int);
void BattleCall_EnterAIMode();
void BattleCall_BattleEnd();
void BattleCall_PlayReplay_NoticeReleaseCard(int side, int unused, float x, float y, int cardType,
                                             int cardId, int level);
