#pragma once

#include <string>

#include "host/HostSingleton.h"

// The sprite-frame cache: a sheet's frames can be set on sprites by name once its plist is loaded.
class SpriteFrameCache : public HostSingleton<SpriteFrameCache> {
 public:
  virtual ~SpriteFrameCache() = default;
  virtual void addSpriteFramesWithFile(const std::string& plist) = 0;
};
