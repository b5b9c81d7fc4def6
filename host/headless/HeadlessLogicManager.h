/*
 * Counts Init calls and does nothing else with them.
 */
#pragma once

#include "host/HostServices.h"

class HeadlessLogicManager final : public LogicManager {
 public:
  void Init() override { ++initCount; }
  int initCount = 0;
};
