#pragma once

#include <optional>

#include "src/Runtime/ModuleTable.h"

// The card information screen. Until it is built this is a seam holding the card it shows (and
// the level it was opened at) and offering its two upgrade buttons.
class SoldierInfoPanel final : public Module {
 public:
  struct ShownCard {
    int cardType{};
    int cardId{};
  };
  void setShownCard(int cardType, int cardId) { shown_ = ShownCard{cardType, cardId}; }
  const std::optional<ShownCard>& shownCard() const { return shown_; }
  // Opens the card's detail at a level.
  void showSoldierVideoInfo(int level) { shownLevel = level; }
  std::optional<int> shownLevel;

  // Sends the card level-up request for the card shown; nothing while none is shown.
  void requestUpgrade() const;
  // No instant card upgrade is offered: only a notice says so.
  void requestUpgradeIMM() const;

 private:
  std::optional<ShownCard> shown_;
};

SoldierInfoPanel& SoldierInfoPanel_getModule();
