/*
 * Caches player summaries by user id and tracks the requests in flight, so that a caller's action
 * runs once its whole batch is settled. setSendLenSum opens a numbered batch, and requestPlayerDBs
 * sends a request and tags it with the newest number. Either a matching reply or the request's own
 * time-out then leads to answered, which counts it and ends the batch when the expected number is
 * reached. A batch must therefore be opened before its requests are sent.
 */
#include "src/Logic/PlayerBaseDBs.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "src/Msg/Codec.h"
#include "src/Msg/RankMessages.h"

CLIENT_MODULE(PlayerBaseDBs, "src/Logic/PlayerBaseDBs");

namespace {
constexpr const char* kNetCallback = "PlayerBaseDB_NetCallback";
}  // namespace

PlayerBaseDBs& PlayerBaseDBs_getModule() {
  return ModuleTable::instance().access<PlayerBaseDBs>("src/Logic/PlayerBaseDBs");
}

bool PlayerBaseDBs::initialise() {
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_PLAYER_BASEINFO, kNetCallback);
  return true;
}

void PlayerBaseDBs::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    if (msgId == _MSG_RESP_PLAYER_BASEINFO) PlayerBaseDBs_getModule().onPlayerBaseInfo(message);
  });
}

void PlayerBaseDBs::savePlayerBaseDB(const Msg_Player_Base_DB& record) {
  if (record.UserID == 0) return;
  MsgPlayerBaseDBs.insert_or_assign(record.UserID, record);
}

const Msg_Player_Base_DB* PlayerBaseDBs::getPlayerBaseDB(int64_t userId) const {
  auto found = MsgPlayerBaseDBs.find(userId);
  return found == MsgPlayerBaseDBs.end() ? nullptr : &found->second;
}

void PlayerBaseDBs::setSendLenSum(int expected, DoneAction action) {
  // The number is raised before use, so the first batch is 1. A request sent before any batch was
  // opened carries 0, which matches no batch.
  batches_[++batch_] = Batch{.expected = expected, .received = 0, .action = std::move(action)};
}

void PlayerBaseDBs::requestPlayerDBs(const std::vector<int64_t>& userIds) {
  if (userIds.empty()) return;
  const size_t sent = std::min(userIds.size(), static_cast<size_t>(MAX_MSG_PLAYER_BASE_INFO));
  Msg_Request_PlayerBaseDB request;
  request.Len = static_cast<uint8_t>(sent);
  // Cut to the same count as Len, so that the length and the list agree on the wire.
  request.UserIDs.assign(userIds.begin(), userIds.begin() + static_cast<std::ptrdiff_t>(sent));
  msg::write_buffer(request);
  // Built in place in the list because the time-out below keeps an iterator to it; list iterators
  // survive the adding and removing of other requests, which a vector's would not.
  Request& waiting = requests_.emplace_back();
  waiting.batch = batch_;
  waiting.userIds = request.UserIDs;
  const auto self = std::prev(requests_.end());
  waiting.wait.start(
      [this, self] {
        GameHost::instance().cclog(std::string(kNetCallback) +
                                   ": a player summary request had no answer in time");
        answered(self);
      },
      AnswerWait::kSilent);
}

void PlayerBaseDBs::onPlayerBaseInfo(const Message& message) {
  // A reply too short to read answers nothing: its request waits on.
  const auto reply = takeAnswer<Msg_Resp_PlayerBaseDB>(
      message, kNetCallback,
      [this](const Msg_Resp_PlayerBaseDB& read) { return requestAnsweredBy(read); });
  if (!reply) return;
  // Stored first, so that a batch action run by answered already finds these records in the cache.
  // Records of an unmatched reply are kept too.
  for (const auto& record : reply->reply.MsgPlayerBaseDB) savePlayerBaseDB(record);
  if (reply->awaited == requests_.end()) {
    GameHost::instance().cclog(std::string(kNetCallback) +
                               ": a player summary reply for none of the players asked for");
    return;
  }
  answered(reply->awaited);
}

// The oldest open request that asked for a player the reply carries.
std::list<PlayerBaseDBs::Request>::iterator PlayerBaseDBs::requestAnsweredBy(
    const Msg_Resp_PlayerBaseDB& reply) {
  const auto& records = reply.MsgPlayerBaseDB;
  // The search runs from the oldest request. With open requests for users 5, 6 and for 6, 7, a
  // reply carrying only 6 answers the first and one carrying only 7 answers the second.
  return std::find_if(requests_.begin(), requests_.end(), [&records](const Request& request) {
    return std::any_of(records.begin(), records.end(),
                       [&request](const Msg_Player_Base_DB& record) {
                         const auto& asked = request.userIds;
                         return record.UserID != 0 &&
                                std::find(asked.begin(), asked.end(), record.UserID) != asked.end();
                       });
  });
}

void PlayerBaseDBs::answered(std::list<Request>::iterator request) {
  // Read before the erase, which destroys the request.
  const int number = request->batch;
  requests_.erase(request);
  const auto batch = batches_.find(number);
  // No open batch has this number when the request was sent outside any batch.
  if (batch == batches_.end()) return;
  // With 3 expected, the first two answers stop here and the third goes on to finish the batch.
  if (++batch->second.received < batch->second.expected) return;
  // The action is moved out and the batch erased before the call, so the action can change the
  // batch map without touching an entry still in use.
  const DoneAction action = std::move(batch->second.action);
  batches_.erase(batch);
  if (action) action();  // may open the next batch
}

void PlayerBaseDBs::resetData() {
  MsgPlayerBaseDBs.clear();
  batches_.clear();
  // The batch counter is not set back, so numbers given out before the reset are not used again.
  requests_.clear();
}
