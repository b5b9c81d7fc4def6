#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/StaticDB.h"

// Data files of the headless host: served from `files` (set by tests), else read from the data
// folder when one is given (the program's data/). Paths stay inside the data folder: absolute
// paths and ".." components are refused.
class HeadlessStaticDB final : public StaticDB {
 public:
  std::optional<std::string> GetFileData(const std::string& path) override;

  std::map<std::string, std::string> files;
  std::string dataDir;                 // empty: only `files` are served
  std::vector<std::string> requested;  // every path asked for, in order
};
