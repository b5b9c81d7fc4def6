/*
 * Builds the other player of a battle from a person's record and a copy of the player's current
 * deck, with each card and the hero at level 1. A current deck index outside the list gives him no
 * cards and no hero.
 */
#include "apps/dev-server/BattlePlayers.h"

#include <algorithm>

HostBattlePlayer battlePlayer(const Msg_Player_Base_DB& person, const Msg_Resp_PlayerDataBase& player) {
  HostBattlePlayer other{.UserID = person.UserID,
                         .Name = person.Name.str(),
                         .Lvl = person.Lvl,
                         .Medal = static_cast<uint32_t>(std::max(person.Medal, 0)),
                         .ArenaLvl = person.ArenaLvl};
  const auto& decks = player.FormationDBs;
  if (player.FormationIdx >= decks.size()) return other;
  const auto& deck = decks[player.FormationIdx];
  // Type and ID are parallel lists, so the shortest of the three ends the copy and the other slots
  // keep their defaults.
  for (size_t slot = 0; slot < other.Cards.size() && slot < deck.ID.size() && slot < deck.Type.size(); ++slot) {
    other.Cards[slot] = {.Type = deck.Type[slot], .ID = deck.ID[slot], .Lvl = 1};
  }
  other.HeroID = deck.HeroID;
  other.HeroLvl = deck.HeroID == 0 ? 0 : 1;
  return other;
}
