#include "src/UI/Friend/FriendManager.h"

CLIENT_MODULE(FriendManager, "src/UI/Friend/FriendManager");

FriendManager& FriendManager_getModule() {
  return ModuleTable::instance().access<FriendManager>("src/UI/Friend/FriendManager");
}
