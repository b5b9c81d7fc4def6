/*
 * Reads the player's balances and turns loosely typed goods data into values the shop screens can
 * test.
 */
#include "src/UI/ShopGoods.h"

#include <memory>

#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "src/UI/CardManager/CardKeys.h"

namespace shop_goods {

long long ownedOf(int costType, int costId) {
  NativePlayer& player = NativePlayer::instance();
  // costId matters only for E_CostType_Currency, where it picks the currency; the other kinds
  // ignore it.
  switch (costType) {
    case E_CostType_Gold:
      return player.getGold();
    case E_CostType_Credit:
      return player.getCredit();
    case E_CostType_Wood:
      return player.getWood();
    case E_CostType_Stone:
      return player.getBlackWater();
    case E_CostType_Currency:
      return player.getCurrencyValue(costId);
    case E_CostType_Dust:
      return player.geDust();
    default:
      return 0;
  }
}

std::optional<int> cardKindOf(int rewardType) {
  const int kind = cardKindOfReward(rewardType);
  // The "none" kind becomes an empty optional, so a caller cannot mistake it for a real card kind.
  if (kind == E_CardType_None) return std::nullopt;
  return kind;
}

std::optional<Item> firstItem(const StaticRecord& record, const char* field) {
  const std::shared_ptr<const StaticList> list = record.getList(field);
  // A missing list, an empty list and a null first entry all give the same empty result.
  if (!list || list->getSize() < 1) return std::nullopt;
  const StaticRecordPtr entry = list->at(0);
  if (!entry) return std::nullopt;
  return Item{static_cast<int>(entry->getInt("resourceType")),
              static_cast<int>(entry->getInt("subType")), entry->getInt("nums")};
}

}  // namespace shop_goods
