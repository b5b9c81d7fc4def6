/*
 * Keeps what the client asked for in public fields: search paths in call order, duplicates
 * included, and a count of purges.
 */
#pragma once

#include <string>
#include <vector>

#include "host/Engine.h"

class HeadlessFileUtils final : public FileUtils {
 public:
  void setPopupNotify(bool notify) override { popupNotify = notify; }
  void addSearchPath(const std::string& path) override { searchPaths.push_back(path); }
  void purgeCachedEntries() override { ++purgeCount; }
  bool popupNotify = false;
  std::vector<std::string> searchPaths;
  int purgeCount = 0;
};
