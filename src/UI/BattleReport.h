#pragma once

#include <vector>

#include "src/Msg/RankMessages.h"

// Which side of a report is shown.
inline constexpr int E_SrcData = 1;   // the player's own
inline constexpr int E_DestData = 2;  // the opponent's

// One report of the battle report screen: the record as the server keeps it, the side shown and
// each side's deck folded by card.
struct BattleReport : BattleReportRecord {
  int DataType = E_DestData;
  std::vector<FoldedDeckCard> Src_Card_Infos, Dest_Card_Infos;

  const std::vector<FoldedDeckCard>& shownDeck() const {
    return DataType == E_SrcData ? Src_Card_Infos : Dest_Card_Infos;
  }
};
