#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/RequestRoutes.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/SharedRecords.h"

// The development player's resource islands on the game server for the run. An island that
// another holds gets a new opponent for its price: the next of the people the server knows in
// turn (never the one holding it), from now on. The answer has no refusal: an island the player
// owns, or a price he cannot pay, is answered with the island unchanged, and a world without a
// resource island is not answered.
// A look at an island (the detection) ends in its battle or is left: the battle's start is
// granted for an island another holds (refused with kRefused otherwise), and the leave has no
// answer.
class ResourceIslandReplies {
 public:
  static constexpr uint8_t kRefused = 1;

  // `islands` with their StartTime in seconds from now.
  ResourceIslandReplies(std::vector<MSG_RES_DUNGEON_DB> islands, T_RewardInfo replacePrice,
                        const std::vector<Msg_Player_Base_DB>& opponents, PlayerState& player, DevLog log,
                        DevClock clock);

  // The islands as they stand, for the enter-game data.
  MSG_RESP_PLAYER_DATA_RES_DUNGEON islands() const { return {.ResDungeonDBs = islands_}; }
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  Replies replaceOpponent(const MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON& request);
  Replies startDetectedBattle(int32_t worldId);
  MSG_RES_DUNGEON_DB* find(int32_t worldId);

  std::vector<MSG_RES_DUNGEON_DB> islands_;
  T_RewardInfo replacePrice_;
  const std::vector<Msg_Player_Base_DB>& opponents_;
  size_t nextOpponent_ = 0;
  PlayerState& player_;
  DevLog log_;
  DevClock clock_;
};
