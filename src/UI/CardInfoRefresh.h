#pragma once

#include "src/Runtime/ModuleTable.h"

// The card and reward painter and its look-ups. Until it is built this is a seam offering the
// card quality look-up.
class CardInfoRefresh final : public Module {
 public:
  // The card's static `Quality`; 1 when the kind or the id is 0 or the card has no record.
  int getCardQuality(int cardType, int cardId) const;
};

CardInfoRefresh& CardInfoRefresh_getModule();
