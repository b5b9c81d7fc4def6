#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/RequestRoutes.h"
#include "apps/dev-server/ServerTables.h"
#include "host/HostRecords.h"
#include "host/StaticDataManager.h"
#include "src/Msg/CardMessages.h"

// The player's heroes on the game server for the run: the canned heroes (a hero's `ReviveTime`
// there counts from the server's start), as the enter-game data send them, changed by every hero
// request. Costs and conditions are the static hero tables', taken through the player's amounts
// (whose totals follow a granted answer); a refused request takes nothing.
// - The hero shop sells a hero of data/static/heroShop.tsv not owned for its diamonds (any other
//   way of paying is refused); the hero list buys a hero card not owned at its buy cost once its
//   unlock conditions hold (any one of them), or at once at its immediate cost. A hero bought joins at level 1.
// - A dead hero is revived at once for the revive price of its time left, in gold, with diamonds
//   for the gold the player lacks.
// - A level-up (one at a time, while the hero altar's cap is above the hero's level and the hero
//   has a next level) takes its level's costs and runs for its level's time; the hero then stands a
//   level higher, which a hero update tells unasked, and the level's experience is the player's.
// - A talent is unlocked at its unlock cost, and raised at its level's cost while below its
//   maximum and below the hero's level. A skill rises a level at its level's gold while it has a
//   next level.
// - A star-up (one at a time for a hero, below five stars) takes nothing, as no table names its
//   cost, and runs for kStarUpSeconds; a hero update tells the star it brought.
class HeroReplies {
 public:
  static constexpr int64_t kStarUpSeconds = 3600;
  static constexpr int kMaxStars = 5;

  // What the hero conditions read of the rest of the player: a building's level by its id, and
  // whether a dungeon was won.
  struct World {
    std::function<int(int building)> buildingLevel;
    std::function<bool(int dungeon)> dungeonWon;
  };

  HeroReplies(const MSG_RESP_PLAYER_DATA_HERO& heroes, StaticDataManager& statics, PlayerState& player,
              const ServerTables& tables, World world, DevLog log, DevClock clock);

  // The heroes as the enter-game data carry them now.
  const MSG_RESP_PLAYER_DATA_HERO& heroes() const { return heroes_; }
  // The replies to a request about heroes; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);
  // The hero updates of the level-ups and star-ups whose time came.
  Replies due();

 private:
  using Hero = MSG_RESP_PLAYER_DATA_HERO::Hero;
  Replies buy(const MSG_REQUEST_HEROSHOP_BUY& request);
  Replies unlock(const Msg_Request_HeroUnlock& request);
  Replies unlockAtOnce(const Msg_Request_HeroUnlockImm& request);
  Replies revive(const Msg_Request_HeroReviveTimeImm& request);
  Replies levelUp(const Msg_Request_HeroLvlUp& request);
  Replies unlockTalent(const Msg_Request_HeroTalentUnlock& request);
  Replies upgradeTalent(const Msg_Request_HeroTalentUpgrade& request);
  Replies raiseSkill(const MSG_REQUEST_HERO_SKILLUP& request);
  Replies starUp(const MSG_REQUEST_HERO_STARUP& request);

  Hero* owned(int heroId);
  // Why a hero card cannot be bought from the hero list (with `checkConditions`, also while its
  // unlock conditions do not hold); nothing when it can.
  std::optional<std::string> notForSale(int heroId, bool checkConditions);
  // Any one of the hero's unlock conditions holds (or it has none), as the hero list reads them.
  bool conditionsHold(int heroId);
  // Takes the cost entries of `field` of `record` when the player holds them all.
  bool pay(const StaticRecordPtr& record, const char* field, bool firstOnly);
  // The talent of a talent slot of the hero (0: none, or no such slot).
  int talentAt(const Hero& hero, int slot);
  // The hero joins at level 1, the player's totals following the answer.
  Replies join(int heroId, Replies replies);
  // The answer's hero record and the update of the older hero model.
  static Msg_Hero_DB heroRecord(const Hero& hero);
  static std::vector<uint8_t> update(const Hero& hero);

  MSG_RESP_PLAYER_DATA_HERO heroes_;
  StaticDataManager& statics_;
  PlayerState& player_;
  const ServerTables& tables_;
  World world_;
  DevLog log_;
  DevClock clock_;
};
