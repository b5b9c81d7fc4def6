#pragma once

#include <optional>

#include "host/HostSingleton.h"

// One card the player owns, as the host's card store holds it.
struct NativeCard {
  int Type{};  // E_CardType_*
  int ID{};
  int Lvl{};
  int Num{};
};

// The host's authoritative store of the player's cards.
class NativeCardManager : public HostSingleton<NativeCardManager> {
 public:
  virtual ~NativeCardManager() = default;
  // The owned card, or none while the card is locked.
  virtual std::optional<NativeCard> getCardInfo(int cardType, int cardId) = 0;
};
