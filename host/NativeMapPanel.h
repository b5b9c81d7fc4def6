#pragma once

#include "host/HostSingleton.h"

// The host's world map: what the client asks of its islands.
class NativeMapPanel : public HostSingleton<NativeMapPanel> {
 public:
  virtual ~NativeMapPanel() = default;
  virtual int getIslandType(int worldId) = 0;  // eIslandType_*; eIslandType_None without one
};
