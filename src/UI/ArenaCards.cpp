/*
 * Turns a card key back into its kind and id and opens the detail panel at level 1.
 */
#include "src/UI/ArenaCards.h"

#include "src/UI/CardManager/CardManager.h"
#include "src/UI/SoldierInfoPanel.h"

void openArenaCardDetail(int64_t key) {
  const CardId card = CardManager::getCardTypeAndId(key);
  SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
  detail.setCardTypeAndId(card.kind, card.id);
  detail.showSoldierVideoInfo(1);
}
