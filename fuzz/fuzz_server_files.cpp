// Feeds arbitrary text to the readers of the server files and of the saved login data: the list
// file (through the version check that reads it), the game-server file and the JSON of the saved
// servers. A reader may refuse the text; it must never crash, and saved data it accepts must
// read back after being written again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/headless/HeadlessHost.h"
#include "src/UI/GameServerFile.h"
#include "src/UI/SavedLoginData.h"
#include "src/UI/VersionDetectionPanel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static HeadlessHost host;
  const std::string text(reinterpret_cast<const char*>(data), size);

  if (const auto file = readGameServerFile(text)) {
    gamePaySwitch(*file, "dev");
    gamePaySwitch(*file, "");
  }

  std::string problem;
  if (const auto saved = decodeSavedLoginData(text, problem)) {
    const ServerEntry current{.ID = saved->lastServerID};
    const std::string again = encodeSavedLoginData(current, saved->historyServer);
    const auto reread = decodeSavedLoginData(again, problem);
    // Written again: the current server first, then the others of the history.
    const auto others = std::count_if(saved->historyServer.begin(), saved->historyServer.end(),
                                      [&](const ServerEntry& s) { return s.ID != current.ID; });
    if (!reread || reread->lastServerID != saved->lastServerID ||
        reread->historyServer.size() != static_cast<size_t>(others) + 1) {
      __builtin_trap();
    }
  }

  VersionDetectionPanel& versionCheck = VersionDetectionPanel_getModule();
  versionCheck.listXMLInfo = text;
  if (!text.empty()) versionCheck.parseListXml();
  host.game().logLines.clear();  // kept by the host for tests; a run of millions keeps none
  return 0;
}
