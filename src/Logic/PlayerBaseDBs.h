#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "host/Message.h"
#include "src/Msg/RankMessages.h"
#include "src/Msg/SharedRecords.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The public summaries of other players (guild members, friends, rank entries), by user id, so
// that a screen asks the server only for the players it lacks. Summaries are fetched in
// batches: a caller announces how many replies its requests will bring, sends them, and its
// action runs once all have arrived.
//
// Several batches may be open at once, each with its own action: a reply answers the oldest
// open request that asked for a user the reply carries, so replies are matched by their ids,
// never by their order. A reply that carries none of the users asked for answers no request. A
// request without a reply gives up at the request time-out and counts as answered (with the
// records the cache holds), so a batch always ends and no later reply is shifted.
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

  // Opens a batch of `expected` replies, whose action runs when they have come; the requests
  // sent after it belong to it. Batches opened earlier keep their own actions.
  void setSendLenSum(int expected, DoneAction action);
  // Asks for the summaries of up to MAX_MSG_PLAYER_BASE_INFO users (the rest are neither sent
  // nor counted); an empty list sends nothing.
  void requestPlayerDBs(const std::vector<int64_t>& userIds);

  // PlayerBaseDB_NetCallback: stores the reply's records and counts it toward its batch.
  void onPlayerBaseInfo(const Message& message);

  // Forgets every summary, the open batches and the unanswered requests. The return to login
  // calls it: the next account must not see the last one's players, and the requests of a
  // closed connection are never answered.
  void resetData();

 private:
  struct Batch {
    int expected = 0, received = 0;
    DoneAction action;
  };
  struct Request {
    int batch = 0;
    std::vector<int64_t> userIds;
    AnswerWait wait;
  };

  std::list<Request>::iterator requestAnsweredBy(const Msg_Resp_PlayerBaseDB& reply);
  // Counts one answer (a reply, or the time-out) of the request toward its batch, and forgets
  // the request.
  void answered(std::list<Request>::iterator request);

  std::map<int64_t, Msg_Player_Base_DB> MsgPlayerBaseDBs;
  std::map<int, Batch> batches_;  // the open ones, by number
  int batch_ = 0;                 // the batch the next request belongs to
  std::list<Request> requests_;   // unanswered, oldest first
};

PlayerBaseDBs& PlayerBaseDBs_getModule();
