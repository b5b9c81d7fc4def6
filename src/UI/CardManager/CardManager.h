#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/StaticDataManager.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/ResourceCost.h"

// The card catalogue. Until it is built this is a seam offering the static look-ups of a card.
class CardManager final : public Module {
 public:
  // The static record of a card by its kind: soldier, spell, battle building or hero; none for
  // any other kind or an id without a record.
  StaticRecordPtr getCardStaticDB(int cardType, int cardId) const;
  // The record's `Quality` (the quality form, getCardQuality(kind, id, true)); none without a
  // record.
  std::optional<int> getCardQuality(int cardType, int cardId) const;

  // The card's level in the host's card store (for the hero kind the hero's level); 0 when the
  // player does not own it.
  int getCardLevel(int cardKind, int cardId) const;

  // A card's level-up from its current level. Card upgrades never run on a timer in this game,
  // so the running upgrade is always none.
  struct CardLevelupInfo {
    std::optional<std::vector<ResourceCost>> costs;  // of the level record; absent without one
    std::optional<NativeCard> card;                  // the owned card of the host's card store
    StaticRecordPtr staticRecord;
    StaticRecordPtr levelRecord;
    int upgradingCardId = 0;
    int64_t upgradeLeftTime = 0;
    int upgradingCardType = E_CardType_None;
  };
  CardLevelupInfo getCardLevelupInfo(int cardType, int cardId) const;
};

CardManager& CardManager_getModule();
