#include "src/UI/ShopGoods.h"

#include <memory>

#include "host/HostConstants.h"
#include "host/NativePlayer.h"

namespace shop_goods {

long long ownedOf(int costType, int costId) {
  NativePlayer& player = NativePlayer::instance();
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
  switch (rewardType) {
    case E_RewardType_Soldier:
      return E_CardType_Soldier;
    case E_RewardType_Hero:
      return E_CardType_Hero;
    case E_RewardType_Skill:
      return E_CardType_Skill;
    case E_RewardType_SceneBuild:
      return E_CardType_Build;
    default:
      return std::nullopt;
  }
}

std::optional<Item> firstItem(const StaticRecord& record, const char* field) {
  const std::shared_ptr<const StaticList> list = record.getList(field);
  if (!list || list->getSize() < 1) return std::nullopt;
  const StaticRecordPtr entry = list->at(0);
  if (!entry) return std::nullopt;
  return Item{static_cast<int>(entry->getInt("resourceType")),
              static_cast<int>(entry->getInt("subType")), entry->getInt("nums")};
}

}  // namespace shop_goods
