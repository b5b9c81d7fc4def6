/*
 * Keeps the player's portrait index and sends it to the server. Reading has a side effect: at
 * index 0, getIconIndex draws a portrait, keeps it and sends it, so a second read returns the same
 * one. setIconIndex sends nothing itself; its caller follows it with requestSetIcon.
 */
#include "src/UI/ChangePlayerIcon/ChangeIconManager.h"

#include <cstdint>

#include "host/Engine.h"
#include "host/GameHost.h"
#include "src/Msg/Codec.h"
#include "src/Msg/LoginMessages.h"

CLIENT_MODULE(ChangeIconManager, "src/UI/ChangePlayerIcon/ChangeIconManager");

ChangeIconManager& ChangeIconManager_getModule() {
  return ModuleTable::instance().access<ChangeIconManager>("src/UI/ChangePlayerIcon/ChangeIconManager");
}

void ChangeIconManager::setIconIndex(int index) {
  // 0 is accepted and makes the next getIconIndex draw a portrait again.
  if (index < 0 || index > kIconAllNum) {
    GameHost::instance().cclog("ChangeIconManager: portrait " + std::to_string(index) + " ignored");
    return;
  }
  IconIndex = index;
}

int ChangeIconManager::getIconIndex() {
  if (IconIndex == 0) {
    IconIndex = Random::instance().randomInt(kFirstPlayerIcon, kIconAllNum);
    requestSetIcon(IconIndex);
  }
  return IconIndex;
}

void ChangeIconManager::requestSetIcon(int index) const {
  msg::write_buffer(Msg_Request_SetPlayerPicTure{.idx = static_cast<uint8_t>(index)});
}

std::string ChangeIconManager::iconImage(int index) {
  return "res/icon/portraits/chatIcon_" + std::to_string(index) + ".png";
}
