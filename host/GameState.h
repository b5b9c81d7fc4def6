#pragma once

#include "host/HostSingleton.h"

// The game state the host keeps (the last one the client set through GameHost::setGameState).
class GameState : public HostSingleton<GameState> {
 public:
  virtual ~GameState() = default;
  virtual int getGameState() = 0;  // a client GameStateType value
};
