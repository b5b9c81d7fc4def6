#pragma once

#include "host/HostServices.h"

class HeadlessBuildingArmatures final : public BuildingArmatureManager {
 public:
  void preload() override { ++preloadCount; }
  int preloadCount = 0;
};
