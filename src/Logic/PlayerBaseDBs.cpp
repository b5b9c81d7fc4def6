#include "src/Logic/PlayerBaseDBs.h"

#include <algorithm>
#include <string>
#include <utility>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "src/Msg/Codec.h"
#include "src/Msg/RankMessages.h"

CLIENT_MODULE(PlayerBaseDBs, "src/Logic/PlayerBaseDBs");

PlayerBaseDBs& PlayerBaseDBs_getModule() {
  return ModuleTable::instance().access<PlayerBaseDBs>("src/Logic/PlayerBaseDBs");
}

bool PlayerBaseDBs::initialise() {
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_PLAYER_BASEINFO, "PlayerBaseDB_NetCallback");
  return true;
}

void PlayerBaseDBs::defineGlobals() {
  globals().define<void(int, const Message&)>(
      "PlayerBaseDB_NetCallback", [](int msgId, const Message& message) {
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
  ++batch_;
  expected_ = expected;
  received_ = 0;
  done_ = std::move(action);
}

void PlayerBaseDBs::requestPlayerDBs(const std::vector<int64_t>& userIds) {
  if (userIds.empty()) return;
  const size_t sent = std::min(userIds.size(), static_cast<size_t>(MAX_MSG_PLAYER_BASE_INFO));
  Msg_Request_PlayerBaseDB request;
  request.Len = static_cast<uint8_t>(sent);
  request.UserIDs.assign(userIds.begin(), userIds.begin() + static_cast<std::ptrdiff_t>(sent));
  msg::write_buffer(request);
  pending_.push_back(batch_);
}

void PlayerBaseDBs::onPlayerBaseInfo(const Message& message) {
  // A reply, whole or not, answers the oldest request: the replies after it stay matched.
  std::optional<int> batch;
  if (!pending_.empty()) {
    batch = pending_.front();
    pending_.pop_front();
  }
  auto reply = msg::read_buffer<Msg_Resp_PlayerBaseDB>(message);
  if (!reply.complete) {
    GameHost::instance().cclog("PlayerBaseDB_NetCallback: short player summary reply (" +
                               std::to_string(message.bytes.size()) + " bytes) ignored");
    return;
  }
  for (const auto& record : reply.value.MsgPlayerBaseDB) savePlayerBaseDB(record);
  if (batch != batch_ || !done_) return;
  ++received_;
  if (received_ >= expected_) {
    DoneAction action = std::move(done_);
    done_ = nullptr;
    action();  // may open the next batch
  }
}

void PlayerBaseDBs::resetData() {
  MsgPlayerBaseDBs.clear();
  expected_ = received_ = 0;
  done_ = nullptr;
  ++batch_;
  pending_.clear();
}
