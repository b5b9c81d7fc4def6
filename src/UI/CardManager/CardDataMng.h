#pragma once

#include <vector>

#include "src/Msg/PlayerDataMessages.h"
#include "src/Runtime/ModuleTable.h"

// The player's decks. Until it is built this is a seam holding the backup copy of the decks and
// the current deck, with the combat power of a card.
class CardDataMng final : public Module {
 public:
  using Formation = Msg_Resp_PlayerDataBase::Formation;

  // Decks are numbered from 1: deck k is entry k - 1.
  void setBakFormationInfo(std::vector<Formation> formations) {
    bakFormations_ = std::move(formations);
  }
  const std::vector<Formation>& getBakFormationInfo() const { return bakFormations_; }
  int getCurFormationIdx() const { return curFormationIdx_; }
  void setCurFormationIdx(int index) { curFormationIdx_ = index; }

  // The combat power of an owned card: host formula 1, 2, 3 or 4 at its level for a white,
  // blue, purple or orange soldier, spell or battle building; 0 for a card not owned, at level
  // 0, of another kind or quality, or without a static record.
  double GetCardCombat(int cardType, int cardId) const;

 private:
  std::vector<Formation> bakFormations_;
  int curFormationIdx_ = 1;
};

CardDataMng& CardDataMng_getModule();
