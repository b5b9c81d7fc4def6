#include "src/Logic/FriendshipBattleManager.h"

#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Msg/SocialMessages.h"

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
