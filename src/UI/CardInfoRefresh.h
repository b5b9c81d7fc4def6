#pragma once

#include <optional>
#include <string>

#include "src/Runtime/ModuleTable.h"

// Card and resource display helpers. Until the card screens are built this is a seam: icons and
// the player's amounts and card qualities are answered in full; names and the host's price
// formulas answer as for a card or item without a record.
class CardInfoRefresh final : public Module {
 public:
  // "" until static card records are read.
  std::string getCardName(int cardType, int cardId) const;
  // The card's static `Quality`; 1 when the kind or the id is 0 or the card has no record.
  int getCardQuality(int cardType, int cardId) const;
  // The icon file of a resource or reward kind; `suffix` as "", "_small" or "_reward"; with
  // "_reward" and an amount, large amounts of some kinds have their own pictures.
  std::string getItemIcon(int kind, int id, const std::string& suffix,
                          std::optional<long long> amount = std::nullopt) const;
  // Diamonds that replace a shortfall of gold, wood or blackwater; 0 until the host's price
  // formulas are declared.
  int getLeftCostToDiamondNeed(int kind, int subType, int shortfall) const;
  // The player's amount of a kind; 0 for a kind that has none.
  int getNeedResCanCostNums(int kind, int subType) const;
};

CardInfoRefresh& CardInfoRefresh_getModule();
