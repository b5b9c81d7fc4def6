#pragma once

#include <optional>

#include "host/StaticDataManager.h"

// What the shop screens share about goods: what the player owns of a cost kind, the card kind of
// a card reward and the first entry of a goods record's item or cost list.
namespace shop_goods {

struct Item {
  int type = 0, id = 0;
  long long nums = 0;
};

// What the player has of a cost kind (E_CostType_*); 0 for a kind the shop does not price in.
long long ownedOf(int costType, int costId);
// The card kind (E_CardType_*) of a card reward type; none for other rewards.
std::optional<int> cardKindOf(int rewardType);
// The first entry of a static list of items or costs ("goodsInfo", "vecConsume").
std::optional<Item> firstItem(const StaticRecord& record, const char* field);

}  // namespace shop_goods
