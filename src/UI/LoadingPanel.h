#pragma once

#include "src/Runtime/ModuleTable.h"

// The loading screen. Until it is built this is a seam that only logs: the login screen hands
// over to it once a game server has been chosen.
class LoadingPanel final : public Module {
 public:
  void show(bool visible);
  // Connects to the game server that the login screen chose and enters the game.
  void connectServer();
};

LoadingPanel& LoadingPanel_getModule();
