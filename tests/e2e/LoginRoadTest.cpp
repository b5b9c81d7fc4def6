// The client from its start file along the login road to the first screen, against the
// development server over real sockets on 127.0.0.1: HTTP for the server files, TCP for the
// list and game servers.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "ClientRoad.h"
#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Msg/LoginMessages.h"
#include "src/Enum.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/DungeonDataManager.h"

using namespace e2e;

namespace {

// After the game server's address: the enter-game request, then the requests the base data
// fan out, in the order the loading screen sends them, then the shop file of the load's first
// step.
const std::vector<std::string> kEnteringTheGame = {
    "game: MSG_Request_EnterGame",       "game: Msg_Request_MonthSigningInfo", "game: Msg_Request_GuildAidInfo",
    "game: Msg_Request_MysteryShop_Info", "game: MSG_REQUEST_ACTIVITIES_INFO",  "game: Msg_Request_MonthCardInfo",
    "game: MSG_REQUEST_ONLINE_REWARD_INFO", "http: GET /qx_server/shop.xml",
};

std::vector<std::string> joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// What the fan-out and the end of the load leave for the first screen, from the canned player.
void expectLoggedInAsTheCannedPlayer(Road& road) {
  EXPECT_TRUE(road.serverLogged("is not the expected one").empty()) << "validate code mismatch";
  EXPECT_EQ(road.serverLogged("enters the game").size(), 1u);

  const auto& activities = NetCallbackManager_loginDataStore().activityDB;
  ASSERT_EQ(activities.size(), 3u);
  EXPECT_EQ(activities[0].Type, MonthSignType);
  EXPECT_EQ(activities[1].Type, MonthCardType);
  EXPECT_EQ(activities[2].Type, 3);
  EXPECT_EQ(activities[2].TitleID, 55120);
  EXPECT_EQ(activities[2].ListDB.size(), 2u);

  const CardDataMng& formations = CardDataMng_getModule();
  EXPECT_EQ(formations.getCurFormationIdx(), 1);
  EXPECT_EQ(formations.getCurFormationCardInfo(1), (CardDataMng::FormationCard{1, 1001, 1}));
  EXPECT_EQ(formations.getCurFormationCardInfo(8), (CardDataMng::FormationCard{3, 3002, 1}));
  EXPECT_EQ(formations.getCurFormationCardInfo(9), CardDataMng::FormationCard{});

  // Empty dungeon slots come as id 0.
  std::map<uint16_t, uint8_t> scores = DungeonDataManager_getModule().dungeonScores();
  scores.erase(0);
  EXPECT_EQ(scores, (std::map<uint16_t, uint8_t>{{301, 3}, {302, 3}, {303, 2}}));
  EXPECT_EQ(chosenFirstScreen(), "the tutorial-skip choice");
  EXPECT_TRUE(road.h.logged("loading done; first screen: the tutorial-skip choice"));
}

}  // namespace

TEST(LoginRoad, FirstLoginGoesThroughTheServerListsToTheFirstScreen) {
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

  ASSERT_TRUE(road.runUntil([&] { return road.firstScreenChosen(); }));
  EXPECT_EQ(road.afterLoginScreen(),
            joined({"list: Msg_Request_List_Serverinfo_Player", "list: Msg_Request_List_ServerInfo_all",
                    "list: MSG_REQUEST_LIST_SERVERINFO_DETAIL", "list: MSG_REQUEST_SERVERINFO_HISTORY_UPDATE",
                    "http: GET /game_server.xml"},
                   kEnteringTheGame));
  expectLoggedInAsTheCannedPlayer(road);
}

TEST(LoginRoad, QuickLoginEntersTheSavedServerWithoutTheLists) {
  Road road;
  ASSERT_NE(road.server, nullptr);
  road.h.host().store().setStringForKey(
      "UserLoginData_dev", R"({"lastServerID":1,"historyServer":[{"ID":1,"Name":"Dev North","Url":"x"}]})");
  road.start("dev");

  ASSERT_TRUE(road.runUntil([&] { return road.handedOver(); }));
  EXPECT_EQ(LoginPanel_getModule().GameServerPort, road.server->gamePort());
  ASSERT_TRUE(road.runUntil([&] { return road.firstScreenChosen(); }));
  EXPECT_EQ(road.afterLoginScreen(),
            joined({"list: MSG_REQUEST_LIST_SERVERINFO_DETAIL", "http: GET /game_server.xml"}, kEnteringTheGame));
  expectLoggedInAsTheCannedPlayer(road);
}

TEST(LoginRoad, LoginRepliesThatComeInTheGameAreIgnored) {
  Road road;
  ASSERT_NE(road.server, nullptr);
  road.start("dev");
  ASSERT_TRUE(road.runUntil([&] { return road.serverOffered(); }));
  road.h.tap("LoginPanel", "startButton");
  ASSERT_TRUE(road.runUntil([&] { return road.firstScreenChosen(); }));
  // The requests of the login's end (the decks the new cards went into among them) are through.
  for (int i = 0; i < 120; ++i) {
    road.server->poll(std::chrono::milliseconds(1));
    road.h.frame();
  }
  const std::vector<std::string> before = road.server->received();
  const int server = GetCurrentServerID();

  // What a hostile game server could send once the game is entered.
  MSG_RESP_LIST_SERVERINFO_ALL all{.End = 1, .Len = 1};
  all.BaseInfo.push_back({.ID = 9, .Name = "Elsewhere", .State = 0});
  const std::vector<std::vector<uint8_t>> late = {
      makeFrame(_MSG_RESP_LIST_SERVERINFO_DETAIL,
                encodeHostResponse(MSG_RESP_LIST_SERVERINFO_DETAIL{.Url = road.server->httpUrl() + "game_server.xml"})),
      makeFrame(_MSG_RESP_LIST_SERVERINFO_ALL, encodeHostResponse(all)),
      replyFrame(Msg_Resp_EnterGameError{.Error = 2}),
      replyFrame(Msg_Resp_EnterGameError{.Error = 1}),
  };
  for (const auto& frame : late) road.h.net().deliver(frame);
  for (int i = 0; i < 120; ++i) {
    road.server->poll(std::chrono::milliseconds(1));
    road.h.frame();
  }
  EXPECT_EQ(road.server->received(), before);  // no game-server file, no enter-game request
  EXPECT_EQ(GetCurrentServerID(), server);
  EXPECT_FALSE(road.login()->isVisible());
  auto dialog = road.h.panel("ConfirmPanel");
  EXPECT_FALSE(dialog && dialog->isVisible());
  EXPECT_FALSE(road.h.host().application().ended);
}
