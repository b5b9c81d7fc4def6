// Feeds arbitrary frames to a client that has logged in: once, the client runs its start file
// against the development server in this process to the first screen; then each input is read
// as frames (uint16 message id, uint16 body length, the body; an id nothing is bound to picks
// one of the bound ids) handed to the
// handlers the client bound, followed by one frame of the host. This reaches what the handlers
// do after decoding, not only the readers: nothing may crash.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/dev-server/DevServer.h"
#include "host/Globals.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/WireBuffer.h"
#include "src/BuildSettings.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/Guide/FirstScreen.h"
#include "src/main.h"
#include "ProjectFolders.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr size_t kMaxFramesPerInput = 64;

struct LoggedInClient {
  std::unique_ptr<HeadlessHost> host;
  std::vector<uint16_t> boundIds;
};

LoggedInClient logIn() {
  DevServer::Options serverOptions;
  serverOptions.dataDir = CLIENT_DATA_DIR;
  serverOptions.httpPort = serverOptions.listPort = serverOptions.gamePort = 0;
  std::string error;
  auto server = DevServer::start(serverOptions, error);
  if (!server) __builtin_trap();

  HeadlessHost::Options options;
  options.transport = HeadlessNetWorker::Transport::Tcp;
  options.realHttp = true;
  options.dataDir = CLIENT_DATA_DIR;
  options.keptSent = 0;
  LoggedInClient client{std::make_unique<HeadlessHost>(options), {}};
  HeadlessHost& host = *client.host;
  ModuleTable::instance().clear();
  globals().clear();
  host.http().forward(CLIENT_WINDOWS_ENDPOINT, server->httpUrl());
  host.store().setStringForKey("lastUserName", "dev");
  runStartFile();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (chosenFirstScreen().empty()) {
    if (std::chrono::steady_clock::now() > deadline) __builtin_trap();  // the login road is broken
    server->poll(std::chrono::milliseconds(1));
    host.frame(kFrame);
    // The player presses start on the server the login screen offers.
    if (auto login = host.panels().find("LoginPanel");
        login && login->isVisible() && login->widget("startButton")->isVisible()) {
      (void)host.tap("LoginPanel", "startButton");  // a refused press is tried again next frame
    }
  }
  // From here on only the fuzzer's frames reach the client.
  host.net().DisConnect();
  for (int id = 0; id <= 0xFFFF; ++id) {
    if (host.net().binding(id) != nullptr) client.boundIds.push_back(static_cast<uint16_t>(id));
  }
  if (client.boundIds.empty()) __builtin_trap();
  return client;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static LoggedInClient client = logIn();
  HeadlessHost& host = *client.host;
  size_t at = 0;
  for (size_t frames = 0; size - at >= 4 && frames < kMaxFramesPerInput; ++frames) {
    const uint16_t choice = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
    const size_t length = std::min<size_t>({size_t(data[at + 2] | data[at + 3] << 8), size - at - 4, 0xFFFF - 4});
    at += 4;
    // A bound id stands for itself, so seeds can name their message; any other picks one.
    const uint16_t id =
        host.net().binding(choice) != nullptr ? choice : client.boundIds[choice % client.boundIds.size()];
    host.net().deliver(makeFrame(id, std::vector<uint8_t>(data + at, data + at + length)));
    at += length;
  }
  host.frame(kFrame);
  host.game().logLines.clear();  // kept by the host for tests; a run of millions keeps none
  return 0;
}
