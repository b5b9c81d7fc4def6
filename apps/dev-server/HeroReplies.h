#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/RequestRoutes.h"
#include "host/HostRecords.h"
#include "host/StaticDataManager.h"

// The player's heroes on the game server for the run: the canned heroes, as the enter-game data
// send them, and the hero shop. A hero of the hero shop's table (data/static/heroShop.tsv) that
// the player does not own is sold for its price in diamonds; the bought hero joins the player's
// heroes at level 1, which the hero update after the answer tells. Paying any other way is
// refused, and a refused purchase takes nothing.
class HeroReplies {
 public:
  HeroReplies(const MSG_RESP_PLAYER_DATA_HERO& heroes, StaticDataManager& statics, PlayerState& player, DevLog log);

  const MSG_RESP_PLAYER_DATA_HERO& heroes() const { return heroes_; }
  // The replies to a request about heroes; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  Replies buy(const MSG_REQUEST_HEROSHOP_BUY& request);
  bool owns(uint16_t heroId) const;

  MSG_RESP_PLAYER_DATA_HERO heroes_;
  StaticDataManager& statics_;
  PlayerState& player_;
  DevLog log_;
};
