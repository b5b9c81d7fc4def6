#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "apps/dev-server/ArenaReplies.h"
#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/CardReplies.h"
#include "apps/dev-server/CityReplies.h"
#include "apps/dev-server/Frames.h"
#include "apps/dev-server/HeroReplies.h"
#include "apps/dev-server/PlayReplies.h"
#include "apps/dev-server/RewardReplies.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/RelicReplies.h"
#include "apps/dev-server/ResourceIslandReplies.h"
#include "apps/dev-server/ShopReplies.h"
#include "apps/dev-server/SocialReplies.h"
#include "apps/dev-server/StatueReplies.h"
#include "apps/dev-server/VersusReplies.h"

// The game server's side of the login road. The enter-game request is answered with the data
// flag and then the player's data (base data, dungeons, resource islands, relics, city), that of the
// development player for an account with a history and that of a new player for any other, or
// with the next of the configured errors; the requests of the login-time fan-out get the canned
// activities, the mystery shop and the seven-day sign-in's days. A validate code other than the
// expected one is logged, and the player still enters.
// The road past the first screen is PlayReplies', the arena ArenaReplies', the mailbox and
// profiles SocialReplies', the city's activations and upgrades CityReplies', the statues
// StatueReplies', what the player claims RewardReplies', the shop ShopReplies', the heroes
// HeroReplies', the other battles between players VersusReplies', the cards and decks
// CardReplies', the relic sites RelicReplies', the resource islands ResourceIslandReplies'; any
// other request is logged, not answered.
class GameServer {
 public:
  // With `cutPlayReplies`, each reply of the road past the first screen is sent first as its
  // cutCopies, then whole: a test's way to play a connection that splits replies badly.
  // `statics`: the static tables the city's and the shop's answers follow.
  GameServer(const CannedData& data, std::vector<int> enterGameErrors, bool cutPlayReplies, StaticDataManager& statics,
             DevLog log, DevClock clock = wallClockSeconds);

  // The replies to one request frame; `name` becomes the request's table.
  std::vector<std::vector<uint8_t>> answer(const std::vector<uint8_t>& frame, std::string& name);
  // What the server sends unasked now that its time has come (upgrades completed, the arena's
  // match, a challenge taken up, a co-operative partner, heroes levelled up or starred up).
  std::vector<std::vector<uint8_t>> due() {
    std::vector<std::vector<uint8_t>> sent = city_.due();
    for (auto& frame : arena_.due()) sent.push_back(std::move(frame));
    for (auto& frame : versus_.due()) sent.push_back(std::move(frame));
    for (auto& frame : heroes_.due()) sent.push_back(std::move(frame));
    return sent;
  }

 private:
  std::vector<std::vector<uint8_t>> enterGame(const std::vector<uint8_t>& frame);
  std::vector<std::vector<uint8_t>> activities() const;

  const CannedData& data_;
  std::deque<int> enterGameErrors_;
  bool cutPlayReplies_;
  PlayerState player_;
  bool developmentPlayer_ = true;  // which one player_ plays
  PlayReplies play_;
  ArenaReplies arena_;
  CityReplies city_;
  StatueReplies statues_;
  SocialReplies social_;
  RewardReplies rewards_;
  ShopReplies shop_;
  HeroReplies heroes_;
  VersusReplies versus_;
  CardReplies cards_;
  RelicReplies relics_;
  ResourceIslandReplies resourceIslands_;
  DevLog log_;
  DevClock clock_;
};
