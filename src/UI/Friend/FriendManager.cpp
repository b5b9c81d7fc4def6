#include "src/UI/Friend/FriendManager.h"

#include "src/Msg/Codec.h"
#include "src/Msg/SocialMessages.h"

CLIENT_MODULE(FriendManager, "src/UI/Friend/FriendManager");

FriendManager& FriendManager_getModule() {
  return ModuleTable::instance().access<FriendManager>("src/UI/Friend/FriendManager");
}

void FriendManager::requestAddFriend(int64_t userId, const std::string& name) const {
  msg::write_buffer(Msg_Request_Friend_Add{.UserID = userId, .Name = name});
}
