/*
 * Prepares the set-up of the battle about to load: the dungeon's set-up record is the base, the
 * player's own deck and hero are laid over side 0, and a matched player, if there is one, over
 * another side. The opponent's name and figures go straight into the engine, while the finished
 * set-up is published through the shared static data. A match must be stored before the dungeon is
 * entered, since entering consumes it.
 */
#include "host/headless/HeadlessBattleEntry.h"

#include <algorithm>
#include <utility>

#include "host/headless/DungeonSetupTable.h"

namespace {

// A card counts only with both type and ID non-zero; a matched player without one is treated as no
// match.
bool holdsCards(const HostBattlePlayer& player) {
  return std::any_of(player.Cards.begin(), player.Cards.end(),
                     [](const HostBattlePlayer::Card& card) { return card.Type != 0 && card.ID != 0; });
}

// The matched player's deck and hero on `side`.
void seat(const HostBattlePlayer& player, BattleSetup& setup, size_t side) {
  // The whole side is replaced, so empty slots stay zeroed and none of the record's cards survive
  // there.
  auto& deck = setup.CardInfos[side];
  deck.assign(MAX_DUNGEON_CARD_NUM, {});
  for (size_t slot = 0; slot < deck.size(); ++slot) {
    const HostBattlePlayer::Card& card = player.Cards[slot];
    if (card.Type != 0 && card.ID != 0) deck[slot] = {static_cast<int>(card.ID), card.Type, std::max<int>(card.Lvl, 1)};
  }
  setup.HeroID[side] = static_cast<int>(player.HeroID);
  // No hero gives level 0; a hero sent with level 0 gets 1.
  setup.HeroLvl[side] = player.HeroID == 0 ? 0 : std::max<int>(player.HeroLvl, 1);
}

}  // namespace

void HeadlessBattleEntry::enter(int dungeonId) {
  // Taken before any early return, so a match never carries over to a later dungeon.
  const std::optional<HostBattlePlayer> matched = std::exchange(matched_, std::nullopt);
  setups_.setup.reset();
  const StaticRecordPtr record = stores_.tables.getRecord(kDungeonSetupTable, dungeonId);
  if (!record) {
    log_("battle: dungeon " + std::to_string(dungeonId) + " has no set-up record; the battle has no set-up");
    return;
  }
  std::string error;
  std::optional<BattleSetup> setup = readDungeonSetup(*record, dungeonId, error);
  if (!setup) {
    log_("battle: the set-up record of dungeon " + std::to_string(dungeonId) + " is refused (" + error +
         "); the battle has no set-up");
    return;
  }
  fillOwnSide(*setup);
  // Must precede the matched branch, which overwrites these values for a rival; with a
  // co-operative partner they stay.
  nameComputerOpponent(*record, dungeonId);
  const bool coOperative = setup->OnlineDungeon == 1;
  const bool online = coOperative || dungeonId == PVP_DUNGEON_BASEID || dungeonId == FRIENDSHIP_DUNGEON_BASEID;
  if (online && matched && holdsCards(*matched)) {
    seat(*matched, *setup, coOperative ? 2 : 1);
    if (!coOperative) {
      engine_.destName = matched->Name;
      engine_.opponentLevel = matched->Lvl;
      engine_.opponentCup = static_cast<int>(matched->Medal);
      engine_.opponentArenaLvl = matched->ArenaLvl;
      engine_.opponentUserId = matched->UserID;
    }
  } else if (online) {
    log_("battle: no player was matched for dungeon " + std::to_string(dungeonId) +
         "; the computer's side of its set-up plays");
  }
  setups_.setup = std::move(*setup);
}

void HeadlessBattleEntry::fillOwnSide(BattleSetup& setup) {
  const HeadlessDecks::Deck& deck = stores_.decks.current();
  auto& own = setup.CardInfos[0];
  for (size_t slot = 0; slot < own.size(); ++slot) {
    const HeadlessDecks::Slot& card = deck.slots[slot];
    // An empty deck slot keeps the card the record put there.
    if (card.cardType == 0 || card.cardId == 0) continue;
    const std::optional<NativeCard> held = stores_.cards.getCardInfo(card.cardType, card.cardId);
    own[slot] = {card.cardId, card.cardType, held && held->Lvl > 0 ? held->Lvl : 1};
  }
  setup.HeroID[0] = deck.heroId;
  // Cleared first, so the record's hero level and talents don't remain when the deck has no hero
  // or its hero isn't found.
  setup.HeroLvl[0] = 0;
  setup.HeroTalentLvl_0 = {};
  if (deck.heroId == 0) return;
  const auto hero = stores_.heroes.getHero(deck.heroId);
  setup.HeroLvl[0] = hero && hero->getLevel() > 0 ? hero->getLevel() : 1;
  if (!hero) return;
  for (int slot = 0; slot < MAX_HERO_TALENT_NUM; ++slot) {
    setup.HeroTalentLvl_0[static_cast<size_t>(slot)] = hero->getTalentLvl(slot);
  }
}

void HeadlessBattleEntry::nameComputerOpponent(const StaticRecord& record, int dungeonId) {
  int nameId = static_cast<int>(record.getInt("opponentNameId"));
  if (nameId == 0) {
    if (const StaticRecordPtr dungeon = stores_.tables.getRecord("dungeon", dungeonId)) {
      nameId = static_cast<int>(dungeon->getInt("nameId"));
    }
  }
  // The engine's fields outlive a battle, so each is set again here to remove an earlier rival's
  // values.
  engine_.destName = stores_.texts.getContent(nameId);
  engine_.opponentLevel = std::max(1, static_cast<int>(record.getInt("opponentLevel")));
  engine_.opponentCup = 0;
  engine_.opponentArenaLvl = 1;
  engine_.opponentUserId = 0;
}
