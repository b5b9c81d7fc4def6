// Feeds arbitrary bytes to the development server's readers: as a request frame (its first two
// bytes choose the message id) to the list server and the game server, and as text to the HTTP
// request head reader. A request may go unanswered; nothing may crash.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/GameServer.h"
#include "apps/dev-server/HttpExchange.h"
#include "apps/dev-server/ListServer.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/HeadlessStaticData.h"
#include "host/headless/StaticTableText.h"
#include "host/headless/WireBuffer.h"
#include "ProjectFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static HeadlessHost host;  // the host's record codec needs its buffer
  static std::mt19937 random;
  static HeadlessStaticData statics = [] {
    HeadlessStaticData loaded{random};
    if (!loadStaticTableFolder(loaded, std::string(CLIENT_DATA_DIR) + "/static").empty()) __builtin_trap();
    return loaded;
  }();
  static CannedData canned = [] {
    CannedData loaded;
    std::string error;
    if (!loadCannedData(std::string(CLIENT_DATA_DIR) + "/dev-server", loaded, error) ||
        !readServerTables(statics, loaded.tables, error)) {
      __builtin_trap();
    }
    return loaded;
  }();
  static ListServer list(canned, "http://127.0.0.1:8080/", [](const std::string&) {});
  static GameServer game(canned, {}, false, statics, [](const std::string&) {});

  if (size >= 2) {
    const uint16_t id = static_cast<uint16_t>(data[0] | data[1] << 8);
    const std::vector<uint8_t> frame = makeFrame(id, std::vector<uint8_t>(data + 2, data + size));
    std::string name;
    list.answer(frame, name);
    game.answer(frame, name);
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto length = httpHeadLength(text)) parseHttpHead(text.substr(0, *length));
  parseHttpHead(text);
  return 0;
}
