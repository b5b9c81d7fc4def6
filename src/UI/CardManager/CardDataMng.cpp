#include "src/UI/CardManager/CardDataMng.h"

#include <algorithm>
#include <string>

#include "host/ExpressionManager.h"
#include "host/NativeCardManager.h"
#include "src/UI/CardManager/CardManager.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"

CLIENT_MODULE(CardDataMng, "src/UI/CardManager/CardDataMng");

CardDataMng& CardDataMng_getModule() {
  return ModuleTable::instance().access<CardDataMng>("src/UI/CardManager/CardDataMng");
}

void CardDataMng::initFormationCardInfos(const std::vector<Formation>& formations) {
  formations_.clear();
  for (const Formation& formation : formations) {
    Folded folded{formation.HeroID, {}};
    const size_t slots = std::min(
        {formation.Type.size(), formation.ID.size(), static_cast<size_t>(MAX_DUNGEON_CARD_NUM)});
    for (size_t slot = 0; slot < slots; ++slot) {
      const int kind = formation.Type[slot];
      const uint32_t id = formation.ID[slot];
      if (kind == 0 || id == 0) break;
      auto same = std::find_if(folded.cards.begin(), folded.cards.end(),
                               [&](const FoldedCard& c) { return c.kind == kind && c.id == id; });
      if (same != folded.cards.end()) {
        ++same->copies;
      } else {
        folded.cards.push_back({kind, id, 1});
      }
    }
    formations_.push_back(std::move(folded));
  }
}

void CardDataMng::setCurFormationIdx(int index) {
  if (index < 1 || index > MAX_FORMATION_NUM) {
    GameHost::instance().cclog("CardDataMng setCurFormationIdx: no formation " +
                               std::to_string(index) + ", ignored");
    return;
  }
  current_ = index;
}

bool CardDataMng::isCardInFormation(int kind, int id, int formation) const {
  if (formation < 1 || static_cast<size_t>(formation) > formations_.size()) return false;
  const auto& cards = formations_[static_cast<size_t>(formation - 1)].cards;
  return std::any_of(cards.begin(), cards.end(), [&](const FoldedCard& card) {
    return card.kind == kind && static_cast<int64_t>(card.id) == id;
  });
}

CardDataMng::FoldedCard CardDataMng::getCurFormationCardInfo(int slot) const {
  const size_t formation = static_cast<size_t>(current_ - 1);
  if (formation >= formations_.size() || slot < 1) return {};
  const auto& cards = formations_[formation].cards;
  if (static_cast<size_t>(slot) > cards.size()) return {};
  return cards[static_cast<size_t>(slot - 1)];
}

double CardDataMng::GetCardCombat(int cardType, int cardId) const {
  std::optional<NativeCard> card = NativeCardManager::instance().getCardInfo(cardType, cardId);
  if (!card || card->Lvl == 0) return 0;
  if (card->Type != E_CardType_Soldier && card->Type != E_CardType_Skill &&
      card->Type != E_CardType_Build) {
    return 0;
  }
  const int quality = CardManager_getModule().getCardQuality(card->Type, card->ID, true).value_or(0);
  // Formulas 1 to 4 serve the qualities white to orange.
  if (quality < E_CardQuality_White || quality > E_CardQuality_Orange) return 0;
  return ExpressionManager::instance().GetExpressionResult(quality - E_CardQuality_White + 1,
                                                           card->Lvl);
}

uint32_t CardDataMng::heroOf(int formation) const {
  if (formation < 1 || static_cast<size_t>(formation) > formations_.size()) return 0;
  return formations_[static_cast<size_t>(formation - 1)].HeroID;
}
