#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/Frames.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/ServerTables.h"

// The game server's side of the road past the first screen, from the canned play data: entering
// a dungeon and leaving it (a win brings the score, experience, rewards and one step of the main
// task), the arena chests in their slots with their unlock and open, and the claims of the main
// and daily tasks, with the daily tasks' counts and their replacement; the vitality tasks come
// with the task state. What it changes (the dungeon
// entered, the chests, the tasks) lasts for the run only.
class PlayReplies {
 public:
  // What the road gives goes to `player`, followed by the player's totals.
  PlayReplies(const CannedPlay& play, const ServerTables& tables, PlayerState& player, DevLog log,
              DevClock clock = wallClockSeconds);

  // The replies to a request of this road, with `name` its table; nothing for any other request.
  std::optional<std::vector<std::vector<uint8_t>>> answer(const std::vector<uint8_t>& frame, std::string& name);

  // What the player's login data carry of this road: the chests in their slots, and the task
  // state message that follows the base data.
  void fillPlayer(Msg_Resp_PlayerDataBase& player) const;
  Msg_Resp_play_data_achievement taskState() const;
  // A chest won in the arena at `arenaLvl`, put in a free slot, locked: of the kind of the first
  // canned chest, with its unlock time and rewards. None when every slot is taken or nothing is
  // canned.
  std::optional<Msg_Resp_PlayerDataBase::ArenaTreasure> winChest(uint8_t arenaLvl);
  // A dungeon's battle the server started itself (a co-operative match): its leave is answered as
  // an entered dungeon's. Whether that battle is still not left.
  void enterMatched(uint16_t world, uint16_t dungeon) { entered_ = Entered{world, dungeon}; }
  bool inDungeon(uint16_t world, uint16_t dungeon) const {
    return entered_ && entered_->world == world && entered_->dungeon == dungeon;
  }

 private:
  using Replies = std::vector<std::vector<uint8_t>>;
  Replies enter(const std::vector<uint8_t>& frame);
  Replies leave(const std::vector<uint8_t>& frame);
  Replies unlock(const std::vector<uint8_t>& frame);
  Replies open(const std::vector<uint8_t>& frame);
  Replies claimMainTask();
  Replies claimDailyTask(const std::vector<uint8_t>& frame);
  Replies updateDailyTask(const std::vector<uint8_t>& frame);
  Replies resetDailyTask(const std::vector<uint8_t>& frame);
  CannedChest* chest(uint32_t id);

  struct Entered {
    int32_t world{};
    uint16_t dungeon{};
  };
  const std::vector<T_RewardInfo>& taskReward(int taskId) const;

  const CannedPlay& play_;
  const ServerTables& tables_;
  PlayerState& player_;
  std::vector<CannedChest> chests_;  // slot.UnlockTime set once unlocked
  uint32_t lastChestId_ = 0;         // the highest chest id given out
  std::vector<TaskProgress> mainTasks_;
  size_t mainTask_ = 0;  // the current one of the chain
  std::vector<TaskProgress> dailyTasks_;
  bool dailyTaskReset_ = false;
  std::optional<Entered> entered_;
  DevLog log_;
  DevClock clock_;
};
