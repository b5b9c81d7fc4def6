/*
 * Scans the set-up's list of timed drops on each battle second and passes those due to the engine
 * by card id, with no hand slot or mana involved. Nothing records what was dropped, so each second
 * must be passed in exactly once: a repeat drops the cards again, and a skipped second loses them.
 */
#include "src/UI/BattleManager/SpecialTimeSendCard.h"

#include <string>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/constants/Enums.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleTool.h"

CLIENT_MODULE(SpecialTimeSendCard, "src/UI/BattleManager/SpecialTimeSendCard");

SpecialTimeSendCard& SpecialTimeSendCard_getModule() {
  return ModuleTable::instance().access<SpecialTimeSendCard>("src/UI/BattleManager/SpecialTimeSendCard");
}

void SpecialTimeSendCard::secondUpdate(int sec) {
  const BattleSetup* s = BTStaticDataManager::instance().getPlayerTestData();
  if (!s) return;
  BattleEngine& engine = BattleEngine::instance();
  for (const BattleSetup::SpecialTimeCard& drop : s->SpecialTimeCardInfos) {
    // Type 0 marks an empty entry. Several entries may share a second and are dropped in list
    // order.
    if (drop.CardType == 0 || drop.Time != sec) continue;
    // The set-up counts sides from 1.
    const int side = drop.Camp - 1;
    // Camp 1 becomes side 0 and camp 2 side 1. Camp 0 would become −1, so it is logged and the
    // remaining drops still go ahead.
    if (side != 0 && side != 1) {
      GameHost::instance().cclog("SpecialTimeSendCard: drop of card " +
                                 std::to_string(drop.CardBaseID) + " for side " +
                                 std::to_string(drop.Camp) + " ignored");
      continue;
    }
    Point p = BattleLogicTest::getDownPosFromMsgGrid(drop.GridX, drop.GridY);
    if (drop.CardType != E_CardType_Skill) {
      p = engine.adjustCardSetPosition(side, drop.CardType, drop.CardBaseID, p);
    }
    BattleCall_PlayCardShowAudioEffect(drop.CardType, drop.CardBaseID);
    engine.noticeSendCardID(side, 0, drop.CardType, drop.CardBaseID, drop.CardLvl, p.x, p.y);
  }
}
