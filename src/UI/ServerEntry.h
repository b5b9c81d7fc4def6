#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One game server as the list server and the saved login data describe it.
struct ServerEntry {
  std::optional<uint16_t> ID;  // a real server has an id above 0; an empty record has none
  std::string Name;
  // 0 open, 1, 2 maintenance, 3, 4; absent until the all-servers list names the server.
  std::optional<int> State;
  std::optional<std::string> Url;  // address of the server's game-server file

  static constexpr int kStateMaintenance = 2;
  static constexpr int kStateSetAside = 3;
};

using ServerList = std::vector<ServerEntry>;
// A list shared between the login screen and the server list screen: handing over the same
// list again is recognised by identity.
using SharedServerList = std::shared_ptr<ServerList>;

// How a server is named on the login and server list screens: its id, text 50272, a blank and
// its name (the name alone for a record without an id).
std::string serverTitle(const ServerEntry& server);

// How many of `offered` entries still fit a server list of `size`: the lists hold at most as
// many servers as the saved login data. The first entry turned away is logged, once per list,
// for `owner` as `list`.
size_t serverListRoom(size_t size, size_t offered, bool& overflowLogged, const std::string& owner,
                      const std::string& list);

// The platform number that the server-list requests carry: 2 on iPhone, iPad and Mac, else 1.
uint8_t serverListPlatform();
