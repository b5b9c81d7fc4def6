#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/StaticDataManager.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/ResourceCost.h"

// The card catalogue. Until it is built this is a seam holding the cards used in the player's
// formations, which the login hands over, and the look-ups of one card; the catalogue itself
// (all cards, unlock conditions, counts) comes with the card screens.
class CardManager final : public Module {
 public:
  // The cards of one formation kind.
  struct BattledCards {
    std::vector<int64_t> cardKeys;  // card id * 1000 + card kind, each card once, in slot order
    std::map<int64_t, int> counts;  // how often each key occurs
    uint32_t HeroID{};
    uint32_t ItemID{};
  };
  static constexpr int kFormationKinds = 3;  // FormationType.Attack to FormationType.Reserve

  // Rebuilds the cards of each formation kind from the formation at the same position (formation
  // k at formations[k - 1]); a kind without a formation gets empty lists.
  void setBattledCardInfo(const std::vector<Msg_Resp_PlayerDataBase::Formation>& formations);
  // The cards of formation kind 1 to kFormationKinds.
  const BattledCards& battledCards(int formationKind) const;

  // The player's level of a card from the host's card store (a hero's from the hero store);
  // 0 for a card not owned.
  int getCardLevel(int cardKind, int cardId) const;
  // The static record of a card by its kind: soldier, spell, battle building or hero; none for
  // any other kind or an id without a record.
  StaticRecordPtr getCardStaticDB(int cardType, int cardId) const;
  // The record's `Quality` (the quality form, getCardQuality(kind, id, true)); none without a
  // record.
  std::optional<int> getCardQuality(int cardType, int cardId) const;

  // Empties the tables (the return to login).
  void resetData() { battled_ = {}; }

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

 private:
  std::array<BattledCards, kFormationKinds> battled_{};
};

CardManager& CardManager_getModule();
void CardManager_resetData();
