// The login road from the start file on the loopback network: the test plays the list and game
// servers with the reply builders and reads every request back through its codec.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "src/BuildSettings.h"
#include "src/Msg/LoginMessages.h"
#include "src/UI/Guide/FirstScreen.h"
#include "src/UI/LoginPanel.h"
#include "src/main.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "ProjectFolders.h"

namespace {

const std::string kGameServerFile = std::string(CLIENT_WINDOWS_ENDPOINT) + "game_server.xml";

HeadlessHost::Options withData() {
  HeadlessHost::Options options;
  options.dataDir = CLIENT_DATA_DIR;
  return options;
}

class Road {
 public:
  Road() : h(withData()) {
    h.host().http().serveFolder(CLIENT_WINDOWS_ENDPOINT, std::string(CLIENT_DATA_DIR) + "/server");
    h.host().store().setStringForKey("lastUserName", "alice");
  }
  // Frames until `done`, at most a minute of the virtual clock.
  bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3600 && !done(); ++i) h.frame();
    return done();
  }
  template <class M>
  bool sent() {
    return !sentRequests<M>(h.net()).empty();
  }

  Harness h;
};

}  // namespace

TEST(LoginReplies, CarryTheClientFromTheStartFileToTheFirstScreen) {
  Road road;
  Harness& h = road.h;
  runStartFile();

  // The saved account asks the list server for its history and the server list.
  ASSERT_TRUE(road.runUntil([&] { return road.sent<Msg_Request_List_ServerInfo_all>(); }));
  const auto history = sentRequests<Msg_Request_List_Serverinfo_Player>(h.net());
  ASSERT_EQ(history.size(), 1u);
  EXPECT_TRUE(history[0].wellFormed);
  EXPECT_FALSE(history[0].seqId);  // list-server requests carry none
  EXPECT_EQ(history[0].request.Device, "alice");
  h.deliver(login_replies::serverHistory(1, {{2, "South"}}));
  h.deliver(login_replies::allServers(1, {{1, "North", 0}, {2, "South", 0}}));
  EXPECT_TRUE(h.shown("LoginPanel"));
  EXPECT_NE(h.widget("LoginPanel", "currentBGSprite.currentServerText")->getText().find("South"),
            std::string::npos);

  // Start: the server's detail, then its game-server file, then the game server.
  ASSERT_TRUE(h.tap("LoginPanel", "startButton"));
  const auto detail = sentRecords<MSG_REQUEST_LIST_SERVERINFO_DETAIL>(h.net());
  ASSERT_EQ(detail.size(), 1u);
  EXPECT_EQ(detail[0].first.ID, 2);
  h.deliver(login_replies::serverDetail(kGameServerFile));
  ASSERT_TRUE(road.runUntil([&] { return road.sent<MSG_Request_EnterGame>(); }));
  EXPECT_EQ(h.net().connectedPort(), 9001);
  EXPECT_TRUE(sentRequests<MSG_Request_EnterGame>(h.net())[0].wellFormed);

  h.deliver(login_replies::playerDataFlag(1));
  h.deliver(login_replies::playerData(Msg_Resp_PlayerDataBase{}));  // the load waits for them
  ASSERT_TRUE(road.runUntil([] { return !chosenFirstScreen().empty(); }));
  EXPECT_EQ(h.shownInOrder().front(), "SplashScreen");
  EXPECT_TRUE(h.screenLogged("show LoadingPanel"));
}

TEST(SentRequests, ReadEachRequestInItsTablesFrameLayout) {
  Harness h;
  NetWorker& net = NetWorker::instance();
  // As the client sends them: one table with the sequence id, one without.
  msg::write_buffer(Msg_Request_SetName{.Name = "Hero"});
  msg::write_buffer(Msg_Request_List_Serverinfo_Player{.Device = "alice"});
  const auto named = sentRequests<Msg_Request_SetName>(h.net());
  ASSERT_EQ(named.size(), 1u);
  EXPECT_TRUE(named[0].wellFormed);
  EXPECT_EQ(named[0].seqId, 1);
  EXPECT_EQ(named[0].request.Name, "Hero");
  const auto history = sentRequests<Msg_Request_List_Serverinfo_Player>(h.net());
  ASSERT_EQ(history.size(), 1u);
  EXPECT_TRUE(history[0].wellFormed);
  EXPECT_FALSE(history[0].seqId);
  EXPECT_EQ(history[0].request.Device, "alice");

  // A payload cut short, or one with bytes past the table, is not the table's layout.
  WireWriter cut;
  cut.u16(Msg_Request_SetName::kId);
  cut.i32(2);
  cut.str("Hero", MAX_NAME - 1);
  net.SendMsg(cut.bytes(), false);
  WireWriter longer;
  longer.u16(Msg_Request_SetName::kId);
  longer.i32(3);
  longer.str("Hero", MAX_NAME);
  longer.u8(0);
  net.SendMsg(longer.bytes(), false);
  const auto all = sentRequests<Msg_Request_SetName>(h.net());
  ASSERT_EQ(all.size(), 3u);
  EXPECT_FALSE(all[1].wellFormed);
  EXPECT_FALSE(all[2].wellFormed);
  EXPECT_EQ(all[2].seqId, 3);
}
