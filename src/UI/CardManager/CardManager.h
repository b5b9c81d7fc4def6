#pragma once

#include <optional>

#include "host/StaticDataManager.h"
#include "src/Runtime/ModuleTable.h"

// The card catalogue. Until it is built this is a seam offering the static look-ups of a card.
class CardManager final : public Module {
 public:
  // The static record of a card by its kind: soldier, spell, battle building or hero; none for
  // any other kind or an id without a record.
  StaticRecordPtr getCardStaticDB(int cardType, int cardId) const;
  // The record's `Quality` (the quality form, getCardQuality(kind, id, true)); none without a
  // record.
  std::optional<int> getCardQuality(int cardType, int cardId) const;
};

CardManager& CardManager_getModule();
