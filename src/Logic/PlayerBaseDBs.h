#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "host/Message.h"
#include "src/Msg/SharedRecords.h"
#include "src/Runtime/ModuleTable.h"

// The public summaries of other players (guild members, friends, rank entries), by user id, so
// that a screen asks the server only for the players it lacks. Summaries are fetched in
// batches: a caller announces how many replies its requests will bring, sends them, and its
// action runs once all have arrived.
//
// A batch completes on the replies to its own requests only. The server answers requests in
// the order they were sent, so each reply is matched with the oldest request still unanswered;
// a late reply to a request of an earlier batch stores its records but neither counts toward
// the new batch nor runs any action again.
class PlayerBaseDBs final : public Module {
 public:
  using DoneAction = std::function<void()>;

  // Binds the summary reply to PlayerBaseDB_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  // Stores a summary under its UserID, replacing an earlier one; UserID 0 is ignored.
  void savePlayerBaseDB(const Msg_Player_Base_DB& record);
  // The stored summary, or nullptr.
  const Msg_Player_Base_DB* getPlayerBaseDB(int64_t userId) const;

  // Starts a batch of `expected` replies; `action` replaces any action still waiting.
  void setSendLenSum(int expected, DoneAction action);
  // Asks for the summaries of up to MAX_MSG_PLAYER_BASE_INFO users (the rest are neither sent
  // nor counted); an empty list sends nothing.
  void requestPlayerDBs(const std::vector<int64_t>& userIds);

  // PlayerBaseDB_NetCallback: stores the reply's records and counts it toward its batch.
  void onPlayerBaseInfo(const Message& message);

  // Forgets every summary, the open batch and the unanswered requests. The return to login
  // calls it: the next account must not see the last one's players, and the requests of a
  // closed connection are never answered.
  void resetData();

 private:
  std::map<int64_t, Msg_Player_Base_DB> MsgPlayerBaseDBs;
  int expected_ = 0, received_ = 0;
  DoneAction done_;
  int batch_ = 0;            // the open batch; each setSendLenSum opens the next
  std::deque<int> pending_;  // the batch of each unanswered request, oldest first
};

PlayerBaseDBs& PlayerBaseDBs_getModule();
