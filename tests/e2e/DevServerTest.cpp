/*
 * Drives a dev server from inside the test process and talks to it over real sockets on its HTTP,
 * list and game ports, then compares the replies, the log lines and the record of received
 * requests with what is expected. The test gives the server its running time through poll, so a
 * blocking read here would stop both sides; raw sockets are therefore read without blocking,
 * inside serveUntil. Replies are decoded in two ways: readReply gives a value with a complete
 * flag, hostRecord an optional record as the host sees it. The expected names, IDs and counts
 * mirror the canned data, so a change there needs the matching change here. Tests of broken data
 * work on a DataFolder copy and leave the repository's files alone.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <algorithm>
#include <tuple>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/ChildProcess.h"
#include "apps/dev-server/ValidateCode.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/GuildMessages.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/RankMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/Msg/TaskMessages.h"
#include "ProjectFolders.h"

using namespace e2e;

namespace {

namespace fs = std::filesystem;

// Sends `head` on a new connection to the HTTP port and reads the answer until the server
// closes the connection.
std::string httpExchange(DevServer& server, const std::string& head) {
  // The connect and the send below can finish before the server has run at all, because the kernel
  // queues the connection and buffers the bytes. The server takes both up once serveUntil runs it.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server.httpPort()));
  inet_pton(AF_INET, DevServer::kAddress, &address.sin_addr);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(::send(fd, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
  // Set only after the request has gone out whole: from here on recv returns -1 when nothing has
  // arrived, which gives the server its turn instead of blocking the thread that has to run it.
  fcntl(fd, F_SETFL, O_NONBLOCK);
  std::string answer;
  serveUntil(server, [&] {
    char chunk[4096];
    // Three outcomes: above 0 is a piece of the answer, -1 means nothing to read yet and the wait
    // goes on, and 0 is the end of the stream, the one result that ends the wait. An answer longer
    // than 4096 bytes is gathered over several calls.
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) answer.append(chunk, static_cast<size_t>(n));
    return n == 0;
  });
  ::close(fd);
  return answer;
}

int statusOf(const std::string& answer) {
  // Asking rfind to match at position 0 tests for a prefix. The number starts 9 characters in,
  // after "HTTP/1.1 ", and atoi stops at the first character that is no digit, so "HTTP/1.1 404
  // Not Found" gives 404. An empty or foreign answer gives 0, which equals none of the statuses
  // the tests expect.
  return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
}

std::string bodyOf(const std::string& answer) {
  // The first blank line ends the head, and the body starts 4 bytes later, after "\r\n\r\n".
  // Without a blank line the body counts as empty, so a cut-off answer fails when its XML is
  // parsed.
  const size_t end = answer.find("\r\n\r\n");
  return end == std::string::npos ? std::string{} : answer.substr(end + 4);
}

std::string get(DevServer& server, const std::string& path) {
  // The path goes into the request line unchanged, with any query still on it. The Host line is
  // needed, since the server answers an HTTP/1.1 request without one with 400.
  return httpExchange(server, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

// Looks for the fragment anywhere inside a line, so callers can leave out the parts of a message
// that vary.
bool logged(const std::vector<std::string>& log, const std::string& fragment) {
  return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

// A data folder of its own: the repository's canned data, server files and static tables, with
// `changes` (file name below the folder, content) written over them.
class DataFolder {
 public:
  // The copies come first and the changes last, so a change replaces the whole file of that name
  // rather than adding to it. A change may also name a new file, but its folder must be among
  // those copied, because ofstream creates no folders.
  explicit DataFolder(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
    const fs::path repository = CLIENT_DATA_DIR;
    fs::create_directories(root_);
    fs::copy(repository / "dev-server", root_ / "dev-server", fs::copy_options::recursive);
    fs::copy(repository / "server", root_ / "server", fs::copy_options::recursive);
    fs::copy(repository / "static", root_ / "static", fs::copy_options::recursive);
    fs::create_directories(root_ / "res" / "game_data");
    fs::copy(repository / "res" / "game_data" / "revive_price.csv", root_ / "res" / "game_data" / "revive_price.csv");
    for (const auto& [file, content] : changes) std::ofstream(root_ / file, std::ios::binary) << content;
  }
  // Removes the whole tree, so a DataFolder has to outlive the server that reads from it. Tests
  // declare it before the server, and locals are destroyed in reverse order.
  ~DataFolder() { fs::remove_all(root_); }
  std::string path() const { return root_.string(); }

 private:
  // The process ID keeps test programs running side by side apart, and the clock count separates
  // the folders one process makes in turn, as the loops over broken files do. Being a member
  // initialiser, it is set before the constructor body copies into it.
  fs::path root_ = fs::temp_directory_path() / ("dev-server-test-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
};

// The data flag, a card update for each of the nine cards owned, the base data, the task state,
// the dungeons, the resource islands, the city, the heroes, the friends and the relics.
constexpr size_t kCardsOwned = 9;
// 18 in all: the flag, nine card updates, then eight more messages. Adding a card to the canned
// data means raising kCardsOwned, or the waits for replies and the indexes into them no longer
// fit.
constexpr size_t kEnterGameReplies = 9 + kCardsOwned;
constexpr size_t kNewPlayerEnterReplies = 9;  // a new player owns no card

// The time is fixed and the code is computed from the same account and time that go into the
// request, so the server reaches the same code. With goodCode false the other fields stay the same
// and only the code differs.
MSG_Request_EnterGame enterGame(const std::string& account, bool goodCode = true) {
  const int64_t time = 1700000000;
  return {.Device = account, .Time = time, .ValidateCode = goodCode ? expectedValidateCode(account, time) : "forged",
          .AppChannel = "dev"};
}

// A connection to `port` that sends `bytes` (perhaps nothing) and then stays silent; the server
// has taken it when this returns.
int openSilent(DevServer& server, int port, const std::string& bytes = {}) {
  // The descriptor belongs to the caller, who closes it once the connection is no longer needed.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, DevServer::kAddress, &address.sin_addr);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  if (!bytes.empty()) ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  // Gives the server a turn in which to accept the connection and read what was sent. Without it
  // the connection would only wait in the kernel's queue and the server would not yet hold it.
  server.poll(std::chrono::milliseconds(5));
  return fd;
}

// True once the server closed `fd` (it reads the end of the stream).
bool closedByServer(DevServer& server, int fd) {
  fcntl(fd, F_SETFL, O_NONBLOCK);
  // Bytes still waiting are read and dropped, and -1 means the connection is open but quiet; both
  // keep the wait going. Only 0 counts as closed. The local descriptor stays open and is still the
  // caller's to close.
  return serveUntil(server, [&] {
    char chunk[256];
    return ::recv(fd, chunk, sizeof chunk, 0) == 0;
  });
}

}  // namespace

// --- Files over HTTP ---

TEST(DevServer, ServesTheServerFilesWithItsOwnAddresses) {
  // Declared before the server, which adds lines to it for as long as it runs: locals go in
  // reverse order, so the log is still there when the server ends.
  std::vector<std::string> log;
  auto server = startDevServer(log);
  // The fatal form of the check ends the test here, since everything below dereferences the
  // pointer.
  ASSERT_NE(server, nullptr);

  const std::string list = get(*server, "/qx_server/list.xml");
  ASSERT_EQ(statusOf(list), 200) << list;
  pugi::xml_document listFile;
  ASSERT_TRUE(listFile.load_string(bodyOf(list).c_str()));
  const pugi::xml_node listServer = listFile.document_element().child("Server").first_child();
  EXPECT_STREQ(listServer.attribute("IP").value(), "127.0.0.1");
  // The address and port have to be those of the running server, whatever the file on disk says,
  // or a client following the list would connect elsewhere.
  EXPECT_EQ(listServer.attribute("Port").as_int(), server->listPort());
  EXPECT_TRUE(listFile.document_element().child("update_url_cannel"));  // the rest as on disk

  // The query plays no part in finding the file, yet the record of received requests checked below
  // keeps it.
  const std::string game = get(*server, "/game_server.xml?fresh=1");
  ASSERT_EQ(statusOf(game), 200) << game;
  pugi::xml_document gameFile;
  ASSERT_TRUE(gameFile.load_string(bodyOf(game).c_str()));
  const pugi::xml_node gameServer = gameFile.document_element().child("Game").child("Server").first_child();
  EXPECT_EQ(gameServer.attribute("Port").as_int(), server->gamePort());
  EXPECT_STREQ(gameFile.document_element().child("Game").child_value("isMaintain"), "0");

  EXPECT_EQ(server->received(),
            (std::vector<std::string>{"http: GET /qx_server/list.xml", "http: GET /game_server.xml?fresh=1"}));
}

TEST(DevServer, AnswersOnlyPlainGetsOfFilesInsideItsFolder) {
  const DataFolder data({{"outside.xml", std::string("<secret/>")}});  // beside the served folder
  // The link's name lies inside the served folder and its target outside, so checking the
  // requested path alone would let it through. The server has to look at where the path really
  // ends.
  fs::create_symlink(fs::path(data.path()) / "outside.xml", fs::path(data.path()) / "server" / "link.xml");
  std::vector<std::string> log;
  auto server = startDevServer(log, {.dataDir = data.path()});
  ASSERT_NE(server, nullptr);

  struct Case {
    std::string head;
    int status;
  };
  const std::string line = " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  for (const Case& c : {
           // Header names match in any letter case: "hOST" alone is accepted, while "host"
           // together with "Host" counts as two and gives 400. In the last case substr(0, 11)
           // keeps " HTTP/1.1\r\n" and drops the Host line; the 9000-byte header is answered with
           // 431 all the same, not with the 400 for a missing Host.
           Case{"GET /game_server.xml" + line, 200},
           Case{"GET /game_server.xml HTTP/1.0\r\n\r\n", 200},
           Case{"GET /../CMakeLists.txt" + line, 404},
           Case{"GET /qx_server/../../dev-server/player.json" + line, 404},
           Case{"GET /qx_server/./list.xml" + line, 404},
           Case{"GET //etc/passwd" + line, 404},
           Case{"GET /%2e%2e/CMakeLists.txt" + line, 404},
           Case{"GET /link.xml" + line, 404},  // a link that leads out of the folder
           Case{"GET /missing.xml" + line, 404},
           Case{"GET /qx_server" + line, 404},  // a folder
           Case{"GET /" + line, 404},
           Case{"POST /game_server.xml" + line, 405},
           Case{"GET /game_server.xml\r\n\r\n", 400},
           Case{"GET /game_server.xml HTTP/1.1\r\n\r\n", 400},  // 1.1 without Host
           Case{"GET /game_server.xml HTTP/1.1\r\nhost: a\r\nHost: b\r\n\r\n", 400},
           Case{"GET /game_server.xml HTTP/1.1\r\nhOST: 127.0.0.1\r\n\r\n", 200},
           Case{"GET /game_server.xml HTTP/1.2\r\nHost: 127.0.0.1\r\n\r\n", 400},
           Case{"GET /game_server.xml HTTP/2.0\r\nHost: 127.0.0.1\r\n\r\n", 400},
           Case{"hello\r\n\r\n", 400},
           Case{"GET /x" + line.substr(0, 11) + "X-Long: " + std::string(9000, 'a') + "\r\n\r\n", 431},
       }) {
    const std::string answer = httpExchange(*server, c.head);
    // Cut to 60 characters so that a failure of the last case does not print its 9000-byte header.
    EXPECT_EQ(statusOf(answer), c.status) << c.head.substr(0, 60);
    // The word stands in outside.xml, the target of the link, so this catches an answer that
    // carries the file's content even under an error status.
    EXPECT_EQ(answer.find("secret"), std::string::npos);
  }
}

// --- The list server ---

TEST(DevServer, ListServerAnswersTheLoginRoad) {
  std::vector<std::string> log;
  auto server = startDevServer(log);
  ASSERT_NE(server, nullptr);
  Peer list(*server, server->listPort());

  auto history = list.exchange(requestFrame(Msg_Request_List_Serverinfo_Player{.Device = "dev"}), 1);
  // A fatal check on the size comes before each use of an element: exchange can return fewer
  // packets than asked for, and indexing an empty vector is undefined.
  ASSERT_EQ(history.size(), 1u);
  const auto played = readReply<Msg_Resp_List_Serverinfo_Player>(history[0]);
  ASSERT_TRUE(played.complete);
  EXPECT_EQ(played.value.End, 1);
  ASSERT_EQ(played.value.Len, 2);
  EXPECT_EQ(played.value.HistoryInfo[0].ID, 2);
  // One name for each of the two history entries, in the same order, with the server last named
  // first.
  EXPECT_EQ(played.value.SrvName, (std::vector<std::string>{"Dev South", "Dev North"}));

  auto all = list.exchange(requestFrame(Msg_Request_List_ServerInfo_all{.Platform = 1, .AccountID = "dev"}), 1);
  ASSERT_EQ(all.size(), 1u);
  const auto servers = hostRecord<MSG_RESP_LIST_SERVERINFO_ALL>(all[0]);
  ASSERT_TRUE(servers.has_value());
  EXPECT_EQ(servers->End, 1);
  ASSERT_EQ(servers->BaseInfo.size(), 3u);
  EXPECT_EQ(servers->BaseInfo[2].Name, "Dev Closed");
  EXPECT_EQ(servers->BaseInfo[2].State, 2);

  auto detail = list.exchange(hostRequestFrame(MSG_REQUEST_LIST_SERVERINFO_DETAIL{.ID = 2}), 1);
  ASSERT_EQ(detail.size(), 1u);
  // The address leads back to this server's own HTTP port. This joins the steps of a login: the
  // list gives the detail, the detail gives the file, and the file gives the game port.
  EXPECT_EQ(hostRecord<MSG_RESP_LIST_SERVERINFO_DETAIL>(detail[0])->Url, server->httpUrl() + "game_server.xml");

  // A server the list does not hold has no file: the client then reports that it cannot log in.
  detail = list.exchange(hostRequestFrame(MSG_REQUEST_LIST_SERVERINFO_DETAIL{.ID = 99}), 1);
  ASSERT_EQ(detail.size(), 1u);
  EXPECT_EQ(hostRecord<MSG_RESP_LIST_SERVERINFO_DETAIL>(detail[0])->Url, "");
  EXPECT_TRUE(logged(log, "no server 99"));

  auto login = list.exchange(requestFrame(Msg_Request_List_Login{.PlatformType = 3, .AccountID = "p-77"}), 1);
  ASSERT_EQ(login.size(), 1u);
  const auto accepted = readReply<Msg_Resp_List_Login>(login[0]);
  EXPECT_EQ(accepted.value.Ret, 0);
  // The account comes back as it was sent, here "p-77", which is not an account the other requests
  // use.
  EXPECT_EQ(accepted.value.AccountID, "p-77");

  // Requests are recorded in order of arrival under the name of the port that took them. The
  // detail request stands twice because the one for the unknown server 99 is recorded too.
  EXPECT_EQ(server->received(),
            (std::vector<std::string>{"list: Msg_Request_List_Serverinfo_Player", "list: Msg_Request_List_ServerInfo_all",
                                      "list: MSG_REQUEST_LIST_SERVERINFO_DETAIL",
                                      "list: MSG_REQUEST_LIST_SERVERINFO_DETAIL", "list: Msg_Request_List_Login"}));
}

TEST(DevServer, HistoryUpdateIsWhatTheNextHistoryAnswers) {
  std::vector<std::string> log;
  auto server = startDevServer(log);
  ASSERT_NE(server, nullptr);
  Peer list(*server, server->listPort());
  // Returns the server IDs in the order the answer lists them. An empty result alone would not
  // tell an empty history from no answer, so the loop also checks that a packet that came is
  // marked as the last one.
  auto historyOf = [&](const std::string& account) {
    auto packets = list.exchange(requestFrame(Msg_Request_List_Serverinfo_Player{.Device = account}), 1);
    std::vector<uint16_t> ids;
    for (const auto& packet : packets) {
      const auto reply = readReply<Msg_Resp_List_Serverinfo_Player>(packet);
      EXPECT_EQ(reply.value.End, 1);
      for (const auto& entry : reply.value.HistoryInfo) ids.push_back(entry.ID);
    }
    return ids;
  };
  EXPECT_EQ(historyOf("newbie"), std::vector<uint16_t>{});  // one empty, last packet

  // Two chunks, the first not the last; a server the list does not hold is left out.
  MSG_REQUEST_SERVERINFO_HISTORY_UPDATE first{.Device = "newbie", .Len = 2, .End = 0};
  // Len is 2, so both entries are part of the chunk; 77 is there to be dropped.
  first.HistoryInfo[0].ID = 3;
  first.HistoryInfo[1].ID = 77;
  // An update has no reply of its own, so it is sent without waiting. The history request that
  // follows on the same connection arrives after it, and its answer therefore shows the state
  // after the update.
  list.send(hostRequestFrame(first));
  EXPECT_EQ(historyOf("newbie"), std::vector<uint16_t>{});  // not before the last chunk
  MSG_REQUEST_SERVERINFO_HISTORY_UPDATE last{.Device = "newbie", .Len = 1, .End = 1};
  last.HistoryInfo[0].ID = 1;
  list.send(hostRequestFrame(last));
  // 3 comes from the first chunk and 1 from the last, while 77 is gone: the chunks are joined in
  // order of arrival and take effect together when End is 1.
  EXPECT_EQ(historyOf("newbie"), (std::vector<uint16_t>{3, 1}));
  // The other account's canned history is unchanged, so updates are kept per account.
  EXPECT_EQ(historyOf("dev"), (std::vector<uint16_t>{2, 1}));
}

// --- The game server ---

TEST(DevServer, EnterGameIsAnsweredWithTheFlagThenThePlayersData) {
  std::vector<std::string> log;
  auto server = startDevServer(log);
  ASSERT_NE(server, nullptr);
  Peer game(*server, server->gamePort());

  auto replies = game.exchange(requestFrame(enterGame("dev")), kEnterGameReplies);
  ASSERT_EQ(replies.size(), kEnterGameReplies);
  EXPECT_EQ(idOf(replies[0]), _MSG_RESP_PLAYER_DATA_FLAG);
  EXPECT_EQ(hostRecord<MSG_RESP_PLAYER_DATA_FLAG>(replies[0])->Flag, 1);
  // The cards owned, each as the card update the host keeps in its card store; then the rest.
  for (size_t i = 1; i <= kCardsOwned; ++i) {
    // The cards take replies 1 to 9, straight after the flag. The index is added to the message
    // because all nine have the same ID.
    ASSERT_EQ(idOf(replies[i]), _MSG_RESP_UPDATE_CARD_NEW) << i;
    ASSERT_TRUE(readReply<Msg_Resp_Update_Card_New>(replies[i]).complete) << i;
  }
  const Msg_Card_DB first = readReply<Msg_Resp_Update_Card_New>(replies[1]).value.Msg_Card_DB;
  EXPECT_EQ(std::tuple(first.Type, first.ID, first.Lvl, first.Num), std::tuple(uint8_t{1}, uint16_t{1001}, uint8_t{2}, 6u));
  // Takes the nine card updates out once they are checked, so the base data moves from index 10 to
  // 1 and the relics from 17 to 8. The indexes below then equal those of a new player, who gets no
  // card updates.
  replies.erase(replies.begin() + 1, replies.begin() + 1 + kCardsOwned);

  ASSERT_EQ(idOf(replies[1]), _MSG_RESP_PLAYER_DATA_BASE);
  const auto player = readReply<Msg_Resp_PlayerDataBase>(replies[1]);
  ASSERT_TRUE(player.complete);
  EXPECT_EQ(player.value.Name, "Developer");
  EXPECT_EQ(player.value.Guide, 0xFFFFFu);  // every tutorial step done
  EXPECT_EQ(player.value.FormationDBs[0].ID[0], 1001u);
  EXPECT_EQ(player.value.UnlockCloud, (std::vector<uint16_t>{1, 2, 3, 4}));
  // Later than the fixed time that enterGame sends, so the server has not simply echoed the time
  // of the request.
  EXPECT_GT(player.value.ServerTime, 1700000000);
  EXPECT_EQ(player.value.GuildGivingCount, 12u);
  // The chest keys and statue crystals, the rest of the table empty.
  ASSERT_EQ(player.value.CurrencyDB.size(), size_t(MAX_CURRENCY_TYPE_NUM));
  EXPECT_EQ(player.value.CurrencyDB[0].Type, E_Currency_Type_Key_Silver);
  EXPECT_EQ(player.value.CurrencyDB[0].Num, 4);
  EXPECT_EQ(player.value.CurrencyDB[1].Type, E_Currency_Type_Key_Gold);
  EXPECT_EQ(player.value.CurrencyDB[1].Num, 3);
  EXPECT_EQ(player.value.CurrencyDB[2].Type, 4);
  EXPECT_EQ(player.value.CurrencyDB[6].Type, 0);
  // Decodes the same packet a second time, now with the host's reader, so that the two
  // descriptions of this message cannot drift apart unnoticed.
  const auto record = hostRecord<MSG_RESP_PLAYER_DATA_BASE>(replies[1]);
  ASSERT_TRUE(record.has_value());  // the host takes the same message whole
  EXPECT_EQ(record->UserID, 100001);

  // Two arena chests in the first slots, neither unlocking.
  ASSERT_EQ(player.value.ArenaTreasureDB.size(), size_t(MAX_ARENA_TREASURE_NUM));
  EXPECT_EQ(player.value.ArenaTreasureDB[0].ID, 7001u);
  EXPECT_EQ(player.value.ArenaTreasureDB[1].ID, 7002u);
  EXPECT_EQ(player.value.ArenaTreasureDB[1].UnlockTime, 0);
  EXPECT_EQ(player.value.ArenaTreasureDB[2].ID, 0u);

  ASSERT_EQ(idOf(replies[2]), _MSG_RESP_PLAYER_DATA_ACHIEVEMENT);
  const auto tasks = readReply<Msg_Resp_play_data_achievement>(replies[2]);
  ASSERT_TRUE(tasks.complete);
  EXPECT_EQ(tasks.value.MainTask.BaseID, 10001);
  ASSERT_EQ(tasks.value.DailyTaskDB.size(), 2u);
  EXPECT_EQ(tasks.value.DailyTaskDB[0].BaseID, 20001);

  ASSERT_EQ(idOf(replies[3]), _MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW);
  const auto dungeons = readReply<MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW>(replies[3]);
  ASSERT_TRUE(dungeons.complete);
  for (uint16_t story : {301, 302, 303}) {
    // Searches by ID, so the canned dungeons may stand in any order. A score above 0 marks one as
    // won; the new player's dungeons all have 0.
    EXPECT_TRUE(std::any_of(dungeons.value.DungeonDBs.begin(), dungeons.value.DungeonDBs.end(),
                            [&](const MSG_DUNGEON_DB& d) { return d.BaseID == story && d.Score > 0; }))
        << story;
  }
  // The resource island held by the computer, and the relic sites, not explored.
  EXPECT_EQ(idOf(replies[4]), _MSG_RESP_PLAYER_DATA_RES_DUNGEON);
  const auto islands = readReply<MSG_RESP_PLAYER_DATA_RES_DUNGEON>(replies[4]);
  ASSERT_TRUE(islands.complete);
  ASSERT_EQ(islands.value.ResDungeonDBs.size(), 1u);
  EXPECT_EQ(islands.value.ResDungeonDBs[0].WorldID, 3101);
  // Compared with the server's time from the same login, not with the test's own clock: the island
  // must already have been held when the player entered.
  EXPECT_LT(islands.value.ResDungeonDBs[0].StartTime, player.value.ServerTime);
  // Index 8 is the last reply. The checks here do not follow the order of arrival: city, heroes
  // and friends at 5 to 7 come after this one.
  ASSERT_EQ(idOf(replies[8]), _MSG_RESP_PLAYER_DATA_RELIC);
  const auto relics = hostRecord<MSG_RESP_PLAYER_DATA_RELIC>(replies[8]);
  ASSERT_TRUE(relics.has_value());
  ASSERT_EQ(relics->RelicDB.size(), 2u);
  EXPECT_EQ(relics->RelicDB[0].WorldID, 3201);
  EXPECT_EQ(relics->RelicDB[0].ProbeEndTime, 0);
  // The city, as the host decodes it: the canned buildings, none upgrading.
  ASSERT_EQ(idOf(replies[5]), _MSG_RESP_PLAYER_DATA_BUILD);
  const auto city = hostRecord<MSG_RESP_PLAYER_DATA_BUILD>(replies[5]);
  ASSERT_TRUE(city.has_value());
  ASSERT_GE(city->BuildDB.size(), 3u);
  EXPECT_EQ(city->BuildDB[0].ID, 1u);
  EXPECT_EQ(city->BuildDB[1].BaseID, 2u);
  for (const auto& building : city->BuildDB) EXPECT_EQ(building.UpgradeEndTime, 0) << building.ID;
  // The heroes the hero screens list, and the friends with a request waiting.
  ASSERT_EQ(idOf(replies[6]), _MSG_RESP_PLAYER_DATA_HERO);
  const auto heroes = hostRecord<MSG_RESP_PLAYER_DATA_HERO>(replies[6]);
  ASSERT_TRUE(heroes.has_value());
  ASSERT_EQ(heroes->HeroDB.size(), 2u);
  EXPECT_EQ(heroes->HeroDB[0].BaseID, 1u);
  EXPECT_EQ(heroes->HeroDB[0].Lvl, 3u);
  ASSERT_EQ(idOf(replies[7]), _MSG_RESP_PLAYER_DATA_FRIEND);
  const auto friends = readReply<Msg_Resp_Player_Data_Friend>(replies[7]);
  ASSERT_TRUE(friends.complete);
  EXPECT_EQ(friends.value.Friends, (std::vector<int64_t>{100002, 100004}));
  EXPECT_EQ(friends.value.FriendsWait, (std::vector<int64_t>{100003, 100007}));
  EXPECT_EQ(friends.value.Gift_Max, 20u);
  // enterGame sent the code the server expects, so the log must hold no complaint about it. This
  // is the counterpart of the test with a forged code.
  EXPECT_FALSE(logged(log, "validate code"));
}

TEST(DevServer, AnAccountWithoutAHistoryEntersAsANewPlayerWhoChoosesAName) {
  std::vector<std::string> log;
  auto server = startDevServer(log);
  ASSERT_NE(server, nullptr);
  Peer game(*server, server->gamePort());

  // "newcomer" has no history in the canned data, and that is what makes the server treat the
  // account as new. With no card updates in between, the base data is already at index 1.
  const auto replies = game.exchange(requestFrame(enterGame("newcomer")), kNewPlayerEnterReplies);
  ASSERT_EQ(replies.size(), kNewPlayerEnterReplies);
  EXPECT_TRUE(logged(log, "game: \"newcomer\" enters the game as a new player"));
  const auto player = readReply<Msg_Resp_PlayerDataBase>(replies[1]);
  ASSERT_TRUE(player.complete);
  EXPECT_EQ(player.value.Lvl, 1);
  EXPECT_EQ(player.value.Name, "");
  EXPECT_EQ(player.value.Guide, 0u);  // no tutorial step done
  // The deck in use is the one FormationIdx points at, so the check does not assume that it is the
  // first. Its eight places are always sent, and an unfilled one holds 0.
  const auto& deck = player.value.FormationDBs[player.value.FormationIdx];
  EXPECT_EQ(std::vector<uint32_t>(deck.ID.begin(), deck.ID.end()),
            (std::vector<uint32_t>{1001, 1002, 1003, 2001, 0, 0, 0, 0}));
  for (const auto& chest : player.value.ArenaTreasureDB) EXPECT_EQ(chest.ID, 0u);
  const auto dungeons = readReply<MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW>(replies[3]);
  ASSERT_TRUE(dungeons.complete);
  for (const auto& dungeon : dungeons.value.DungeonDBs) EXPECT_EQ(dungeon.Score, 0) << dungeon.BaseID;
  const auto city = hostRecord<MSG_RESP_PLAYER_DATA_BUILD>(replies[5]);
  ASSERT_TRUE(city.has_value());
  ASSERT_FALSE(city->BuildDB.empty());
  for (const auto& building : city->BuildDB) EXPECT_EQ(building.Lvl, 1) << building.ID;
  EXPECT_TRUE(hostRecord<MSG_RESP_PLAYER_DATA_HERO>(replies[6])->HeroDB.empty());

  // The tutorial's progress has no answer; a first name is free, and refused when empty or
  // another player's, the development player's included.
  game.send(requestFrame(Msg_Request_PlayerGuide{.Guide = 1}));
  struct Case {
    std::string name;
    uint8_t ret;
  };
  // The accepted name comes last on purpose. The refused ones leave the player unnamed, so
  // "Newcomer" is still a first name and costs 0 diamonds. Ret tells the refusals apart: 2 for an
  // empty name, 1 for one already taken.
  for (const Case& c : {Case{"", 2}, Case{"Tester", 1}, Case{"Developer", 1}, Case{"Newcomer", 0}}) {
    SCOPED_TRACE(c.name);
    const auto answer = game.exchange(requestFrame(Msg_Request_SetName{.Name = c.name}), 1);
    ASSERT_EQ(answer.size(), 1u);
    const auto reply = readReply<Msg_Resp_SetName>(answer[0]);
    ASSERT_TRUE(reply.complete);
    EXPECT_EQ(reply.value.Ret, c.ret);
    // A refusal carries an empty name, not the one asked for.
    EXPECT_EQ(reply.value.Name, c.ret == 0 ? c.name : "");
  }
  EXPECT_TRUE(logged(log, "game: the player is named \"Newcomer\" for 0 diamonds"));
  // The tutorial progress sent above gets no reply but is a request the server knows, so it must
  // not be logged like one it cannot handle.
  EXPECT_FALSE(logged(log, "not answered"));

  // Entering again, the new player has the steps he reported, not the development player's.
  const auto again = game.exchange(requestFrame(enterGame("newcomer")), kNewPlayerEnterReplies);
  ASSERT_EQ(again.size(), kNewPlayerEnterReplies);
  const auto entered = readReply<Msg_Resp_PlayerDataBase>(again[1]);
  ASSERT_TRUE(entered.complete);
  // The 1 is the value sent in Msg_Request_PlayerGuide. It was 0 at the first entry, so the server
  // keeps it between two entries of the account.
  EXPECT_EQ(entered.value.Guide, 1u);
}

TEST(DevServer, ConfiguredErrorsAnswerTheFirstEnterGameRequests) {
  std::vector<std::string> log;
  auto server = startDevServer(log, {.enterGameErrors = {1, 6}});
  ASSERT_NE(server, nullptr);
  Peer game(*server, server->gamePort());
  // Each request uses up one configured error, in the order given, and gets it as its only reply.
  // The connection stays usable, and with the list used up the third request is answered in full.
  for (uint8_t error : {1, 6}) {
    const auto refused = game.exchange(requestFrame(enterGame("dev")), 1);
    ASSERT_EQ(refused.size(), 1u);
    ASSERT_EQ(idOf(refused[0]), _MSG_RESP_ENTER_GAME_ERROR);
    EXPECT_EQ(readReply<Msg_Resp_EnterGameError>(refused[0]).value.Error, error);
  }
  const auto entered = game.exchange(requestFrame(enterGame("dev")), kEnterGameReplies);
  ASSERT_EQ(entered.size(), kEnterGameReplies);
  EXPECT_EQ(idOf(entered[0]), _MSG_RESP_PLAYER_DATA_FLAG);
}

TEST(DevServer, ForgedValidateCodeIsLoggedAndThePlayerStillEnters) {
  std::vector<std::string> log;
  auto server = startDevServer(log);
  ASSERT_NE(server, nullptr);
  Peer game(*server, server->gamePort());
  // The full count of 18 shows that the wrong code costs the player none of the replies; the log
  // line is the only difference.
  EXPECT_EQ(game.exchange(requestFrame(enterGame("dev", false)), kEnterGameReplies).size(), kEnterGameReplies);
  EXPECT_TRUE(logged(log, "the validate code of \"dev\" is not the expected one"));
}

TEST(DevServer, LoginTimeRequestsGetTheirAnswers) {
  std::vector<std::string> log;
  auto server = startDevServer(log);
  ASSERT_NE(server, nullptr);
  Peer game(*server, server->gamePort());

  const auto pages = game.exchange(requestFrame(MSG_REQUEST_ACTIVITIES_INFO{}), 1);
  ASSERT_EQ(pages.size(), 1u);
  const auto activities = readReply<MSG_RESP_ACTIVITIES_INFO>(pages[0]);
  ASSERT_TRUE(activities.complete);
  EXPECT_EQ(activities.value.End, 1);
  ASSERT_EQ(activities.value.Len, 1);
  const MSG_ACTIVITIES_DB& activity = activities.value.ActivitiesDB[0];
  // 604800 seconds, seven days from begin to end. The difference is compared because both ends
  // move with the time at which the test runs.
  EXPECT_EQ(activity.EndTime - activity.BeginTime, 7 * 86400);  // running since yesterday
  ASSERT_EQ(activity.ListDB.size(), 2u);
  EXPECT_EQ(activity.ListDB[1].Reward.size(), 2u);

  const auto online = game.exchange(hostRequestFrame(MSG_REQUEST_ONLINE_REWARD_INFO{}), 1);
  ASSERT_EQ(online.size(), 1u);
  const auto reward = hostRecord<MSG_RESP_ONLINE_REWARD_INFO>(online[0]);
  ASSERT_TRUE(reward.has_value());
  EXPECT_EQ(reward->Ret, 1);  // due as the player enters
  EXPECT_EQ(reward->NextNeedTime, 0u);
  ASSERT_EQ(reward->Reward.size(), 1u);

  // The mystery shop's goods, refreshed hours from now: the home screen does not ask again.
  const auto mystery = game.exchange(requestFrame(Msg_Request_MysteryShop_Info{}), 1);
  ASSERT_EQ(mystery.size(), 1u);
  const auto shop = readReply<Msg_Resp_Mysteryshop_Info>(mystery[0]);
  ASSERT_TRUE(shop.complete);
  EXPECT_EQ(shop.value.MysteryDB.size(), 3u);
  // The server runs on the same machine, so its refresh time can be compared with this clock, both
  // in seconds since 1970. The hour of margin is far more than the test takes.
  const int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_GT(shop.value.RefreshTime, now + 3600);
  EXPECT_EQ(shop.value.NextRefreshPrice, 20u);

  // A request outside the login road gets nothing: the next reply is the month card's.
  game.send(makeFrame(4321, {1, 0, 0, 0}));
  const auto monthCard = game.exchange(requestFrame(Msg_Request_MonthCardInfo{}), 1);
  ASSERT_EQ(monthCard.size(), 1u);
  EXPECT_EQ(idOf(monthCard[0]), _MSG_RESP_MONTHCARD_INFO);
  EXPECT_TRUE(readReply<Msg_Resp_MonthCardInfo>(monthCard[0]).complete);
  EXPECT_TRUE(logged(log, "game: request 4321 (8 bytes) is not part of the road, not answered"));
}

TEST(DevServer, MalformedRequestsAreLoggedAndChangeNothing) {
  std::vector<std::string> log;
  auto server = startDevServer(log);
  ASSERT_NE(server, nullptr);
  {
    Peer game(*server, server->gamePort());
    // Three bytes of body and the 4-byte header make the 7 bytes in the log. The frame itself is
    // whole, so the server can skip it and go on with the next one, as the month card's reply
    // shows.
    game.send(makeFrame(MSG_Request_EnterGame::kId, {'d', 'e', 'v'}));  // ends inside its account
    const auto later = game.exchange(requestFrame(Msg_Request_MonthCardInfo{}), 1);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(idOf(later[0]), _MSG_RESP_MONTHCARD_INFO);
    EXPECT_TRUE(logged(log, "game: MSG_Request_EnterGame too short (7 bytes), not answered"));

    // The first two bytes are the length, low byte first, and it counts the header, so no frame
    // can be shorter than 4. A length of 2 leaves no way to tell where the next frame starts,
    // which is why the connection is closed and not just the frame dropped.
    game.send({2, 0, 9, 9});  // a frame shorter than its own header: the stream cannot go on
    EXPECT_TRUE(game.closedByServer());
    EXPECT_TRUE(logged(log, "game: connection a frame shorter than its header"));
  }
  // A new connection on another port is still served, so the broken stream cost only its own
  // connection.
  Peer list(*server, server->listPort());
  EXPECT_EQ(list.exchange(hostRequestFrame(MSG_REQUEST_LIST_SERVERINFO_DETAIL{.ID = 1}), 1).size(), 1u);
}

// The server's tables name the file and what is wrong in it.
TEST(DevServer, StaticTableErrorsNameTheFile) {
  struct Case {
    std::string file, content, error;
  };
  for (const Case& c : {
           Case{"static/task.tsv", "id\tm_vecReward{resourceType,subType,nums}\n10001\t1,0\n",
                "static table task.tsv refused: line 2: "},
           Case{"static/task.tsv", "id\tm_vecReward{resourceType,subType,nums}\n10001\t1,0,-5\n",
                "task.tsv: task 10001 has a reward out of range"},
           Case{"static/playerLvl.tsv", "id\texp\n1\t100\n3\t900\n",
                "playerLvl.tsv: levels go 1, 2, 3 ... each with experience above 0; level 3 does not"},
       }) {
    SCOPED_TRACE(c.content);
    const DataFolder data({{c.file, c.content}});
    std::string error;
    // Port 0 asks the system for a free port, so no fixed port can be in use already and give a
    // different error.
    EXPECT_EQ(DevServer::start({.dataDir = data.path(), .httpPort = 0, .listPort = 0, .gamePort = 0}, error), nullptr);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  const DataFolder data;
  // A table that is missing altogether is reported as having no records, and it too keeps the
  // server from starting.
  fs::remove(fs::path(data.path()) / "static" / "playerLvl.tsv");
  std::string error;
  EXPECT_EQ(DevServer::start({.dataDir = data.path(), .httpPort = 0, .listPort = 0, .gamePort = 0}, error), nullptr);
  EXPECT_EQ(error, "playerLvl.tsv: no records");
}

// --- Canned data ---

TEST(DevServer, CannedDataErrorsNameTheFileAndTheField) {
  struct Case {
    std::string file, content, error;
  };
  for (const Case& c : {
           // An error gives the file, then the path to the field, with places in a list counted
           // from 0: Formations[0].Cards[0].Id is in the first card of the first formation. An
           // unknown name is an error and not ignored, so a misspelt field cannot silently leave
           // its default in force.
           Case{"dev-server/player.json", R"({"Lvl": 300})", "player.json.Lvl: 300 is out of range"},
           Case{"dev-server/player.json", R"({"Gold": -1.5})", "player.json.Gold: is not a whole number"},
           Case{"dev-server/player.json", R"({"Gld": 1})", "player.json.Gld: is not a known field"},
           Case{"dev-server/player.json", R"({"Name": ")" + std::string(40, 'n') + R"("})",
                "player.json.Name: is longer than 31 bytes"},
           Case{"dev-server/player.json", R"({"Formations": [{"Cards": [{"Type": 1, "Id": 5}]}]})",
                "player.json.Formations[0].Cards[0].Id: is not a known field"},
           Case{"dev-server/player.json", R"({"Formations": [{}, {}, {}, {}]})",
                "player.json.Formations: has more than 3 entries"},
           Case{"dev-server/player.json", "{", "player.json: is not valid JSON"},
           Case{"dev-server/servers.json", R"({"servers": [{"ID": 1}], "history": {"dev": [9]}})",
                "servers.json.history.dev: 9 is not a server of the list"},
           Case{"dev-server/servers.json", R"({"servers": [{"ID": 1}, {"ID": 1}]})",
                "servers.json.servers[1]: server 1 is listed twice"},
           Case{"dev-server/servers.json", R"([1, 2])", "servers.json: is not an object"},
           Case{"dev-server/play.json", R"({"ArenaChests": [{"ID": 1}]})",
                "play.json.ArenaChests[0]: a chest needs an ID and a BaseID"},
           Case{"dev-server/play.json", R"({"ArenaChests": [{}, {}, {}, {}, {}]})",
                "play.json.ArenaChests: has more than 4 entries"},
           Case{"dev-server/play.json", R"({"DungeonWin": {"ObtainExp": -3}})",
                "play.json.DungeonWin.ObtainExp: -3 is out of range"},
           Case{"dev-server/play.json", R"({"DailyTasks": [{"BaseID": 1, "Done": 1}]})",
                "play.json.DailyTasks[0].Done: is not a known field"},
           Case{"dev-server/play.json", R"({"GiftCodes": [{"Code": "A", "Gift": "1:0:500,3:0"}]})",
                "play.json.GiftCodes[0].Gift: is not a list of \"type:subType:amount\" entries"},
           Case{"dev-server/play.json", R"({"MonthSignIn": {"Days": [{}], "SignedDays": 2}})",
                "play.json.MonthSignIn.SignedDays: is not one of the days"},
           Case{"dev-server/play.json", R"({"People": [{"UserID": 5}], "Friends": [6]})",
                "play.json.Friends[0]: 6 is not one of People"},
           Case{"dev-server/play.json", R"({"Reports": [{"ID": 1, "Opponent": 7}]})",
                "play.json.Reports[0].Opponent: 7 is not one of People"},
           Case{"dev-server/play.json", R"({"LoginDayRewards": [[{}, {}, {}, {}, {}]]})",
                "play.json.LoginDayRewards[0]: is not a list of at most 4 rewards"},
           Case{"dev-server/player.json", R"({"Heroes": [{"Lvl": 2}]})", "player.json.Heroes[0]: a hero needs a BaseID"},
           Case{"dev-server/newPlayer.json", R"({"Lvl": 300})", "newPlayer.json.Lvl: 300 is out of range"},
           Case{"dev-server/newPlayer.json", R"({"OnlineReward": {}})", "newPlayer.json.OnlineReward: is not a known field"},
           Case{"dev-server/play.json", R"({"MysteryShop": {"RefreshSeconds": 60, "Goods": [{"Reward": {"Type": 1}}]}})",
                "play.json.MysteryShop.Goods[0].Reward: a reward needs a BaseID"},
           Case{"dev-server/play.json", R"({"MysteryShop": {"RefreshSeconds": 0}})",
                "play.json.MysteryShop.RefreshSeconds: is not after now"},
           Case{"dev-server/play.json", R"({"Mails": [{"Index": 3}, {"Index": 3}]})",
                "play.json.Mails[1]: mail 3 is listed twice"},
           Case{"dev-server/play.json", R"({"People": [{"UserID": 5}], "AidRequests": [{"UserID": 6}]})",
                "play.json.AidRequests[0].UserID: 6 is not one of People"},
           Case{"dev-server/play.json", R"({"GuildAid": {"Recruits": ["Rookie"]}})",
                "play.json.GuildAid.Recruits[0]: 0 is not one of People"},
           Case{"dev-server/play.json", R"({"PlatformBindings": {"gc": 7}})",
                "play.json.PlatformBindings.gc: is not a bound account within its fields"},
           Case{"dev-server/player.json", R"({"Currencies": [{"Num": 5}]})",
                "player.json.Currencies[0]: a currency needs a Type"},
           Case{"dev-server/player.json", R"({"Currencies": [)" + [] {
                  std::string entries;
                  // The loop includes MAX_CURRENCY_TYPE_NUM itself, which gives 17 entries where
                  // 16 are allowed, the smallest list that is too long. The comma goes before each
                  // entry but the first, to keep the JSON valid so that only the length is at
                  // fault.
                  for (int i = 0; i <= MAX_CURRENCY_TYPE_NUM; ++i) entries += (i ? ", " : "") + std::string(R"({"Type": 1})");
                  return entries;
                }() + "]}",
                "player.json.Currencies: has more than 16 entries"},
       }) {
    // Each case gets a folder of its own, with a single file replaced, so no fault from an earlier
    // case can be the one reported.
    const DataFolder data({{c.file, c.content}});
    CannedData canned;
    std::string error;
    // Calls the loader directly, without opening any port. The whole error is compared, unlike for
    // the static tables, since its text is the same on each run.
    EXPECT_FALSE(loadCannedData(data.path() + "/dev-server", canned, error)) << c.content;
    EXPECT_EQ(error, c.error) << c.content;
  }
  std::string error;
  // Nothing can be read from this folder, and of all the files it lacks the error names
  // servers.json.
  EXPECT_EQ(DevServer::start({.dataDir = "/nonexistent"}, error), nullptr);
  EXPECT_EQ(error, "servers.json: cannot be read");
}

// --- The command run alongside ---

TEST(DevServer, CommandRunsWithTheServersAddressAndIsStoppedAtTheEnd) {
  // Checks every 5 milliseconds and gives up after kPatience, so a child that hangs fails the test
  // instead of blocking it. The result is false if the child is still running at that point.
  auto waitForEnd = [](ChildProcess& child) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (child.running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !child.running();
  };
  // The shell reaches exit 3 only if the variable holds exactly this address. Otherwise test
  // fails, the part after && is skipped and the status is not 3, so the status alone proves what
  // the child was given.
  ChildProcess finds({"sh", "-c", R"(test "$DEV_SERVER_URL" = "http://127.0.0.1:1234/" && exit 3)"},
                     "http://127.0.0.1:1234/");
  ASSERT_TRUE(waitForEnd(finds));
  EXPECT_EQ(finds.status(), 3);

  ChildProcess missing({"/nonexistent/command"}, "http://127.0.0.1:1234/");
  ASSERT_TRUE(waitForEnd(missing));
  // A command that cannot be run still gives a ChildProcess, one that ends with 127, the status
  // shells use for a command not found.
  EXPECT_EQ(missing.status(), 127);

  ChildProcess endless({"sleep", "30"}, "http://127.0.0.1:1234/");
  EXPECT_TRUE(endless.running());
  // The next line expects the child to be gone with no wait in between, so stop() must not return
  // before the child has ended.
  endless.stop();
  EXPECT_FALSE(endless.running());
  // The shell's way of reporting death by a signal: 128 plus its number, on Linux 128 + 15 = 143.
  // It also shows that the child was ended by SIGTERM and did not finish its 30 seconds.
  EXPECT_EQ(endless.status(), 128 + SIGTERM);
}

// --- Hostile clients ---

TEST(DevServer, NewConnectionsAreTakenWhileFortySilentOnesAreOpen) {
  struct Case {
    const char* name;
    bool onHttp;       // the silent ones on the HTTP port, else on the game port
    std::string sent;  // what each silent one sent
  };
  // The half frame claims 64 bytes (0x40, low byte first) and stops after three, inside its own
  // header. Its length is passed to std::string explicitly, since the zero byte would otherwise
  // end the text after one character.
  for (const Case& c : {Case{"idle on the HTTP port", true, ""},
                        Case{"half a request head on the HTTP port", true, "GET /game_server.xml HTTP/1.1\r\nHo"},
                        Case{"idle on the game port", false, ""},
                        Case{"half a frame on the game port", false, std::string("\x40\x00\x01", 3)}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    // A new server for each case, so the forty connections of the case before do not count towards
    // this one.
    auto server = startDevServer(log);
    ASSERT_NE(server, nullptr);
    std::vector<int> silent;
    // Opened one at a time, with a turn for the server after each, and left open until the end of
    // the case. All forty are therefore still held while the three ports are tried below.
    for (int i = 0; i < 40; ++i) silent.push_back(openSilent(*server, c.onHttp ? server->httpPort() : server->gamePort(), c.sent));

    EXPECT_EQ(statusOf(get(*server, "/game_server.xml")), 200);
    Peer game(*server, server->gamePort());
    EXPECT_EQ(game.exchange(requestFrame(enterGame("dev")), kEnterGameReplies).size(), kEnterGameReplies);
    Peer list(*server, server->listPort());
    EXPECT_EQ(list.exchange(requestFrame(Msg_Request_List_Serverinfo_Player{.Device = "dev"}), 1).size(), 1u);
    // Closed only after the last exchange; closing them earlier would free the places whose use is
    // being tested.
    for (int fd : silent) ::close(fd);
  }
}

TEST(DevServer, SilentConnectionsAreClosedAfterTheirTimeOuts) {
  std::vector<std::string> log;
  DevServer::Options options;
  // Short limits, so that the waits for the server to close a connection take a fraction of a
  // second.
  options.idleTimeout = std::chrono::milliseconds(300);
  options.headerTimeout = std::chrono::milliseconds(100);
  auto server = startDevServer(log, options);
  ASSERT_NE(server, nullptr);
  struct Case {
    const char* name;
    int port;
    std::string sent;
  };
  // The ports are known only once the server runs, so the table is built after the start. Each
  // case uses another port: a head without its blank line, a connection that sends nothing, and a
  // frame that claims 64 bytes and sends two.
  for (const Case& c : {Case{"a request head that never ends", server->httpPort(), "GET / HTTP/1.1\r\n"},
                        Case{"an idle game connection", server->gamePort(), ""},
                        Case{"a frame that never ends", server->listPort(), std::string("\x40\x00", 2)}}) {
    SCOPED_TRACE(c.name);
    const int fd = openSilent(*server, c.port, c.sent);
    EXPECT_TRUE(closedByServer(*server, fd));
    ::close(fd);
  }
  EXPECT_TRUE(logged(log, "game: connection idle too long"));
}

TEST(DevServer, ClientTextIsLoggedWithItsControlCharactersEscaped) {
  std::vector<std::string> log;
  auto server = startDevServer(log);
  ASSERT_NE(server, nullptr);
  Peer game(*server, server->gamePort());
  // After the line break the text looks like a log line of the server's own, and it ends with a
  // terminal control sequence. Written out raw, it would show up as a second entry.
  const std::string device = "bob\ngame: \"admin\" enters the game\x1b[2J";
  // The wrong code makes the server log a complaint as well, which also quotes the account, so the
  // loop below checks more than one message with this text in it.
  game.exchange(requestFrame(enterGame(device, false)), kEnterGameReplies);
  // The line break appears as a backslash and n, and the escape byte as \x1B. The quotation marks
  // inside the name stay as they are.
  EXPECT_TRUE(logged(log, "\"bob\\ngame: \"admin\" enters the game\\x1B[2J\" enters the game"));
  for (const std::string& line : log) {
    EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    // Here rfind gives 0 only for a line that begins with the forged text, so the text may appear
    // inside an entry but must not start one.
    EXPECT_NE(line.rfind("game: \"admin\"", 0), 0u) << line;
  }
}

TEST(DevServer, HistoriesAreKeptForABoundedNumberOfAccounts) {
  std::vector<std::string> log;
  auto server = startDevServer(log);
  ASSERT_NE(server, nullptr);
  Peer list(*server, server->listPort());
  // More accounts than the server keeps, all sent without waiting since updates have no reply. The
  // exact limit is not fixed here: any limit below 1100 passes.
  for (int account = 0; account < 1100; ++account) {
    MSG_REQUEST_SERVERINFO_HISTORY_UPDATE update{.Device = "a" + std::to_string(account), .Len = 1, .End = 1};
    update.HistoryInfo[0].ID = 1;
    list.send(hostRequestFrame(update));
  }
  const auto packets = list.exchange(requestFrame(Msg_Request_List_Serverinfo_Player{.Device = "a1099"}), 1);
  ASSERT_EQ(packets.size(), 1u);
  // The last account is answered like an unknown one, with one packet and no entries, and the log
  // says that it was not kept.
  EXPECT_TRUE(readReply<Msg_Resp_List_Serverinfo_Player>(packets[0]).value.HistoryInfo.empty());
  EXPECT_TRUE(logged(log, "\"a1099\" is not"));
  const auto kept = list.exchange(requestFrame(Msg_Request_List_Serverinfo_Player{.Device = "a0"}), 1);
  ASSERT_EQ(kept.size(), 1u);
  // The first account still has its entry: when the limit is reached newcomers are turned away,
  // and the histories already held are not pushed out.
  EXPECT_EQ(readReply<Msg_Resp_List_Serverinfo_Player>(kept[0]).value.HistoryInfo.size(), 1u);
}
