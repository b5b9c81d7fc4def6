#include "src/UI/CardInfoRefresh.h"

#include <cstdlib>

#include "host/GameHost.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/TimePriceManager.h"
#include "src/Enum.h"
#include "src/UI/CardManager/CardManager.h"

CLIENT_MODULE(CardInfoRefresh, "src/UI/CardInfoRefresh");

namespace {

// A resource picture with larger ones for reward amounts from `middle` and from `much` up.
std::string resourceIcon(const std::string& picture, const std::string& suffix,
                         std::optional<long long> amount, long long middle, long long much) {
  const std::string base = "icon/resource/" + picture;
  if (suffix == "_reward" && amount) {
    if (*amount >= much) return base + "_reward_much.png";
    if (*amount >= middle) return base + "_reward_middle.png";
  }
  return base + suffix + ".png";
}

}  // namespace

CardInfoRefresh& CardInfoRefresh_getModule() {
  return ModuleTable::instance().access<CardInfoRefresh>("src/UI/CardInfoRefresh");
}

std::string CardInfoRefresh::getCardName(int cardType, int cardId) const {
  StaticRecordPtr record = CardManager_getModule().getCardStaticDB(cardType, cardId);
  if (!record) return {};
  return MapResumeManager::instance().getContent(static_cast<int>(record->getInt("nameId")));
}

int CardInfoRefresh::getCardQuality(int cardType, int cardId) const {
  if (cardType == 0 || cardId == 0) return 1;
  return CardManager_getModule().getCardQuality(cardType, cardId).value_or(1);
}

std::string CardInfoRefresh::getItemIcon(int kind, int id, const std::string& suffix,
                                         std::optional<long long> amount) const {
  switch (kind) {
    case ItemType::gold:
      return resourceIcon("1", suffix, amount, 5000, 10000);
    case ItemType::wood:
      return "icon/resource/2" + suffix + ".png";
    case ItemType::credit:
      return resourceIcon("3", suffix, amount, 100, 500);
    case ItemType::stone:
      return resourceIcon("9", suffix, amount, 500, 1000);
    case ItemType::iron:
      return resourceIcon("10", suffix, amount, 500, 1000);
    case ItemType::prop: {
      StaticRecordPtr item = StaticDataManager::instance().getItemInfo(id);
      if (!item) {
        GameHost::instance().cclog("CardInfoRefresh: no item record for id " + std::to_string(id));
        return {};
      }
      return "icon/" + item->getString("iconId");
    }
    case ItemType::currency:
      return "icon/resource/currency_" + std::to_string(id) + ".png";
    case ItemType::chest:
      return "res/icon/resource/reward_box_" + std::to_string(id) + ".png";
    default:
      return "icon/resource/1" + suffix + ".png";
  }
}

int CardInfoRefresh::getNeedResCanCostNums(int kind, int subType) const {
  NativePlayer& player = NativePlayer::instance();
  switch (kind) {
    case ItemType::gold:
      return player.getGold();
    case ItemType::wood:
      return player.getWood();
    case ItemType::credit:
      return player.getCredit();
    case ItemType::fame:
      return player.getHonorPoints();
    case ItemType::playerExp:
      return player.getPlayerExp();
    case ItemType::stone:
      return player.getBlackWater();
    case ItemType::iron:
      return player.geDust();
    case ItemType::currency:
      return player.getCurrencyValue(subType);
    case ItemType::food:
      return player.getFood();
    default:
      return 0;
  }
}

int CardInfoRefresh::getLeftCostToDiamondNeed(int kind, int, int shortfall) const {
  TimePriceManager& prices = TimePriceManager::instance();
  const int missing = std::abs(shortfall);
  switch (kind) {
    case ItemType::gold:
      return prices.CalcTime_CreditByGold(missing);
    case ItemType::wood:
      return prices.CalcTime_CreditByWood(missing);
    case ItemType::stone:
      return prices.CalcTime_CreditByWater(missing);
    default:
      return 0;
  }
}
