#include "src/UI/ServerEntry.h"

#include "host/Texts.h"
#include "src/Config.h"

namespace {
constexpr int kIdNameSeparatorText = 50272;
constexpr uint8_t kPlatformApple = 2;
constexpr uint8_t kPlatformOther = 1;
}  // namespace

std::string serverTitle(const ServerEntry& server) {
  if (!server.ID) return server.Name;
  return std::to_string(*server.ID) + MapResumeManager::instance().getContent(kIdNameSeparatorText) +
         " " + server.Name;
}

uint8_t serverListPlatform() {
  const int platform = config().targetPlatform;
  const bool apple = platform == PLATFORM_OS_IPHONE || platform == PLATFORM_OS_IPAD || platform == PLATFORM_OS_MAC;
  return apple ? kPlatformApple : kPlatformOther;
}
