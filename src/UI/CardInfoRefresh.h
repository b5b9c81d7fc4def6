#pragma once

#include <string>

#include "src/Runtime/ModuleTable.h"

// The card and reward painter and its look-ups. Until it is built this is a seam offering the
// look-ups of cards, resource icons and the player's amounts.
class CardInfoRefresh final : public Module {
 public:
  // The card's static `Quality`; 1 when the kind or the id is 0 or the card has no record.
  int getCardQuality(int cardType, int cardId) const;
  // The text of the card's static `nameId`; "" when the card has no record.
  std::string getCardName(int cardType, int cardId) const;

  // The icon file of a kind (ItemType): the resource icons of gold, wood, diamonds, blackwater
  // and iron with `suffix` before ".png" ("_small"), the item record's icon for props (none,
  // with a log line, without a record), the currency and chest icons by id, and the gold icon
  // for every other kind.
  std::string getItemIcon(int kind, int id, const std::string& suffix) const;
  // The player's amount of a kind from the host's player state (a currency by its sub-type);
  // 0 for kinds the player holds no amount of.
  int getNeedResCanCostNums(int kind, int subType) const;
  // Diamonds that replace |shortfall| of gold, wood or blackwater; 0 for other kinds.
  int getLeftCostToDiamondNeed(int kind, int subType, int shortfall) const;
};

CardInfoRefresh& CardInfoRefresh_getModule();
