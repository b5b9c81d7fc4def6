#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/SpriteFrameCache.h"

// The headless sprite-frame cache. It knows the frames of some sheets; a sprite takes a frame of
// such a sheet only once the sheet is loaded (frames of other sheets are not checked).
class HeadlessSpriteFrames final : public SpriteFrameCache {
 public:
  void addSpriteFramesWithFile(const std::string& plist) override { loaded_.insert(plist); }
  bool isLoaded(const std::string& plist) const { return loaded_.count(plist) != 0; }
  // The known sheet holding this frame when that sheet is not loaded.
  std::optional<std::string> unloadedSheetOf(const std::string& frame) const;

  std::map<std::string, std::vector<std::string>> sheets{{"res/common/battle_scope.plist", {"1.png"}}};

 private:
  std::set<std::string> loaded_;
};
