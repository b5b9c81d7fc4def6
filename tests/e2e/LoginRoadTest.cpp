// The client from its start file along the login road, against the development server over
// real sockets on 127.0.0.1: HTTP for the server files, TCP for the list server.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "src/BuildSettings.h"
#include "src/UI/LoginPanel.h"
#include "src/main.h"
#include "support/Harness.h"

using namespace e2e;

namespace {

HeadlessHost::Options overSockets() {
  HeadlessHost::Options options;
  options.transport = HeadlessNetWorker::Transport::Tcp;
  options.realHttp = true;
  options.dataDir = CLIENT_DATA_DIR;
  return options;
}

// The request of the road up to the login screen: the server-list file, fetched ahead by the
// splash screen, and again by the version check when the first answer has not come by then.
const std::string kServerListFile = "http: GET /qx_server/list.xml";

// A fresh client whose development address leads to a development server of its own.
class Road {
 public:
  Road() : server(startDevServer(serverLog)), h(overSockets()) {
    if (server) h.host().http().forward(CLIENT_WINDOWS_ENDPOINT, server->httpUrl());
  }

  // Logs in as `account`, the account saved by an earlier run, and runs the start file.
  void start(const std::string& account) {
    h.host().store().setStringForKey("lastUserName", account);
    runStartFile();
  }

  // Frames on the virtual clock, the server answering between them, until `done`; false when
  // the server's patience runs out first.
  bool runUntil(const std::function<bool()>& done) {
    return serveUntil(*server, [&] {
      h.frame();
      return done();
    });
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

  // The requests that reached the server after those of the road to the login screen.
  std::vector<std::string> afterLoginScreen() {
    const auto& all = server->received();
    const auto first = std::find_if(all.begin(), all.end(), [](const std::string& r) { return r != kServerListFile; });
    const auto fetches = first - all.begin();
    EXPECT_TRUE(fetches == 1 || fetches == 2) << fetches << " fetches of the server-list file";
    return {first, all.end()};
  }

  std::vector<std::string> serverLog;
  std::unique_ptr<DevServer> server;
  Harness h;
};

}  // namespace

TEST(LoginRoad, FirstLoginGoesThroughTheServerListsToTheLoadingScreen) {
  Road road;
  ASSERT_NE(road.server, nullptr);
  road.start("dev");

  // The account's last server is offered: the history names it first.
  ASSERT_TRUE(road.runUntil([&] { return road.serverOffered(); }));
  EXPECT_NE(road.login()->widget("currentBGSprite.currentServerText")->getText().find("Dev South"), std::string::npos);
  EXPECT_EQ(road.afterLoginScreen(), (std::vector<std::string>{"list: Msg_Request_List_Serverinfo_Player",
                                                               "list: Msg_Request_List_ServerInfo_all"}));

  road.h.tap("LoginPanel", "startButton");
  ASSERT_TRUE(road.runUntil([&] { return road.handedOver(); }));
  const LoginPanel& login = LoginPanel_getModule();
  EXPECT_EQ(login.GameServerIP, DevServer::kAddress);
  EXPECT_EQ(login.GameServerPort, road.server->gamePort());
  EXPECT_EQ(road.afterLoginScreen(),
            (std::vector<std::string>{"list: Msg_Request_List_Serverinfo_Player", "list: Msg_Request_List_ServerInfo_all",
                                      "list: MSG_REQUEST_LIST_SERVERINFO_DETAIL",
                                      "list: MSG_REQUEST_SERVERINFO_HISTORY_UPDATE", "http: GET /game_server.xml"}));
}

TEST(LoginRoad, QuickLoginEntersTheSavedServerWithoutTheLists) {
  Road road;
  ASSERT_NE(road.server, nullptr);
  road.h.host().store().setStringForKey(
      "UserLoginData_dev", R"({"lastServerID":1,"historyServer":[{"ID":1,"Name":"Dev North","Url":"x"}]})");
  road.start("dev");

  ASSERT_TRUE(road.runUntil([&] { return road.handedOver(); }));
  EXPECT_EQ(LoginPanel_getModule().GameServerPort, road.server->gamePort());
  EXPECT_EQ(road.afterLoginScreen(),
            (std::vector<std::string>{"list: MSG_REQUEST_LIST_SERVERINFO_DETAIL", "http: GET /game_server.xml"}));
}
