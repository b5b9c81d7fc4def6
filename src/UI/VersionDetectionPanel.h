#pragma once

#include <optional>
#include <string>

#include "src/Runtime/ModuleTable.h"

// The version check against the server-list file. Until it is built this is a seam that only
// logs; the list server it chooses is what the login screen connects to.
class VersionDetectionPanel final : public Module {
 public:
  std::optional<std::string> listServerIP;
  std::optional<std::string> listServerPort;
};

VersionDetectionPanel& VersionDetectionPanel_getModule();
void detection();
