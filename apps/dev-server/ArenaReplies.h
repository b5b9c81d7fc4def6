#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/Frames.h"
#include "apps/dev-server/PlayReplies.h"

// The game server's online arena for the run. A search finds its opponent once it has run
// kSearchSeconds of the server's clock: the first of the people the server knows (battlePlayer);
// the match answer then goes out, unless the player cancelled first.
// No PvP enter follows: the client enters the arena battle from the match answer, and a PvP enter
// would end its search for an island of that world instead. The battle's loading over is answered at once; the leave is answered with its
// result: medals won or lost, and for a win a chest in a free slot (PlayReplies keeps it).
class ArenaReplies {
 public:
  static constexpr int64_t kSearchSeconds = 3;
  static constexpr int32_t kWinMedals = 30;
  static constexpr int32_t kLossMedals = 20;

  ArenaReplies(const CannedData& data, PlayReplies& play, DevLog log, DevClock clock = wallClockSeconds);

  // The replies to an arena request, with `name` its table; nothing for any other request.
  std::optional<std::vector<std::vector<uint8_t>>> answer(const std::vector<uint8_t>& frame, std::string& name);
  // The replies whose time has come since the last call: the match of a search that has run.
  std::vector<std::vector<uint8_t>> due();
  // Whether an arena battle was matched and not yet left.
  bool inBattle() const { return matched_; }
  // The medals the player has after the run's battles.
  void fillPlayer(Msg_Resp_PlayerDataBase& player) const;

 private:
  using Replies = std::vector<std::vector<uint8_t>>;
  Replies search(const std::vector<uint8_t>& frame);
  Replies loadingOver(const std::vector<uint8_t>& frame);
  Replies leave(const std::vector<uint8_t>& frame);
  HostBattlePlayer opponent() const;

  const CannedData& data_;
  PlayReplies& play_;
  std::optional<int64_t> searchEnds_;  // the running search's end on the server's clock
  bool matched_ = false;               // a battle was matched and not yet left
  int64_t medalChange_ = 0;
  DevLog log_;
  DevClock clock_;
};
