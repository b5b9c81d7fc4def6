#include "src/Logic/FriendshipBattleManager.h"

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/Chat/ChatManager.h"

CLIENT_MODULE(FriendshipBattleManager, "src/Logic/FriendshipBattleManager");

FriendshipBattleManager& FriendshipBattleManager_getModule() {
  return ModuleTable::instance().access<FriendshipBattleManager>(
      "src/Logic/FriendshipBattleManager");
}

bool FriendshipBattleManager::initialise() {
  NetWorker& net = NetWorker::instance();
  for (int id : {_MSG_RESP_FRIENDSHIP_BATTLE_APPLY, _MSG_RESP_FRIENDSHIP_BATTLE_ADD,
                 _MSG_RESP_FRIENDSHIP_BATTLE, _MSG_RESP_FRIENDSHIP_BATTLE_UPDATE,
                 _MSG_RESP_FRIENDSHIP_DUNGEON_ENTER}) {
    net.RegisterMsgHandler(id, "FriendshipBattleManager_NetCallback");
  }
  return true;
}

void FriendshipBattleManager::requestFriendshipBattleApply(int type, const std::string& talk, int64_t userId) {
  constexpr int kStandardInvitationText = 50658;
  appliedType = type;
  msg::write_buffer(Msg_Request_FriendshipBattleApply{
      .Type = static_cast<uint8_t>(type),
      .UserID = userId,
      .Talk = talk.empty() ? MapResumeManager::instance().getContent(kStandardInvitationText) : talk});
}

void FriendshipBattleManager::defineGlobals() {
  globals().define<void(int, const Message&)>(
      "FriendshipBattleManager_NetCallback",
      [](int id, const Message& message) { FriendshipBattleManager_getModule().onNetMessage(id, message); });
}

std::optional<FriendshipBattleManager::BattleData> FriendshipBattleManager::getFriendshipBattleData(
    int64_t battleId) const {
  auto found = battles_.find(battleId);
  if (found == battles_.end()) return std::nullopt;
  return found->second;
}

void FriendshipBattleManager::setFriendsShipBattleDestName(int64_t battleId, const std::string& name) {
  if (auto found = battles_.find(battleId); found != battles_.end()) found->second.DestName = name;
}

void FriendshipBattleManager::requestFriendshipBattle(int64_t userId, int64_t battleId) {
  requested_ = battleId;
  msg::write_buffer(Msg_Request_FriendshipBattle{.UserID = userId, .FriendShipBattleID = battleId});
}

namespace {

void logShort(const char* what) {
  GameHost::instance().cclog(std::string("FriendshipBattleManager: short ") + what + " message");
}

}  // namespace

void FriendshipBattleManager::onNetMessage(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_FRIENDSHIP_BATTLE_ADD) {
    auto added = msg::read_buffer<Msg_Resp_FriendshipBattleAdd>(message);
    if (!added.complete) return logShort("invitation");
    const auto& invitation = added.value;
    if (invitation.Type != E_FriendshipBattleType_Guild && invitation.Type != E_FriendshipBattleType_Private) {
      GameHost::instance().cclog("FriendshipBattleManager: invitation of unknown kind " +
                                 std::to_string(invitation.Type));
      return;
    }
    BattleData data;
    static_cast<Msg_Resp_FriendshipBattleAdd&>(data) = invitation;
    battles_[invitation.FriendShipBattleID] = data;
    if (invitation.Type == E_FriendshipBattleType_Guild) ChatManager_getModule().addGuildBattleInfo(invitation);
    else ChatManager_getModule().addPrivacyBattleInfo(invitation);
  } else if (msgId == _MSG_RESP_FRIENDSHIP_BATTLE_UPDATE) {
    auto read = msg::read_buffer<Msg_Resp_FriendshipBattleUpdate>(message);
    if (!read.complete) return logShort("invitation update");
    const auto& update = read.value;
    auto found = battles_.find(update.FriendShipBattleID);
    if (found == battles_.end()) return;
    const int type = found->second.Type;
    if (type == E_FriendshipBattleType_Guild) ChatManager_getModule().updateGuildBattleInfo(update);
    else ChatManager_getModule().updatePrivacyBattleInfo(update);
    if (update.State == 0 || update.State == 1) battles_.erase(update.FriendShipBattleID);
  } else if (msgId == _MSG_RESP_FRIENDSHIP_BATTLE) {
    auto read = msg::read_buffer<Msg_Resp_FriendshipBattle>(message);
    if (!read.complete) return logShort("take-up answer");
    switch (read.value.Ret) {
      case 1:
        WindTextPanel::instance().pushString(55118);
        break;
      case 2:
        WindTextPanel::instance().pushString(55115);
        break;
      case 3:
      case 4:
        WindTextPanel::instance().pushString(55119);
        break;
      default:
        break;
    }
    if (requested_) battles_.erase(*requested_);
    requested_.reset();
  }
}
