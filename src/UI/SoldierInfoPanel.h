#pragma once

#include <optional>

#include "src/Runtime/ModuleTable.h"

// The card information screen. Until it is built this is a seam holding the card it shows and
// offering its two upgrade buttons.
class SoldierInfoPanel final : public Module {
 public:
  struct ShownCard {
    int cardType{};
    int cardId{};
  };
  void setShownCard(int cardType, int cardId) { shown_ = ShownCard{cardType, cardId}; }
  void setCardTypeAndId(int cardType, int cardId) { setShownCard(cardType, cardId); }
  // Shows the card at another player's level, with its video.
  void showSoldierVideoInfo(int level) { shownLevel = level; }
  const std::optional<ShownCard>& shownCard() const { return shown_; }

  std::optional<int> shownLevel;

  // Sends the card level-up request for the card shown; nothing while none is shown.
  void requestUpgrade() const;
  // No instant card upgrade is offered: only a notice says so.
  void requestUpgradeIMM() const;

 private:
  std::optional<ShownCard> shown_;
};

SoldierInfoPanel& SoldierInfoPanel_getModule();
