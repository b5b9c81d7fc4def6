/*
 * Gives the login and server list screens shared rules for titling a server, capping a list and
 * choosing the platform number of a request.
 */
#include "src/UI/ServerEntry.h"

#include <algorithm>

#include "host/GameHost.h"
#include "host/Texts.h"
#include "src/Config.h"
#include "src/UI/SavedLoginData.h"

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

size_t serverListRoom(size_t size, size_t offered, bool& overflowLogged, const std::string& owner,
                      const std::string& list) {
  // A list at or over the limit has room 0; without the check the unsigned subtraction could wrap
  // to a huge number. With 3 places left and 5 offered the result is 3, and the caller's flag
  // keeps later packets from logging again.
  const size_t room = size < kMaxSavedServers ? kMaxSavedServers - size : 0;
  if (offered > room && !overflowLogged) {
    overflowLogged = true;
    GameHost::instance().cclog(owner + ": the " + list + " holds " +
                               std::to_string(kMaxSavedServers) +
                               " servers; the rest were ignored");
  }
  return std::min(room, offered);
}

uint8_t serverListPlatform() {
  const int platform = config().targetPlatform;
  const bool apple = platform == PLATFORM_OS_IPHONE || platform == PLATFORM_OS_IPAD || platform == PLATFORM_OS_MAC;
  return apple ? kPlatformApple : kPlatformOther;
}
