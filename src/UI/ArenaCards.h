#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/StaticDataManager.h"
#include "src/UI/CardManager/CardKeys.h"

// The cards an arena level unlocks, from its record's `cardId` and `cardType` lists (same
// positions; a place missing from either list ends them).
inline std::vector<CardId> arenaCards(const StaticRecord& arena) {
  std::vector<CardId> cards;
  auto ids = arena.getList("cardId");
  auto kinds = arena.getList("cardType");
  if (!ids || !kinds) return cards;
  const int count = std::min(ids->getSize(), kinds->getSize());
  for (int i = 0; i < count; ++i) {
    cards.push_back({static_cast<int>(kinds->numberAt(i)), static_cast<int>(ids->numberAt(i))});
  }
  return cards;
}

// Opens the card detail of a card key at level 1, as every arena panel's card does.
void openArenaCardDetail(int64_t cardKey);
