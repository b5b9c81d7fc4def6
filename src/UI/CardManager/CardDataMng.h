#pragma once

#include <cstdint>
#include <vector>

#include "src/Msg/PlayerDataMessages.h"
#include "src/Runtime/ModuleTable.h"

// The player's formations as the card screens use them. Until the decks are built this is a
// seam: it keeps the formations the login hands over, folds each into its card list, knows the
// current formation, whether a card is in a formation, and the combat power of a card.
class CardDataMng final : public Module {
 public:
  using Formation = Msg_Resp_PlayerDataBase::Formation;
  // One card of a folded list: a card kind and id with how many slots hold it.
  struct FoldedCard {
    int kind{};
    uint32_t id{};
    int copies{};
    friend bool operator==(const FoldedCard&, const FoldedCard&) = default;
  };

  // Keeps the formations (formation k at formations[k - 1]) and folds each: its slots in order,
  // up to the first empty one, a card met again counting one copy more.
  void initFormationCardInfos(const std::vector<Formation>& formations);
  // The backup copy of the formations.
  void setBakFormationInfo(std::vector<Formation> formations) { backup_ = std::move(formations); }
  const std::vector<Formation>& getBakFormationInfo() const { return backup_; }

  // The current formation, from 1; an index outside 1 to MAX_FORMATION_NUM is logged and
  // changes nothing.
  void setCurFormationIdx(int index);
  int getCurFormationIdx() const { return current_; }
  // The card is in the folded list of formation `formation` (from 1); false for a formation
  // without one.
  bool isCardInFormation(int kind, int id, int formation) const;
  // Entry `slot` (from 1) of the current formation's folded list; zeros when there is none.
  FoldedCard getCurFormationCardInfo(int slot) const;
  // The combat power of an owned card: host formula 1, 2, 3 or 4 at its level for a white,
  // blue, purple or orange soldier, spell or battle building; 0 for a card not owned, at level
  // 0, of another kind or quality, or without a static record.
  double GetCardCombat(int cardType, int cardId) const;

  uint32_t heroOf(int formation) const;

 private:
  struct Folded {
    uint32_t HeroID{};
    std::vector<FoldedCard> cards;
  };
  std::vector<Folded> formations_;
  std::vector<Formation> backup_;
  int current_ = 1;
};

CardDataMng& CardDataMng_getModule();
