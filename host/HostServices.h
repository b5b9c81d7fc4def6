#pragma once

#include <string>

#include "host/HostSingleton.h"

// Host singletons the start file uses once: the resource updater and the host's logic.
class AutoUpdate : public HostSingleton<AutoUpdate> {
 public:
  virtual ~AutoUpdate() = default;
  virtual void Init(const std::string& manifestPath, const std::string& updateUrl) = 0;
};

class LogicManager : public HostSingleton<LogicManager> {
 public:
  virtual ~LogicManager() = default;
  virtual void Init() = 0;
};
