#pragma once

#include "host/HostServices.h"

// Sprite sheets: `sheets` of them, one loaded per call.
class HeadlessGamePlist final : public GamePlist {
 public:
  void init() override { ++initCount; }
  int getPlistResNum() override { return sheets; }
  bool loadPlistRes() override { return ++loadCalls >= sheets; }
  int sheets = 0, initCount = 0, loadCalls = 0;
};
