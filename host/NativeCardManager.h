#pragma once

#include <optional>

#include "host/HostSingleton.h"

// One unlocked card, as the host's card store holds it; owned once it has copies or a level.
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
  // The card's record, or none while the card is locked.
  virtual std::optional<NativeCard> getCardInfo(int cardType, int cardId) = 0;
  // Unlocks a locked card: afterwards getCardInfo gives a record for it (no copies, level 0),
  // and the host reports EBroadCastType_CardUnlocked.
  virtual void unlockCard(int cardType, int cardId) = 0;
  // Stores the level the server gave a card.
  virtual void setCardLvl(int cardType, int cardId, int level) = 0;
  // Cards received since the last clearNewCardRecord are marked new (the chest reveal marks
  // only the cards new from its own draw).
  virtual bool isCardNew(int cardType, int cardId) = 0;
  virtual void clearNewCardRecord() = 0;
  // Cards the player has not looked at since they arrived, and forgetting that mark.
  virtual bool isCardNoLook(int cardType, int cardId) = 0;
  virtual void eraseCardNoLook(int cardType, int cardId) = 0;
  virtual int getNoLookNums() = 0;
};
