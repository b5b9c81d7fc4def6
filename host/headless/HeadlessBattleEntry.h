#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/HostRecords.h"
#include "host/headless/HeadlessBTStaticData.h"
#include "host/headless/HeadlessBattleEngine.h"
#include "host/headless/HeadlessDecks.h"
#include "host/headless/HeadlessPlayerStores.h"
#include "host/headless/HeadlessStaticData.h"
#include "host/headless/HeadlessTexts.h"

// What the headless host does when the client enters a battle (the dungeon given to the engine):
// it builds the battle's set-up and the opponent the engine names.
//
// The dungeon's record of the set-up table (DungeonSetupTable.h) gives the kind, the rules and
// the computer's sides; side 0 plays the player's current deck and hero at the levels of the
// host's card and hero stores (a card or hero the stores do not hold plays at level 1). An
// online battle (the arena and friendship dungeons, or a co-operative one) takes the player the
// server matched for it, kept from the match answer until the next entry: the opponent plays
// side 1 of a duel, the partner side 2 of a co-operative battle; without one the computer's side
// of the table plays. A dungeon without a record, or with a malformed one, leaves no set-up,
// with a line in the log.
class HeadlessBattleEntry {
 public:
  struct Stores {
    HeadlessStaticData& tables;
    HeadlessTexts& texts;
    HeadlessCards& cards;
    HeadlessHeroes& heroes;
    const HeadlessDecks& decks;
  };

  HeadlessBattleEntry(Stores stores, HeadlessBTStaticData& setups, HeadlessBattleEngine& engine,
                      std::function<void(const std::string&)> log)
      : stores_(stores), setups_(setups), engine_(engine), log_(std::move(log)) {}

  // The player the server matched for the next online battle.
  void matched(const HostBattlePlayer& player) { matched_ = player; }
  void enter(int dungeonId);

 private:
  void fillOwnSide(BattleSetup& setup);
  void nameComputerOpponent(const StaticRecord& record, int dungeonId);

  Stores stores_;
  HeadlessBTStaticData& setups_;
  HeadlessBattleEngine& engine_;
  std::function<void(const std::string&)> log_;
  std::optional<HostBattlePlayer> matched_;
};
