#include "src/UI/CardManager/CardDataMng.h"

#include "host/ExpressionManager.h"
#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "src/UI/CardManager/CardManager.h"

CLIENT_MODULE(CardDataMng, "src/UI/CardManager/CardDataMng");

CardDataMng& CardDataMng_getModule() {
  return ModuleTable::instance().access<CardDataMng>("src/UI/CardManager/CardDataMng");
}

double CardDataMng::GetCardCombat(int cardType, int cardId) const {
  std::optional<NativeCard> card = NativeCardManager::instance().getCardInfo(cardType, cardId);
  if (!card || card->Lvl == 0) return 0;
  if (card->Type != E_CardType_Soldier && card->Type != E_CardType_Skill &&
      card->Type != E_CardType_Build) {
    return 0;
  }
  const int quality = CardManager_getModule().getCardQuality(card->Type, card->ID).value_or(0);
  // Formulas 1 to 4 serve the qualities white to orange.
  if (quality < E_CardQuality_White || quality > E_CardQuality_Orange) return 0;
  return ExpressionManager::instance().GetExpressionResult(quality - E_CardQuality_White + 1,
                                                           card->Lvl);
}
