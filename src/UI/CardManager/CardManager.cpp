#include "src/UI/CardManager/CardManager.h"

#include <algorithm>

#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/NativeHeroManager.h"

CLIENT_MODULE(CardManager, "src/UI/CardManager/CardManager");

namespace {
constexpr int kCardKeyFactor = 1000;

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

void CardManager_resetData() {
  CardManager_getModule().resetData();
}

void CardManager::setBattledCardInfo(
    const std::vector<Msg_Resp_PlayerDataBase::Formation>& formations) {
  for (size_t kind = 0; kind < battled_.size(); ++kind) {
    BattledCards cards;
    if (kind < formations.size()) {
      const auto& formation = formations[kind];
      const size_t slots = std::min(formation.Type.size(), formation.ID.size());
      for (size_t slot = 0; slot < slots; ++slot) {
        if (formation.ID[slot] == 0 || formation.Type[slot] == E_CardType_None) continue;
        const int64_t key = int64_t{formation.ID[slot]} * kCardKeyFactor + formation.Type[slot];
        if (cards.counts[key]++ == 0) cards.cardKeys.push_back(key);
      }
      cards.HeroID = formation.HeroID;
      cards.ItemID = formation.ItemID;
    }
    battled_[kind] = std::move(cards);
  }
}

const CardManager::BattledCards& CardManager::battledCards(int formationKind) const {
  static const BattledCards kNone{};
  if (formationKind < 1 || formationKind > kFormationKinds) return kNone;
  return battled_[static_cast<size_t>(formationKind - 1)];
}

int CardManager::getCardLevel(int cardKind, int cardId) const {
  if (cardKind == E_CardType_Hero) {
    auto hero = NativeHeroManager::instance().getHero(cardId);
    return hero ? hero->getLevel() : 0;
  }
  auto card = NativeCardManager::instance().getCardInfo(cardKind, cardId);
  return card ? card->Lvl : 0;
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

CardManager::CardLevelupInfo CardManager::getCardLevelupInfo(int cardType, int cardId) const {
  CardLevelupInfo info;
  info.card = NativeCardManager::instance().getCardInfo(cardType, cardId);
  info.staticRecord = getCardStaticDB(cardType, cardId);
  info.levelRecord = cardLevelRecord(cardType, cardId, getCardLevel(cardType, cardId));
  if (info.levelRecord) info.costs = readCostList(info.levelRecord, "m_vecCost");
  return info;
}
