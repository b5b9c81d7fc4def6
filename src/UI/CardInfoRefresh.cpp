#include "src/UI/CardInfoRefresh.h"

#include "src/UI/CardManager/CardManager.h"

CLIENT_MODULE(CardInfoRefresh, "src/UI/CardInfoRefresh");

CardInfoRefresh& CardInfoRefresh_getModule() {
  return ModuleTable::instance().access<CardInfoRefresh>("src/UI/CardInfoRefresh");
}

int CardInfoRefresh::getCardQuality(int cardType, int cardId) const {
  if (cardType == 0 || cardId == 0) return 1;
  return CardManager_getModule().getCardQuality(cardType, cardId).value_or(1);
}
