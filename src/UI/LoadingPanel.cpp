#include "src/UI/LoadingPanel.h"

#include "host/GameHost.h"

CLIENT_MODULE(LoadingPanel, "src/UI/LoadingPanel");

LoadingPanel& LoadingPanel_getModule() {
  return ModuleTable::instance().access<LoadingPanel>("src/UI/LoadingPanel");
}

void LoadingPanel::show(bool visible) {
  GameHost::instance().cclog(visible ? "loading screen" : "loading screen hidden");
}

void LoadingPanel::connectServer() {
  GameHost::instance().cclog("loading screen: connecting to the game server is not in this build yet");
}
