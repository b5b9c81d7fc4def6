#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/PlayReplies.h"
#include "apps/dev-server/RequestRoutes.h"
#include "src/Msg/PveMessages.h"

// The two-player co-operative mode for the run, on the activity islands of the canned data. A
// match asked for a stage of such an island finds its partner once it has run kMatchSeconds of the
// server's clock (the first of the people, battlePlayer), unless cancelled first; a cancel with no
// match running changes nothing (the lobby sends one on every hide). The partner's loading over is
// answered at once, as a player's (Robot 0); the battle's leave is a dungeon's (PlayReplies).
class CoOpReplies {
 public:
  static constexpr int64_t kMatchSeconds = 3;
  // Refusal of a match on a world that is no activity island, or a stage it does not hold.
  static constexpr uint8_t kNoSuchStage = 1;

  CoOpReplies(const CannedData& data, PlayReplies& play, DevLog log, DevClock clock);

  // The replies to a co-operative request, with `name` its table; nothing for any other.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);
  // What comes in the server's own time: the partner of a match that has run.
  Replies due();
  // Whether a co-operative battle was matched and not yet left.
  bool inBattle() const;
  // The activity islands as the login data send them: their times on the server's clock.
  std::vector<MSG_ACTIVE_DUNGEON_DB> activityIslands() const;

 private:
  struct Stage {
    uint16_t world{};
    uint16_t dungeon{};
  };
  Replies match(const Msg_Request_Double_Match_Pvp& request);
  Replies cancel(const Msg_Request_Cancel_Double_Match_Pvp& request);
  Replies loadingOver(const MSG_REQUEST_DOUBLE_PVP_LOADING_OVER& request);
  bool holds(const Stage& stage) const;

  const CannedData& data_;
  PlayReplies& play_;
  std::optional<Stage> searched_;
  int64_t searchEnds_ = 0;
  std::optional<Stage> matched_;
  DevLog log_;
  DevClock clock_;
};
