/*
 * Turns one request frame into the frames that answer it: the frame's id picks a handler from a
 * fixed table, and the handler works on this run's own copies of the canned chests and tasks.
 * Leaving a dungeon needs one entered first, by request or by a match, and uses that entry up.
 * Rewards go to the shared player state. A handler that gives something puts its own reply first,
 * then gives, then lets the player state append its update frames, so the client reads the result
 * before the new totals. An empty list of frames means the request was recognised but gets no
 * answer.
 */
#include "apps/dev-server/PlayReplies.h"

#include <algorithm>
#include <limits>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/TaskMessages.h"

namespace {

// Goes out as `Ret` when an unlock or a draw is refused; the replies that succeed carry 0 there.
constexpr uint8_t kRefused = 1;
constexpr uint8_t kReadyCost = 1;    // the chest's time has run out
constexpr uint8_t kPremiumCost = 2;  // at once, for premium currency

}  // namespace

// The chests and both task lists are copied, so requests change only the copies and the canned
// data stay as loaded. `play_`, `tables_` and `player_` are references and must outlive this
// object.
PlayReplies::PlayReplies(const CannedPlay& play, const ServerTables& tables, PlayerState& player, DevLog log,
                         DevClock clock)
    : play_(play),
      tables_(tables),
      player_(player),
      chests_(play.chests),
      mainTasks_(play.mainTasks),
      dailyTasks_(play.dailyTasks),
      log_(std::move(log)),
      clock_(std::move(clock)) {
  // New ids continue from the highest canned one, so a chest won later cannot share an id with a
  // canned chest. With canned ids 3 and 7 the first chest won gets 8.
  for (const CannedChest& c : chests_) lastChestId_ = std::max(lastChestId_, c.slot.ID);
}

std::optional<std::vector<std::vector<uint8_t>>> PlayReplies::answer(const std::vector<uint8_t>& frame,
                                                                      std::string& name) {
  // Ties a request id to its name and handler. The member pointer fixes one signature, so a
  // handler listed here must take the whole frame and decode it itself.
  struct Route {
    uint16_t id;
    std::string_view name;
    Replies (PlayReplies::*reply)(const std::vector<uint8_t>&);
  };
  static constexpr Route kRoutes[] = {
      {Msg_Request_Pve_Dungeon_Enter::kId, Msg_Request_Pve_Dungeon_Enter::kName, &PlayReplies::enter},
      {Msg_Request_Pve_Dungeon_Leave::kId, Msg_Request_Pve_Dungeon_Leave::kName, &PlayReplies::leave},
      {Msg_Request_UnlockArenaTreasure::kId, Msg_Request_UnlockArenaTreasure::kName, &PlayReplies::unlock},
      {Msg_Request_Draw::kId, Msg_Request_Draw::kName, &PlayReplies::open},
      {Msg_Request_Daily_Task_Complete::kId, Msg_Request_Daily_Task_Complete::kName, &PlayReplies::claimDailyTask},
      {Msg_Request_Update_Daily_Task::kId, Msg_Request_Update_Daily_Task::kName, &PlayReplies::updateDailyTask},
      {Msg_Request_ResetDailyTask::kId, Msg_Request_ResetDailyTask::kName, &PlayReplies::resetDailyTask},
  };
  const uint16_t id = frameId(frame);
  // Handled apart from the table because `claimMainTask` takes no frame: the claim always concerns
  // the current task of the chain, so nothing has to be read from the request.
  if (id == Msg_Request_Task_Complete::kId) {
    name = Msg_Request_Task_Complete::kName;
    return claimMainTask();
  }
  // `name` is written only when a route matches; for a foreign id it keeps what the caller had in
  // it.
  for (const Route& route : kRoutes) {
    if (route.id != id) continue;
    name = route.name;
    return (this->*route.reply)(frame);
  }
  // No value means the request belongs to someone else. That differs from the empty list a handler
  // returns when it knows the request but stays silent, and callers can tell the two apart.
  return std::nullopt;
}

