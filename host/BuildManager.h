#pragma once

#include <memory>

#include "host/HostSingleton.h"

// One building of the player's city.
class NativeBuilding {
 public:
  virtual ~NativeBuilding() = default;
  virtual int getBuildingId() const = 0;
  virtual int getBuildingLevel() const = 0;
};

// The host's city: the player's buildings by id (E_BuildID_*).
class BuildManager : public HostSingleton<BuildManager> {
 public:
  virtual ~BuildManager() = default;
  // The building, or nullptr when the city has none of that id.
  virtual std::shared_ptr<const NativeBuilding> getBuilding(int buildingId) = 0;
  // The building's type, which names its icon.
  virtual int getBuildingType(int buildingId) = 0;
};
