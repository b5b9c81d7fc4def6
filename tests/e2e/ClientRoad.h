#pragma once

// A fresh client whose development address leads to a development server of its own, driven
// along the login road over real sockets on 127.0.0.1.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "src/BuildSettings.h"
#include "src/UI/Guide/FirstScreen.h"
#include "src/UI/LoginPanel.h"
#include "src/main.h"
#include "support/Harness.h"
#include "ProjectFolders.h"

namespace e2e {

inline HeadlessHost::Options overSockets() {
  HeadlessHost::Options options;
  options.transport = HeadlessNetWorker::Transport::Tcp;
  options.realHttp = true;
  options.dataDir = CLIENT_DATA_DIR;
  return options;
}

// The request of the road up to the login screen: the server-list file, fetched ahead by the
// splash screen, and again by the version check when the first answer has not come by then.
inline const std::string kServerListFile = "http: GET /qx_server/list.xml";

class Road {
  int64_t startTime_ = wallClockSeconds();  // first: the server's clock starts from it
  DevServer::Options withVirtualClock(DevServer::Options options) {
    options.clock = [this] { return startTime_ + static_cast<int64_t>(h.host().now()); };
    return options;
  }

 public:
  // The server's clock runs with the client's virtual time, from the wall clock's time at the
  // start: the server agrees with the client on what time it is, however fast the frames go.
  explicit Road(HeadlessHost::Options options = overSockets(), DevServer::Options serverOptions = {})
      : server(startDevServer(serverLog, withVirtualClock(std::move(serverOptions)))), h(options) {
    if (server) h.host().http().forward(CLIENT_WINDOWS_ENDPOINT, server->httpUrl());
  }

  // Logs in as `account`, the account saved by an earlier run, and runs the start file.
  void start(const std::string& account) {
    h.host().store().setStringForKey("lastUserName", account);
    runStartFile();
  }

  // Frames on the virtual clock, the server answering between them, until `done`; false when
  // the patience (real time) runs out first.
  bool runUntil(const std::function<bool()>& done, std::chrono::seconds patience = kPatience) {
    return serveUntil(
        *server,
        [&] {
          h.frame();
          return done();
        },
        patience);
  }

  std::shared_ptr<HeadlessPanel> login() { return h.panel("LoginPanel"); }
  bool serverOffered() {
    auto panel = login();
    return panel && panel->isVisible() && panel->widget("currentBGSprite")->isVisible() &&
           panel->widget("startButton")->isVisible();
  }
  bool handedOver() {
    auto panel = login();
    return panel && !panel->isVisible() && LoginPanel_getModule().isGetGameServerSuccess;
  }
  bool firstScreenChosen() { return !chosenFirstScreen().empty(); }

  // The requests that reached the server after those of the road to the login screen.
  std::vector<std::string> afterLoginScreen() {
    const auto& all = server->received();
    const auto first = std::find_if(all.begin(), all.end(), [](const std::string& r) { return r != kServerListFile; });
    const auto fetches = first - all.begin();
    EXPECT_TRUE(fetches == 1 || fetches == 2) << fetches << " fetches of the server-list file";
    return {first, all.end()};
  }

  // The server's log lines that hold `fragment`.
  std::vector<std::string> serverLogged(const std::string& fragment) const {
    std::vector<std::string> lines;
    std::copy_if(serverLog.begin(), serverLog.end(), std::back_inserter(lines),
                 [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    return lines;
  }

  std::vector<std::string> serverLog;
  std::unique_ptr<DevServer> server;
  Harness h;
};

}  // namespace e2e
