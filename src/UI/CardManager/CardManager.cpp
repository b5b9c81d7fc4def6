#include "src/UI/CardManager/CardManager.h"

#include <algorithm>

CLIENT_MODULE(CardManager, "src/UI/CardManager/CardManager");

namespace {
constexpr int kCardKeyFactor = 1000;
constexpr int kCardTypeNone = 0;  // E_CardType_None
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
        if (formation.ID[slot] == 0 || formation.Type[slot] == kCardTypeNone) continue;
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

int CardManager::getCardLevel(int, int) const {
  return 0;
}
