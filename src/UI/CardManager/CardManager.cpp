#include "src/UI/CardManager/CardManager.h"

#include "host/HostConstants.h"

CLIENT_MODULE(CardManager, "src/UI/CardManager/CardManager");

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