void PlayReplies::fillPlayer(Msg_Resp_PlayerDataBase& player) const {
  // The slots are rebuilt from scratch, so a record that already lists chests does not end up with
  // them twice.
  player.ArenaTreasureDB.clear();
  for (const CannedChest& chest : chests_) player.ArenaTreasureDB.push_back(chest.slot);
}

Msg_Resp_play_data_achievement PlayReplies::taskState() const {
  Msg_Resp_play_data_achievement state;
  // The index is out of range only when the chain is empty, because a claim never moves it past
  // the last task. The main task then stays as the message default.
  if (mainTask_ < mainTasks_.size()) state.MainTask = mainTasks_[mainTask_];
  state.DailyTaskDB = dailyTasks_;
  state.DailyTask_Len = static_cast<uint8_t>(dailyTasks_.size());
  state.ActivityTaskDB = play_.activityTasks;
  state.ActivityTask_Len = static_cast<uint8_t>(play_.activityTasks.size());
  return state;
}

// --- Dungeons ---

// Every dungeon may be entered; the leave request does not name it, so it is kept until then.
PlayReplies::Replies PlayReplies::enter(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_Pve_Dungeon_Enter>(frame);
  if (!request) {
    log_("game: Msg_Request_Pve_Dungeon_Enter too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  // Kept until the leave request, since that request carries no dungeon. Entering again without
  // leaving replaces the earlier dungeon, which can then no longer be left.
  entered_ = Entered{request->WorldID, request->DungeonID};
  log_("game: dungeon " + std::to_string(request->DungeonID) + " of world " + std::to_string(request->WorldID) +
       " entered");
  return {makeFrame(_MSG_RESP_PVE_DUNGEON_ENTER,
                    encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{.WorldID = static_cast<uint16_t>(request->WorldID),
                                                                  .DungeonID = request->DungeonID}))};
}

// A win scores one star for each enemy tower destroyed (one at least, three at most) and brings
// the canned experience and rewards, then the main task's next step; a loss scores nothing.
PlayReplies::Replies PlayReplies::leave(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_Pve_Dungeon_Leave>(frame);
  if (!request) {
    log_("game: Msg_Request_Pve_Dungeon_Leave too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  if (!entered_) {
    log_("game: a dungeon left without one entered, not answered");
    return {};
  }
  // Reading and clearing in one step means a repeated leave request finds nothing entered and
  // cannot bring the rewards a second time. A loss clears it as well.
  const Entered dungeon = *std::exchange(entered_, std::nullopt);
  const bool won = request->Score == 1;
  // The stars are limited but the count the client sent is echoed unchanged. On a win, 0 towers
  // give a score of 1, 2 give 2 and 5 give 3; on a loss the score is 0 whatever the count.
  MSG_RESP_PVE_DUNGEON_LEAVE reply{.Score = won ? std::clamp<int32_t>(request->EnemySocre, 1, 3) : 0,
                                   .WorldID = static_cast<uint16_t>(dungeon.world),
                                   .DungeonID = dungeon.dungeon,
                                   .EnemySocre = request->EnemySocre};
  Replies replies;
  if (won) {
    reply.ObtainExp = play_.winExperience;
    reply.RewardInfo = play_.winRewards;
    reply.Len = static_cast<uint8_t>(reply.RewardInfo.size());
    // Given before `reportChanges` below, so that the totals sent after the result already contain
    // the rewards and any level reached through the experience.
    player_.giveAll(reply.RewardInfo);
    player_.gainExperience(reply.ObtainExp);
  }
  log_("game: dungeon " + std::to_string(dungeon.dungeon) + (won ? " won" : " lost") + ", score " +
       std::to_string(reply.Score));
  replies.push_back(makeFrame(_MSG_RESP_PVE_DUNGEON_LEAVE, encodeHostResponse(reply)));
  player_.reportChanges(replies);
  // Only a win moves the task, and only while it is unclaimed: the last task of the chain stays
  // current after its claim with `Flag` set, and must not count further. The update carries the
  // new total rather than the step, so a task at 2 is reported as 3.
  if (won && mainTask_ < mainTasks_.size() && mainTasks_[mainTask_].Flag == 0) {
    TaskProgress& task = mainTasks_[mainTask_];
    task.Value += 1;
    replies.push_back(replyFrame(Msg_Resp_Update_Task{.BaseID = task.BaseID, .Value = task.Value}));
  }
  return replies;
}

// --- Arena chests ---

CannedChest* PlayReplies::chest(uint32_t id) {
  // The pointer returned leads into `chests_`, so it holds only until a chest is added or erased.
  // Null means that no slot has that id.
  const auto found = std::find_if(chests_.begin(), chests_.end(), [&](const CannedChest& c) { return c.slot.ID == id; });
  return found == chests_.end() ? nullptr : &*found;
}

std::optional<Msg_Resp_PlayerDataBase::ArenaTreasure> PlayReplies::winChest(uint8_t arenaLvl) {
  // The kind comes from the canned list and the free slot from the run's list, so a chest can
  // still be won after the first canned one has been opened and removed.
  if (play_.chests.empty() || chests_.size() >= static_cast<size_t>(MAX_ARENA_TREASURE_NUM)) return std::nullopt;
  CannedChest won = play_.chests.front();
  // The right side is built in full before it is assigned, so `BaseID` is still the canned one
  // when it is read. Only the slot is replaced; the copied unlock time span and rewards remain.
  // The id counter never goes back, so the id of an opened chest is not given out again.
  won.slot = {.ID = ++lastChestId_, .BaseID = won.slot.BaseID, .ArenaLvl = arenaLvl, .UnlockTime = 0};
  chests_.push_back(won);
  return won.slot;
}

// One chest unlocks at a time; a chest unlocking or unknown is refused.
PlayReplies::Replies PlayReplies::unlock(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_UnlockArenaTreasure>(frame);
  if (!request) {
    log_("game: Msg_Request_UnlockArenaTreasure too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  CannedChest* wanted = chest(request->TreasureID);
  // The clock is read once for the whole scan. A chest whose time has passed no longer counts as
  // unlocking, even while it waits in its slot: with `UnlockTime` 1000 it blocks others at 999 but
  // not at 1000.
  const bool unlocking = std::any_of(chests_.begin(), chests_.end(), [now = clock_()](const CannedChest& c) {
    return c.slot.UnlockTime > now;
  });
  // A non-zero `UnlockTime` refuses the chest itself, whether it is still running or already
  // finished, so a second request cannot restart its time.
  if (wanted == nullptr || wanted->slot.UnlockTime != 0 || unlocking) {
    log_("game: chest " + std::to_string(request->TreasureID) + " not unlocked: " +
         (wanted == nullptr ? "no such chest" : unlocking ? "a chest is unlocking" : "it is unlocked already"));
    return {replyFrame(Msg_Resp_UnlockArenaTreasure{.Ret = kRefused})};
  }
  // Stored and sent as the moment of the end, not as a remaining time: at clock 1000 with 300
  // seconds to wait, both hold 1300.
  wanted->slot.UnlockTime = clock_() + wanted->unlockSeconds;
  log_("game: chest " + std::to_string(wanted->slot.ID) + " unlocks in " + std::to_string(wanted->unlockSeconds) + " s");
  return {replyFrame(Msg_Resp_UnlockArenaTreasure{.Ret = 0, .UnlockTime = wanted->slot.UnlockTime})};
}

// An arena chest opens once its time has run out, or at once for premium currency (the
// development server takes none); it then leaves its slot. A client on a virtual clock runs
// ahead of this server's clock, so an unlocking chest asked open as ready is opened, with a log
// line when its time has not run out here. Other draws are not this road's.
PlayReplies::Replies PlayReplies::open(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_Draw>(frame);
  if (!request) {
    log_("game: Msg_Request_Draw too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  if (request->Type != E_TreasureMark_Arena) {
    log_("game: draw of kind " + std::to_string(request->Type) + " is not answered");
    return {};
  }
  CannedChest* wanted = chest(request->DrawID);
  // Here the word means only that an unlock was started, finished or not, unlike in `unlock`,
  // where the time must still be running.
  const bool unlocking = wanted != nullptr && wanted->slot.UnlockTime != 0;
  // Premium currency opens a chest in whatever state it is, even one never unlocked. The ready
  // cost needs an unlock started before, so a chest with `UnlockTime` 0 is refused. Any other cost
  // type is refused too.
  if (wanted == nullptr || !(request->CostType == kPremiumCost || (request->CostType == kReadyCost && unlocking))) {
    log_("game: chest " + std::to_string(request->DrawID) + " not opened");
    return {replyFrame(Msg_Resp_Draw{.Ret = kRefused, .End = 1})};
  }
  // The rewards are copied into the reply, which is encoded before the chest is erased below.
  Msg_Resp_Draw reply{.Ret = 0, .Len = static_cast<uint8_t>(wanted->rewards.size()), .End = 1, .Draws = wanted->rewards};
  Replies replies{replyFrame(reply)};
  player_.giveAll(wanted->rewards);
  player_.reportChanges(replies);
  // Seconds by which this server's clock is still short of the end: with an end of 1300 and a
  // clock of 1250 the log says 50. Zero or less adds nothing to the line, and a premium opening
  // does not count as early.
  const int64_t early = request->CostType == kReadyCost ? wanted->slot.UnlockTime - clock_() : 0;
  log_("game: chest " + std::to_string(wanted->slot.ID) + " opened" +
       (early > 0 ? " as ready " + std::to_string(early) + " s before its time" : ""));
  // Must stay the last use of `wanted`: erasing moves the later chests down, and the pointer would
  // then name another chest or the end. Subtracting the start of the vector turns the pointer into
  // an index.
  chests_.erase(chests_.begin() + (wanted - chests_.data()));
  return replies;
}

// --- Tasks ---

// The current main task is claimed whatever its progress (the development server does not know
// what each task needs); the chain then moves on, its last task staying, marked finished.
PlayReplies::Replies PlayReplies::claimMainTask() {
  if (mainTask_ >= mainTasks_.size() || mainTasks_[mainTask_].Flag != 0) {
    log_("game: no main task to claim");
    // A refusal is still answered, with completed id 0 and the task as it stands, or an empty task
    // when the chain has none.
    const TaskProgress current = mainTask_ < mainTasks_.size() ? mainTasks_[mainTask_] : TaskProgress{};
    return {replyFrame(Msg_Resp_Task_Complete{.CompleteTaskID = 0, .TaskDB = current})};
  }
  // Remembered before the index moves, because the reply names the task just claimed next to the
  // one that follows, and the reward is looked up by the claimed id.
  const uint16_t claimed = mainTasks_[mainTask_].BaseID;
  // In a chain of three the first two claims move the index from 0 to 1 and from 1 to 2. The third
  // leaves it at 2 and sets `Flag`, so a fourth is refused above.
  if (mainTask_ + 1 < mainTasks_.size()) {
    ++mainTask_;
  } else {
    mainTasks_[mainTask_].Flag = 1;
  }
  log_("game: main task " + std::to_string(claimed) + " claimed");
  Replies replies{replyFrame(Msg_Resp_Task_Complete{.CompleteTaskID = claimed, .TaskDB = mainTasks_[mainTask_]})};
  player_.giveAll(taskReward(claimed));
  player_.reportChanges(replies);
  return replies;
}

// A listed daily task is claimed once.
PlayReplies::Replies PlayReplies::claimDailyTask(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_Daily_Task_Complete>(frame);
  if (!request) {
    log_("game: Msg_Request_Daily_Task_Complete too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  const auto task = std::find_if(dailyTasks_.begin(), dailyTasks_.end(),
                                 [&](const TaskProgress& t) { return t.BaseID == request->TaskID; });
  // An id that is not listed and a task already claimed are refused alike, with id 0 in the reply.
  if (task == dailyTasks_.end() || task->Flag != 0) {
    log_("game: daily task " + std::to_string(request->TaskID) + " not claimed");
    return {replyFrame(Msg_Resp_Daily_Task_Complete{.TaskID = 0})};
  }
  // Marks the claim before anything is given; a repeated request then ends in the refusal above
  // and brings no second reward.
  task->Flag = 1;
  log_("game: daily task " + std::to_string(task->BaseID) + " claimed");
  Replies replies{replyFrame(Msg_Resp_Daily_Task_Complete{.TaskID = task->BaseID})};
  player_.giveAll(taskReward(task->BaseID));
  player_.reportChanges(replies);
  return replies;
}

// --- What the road gives ---

const std::vector<T_RewardInfo>& PlayReplies::taskReward(int taskId) const {
  // The function returns a reference, so the empty list has to outlive the call. A task without an
  // entry in the table can still be claimed and simply gives nothing.
  static const std::vector<T_RewardInfo> kNone;
  const auto found = tables_.taskRewards.find(taskId);
  return found == tables_.taskRewards.end() ? kNone : found->second;
}

// A listed daily task not yet claimed counts what a battle added to it.
PlayReplies::Replies PlayReplies::updateDailyTask(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_Update_Daily_Task>(frame);
  if (!request) {
    log_("game: Msg_Request_Update_Daily_Task too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  const auto task = std::find_if(dailyTasks_.begin(), dailyTasks_.end(),
                                 [&](const TaskProgress& t) { return t.BaseID == request->BaseID; });
  // A count of zero or less is turned away, so progress can only grow. Unlike a refused claim,
  // this case sends no reply.
  if (task == dailyTasks_.end() || task->Flag != 0 || request->Value <= 0) {
    log_("game: daily task " + std::to_string(request->BaseID) + " not counted (" + std::to_string(request->Value) + ")");
    return {};
  }
  // The room left is compared before adding, because the sum itself could overflow. At 2147483640
  // there is room for 7 more, so a count of 10 stops at 2147483647.
  task->Value = request->Value > std::numeric_limits<int32_t>::max() - task->Value ? std::numeric_limits<int32_t>::max()
                                                                                   : task->Value + request->Value;
  log_("game: daily task " + std::to_string(task->BaseID) + " counts " + std::to_string(task->Value));
  return {replyFrame(Msg_Resp_Update_Daily_Task{.BaseID = task->BaseID, .Value = task->Value})};
}

// A daily task not yet claimed is replaced, once a day (the run is one day), by the next task of
// the pool that is not listed. The answer has no refusal: a refused reset is answered with the
// list unchanged.
PlayReplies::Replies PlayReplies::resetDailyTask(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_ResetDailyTask>(frame);
  if (!request) {
    log_("game: Msg_Request_ResetDailyTask too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  auto listed = [&](uint16_t id) {
    return std::any_of(dailyTasks_.begin(), dailyTasks_.end(), [id](const TaskProgress& t) { return t.BaseID == id; });
  };
  const auto task = std::find_if(dailyTasks_.begin(), dailyTasks_.end(),
                                 [&](const TaskProgress& t) { return t.BaseID == request->BaseID; });
  const auto& pool = play_.dailyTaskPool;
  // Takes the first id of the pool, in pool order, that is not on the list. The task to be
  // replaced is itself still listed, so it cannot be chosen as its own successor: with 1, 2 and 3
  // listed and a pool of 1 to 4, the choice is 4.
  const auto next = std::find_if(pool.begin(), pool.end(), [&](uint16_t id) { return !listed(id); });
  if (dailyTaskReset_ || task == dailyTasks_.end() || task->Flag != 0 || next == pool.end()) {
    log_("game: daily task " + std::to_string(request->BaseID) + " not replaced");
  } else {
    // Logged before the entry is overwritten, while it still holds the old id. The new task takes
    // the same position in the list and starts from the default progress and flag.
    log_("game: daily task " + std::to_string(task->BaseID) + " replaced by " + std::to_string(*next));
    *task = TaskProgress{.BaseID = *next};
    // Set only after a replacement took place, so a refused request does not use up the single one
    // allowed.
    dailyTaskReset_ = true;
  }
  return {replyFrame(Msg_Resp_ResetDailyTask{.DailyTask_Len = static_cast<uint8_t>(dailyTasks_.size()),
                                             .DailyTaskDB = dailyTasks_})};
}

