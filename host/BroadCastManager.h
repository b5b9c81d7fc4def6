#pragma once

#include <string>

#include "host/HostSingleton.h"

// The host's event bus: on a change of a kind (EBroadCastType_*) the host calls every global
// registered for it, as name(value); value is the building id for EBroadCastType_BuildingLevel
// and 0 otherwise.
class BroadCastManager : public HostSingleton<BroadCastManager> {
 public:
  virtual ~BroadCastManager() = default;
  virtual void registerBroadCastEvent(int kind, const std::string& name) = 0;
  virtual void broadCastAllEvent() = 0;
  virtual void removeAllBroadEvent() = 0;
};
