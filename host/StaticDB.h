#pragma once

#include <optional>
#include <string>

#include "host/HostSingleton.h"

// The host's reader of the client's own data files (tab-separated tables such as
// "res/game_data/revive_price.csv"), by path relative to the game's data.
class StaticDB : public HostSingleton<StaticDB> {
 public:
  virtual ~StaticDB() = default;
  // The file's bytes as they stand (line ends kept), or none when it cannot be read.
  virtual std::optional<std::string> GetFileData(const std::string& path) = 0;
};
