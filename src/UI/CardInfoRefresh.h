#pragma once

#include <optional>
#include <string>

#include "src/Runtime/ModuleTable.h"

// Card and resource display helpers. Until the card screens are built this is a seam offering
// the look-ups of cards, resource icons and the player's amounts.
class CardInfoRefresh final : public Module {
 public:
  // The text of the card's static `nameId`; "" when the card has no record.
  std::string getCardName(int cardType, int cardId) const;
  // The card's static `Quality`; 1 when the kind or the id is 0 or the card has no record.
  int getCardQuality(int cardType, int cardId) const;
  // The icon file of a resource or reward kind; `suffix` as "", "_small" or "_reward"; with
  // "_reward" and an amount, large amounts of some kinds have their own pictures. Props show
  // their item record's icon (none, with a log line, without a record).
  std::string getItemIcon(int kind, int id, const std::string& suffix,
                          std::optional<long long> amount = std::nullopt) const;
  // The player's amount of a kind from the host's player state (a currency by its sub-type);
  // 0 for kinds the player holds no amount of.
  int getNeedResCanCostNums(int kind, int subType) const;
  // Diamonds that replace |shortfall| of gold, wood or blackwater; 0 for other kinds.
  int getLeftCostToDiamondNeed(int kind, int subType, int shortfall) const;
};

CardInfoRefresh& CardInfoRefresh_getModule();
