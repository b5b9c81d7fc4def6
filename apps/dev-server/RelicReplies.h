#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CityReplies.h"
#include "apps/dev-server/Frames.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/RequestRoutes.h"
#include "host/HostRecords.h"
#include "host/StaticDataManager.h"
#include "host/headless/HeadlessTimePrices.h"

// The development player's relic sites on the game server for the run, explored by the rules of
// the explorer table (data/static/explorer.tsv). A probe starts on a site not explored while the
// explorer camp has the relic's explorers free (its level record's explorer count, that of level
// 1 while the camp is not built) and the player holds its gold, which is taken; it lasts the
// relic's time on the server's clock. Running, it is finished at once for the diamonds of its
// time left (the headless price table) or cancelled (it ends now; the gold is not given back).
// A collection gives the fixed reward of each reward period passed since the last one (the
// first period's the first slot's, at most one a slot), and once the probe has ended the random
// reward too, after which the site is gone. A request the site's state does not allow is
// refused with kRefused, one the explorers or the player's amounts fall short of with kShort; neither changes
// anything.
class RelicReplies {
 public:
  static constexpr uint8_t kRefused = 1, kShort = 2;

  RelicReplies(std::vector<MSG_RESP_PLAYER_DATA_RELIC::Relic> relics, const CityReplies& city,
               StaticDataManager& statics, PlayerState& player, DevLog log, DevClock clock);

  // The sites as they stand, for the enter-game data.
  MSG_RESP_PLAYER_DATA_RELIC relics() const;
  // The replies to a relic request; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  using Relic = MSG_RESP_PLAYER_DATA_RELIC::Relic;
  Relic* find(uint16_t worldId);
  int64_t explorersFree() const;
  int64_t explorersOf(const Relic& relic) const;
  Replies probe(uint16_t worldId);
  Replies speedUp(uint16_t worldId);
  Replies cancel(uint16_t worldId);
  Replies collect(uint16_t worldId);

  std::vector<Relic> relics_;
  const CityReplies& city_;
  StaticDataManager& statics_;
  PlayerState& player_;
  HeadlessTimePrices prices_;
  DevLog log_;
  DevClock clock_;
};
