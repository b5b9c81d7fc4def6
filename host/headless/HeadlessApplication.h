/*
 * Records the client's requests to end the program or open a URL without acting on them, and
 * reports `platform` as the target.
 */
#pragma once

#include <string>
#include <vector>

#include "host/Engine.h"

class HeadlessApplication final : public Application {
 public:
  int getTargetPlatform() const override { return platform; }
  void end() override { ended = true; }
  void openURL(const std::string& url) override { openedUrls.push_back(url); }
  int platform = 0;  // PLATFORM_OS_WINDOWS: the development build
  bool ended = false;
  std::vector<std::string> openedUrls;
};
