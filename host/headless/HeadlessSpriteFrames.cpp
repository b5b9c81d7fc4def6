/*
 * Names the known but unloaded sheet holding a frame; the first such sheet in name order wins.
 */
#include "host/headless/HeadlessSpriteFrames.h"

#include <algorithm>

std::optional<std::string> HeadlessSpriteFrames::unloadedSheetOf(const std::string& frame) const {
  for (const auto& [sheet, frames] : sheets) {
    if (!isLoaded(sheet) && std::find(frames.begin(), frames.end(), frame) != frames.end()) return sheet;
  }
  return std::nullopt;
}
