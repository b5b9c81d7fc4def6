#include "src/UI/CardManager/CardManager.h"

#include "host/HostConstants.h"
#include "host/NativeHeroManager.h"

CLIENT_MODULE(CardManager, "src/UI/CardManager/CardManager");

namespace {

StaticRecordPtr cardLevelRecord(int cardType, int cardId, int level) {
  StaticDataManager& data = StaticDataManager::instance();
  switch (cardType) {
    case E_CardType_Soldier:
      return data.getSoldierLvlInfo(cardId, level);
    case E_CardType_Skill:
      return data.getSkillLvlInfo(cardId, level);
    case E_CardType_Build:
      return data.getSceneBuildLvlInfo(cardId, level);
    case E_CardType_Hero:
      return data.getHeroLvlInfo(cardId, level);
    default:
      return nullptr;
  }
}

}  // namespace

CardManager& CardManager_getModule() {
  return ModuleTable::instance().access<CardManager>("src/UI/CardManager/CardManager");
}

StaticRecordPtr CardManager::getCardStaticDB(int cardType, int cardId) const {
  StaticDataManager& data = StaticDataManager::instance();
  switch (cardType) {
    case E_CardType_Soldier:
      return data.getSoldierInfo(cardId);
    case E_CardType_Skill:
      return data.getSkillInfo(cardId);
    case E_CardType_Build:
      return data.getSceneBuildInfo(cardId);
    case E_CardType_Hero:
      return data.getHeroInfo(cardId);
    default:
      return nullptr;
  }
}

std::optional<int> CardManager::getCardQuality(int cardType, int cardId) const {
  StaticRecordPtr record = getCardStaticDB(cardType, cardId);
  if (!record) return std::nullopt;
  return static_cast<int>(record->getInt("Quality"));
}

int CardManager::getCardLevel(int cardKind, int cardId) const {
  if (cardKind == E_CardType_Hero) {
    auto hero = NativeHeroManager::instance().getHero(cardId);
    return hero ? hero->getLevel() : 0;
  }
  auto card = NativeCardManager::instance().getCardInfo(cardKind, cardId);
  return card ? card->Lvl : 0;
}

CardManager::CardLevelupInfo CardManager::getCardLevelupInfo(int cardType, int cardId) const {
  CardLevelupInfo info;
  info.card = NativeCardManager::instance().getCardInfo(cardType, cardId);
  info.staticRecord = getCardStaticDB(cardType, cardId);
  info.levelRecord = cardLevelRecord(cardType, cardId, getCardLevel(cardType, cardId));
  if (info.levelRecord) info.costs = readCostList(info.levelRecord, "m_vecCost");
  return info;
}
