/*
 * Drives the login panel through scripted list-server replies and web answers and checks how it
 * picks, saves and enters a game server. Most tests follow one road: log in as alice, receive the
 * lists, tap start, answer the server detail with a file address, then run a frame so the file
 * arrives and the loading screen takes over. LoginPanel_getModule() and
 * SelectServerPanel_getModule() give the live panels, so tests read and set their state between
 * those steps. Other tests leave the road on purpose with short packets, silence, floods, unusable
 * files, maintenance or late replies, and check what the panels keep.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LoginRoad.h"
#include "src/Enum.h"
#include "src/UI/SavedLoginData.h"
#include "src/UI/SelectServerPanel.h"

namespace {

// The same address is scripted as a web answer and sent in the detail reply; if the two differed,
// the fetch would find no scripted file.
constexpr const char* kFileUrl = "http://gs.test/5.xml";
// The explicit 0 matters: a file without isMaintain counts as being in maintenance, so no
// hand-over would follow. The address and port are what the tests later expect of the connection.
constexpr const char* kOpenServer = R"(<isMaintain>0</isMaintain><Server><s IP="192.0.2.7" Port="9001"/></Server>)";

// Both outer elements are needed: a GameServer without a Game inside is one of the unusable files
// tested below.
std::string gameFile(const std::string& inside) { return "<GameServer><Game>" + inside + "</Game></GameServer>"; }

// Logs "alice" in and receives all servers, 5 "North" and 6 "South"; 5 becomes current.
void reachServerBox(LoginRoad& r) {
  r.logInAs("alice");
  // State 0 is open and no server is current yet, so the default rule takes the first of the list,
  // 5.
  r.deliverAllServers(0, {{5, "North", 0}, {6, "South", 0}});
  // The first argument 1 marks the last packet. An empty one completes the list without adding to
  // it, and the server box appears at that point.
  r.deliverAllServers(1, {});
}

// Presses start on server 5 and answers its detail and its game-server file.
void startWithFile(LoginRoad& r, const std::string& body, int status = 200) {
  // The answer has to be scripted before the detail is delivered, because the detail reply is what
  // starts the fetch.
  r.h.host().http().script(kFileUrl, {status, body});
  r.h.tap("LoginPanel", "startButton");
  r.deliverDetail(kFileUrl);
  // The web answer is handed out during a frame; without this one the panel would still be waiting
  // for its file.
  r.h.frame();
}

// The loading screen shows and has connected to a game server of the file.
bool handedOver(LoginRoad& r) {
  // The pointer is empty as long as the loading screen has not been created, so it is tested
  // before use.
  auto loading = r.h.panel("LoadingPanel");
  // Being connected proves little by itself, since the list server is a connection too. The
  // address is therefore compared with the one taken from the file. The port is not compared here;
  // tests that care check it themselves.
  return loading && loading->isVisible() && r.h.net().connected() &&
         r.h.net().connectedIp() == LoginPanel_getModule().GameServerIP;
}

}  // namespace

// --- Lists ---

TEST(ServerLists, LastPacketOfAllServersIsAppendedInReverse) {
  LoginRoad r;
  r.logInAs("alice");
  r.deliverAllServers(0, {{21, "A", 0}, {22, "B", 0}});
  EXPECT_FALSE(r.serverGroupShown());  // not before the last packet
  // The earlier packet keeps its order and the last one is added back to front: 21, 22 stay, and
  // 11, 12, 13 follow as 13, 12, 11.
  r.deliverAllServers(1, {{11, "C", 0}, {12, "D", 0}, {13, "E", 0}});
  EXPECT_EQ(r.allServerIds(), (std::vector<uint16_t>{21, 22, 13, 12, 11}));
  // The reply arrives once but both panels must end up with equal lists, as the player may pick
  // from either screen.
  EXPECT_EQ(SelectServerPanel_getModule().allServer, LoginPanel_getModule().allServer);
  EXPECT_TRUE(r.serverGroupShown());
  EXPECT_FALSE(r.accountGroupShown());
  EXPECT_EQ(r.serverLabel(), "21: A");
}

// The rule runs when the list is complete. A current server that is open, or that the list does
// not name, stays. Otherwise the first server whose state is neither 2 nor 3 is taken, failing
// that the first with state 3, failing that the first of the list. State 2 is maintenance and
// shows in the label; state 3 is what the cases call set aside.
TEST(ServerLists, DefaultServerRule) {
  struct Case {
    const char* name;
    // Two kinds of "none" are covered: no record at all, and a record without an id. Both lead to
    // a fresh choice.
    std::optional<ServerEntry> current;
    std::vector<ServerRow> servers;  // in list order
    uint16_t expected;               // 0: an empty record
    std::string label;
  };
  // The labels tell which record won. "Current open stays" expects "12: Old", the name the current
  // entry already had, and not "Twelve" from the list, so a kept server is not replaced by its
  // list record.
  const std::vector<Case> cases = {
      {"no current: first open server", std::nullopt, {{1, "S1", 2}, {2, "S2", 3}, {3, "S3", 0}}, 3, "3: S3"},
      {"states 1, 4 and unknown ones are open", std::nullopt, {{1, "S1", 2}, {2, "S2", 7}}, 2, "2: S2"},
      {"no open server: first set aside", std::nullopt, {{1, "S1", 2}, {2, "S2", 3}, {3, "S3", 3}}, 2, "2: S2"},
      {"all in maintenance: the first", std::nullopt, {{1, "S1", 2}, {2, "S2", 2}}, 1, "1: S1(Maintenance)"},
      {"current without id", ServerEntry{}, {{4, "S4", 1}}, 4, "4: S4"},
      {"current set aside while others are open", ServerEntry{.ID = 12, .Name = "Old"},
       {{12, "Twelve", 3}, {13, "Thirteen", 0}}, 13, "13: Thirteen"},
      {"current in maintenance", ServerEntry{.ID = 12, .Name = "Old"}, {{12, "Twelve", 2}, {13, "Thirteen", 4}}, 13,
       "13: Thirteen"},
      {"current open stays", ServerEntry{.ID = 12, .Name = "Old"}, {{13, "Thirteen", 0}, {12, "Twelve", 4}}, 12,
       "12: Old"},
      {"current missing from the list stays", ServerEntry{.ID = 99, .Name = "Gone"}, {{13, "Thirteen", 0}}, 99,
       "99: Gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginRoad r;
    r.logInAs("alice");
    LoginPanel& panel = LoginPanel_getModule();
    // Has to be set before the last packet, since that packet triggers the rule.
    panel.currentServer = c.current;
    // The servers travel in a packet that is not the last, because the last one is added in
    // reverse and would change which server comes first.
    r.deliverAllServers(0, c.servers);
    r.deliverAllServers(1, {});
    ASSERT_TRUE(panel.currentServer.has_value());
    EXPECT_EQ(panel.currentServer->ID.value_or(0), c.expected);
    EXPECT_EQ(r.serverLabel(), c.label);
    // A server the rule chose is also the server list screen's last server.
    const bool kept = c.current && c.current->ID == c.expected;
    // A kept server leaves lastServer without an id, read here as 0. With 12 current and open the
    // check expects 0; when the choice moves from 12 to 13 it expects 13.
    EXPECT_EQ(SelectServerPanel_getModule().lastServer.ID.value_or(0), kept ? 0 : c.expected);
    EXPECT_TRUE(r.login("startButton")->isVisible());
  }
}

TEST(ServerLists, CurrentServerTakesItsStateFromTheList) {
  LoginRoad r;
  r.logInAs("alice");
  LoginPanel& panel = LoginPanel_getModule();
  // The entry starts without a state; the list record with the same id, 12, supplies the 4.
  panel.currentServer = ServerEntry{.ID = 12, .Name = "Old"};
  r.deliverAllServers(0, {{12, "Twelve", 4}});
  r.deliverAllServers(1, {});
  EXPECT_EQ(panel.currentServer->State, 4);
  // A server the list does not name keeps its absent state.
  panel.currentServer = ServerEntry{.ID = 99, .Name = "Gone"};
  r.deliverAllServers(1, {{13, "Thirteen", 0}});
  // Unset is not the same as 0: a 0 would claim that the list reported the server as open.
  EXPECT_FALSE(panel.currentServer->State.has_value());
}

TEST(ServerLists, EmptyListOfAllServersLeavesNoServerToStart) {
  LoginRoad r;
  r.saveServers("alice", {{5, "North"}}, 5);
  r.logInAs("alice");
  LoginPanel& panel = LoginPanel_getModule();
  // The saved last server made this a quick login. Clearing the flag lets the list reply be
  // handled as on the normal road.
  panel.quickLogin = false;
  // Gives the server list screen a last server first, so that the hidden last-login button below
  // shows it was cleared and not merely never set.
  SelectServerPanel_getModule().setLastServer(ServerEntry{.ID = 5, .Name = "North"});
  r.deliverAllServers(1, {});
  EXPECT_TRUE(r.login("currentBGSprite")->isVisible());
  EXPECT_FALSE(r.login("startButton")->isVisible());
  EXPECT_EQ(r.serverLabel(), "No server");
  ASSERT_TRUE(panel.currentServer.has_value());
  // The current server becomes an empty record, not an empty optional; code that tests has_value()
  // alone would take it for a server, so the id has to be checked too.
  EXPECT_FALSE(panel.currentServer->ID.has_value());
  // The history read from the saved data is dropped as well, not just the current server.
  EXPECT_TRUE(panel.historyServer->empty());
  EXPECT_FALSE(r.h.panel("SelectServerPanel")->widget("selectServerBGSprite.lastLoginButton")->isVisible());
}

TEST(ServerLists, HistoryReplyMakesItsFirstServerCurrent) {
  LoginRoad r;
  r.logInAs("alice");
  // History packets add up. Nothing becomes current until the last one, and then the first server
  // of the whole history counts: 3 from this packet, not 4 from the last.
  r.deliverHistory(0, {{3, "Third"}});
  EXPECT_FALSE(LoginPanel_getModule().currentServer.has_value());
  r.deliverHistory(1, {{4, "Fourth"}});
  const LoginPanel& panel = LoginPanel_getModule();
  ASSERT_EQ(panel.historyServer->size(), 2u);
  EXPECT_EQ(panel.currentServer->ID, 3);
  // The history gives an id and a name but no state; that comes with the list of all servers.
  EXPECT_FALSE(panel.currentServer->State.has_value());
  EXPECT_EQ(r.serverLabel(), "3: Third");
  const SelectServerPanel& serverList = SelectServerPanel_getModule();
  EXPECT_EQ(serverList.lastServer.ID, 3);
  EXPECT_EQ(serverList.historyServer->size(), 2u);
  EXPECT_EQ(r.h.panel("SelectServerPanel")->widget("selectServerBGSprite.lastLoginButton.lastLoginText")->getText(),
            "3: Third");
}

TEST(ServerLists, ShortListRepliesAreLoggedAndChangeNothing) {
  LoginRoad r;
  r.logInAs("alice");
  // The bytes are given by hand to cut each reply short. A short reply has to be dropped whole: no
  // partial list, no current server and no server box.
  r.h.deliver(_MSG_RESP_LIST_SERVERINFO_ALL, {1, 3, 5, 0});
  EXPECT_TRUE(r.h.logged("short all-servers packet"));
  EXPECT_TRUE(LoginPanel_getModule().allServer->empty());
  EXPECT_FALSE(r.serverGroupShown());
  r.h.deliver(_MSG_RESP_LIST_SERVERINFO_PLAYER, {1, 1, 7});
  EXPECT_TRUE(r.h.logged("short server history packet"));
  EXPECT_FALSE(LoginPanel_getModule().currentServer.has_value());
  r.h.deliver(_MSG_RESP_LIST_SERVERINFO_DETAIL, {'h'});
  EXPECT_TRUE(r.h.logged("server detail reply that is short"));
  // A detail reply that is cut off must not start a fetch with whatever part of the address it
  // held.
  EXPECT_TRUE(r.h.host().http().requestedUrls().empty());
}

// --- Start and hand-over ---

TEST(ServerLists, StartFetchesTheGameServerFileSavesAndHandsOver) {
  LoginRoad r;
  reachServerBox(r);
  r.deliverHistory(1, {{6, "South"}, {5, "North"}});
  // Forgets what the login sent, so the counts below cover the start tap and its consequences.
  r.h.net().clearSent();
  // The history reply has set a current server of its own, so 5 is picked again here, as a player
  // would from the list.
  LoginPanel_getModule().setCurrentServer(ServerEntry{.ID = 5, .Name = "North", .State = 0});
  r.h.host().http().script(kFileUrl, {200, gameFile(kOpenServer)});
  r.h.tap("LoginPanel", "startButton");
  EXPECT_FALSE(r.serverGroupShown());
  const auto detail = r.sentRecords<MSG_REQUEST_LIST_SERVERINFO_DETAIL>();
  ASSERT_EQ(detail.size(), 1u);
  EXPECT_EQ(detail[0].first.ID, 5);
  // The login panel's callback must be bound by now, or the detail delivered next would not reach
  // it.
  EXPECT_EQ(r.h.net().binding(_MSG_RESP_LIST_SERVERINFO_DETAIL)->name, "LoginPanel_NetCallback");

  r.deliverDetail(kFileUrl);
  // The history goes to the list server: the current server first, each id once.
  const auto update = r.sentRecords<MSG_REQUEST_SERVERINFO_HISTORY_UPDATE>();
  ASSERT_EQ(update.size(), 1u);
  EXPECT_EQ(update[0].first.Device, "alice");
  EXPECT_EQ(update[0].first.Len, 2);
  EXPECT_EQ(update[0].first.End, 1);
  // The flag beside the record goes with End: true on the last chunk, and this short history fits
  // into one.
  EXPECT_TRUE(update[0].second);
  EXPECT_EQ(update[0].first.HistoryInfo[0].ID, 5);
  EXPECT_EQ(update[0].first.HistoryInfo[1].ID, 6);
  // The file has been requested, but its answer waits for the next frame, so no game server is
  // known yet.
  EXPECT_FALSE(handedOver(r));

  r.h.frame();
  EXPECT_EQ(r.h.host().http().requestedUrls(), (std::vector<std::string>{kFileUrl}));
  EXPECT_TRUE(handedOver(r));
  EXPECT_EQ(r.h.net().connectedIp(), "192.0.2.7");
  EXPECT_EQ(r.h.net().connectedPort(), 9001);
  EXPECT_FALSE(r.h.panel("LoginPanel")->isVisible());
  const LoginPanel& panel = LoginPanel_getModule();
  EXPECT_TRUE(panel.isGetGameServerSuccess);
  EXPECT_EQ(panel.GameServerIP, "192.0.2.7");
  EXPECT_EQ(panel.GameServerPort, 9001);

  // Saved: the current server first with its address, then the others of the history.
  const auto saved = nlohmann::json::parse(r.store().values["UserLoginData_alice"]);
  EXPECT_EQ(saved["lastServerID"], 5);
  ASSERT_EQ(saved["historyServer"].size(), 2u);
  EXPECT_EQ(saved["historyServer"][0]["ID"], 5);
  EXPECT_EQ(saved["historyServer"][0]["Name"], "North");
  EXPECT_EQ(saved["historyServer"][0]["Url"], kFileUrl);
  EXPECT_EQ(saved["historyServer"][1]["ID"], 6);
  // The detail of 6 was never asked for, so its address is unknown and the key is left out instead
  // of being saved empty.
  EXPECT_FALSE(saved["historyServer"][1].contains("Url"));
  EXPECT_EQ(r.store().values["lastUserName"], "alice");
  // A lower bound on purpose: how often the store is flushed may change, but values that are set
  // and not flushed could be lost.
  EXPECT_GE(r.store().flushCount, 1);

  // Connecting again needs no new file: the address and port kept in the panel are enough.
  EXPECT_TRUE(LoginPanel_getModule().connect_GameServer());
  EXPECT_EQ(r.h.net().connectedIp(), "192.0.2.7");
  EXPECT_EQ(r.h.net().connectedPort(), 9001);
}

TEST(ServerLists, SavedDataRoundTripThroughTheNextLogin) {
  LoginRoad r;
  reachServerBox(r);
  // The umlaut and the quotes make the name pass through JSON escaping and UTF-8 on the way out
  // and back.
  LoginPanel_getModule().setCurrentServer(ServerEntry{.ID = 6, .Name = "Süd \"quoted\"", .State = 0});
  r.h.host().http().script(kFileUrl, {200, gameFile(kOpenServer)});
  r.h.tap("LoginPanel", "startButton");
  r.deliverDetail(kFileUrl);
  r.h.frame();
  ASSERT_TRUE(handedOver(r));

  LoginRoad next;
  // Stands for the next start of the client: the saved values must be in the new store before the
  // login reads them.
  next.store().values = r.store().values;
  next.logInAs("alice");
  ASSERT_TRUE(LoginPanel_getModule().currentServer.has_value());
  EXPECT_EQ(LoginPanel_getModule().currentServer->ID, 6);
  EXPECT_EQ(LoginPanel_getModule().currentServer->Name, "Süd \"quoted\"");
  EXPECT_EQ(LoginPanel_getModule().currentServer->Url, kFileUrl);
}

TEST(ServerLists, QuickLoginGoesStraightToTheGameWithoutListsHistoryOrSave) {
  LoginRoad r;
  r.saveServers("alice", {{5, "North"}}, 5);
  const std::string saved = r.store().values["UserLoginData_alice"];
  r.h.host().http().script(kFileUrl, {200, gameFile(kOpenServer)});
  r.logInAs("alice");
  // The login itself asks for the detail of the saved server; no start button is tapped on this
  // road.
  ASSERT_EQ(r.sentRecords<MSG_REQUEST_LIST_SERVERINFO_DETAIL>().size(), 1u);
  r.deliverDetail(kFileUrl);
  r.h.frame();
  EXPECT_TRUE(handedOver(r));
  EXPECT_TRUE(r.sent<Msg_Request_List_ServerInfo_all>().empty());
  EXPECT_TRUE(r.sentRecords<MSG_REQUEST_SERVERINFO_HISTORY_UPDATE>().empty());
  // The saved text is compared character by character and no flush is allowed, so even rewriting
  // the same data would fail here.
  EXPECT_EQ(r.store().values["UserLoginData_alice"], saved);
  EXPECT_EQ(r.store().flushCount, 0);
}

// A chunk goes out with End 0 as soon as it is full, and whatever remains follows with End 1, even
// when that is nothing. So N ids give chunks of N and 0, N + 1 ids give N and 1, and 2 * N ids
// give N, N and 0. The empty chunk is needed, because otherwise no record would carry the end
// mark.
TEST(ServerLists, HistoryUpdateGoesOutInChunks) {
  constexpr int N = MAX_MSG_SERVER_HISTORYINFO_NUM;
  struct Case {
    const char* name;
    int ids;                     // distinct ids, the current one included
    bool currentAgainFurtherOn;  // the current server listed again in the history
    std::vector<int> chunkSizes;
  };
  const std::vector<Case> cases = {
      {"one id", 1, false, {1}},
      {"fewer than a chunk", N - 1, false, {N - 1}},
      {"exactly a chunk", N, false, {N, 0}},
      {"one more than a chunk", N + 1, false, {N, 1}},
      {"two chunks exactly", 2 * N, false, {N, N, 0}},
      {"current listed again", 3, true, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginRoad r;
    r.logInAs("alice");
    LoginPanel& panel = LoginPanel_getModule();
    panel.currentServer = ServerEntry{.ID = 1, .Name = "One"};
    panel.historyServer = ServerList{};
    // Starts at 2 because id 1 is the current server, which the update puts in front by itself.
    for (int id = 2; id <= c.ids; ++id) {
      panel.historyServer->push_back(ServerEntry{.ID = static_cast<uint16_t>(id), .Name = "S"});
      // Makes the history 2, 1, 3 with 1 current; the update has to send 1, 2, 3 and drop the
      // second 1.
      if (c.currentAgainFurtherOn && id == 2) panel.historyServer->push_back(ServerEntry{.ID = 1, .Name = "One"});
    }
    // The detail reply triggers the update, so start need not be tapped.
    r.deliverDetail(kFileUrl);
    const auto chunks = r.sentRecords<MSG_REQUEST_SERVERINFO_HISTORY_UPDATE>();
    ASSERT_EQ(chunks.size(), c.chunkSizes.size());
    std::vector<uint16_t> ids;
    for (size_t i = 0; i < chunks.size(); ++i) {
      const auto& [chunk, flag] = chunks[i];
      const bool last = i + 1 == chunks.size();
      EXPECT_EQ(chunk.Len, c.chunkSizes[i]);
      EXPECT_EQ(chunk.End, last ? 1 : 0);
      EXPECT_EQ(flag, last);
      // Len says how many slots of the fixed array are filled; the rest are not looked at. A
      // closing chunk with Len 0 adds nothing.
      for (int k = 0; k < chunk.Len; ++k) ids.push_back(chunk.HistoryInfo[static_cast<size_t>(k)].ID);
    }
    std::vector<uint16_t> expected;
    for (int id = 1; id <= c.ids; ++id) expected.push_back(static_cast<uint16_t>(id));
    EXPECT_EQ(ids, expected);
    // The current server stands first in the history now.
    EXPECT_EQ(panel.historyServer->front().ID, 1);
  }
}

// --- Game-server file ---

TEST(ServerLists, GameServerFileSwitches) {
  // For payment, the entry of pay_new for the channel counts before its default, the default
  // before pay, and pay before the old value. With pay 0, default 0 and the entries other 0, dev
  // 1, dev 0 the result is on: the channel here is dev and its first entry wins.
  struct Case {
    const char* name;
    std::string inside;  // besides an open server
    // A switch the file does not mention keeps its value. Anti_Addiction 2 turns the limiter off.
    bool gamePay, giftBag, antiAddiction;
    // Unlike the switches, the old prefix does not survive: a file without a usable web address
    // leaves PAY_URL empty.
    std::string payUrl;
  };
  // Before each file: payment, gift codes and the limiter on, a payment prefix set.
  const std::vector<Case> cases = {
      {"nothing given keeps the switches; no prefix clears it", "", true, true, true, ""},
      {"pay alone", "<pay>0</pay>", false, true, true, ""},
      {"pay_new without the channel wins with its default",
       R"(<pay>1</pay><pay_new default="0"><c name="other" on="1"/></pay_new>)", false, true, true, ""},
      {"pay_new entry of the channel wins over its default",
       R"(<pay>0</pay><pay_new default="0"><a name="other" on="0"/><b name="dev" on="1"/><c name="dev" on="0"/></pay_new>)",
       true, true, true, ""},
      {"gift codes and the limiter off", "<gift_bag>0</gift_bag><Anti_Addiction>2</Anti_Addiction>", true, false,
       false, ""},
      {"payment prefix", R"(<pay_php_server><p UrlPrefix="https://pay.test/"/></pay_php_server>)", true, true, true,
       "https://pay.test/"},
      {"prefixes that are not web addresses are left out",
       R"(<pay_php_server><p UrlPrefix="file:///etc/passwd"/><p UrlPrefix=""/></pay_php_server>)", true, true, true,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginRoad r;
    // All three start on, so a switch found off afterwards was turned off by the file.
    config().isGamePay = config().g_GiftBagOpen = config().g_AntiAddictionOpen = true;
    config().PAY_URL = "http://old-pay.test/";
    reachServerBox(r);
    // The open server comes with each case, so a failed hand-over would point to the element under
    // test.
    startWithFile(r, gameFile(kOpenServer + c.inside));
    EXPECT_TRUE(handedOver(r));
    EXPECT_EQ(config().isGamePay, c.gamePay);
    EXPECT_EQ(config().g_GiftBagOpen, c.giftBag);
    EXPECT_EQ(config().g_AntiAddictionOpen, c.antiAddiction);
    EXPECT_EQ(config().PAY_URL, c.payUrl);
  }
}

TEST(ServerLists, GameServerFileThatCannotBeUsedGivesTheLoginError) {
  struct Case {
    const char* name;
    int status;
    std::string body;
  };
  // The 404 case carries a good body, so its status alone must reject it. The files without a
  // server say isMaintain 0, otherwise they would end in the maintenance notice instead of the
  // error. In the last case a lacks an address, b has a port that is not a number and c has port
  // 0.
  const std::vector<Case> cases = {
      {"not found", 404, gameFile(kOpenServer)},
      {"no answer", 0, ""},
      {"empty body", 200, ""},
      {"not XML", 200, "<html><body>Bad gateway"},
      {"no Game element", 200, "<GameServer><isMaintain>0</isMaintain></GameServer>"},
      {"no game server", 200, gameFile("<isMaintain>0</isMaintain>")},
      {"no usable game server", 200,
       gameFile(R"(<isMaintain>0</isMaintain><Server><a Port="9001"/><b IP="192.0.2.7" Port="x"/><c IP="192.0.2.8" Port="0"/></Server>)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginRoad r;
    reachServerBox(r);
    startWithFile(r, c.body, c.status);
    EXPECT_TRUE(r.loginErrorShown());
    EXPECT_FALSE(handedOver(r));
    EXPECT_FALSE(LoginPanel_getModule().isGetGameServerSuccess);
    // Without a game server taken from a file, connect_GameServer() refuses and returns false.
    EXPECT_FALSE(LoginPanel_getModule().connect_GameServer());
    r.h.tap("ConfirmPanel", "confirmButton");
    // Confirming the error asks for the login state exactly once.
    EXPECT_EQ(r.h.host().game().gameStates, (std::vector<int>{GameStateType::Login}));
  }
}

TEST(ServerLists, MaintenanceOutsideQuickLoginLetsThePlayerPickAnotherServer) {
  for (const char* isMaintain : {"<isMaintain>1</isMaintain>", ""}) {
    SCOPED_TRACE(isMaintain);
    LoginRoad r;
    reachServerBox(r);
    // Remembered to show that closing the notice keeps the connection to the list server; the
    // quick login in the next test has to connect anew instead.
    const int connects = r.h.net().connectCount();
    // The file does name a usable game server; maintenance must win over it.
    startWithFile(r, gameFile(std::string(isMaintain) + R"(<maintaim_msg>Back at noon</maintaim_msg>)" +
                              R"(<Server><s IP="192.0.2.7" Port="9001"/></Server>)"));
    EXPECT_TRUE(r.noticeShown("Server maintenance"));
    EXPECT_EQ(r.h.panel("GameTips")->widget("panelGameTips.ScrollViewInfo.labelInfo")->getText(), "Back at noon");
    EXPECT_EQ(LoginPanel_getModule().maintainServer, (std::set<uint16_t>{5}));
    EXPECT_FALSE(handedOver(r));
    EXPECT_FALSE(LoginPanel_getModule().isGetGameServerSuccess);
    r.h.tap("GameTips", "panelGameTips.closeButton");
    EXPECT_TRUE(r.serverGroupShown());
    EXPECT_EQ(r.h.net().connectCount(), connects);
    // Setting the same server again redraws the label. The list gave 5 the state 0, so the
    // maintenance text comes from its id in maintainServer.
    LoginPanel_getModule().setCurrentServer(*LoginPanel_getModule().currentServer);
    EXPECT_EQ(r.serverLabel(), "5: North(Maintenance)");
  }
}

TEST(ServerLists, MaintenanceInAQuickLoginLeadsToTheServerLists) {
  LoginRoad r;
  r.saveServers("alice", {{5, "North"}}, 5);
  // No game server is named, yet the notice is expected and not the login error: maintenance is
  // looked at before the servers.
  r.h.host().http().script(kFileUrl, {200, gameFile("<isMaintain>1</isMaintain><maintaim_msg>Later</maintaim_msg>")});
  r.logInAs("alice");
  r.deliverDetail(kFileUrl);
  r.h.frame();
  ASSERT_TRUE(r.noticeShown("Server maintenance"));
  EXPECT_TRUE(r.sent<Msg_Request_List_ServerInfo_all>().empty());
  r.h.tap("GameTips", "panelGameTips.okButton");
  EXPECT_FALSE(LoginPanel_getModule().quickLogin);
  // One connection for the quick login and a second after the notice; with quickLogin off, the
  // second one asks for the list of all servers.
  EXPECT_EQ(r.h.net().connectCount(), 2);
  EXPECT_EQ(r.sent<Msg_Request_List_ServerInfo_all>().size(), 1u);
  EXPECT_EQ(LoginPanel_getModule().maintainServer.count(5), 1u);
}

TEST(ServerLists, GameServerAndPaymentPrefixAreChosenAmongTheCandidates) {
  const std::string file = gameFile(
      R"(<isMaintain>0</isMaintain><Server><a IP="192.0.2.1" Port="9001"/><b IP="192.0.2.2" Port="9002"/>)"
      R"(<c IP="192.0.2.3" Port="9003"/></Server><pay_php_server><a UrlPrefix="http://p1.test/"/>)"
      R"(<b UrlPrefix="http://p2.test/"/></pay_php_server>)");
  std::set<std::string> servers, prefixes;
  // Fixed seeds keep the run repeatable. If the choice is even, the chance that one of three
  // servers is missing after 40 draws is about 3 * (2/3)^40, well under one in a million.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    LoginRoad r;
    // Seeded before the file is read, since the choice is made while handling it.
    r.h.host().random().seed(seed);
    reachServerBox(r);
    startWithFile(r, file);
    ASSERT_TRUE(handedOver(r));
    const LoginPanel& panel = LoginPanel_getModule();
    EXPECT_EQ(panel.GameServerPort, 9000 + (panel.GameServerIP.back() - '0'));
    servers.insert(panel.GameServerIP);
    prefixes.insert(config().PAY_URL);
  }
  EXPECT_EQ(servers, (std::set<std::string>{"192.0.2.1", "192.0.2.2", "192.0.2.3"}));
  EXPECT_EQ(prefixes, (std::set<std::string>{"http://p1.test/", "http://p2.test/"}));
}

TEST(ServerLists, LateGameServerFileAfterAReturnToLoginIsIgnored) {
  LoginRoad r;
  reachServerBox(r);
  r.h.host().http().script(kFileUrl, {200, gameFile(kOpenServer)});
  r.h.tap("LoginPanel", "startButton");
  r.deliverDetail(kFileUrl);
  // The fetch is under way and its answer comes with the next frame, so the file meets a login
  // panel that has started over.
  LoginPanel_getModule().reopen();
  r.h.frame();
  EXPECT_FALSE(handedOver(r));
  EXPECT_FALSE(LoginPanel_getModule().isGetGameServerSuccess);
  EXPECT_FALSE(LoginPanel_getModule().currentServer.has_value());
}

// --- A list server that fails the login ---

TEST(ServerLists, SilentListServerGivesTheConnectionFailedDialogAfterItsTimeOut) {
  struct Case {
    const char* name;
    bool quickLogin;  // a saved last server: only its detail is asked
    bool history;     // the history comes, the list of all servers does not
  };
  for (const Case& c : {Case{"nothing answers the lists", false, false}, Case{"only the history comes", false, true},
                        Case{"the detail of a quick login never comes", true, false}}) {
    SCOPED_TRACE(c.name);
    LoginRoad r;
    if (c.quickLogin) r.saveServers("alice", {{5, "North"}}, 5);
    r.logInAs("alice");
    // The history alone does not stop the time-out; the login still waits for the list of all
    // servers.
    if (c.history) r.deliverHistory(1, {{6, "South"}});
    // The loop ends more than a quarter of a second short of the time-out, so no error may show
    // yet; the one-second frame below then crosses it.
    for (double t = 0; t < LoginPanel::kListServerTimeout - 0.5; t += 0.25) r.h.frame(0.25f);
    EXPECT_FALSE(r.loginErrorShown());
    EXPECT_TRUE(r.connectedToListServer());
    r.h.frame(1);
    EXPECT_TRUE(r.loginErrorShown());
    EXPECT_FALSE(r.h.net().connected());  // nothing later is waited for
    EXPECT_TRUE(r.h.logged("the list server did not answer"));
    r.h.tap("ConfirmPanel", "confirmButton");
    EXPECT_TRUE(r.h.panel("LoginPanel")->isVisible());
  }
}

// The login screen keeps the all-servers reply, whichever screen asked first: the server list
// screen opened before the lists came gets the list it waits for, and the login road reaches its
// start button with no time-out.
TEST(ServerLists, TheServerListScreenOpenedBeforeTheListsLeavesTheLoginItsList) {
  struct Case {
    const char* name;
    bool serverListAsksFirst;
  };
  for (const Case c : {Case{"the login screen's list on its way", false},
                       Case{"the server list screen asks first", true}}) {
    SCOPED_TRACE(c.name);
    LoginRoad r;
    if (c.serverListAsksFirst) {
      r.awaitPlatformSignIn();
    } else {
      r.logInAs("alice");
    }
    ASSERT_TRUE(r.h.tap("LoginPanel", "selectServerButton"));
    // The login screen's own request is a different message and does not count here. The server
    // list screen asks when no list is on its way, 1, and otherwise waits for the login's reply,
    // 0.
    EXPECT_EQ(r.sentRecords<MSG_REQUEST_LIST_SERVERINFO_ALL>().size(),
              c.serverListAsksFirst ? 1u : 0u);
    if (c.serverListAsksFirst) {
      // Its list comes first; then the sign-in is answered and the login screen asks.
      r.deliverAllServers(0, {{5, "North", 0}});
      r.deliverAllServers(1, {{6, "South", 0}});
      r.deliverListLogin(0, "uc-42");
    }
    // In the second case a full list has already arrived, but before the sign-in; the server box
    // waits for the reply to the login's own request.
    EXPECT_FALSE(r.serverGroupShown());
    r.deliverAllServers(0, {{5, "North", 0}});
    r.deliverAllServers(1, {{6, "South", 0}});
    EXPECT_TRUE(r.serverGroupShown());
    // The second case receives the same two servers twice and still ends with 5 and 6, so a new
    // reply replaces the old list instead of adding to it.
    EXPECT_EQ(r.allServerIds(), (std::vector<uint16_t>{5, 6}));
    const SelectServerPanel& serverList = SelectServerPanel_getModule();
    ASSERT_TRUE(serverList.allServer);
    EXPECT_EQ(serverList.allServer->size(), 2u);
    EXPECT_TRUE(r.h.panel("SelectServerPanel")
                    ->widget("selectServerBGSprite.allServerListView")
                    ->isVisible());
    // Runs a second past the time-out to show that the complete list has stopped it.
    for (double t = 0; t < LoginPanel::kListServerTimeout + 1; t += 0.25) r.h.frame(0.25f);
    EXPECT_FALSE(r.loginErrorShown());
  }
}

TEST(ServerLists, ListServerThatAnswersInTimeStopsTheTimeOut) {
  LoginRoad r;
  reachServerBox(r);
  // 120 frames of a quarter second make 30 seconds. The number is fixed, so it must stay above
  // kListServerTimeout for this test to mean anything.
  for (int i = 0; i < 4 * 30; ++i) r.h.frame(0.25f);
  EXPECT_FALSE(r.loginErrorShown());
  EXPECT_TRUE(r.serverGroupShown());
  EXPECT_TRUE(r.connectedToListServer());
}

TEST(ServerLists, FloodedListsKeepTheSavedBoundAndSayItOnce) {
  LoginRoad r;
  r.logInAs("alice");
  constexpr int kPerPacket = MAX_MSG_SERVER_HISTORYINFO_NUM;
  for (int packet = 0; packet < 150; ++packet) {
    std::vector<std::pair<uint16_t, std::string>> servers;
    // Ids run on from 1 across the packets, so the entry at place n has id n. That is why the last
    // kept id below equals the bound.
    for (int k = 0; k < kPerPacket; ++k) servers.emplace_back(static_cast<uint16_t>(packet * kPerPacket + k + 1), "S");
    r.deliverHistory(0, servers);
  }
  for (int packet = 0; packet < 15; ++packet) {
    std::vector<ServerRow> servers;
    for (int k = 0; k < 100; ++k) servers.push_back({static_cast<uint16_t>(packet * 100 + k + 1), "S", 0});
    r.deliverAllServers(0, servers);
  }
  // The closing packet comes when the list is full: 9999 is dropped, but the list still has to be
  // completed.
  r.deliverAllServers(1, {{9999, "Last", 0}});
  const LoginPanel& panel = LoginPanel_getModule();
  EXPECT_EQ(panel.historyServer->size(), kMaxSavedServers);
  EXPECT_EQ(panel.historyServer->back().ID, kMaxSavedServers);  // the first ones are kept
  EXPECT_EQ(panel.allServer->size(), kMaxSavedServers);
  for (const char* list : {"server history holds", "list of all servers holds"}) {
    // One line per list, however many packets arrive after the bound is reached, so a flood cannot
    // fill the log as well.
    EXPECT_EQ(std::count_if(r.h.logLines().begin(), r.h.logLines().end(),
                            [&](const std::string& line) { return line.find(list) != std::string::npos; }),
              1)
        << list;
  }

  // Entering a server puts it in front; the saved data stay within the bound and are read at
  // the next start.
  r.h.host().http().script(kFileUrl, {200, gameFile(kOpenServer)});
  // 5000 lies above the kept ids, so this is a new server for a history that is already full; one
  // older entry has to make room.
  LoginPanel_getModule().setCurrentServer(ServerEntry{.ID = 5000, .Name = "New", .State = 0});
  r.h.tap("LoginPanel", "startButton");
  r.deliverDetail(kFileUrl);
  r.h.frame();
  ASSERT_TRUE(handedOver(r));
  LoginRoad next;
  next.store().values = r.store().values;
  next.logInAs("alice");
  // The reader must accept what the writer saved; a history one entry too long would show up here.
  EXPECT_FALSE(next.h.logged("saved login data ignored"));
  ASSERT_TRUE(LoginPanel_getModule().historyServer.has_value());
  EXPECT_EQ(LoginPanel_getModule().historyServer->size(), kMaxSavedServers);
  EXPECT_EQ(LoginPanel_getModule().currentServer->ID, 5000);
}

TEST(ServerLists, ListServerRepliesAfterTheHandOverAreIgnored) {
  LoginRoad r;
  reachServerBox(r);
  startWithFile(r, gameFile(kOpenServer));
  ASSERT_TRUE(handedOver(r));
  // A copy, so that the comparison below still has the old value if a late reply changes the
  // panel.
  const std::optional<ServerEntry> current = LoginPanel_getModule().currentServer;
  struct Case {
    const char* name;
    std::function<void()> deliver;
  };
  for (const Case& c : {
           Case{"server detail", [&] { r.deliverDetail("http://gs.test/other.xml"); }},
           Case{"all servers", [&] { r.deliverAllServers(1, {{7, "West", 0}}); }},
           Case{"server history", [&] { r.deliverHistory(1, {{8, "East"}}); }},
           Case{"platform login", [&] { r.deliverListLogin(0, "someone"); }},
       }) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, otherwise the line logged by an earlier reply would satisfy the check
    // for a later one.
    r.h.host().game().logLines.clear();
    c.deliver();
    // Gives a fetch or reconnect that was wrongly started time to show its effect.
    for (int i = 0; i < 4; ++i) r.h.frame();
    EXPECT_TRUE(r.h.logged("after the login was ignored"));
    EXPECT_EQ(r.h.host().http().requestedUrls(), (std::vector<std::string>{kFileUrl}));
    EXPECT_FALSE(r.h.panel("LoginPanel")->isVisible());
    EXPECT_TRUE(handedOver(r));
    EXPECT_EQ(LoginPanel_getModule().currentServer->ID, current->ID);
    // Still North and South from the login; West from the late list must not be added.
    EXPECT_EQ(LoginPanel_getModule().allServer->size(), 2u);
  }
}
