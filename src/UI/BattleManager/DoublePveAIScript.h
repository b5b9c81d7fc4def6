#pragma once

#include "src/Runtime/ModuleTable.h"

// The partner scripts of a co-operative battle, modules DoublePveAI_1 and DoublePveAI_2, each
// published as the hook globals DoublePveAI_<n>_Reset and _Update that DoublePveData calls. Both
// play a random affordable card every time the heartbeat passes its limit, and the hero in the
// frame of the play that reaches the hero threshold.
class DoublePveAIScript : public Module {
 public:
  explicit DoublePveAIScript(int number) : number_(number) {}
  void defineGlobals() override;

  void reset();
  void update(float dt);

  int number() const { return number_; }
  int heartbeatLimit() const { return limit_; }
  double heartbeat() const { return heartbeat_; }
  int heroThreshold() const { return heroThreshold_; }
  int plays() const { return plays_; }

 private:
  int number_;
  int limit_ = 1;         // L: the set-up's heartbeat limit
  double heartbeat_ = 0;  // H: seconds since the last play
  int heroThreshold_ = 5;  // T: the hero follows play number T
  int plays_ = 0;         // P
};

DoublePveAIScript& DoublePveAIScript_getModule(int number);
