#pragma once

#include "host/GameState.h"
#include "host/headless/HeadlessGameHost.h"

// The game state as the client last set it on the headless game host; None before any.
class HeadlessGameState final : public GameState {
 public:
  explicit HeadlessGameState(const HeadlessGameHost& host) : host_(host) {}
  int getGameState() override { return host_.gameStates.empty() ? 0 : host_.gameStates.back(); }

 private:
  const HeadlessGameHost& host_;
};
