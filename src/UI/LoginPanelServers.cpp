// The login screen's second half: the server lists, the default server, the start of the game on
// the current server, the history update, and the game-server file with the hand-over to the
// loading screen.

#include <algorithm>
#include <set>

#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Msg/LoginMessages.h"
#include "src/NetManager/NetManager.h"
#include "src/UI/GameServerFile.h"
#include "src/UI/GameTips.h"
#include "src/UI/LoadingPanel.h"
#include "src/UI/LoginPanel.h"
#include "src/UI/SavedLoginData.h"
#include "src/UI/SelectServerPanel.h"

namespace {

constexpr int kMaintenanceTitleText = 50286;

void log(const std::string& text) { GameHost::instance().cclog(text); }

// One of the candidates, each with the same chance; there is at least one.
template <class T>
const T& pickAtRandom(const std::vector<T>& candidates) {
  const int last = static_cast<int>(candidates.size()) - 1;
  return candidates[static_cast<size_t>(Random::instance().randomInt(0, last))];
}

}  // namespace

// --- Server lists ---

void LoginPanel::requestServerLists() {
  if (quickLogin && currentServer && currentServer->ID) {
    startGame();
    return;
  }
  quickLogin = false;
  awaitListServer();
  listOverflowLogged_ = {};
  if (!historyServer || historyServer->empty()) {
    historyServer = ServerList{};
    msg::write_buffer(Msg_Request_List_Serverinfo_Player{.Device = account});
  }
  allServer = std::make_shared<ServerList>();
  allServersAskers_.push_back(AllServersAsker::Login);
  msg::write_buffer(Msg_Request_List_ServerInfo_all{
      .Platform = serverListPlatform(), .Version = GameHost::instance().getVersion(), .AccountID = account});
}

void LoginPanel::onServerHistory(const Message& message) {
  const auto reply = msg::read_buffer<Msg_Resp_List_Serverinfo_Player>(message);
  if (!reply.complete) {
    log("login: a short server history packet was ignored");
    return;
  }
  const auto& packet = reply.value;
  if (!historyServer) historyServer = ServerList{};
  const size_t count = serverListRoom(
      historyServer->size(),
      std::min({size_t{packet.Len}, packet.HistoryInfo.size(), packet.SrvName.size()}),
      listOverflowLogged_.history, "login", "server history");
  for (size_t i = 0; i < count; ++i) {
    historyServer->push_back(ServerEntry{.ID = packet.HistoryInfo[i].ID, .Name = packet.SrvName[i]});
  }
  if (packet.End == 0 || historyServer->empty()) return;
  SelectServerPanel& serverList = SelectServerPanel_getModule();
  serverList.setHistoryServer(historyServer);
  currentServer = historyServer->front();
  serverList.setLastServer(historyServer->front());
  refreshCurrentServerLabel();
}

void LoginPanel::noteAllServersAskedByServerList() {
  allServersAskers_.push_back(AllServersAsker::ServerList);
}

bool LoginPanel::mayServerListAskForAllServers() const {
  return listServerReached_ && allServersAskers_.empty();
}

void LoginPanel::onAllServers(const Message& message) {
  const auto* packet = message.as<MSG_RESP_LIST_SERVERINFO_ALL>();
  if (packet == nullptr) {
    log("login: a short all-servers packet was ignored");
    return;
  }
  // The lists come in the order they were asked for; the server list screen's own goes to it.
  const bool forServerList =
      !allServersAskers_.empty() && allServersAskers_.front() == AllServersAsker::ServerList;
  if (packet->End != 0 && !allServersAskers_.empty()) allServersAskers_.pop_front();
  if (forServerList) {
    SelectServerPanel_getModule().onAllServers(message);
    return;
  }
  if (!allServer) allServer = std::make_shared<ServerList>();
  const size_t offered = std::min(size_t{packet->Len}, packet->BaseInfo.size());
  const size_t count = serverListRoom(allServer->size(), offered, listOverflowLogged_.all, "login",
                                      "list of all servers");
  auto append = [this](const MSG_RESP_LIST_SERVERINFO_ALL::Entry& entry) {
    if (currentServer && currentServer->ID == entry.ID) currentServer->State = entry.State;
    allServer->push_back(ServerEntry{.ID = entry.ID, .Name = entry.Name, .State = entry.State});
  };
  if (packet->End == 0) {
    for (size_t i = 0; i < count; ++i) append(packet->BaseInfo[i]);
    return;
  }
  // The last packet comes with its servers in reverse order.
  for (size_t i = offered; i-- > offered - count;) append(packet->BaseInfo[i]);
  stopAwaitingListServer();

  SelectServerPanel& serverList = SelectServerPanel_getModule();
  serverList.setAllServer(allServer);
  applyDefaultServer();
  setAccountGroupVisible(false);
  setTestButtonVisible(false);
  setServerGroupVisible(true);
  if (allServer->empty()) {
    startButton_->setVisible(false);
    currentServer = ServerEntry{};
    serverList.setLastServer(std::nullopt);
    historyServer = ServerList{};
  }
  refreshCurrentServerLabel();
}

// A restored or reported server stays current unless it is unknown, in maintenance or set aside:
// then the first open server, else the first set aside, else the first of the list.
void LoginPanel::applyDefaultServer() {
  const bool keep = currentServer && currentServer->ID &&
                    currentServer->State != ServerEntry::kStateMaintenance &&
                    currentServer->State != ServerEntry::kStateSetAside;
  if (keep) return;
  const ServerEntry* candidate = nullptr;
  const ServerEntry* setAside = nullptr;
  for (const ServerEntry& server : *allServer) {
    if (server.State == ServerEntry::kStateMaintenance) continue;
    if (server.State == ServerEntry::kStateSetAside) {
      if (setAside == nullptr) setAside = &server;
      continue;
    }
    candidate = &server;
    break;
  }
  const ServerEntry* chosen = candidate != nullptr  ? candidate
                              : setAside != nullptr ? setAside
                              : allServer->empty()  ? nullptr
                                                    : &allServer->front();
  currentServer = chosen != nullptr ? std::optional<ServerEntry>(*chosen) : std::nullopt;
  SelectServerPanel_getModule().lastServer = chosen != nullptr ? *chosen : ServerEntry{};
}

// --- Start of the game ---

void LoginPanel::startGame() {
  if (!currentServer || !currentServer->ID) {
    log("login: start without a chosen server");
    return;
  }
  // The server list screen may have bound the reply to itself.
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_LIST_SERVERINFO_DETAIL, "LoginPanel_NetCallback");
  awaitListServer();
  NetManager_getModule().sendMsg(MSG_REQUEST_LIST_SERVERINFO_DETAIL{.ID = *currentServer->ID});
}

void LoginPanel::onServerDetail(const Message& message) {
  const auto* detail = message.as<MSG_RESP_LIST_SERVERINFO_DETAIL>();
  if (detail == nullptr || !currentServer) {
    log("login: a server detail reply that is short or for no chosen server was ignored");
    return;
  }
  stopAwaitingListServer();
  currentServer->Url = detail->Url;
  if (!quickLogin) updateServerHistory();
  on_http_RequestGameServerXml(detail->Url);
}

// Tells the list server the account's servers, the current one first, in chunks of at most
// MAX_MSG_SERVER_HISTORYINFO_NUM ids; the first chunk that is not full, empty when the ids
// fill the chunks before it exactly, ends the update.
void LoginPanel::updateServerHistory() {
  if (!currentServer || !currentServer->ID || *currentServer->ID == 0) return;
  if (!historyServer) historyServer = ServerList{};
  historyServer->insert(historyServer->begin(), *currentServer);
  // Saved data with more servers would be refused at the next start.
  if (historyServer->size() > kMaxSavedServers) {
    historyServer->erase(historyServer->begin() + static_cast<std::ptrdiff_t>(kMaxSavedServers), historyServer->end());
  }

  std::vector<uint16_t> ids;
  std::set<uint16_t> seen;
  for (const ServerEntry& server : *historyServer) {
    if (server.ID && seen.insert(*server.ID).second) ids.push_back(*server.ID);
  }
  NetManager& net = NetManager_getModule();
  constexpr size_t kChunk = MAX_MSG_SERVER_HISTORYINFO_NUM;
  for (size_t next = 0;;) {
    MSG_REQUEST_SERVERINFO_HISTORY_UPDATE chunk;
    chunk.Device = account;
    const size_t count = std::min(kChunk, ids.size() - next);
    for (size_t k = 0; k < count; ++k) chunk.HistoryInfo[k].ID = ids[next + k];
    chunk.Len = static_cast<uint8_t>(count);
    next += count;
    if (count == kChunk) {
      chunk.End = 0;
      net.sendMsg(chunk);
      continue;
    }
    chunk.End = 1;
    net.sendMsg(chunk, true);
    return;
  }
}

// --- Game-server file ---

void LoginPanel::on_http_RequestGameServerXml(const std::string& url) {
  if (gameServerRequest_) gameServerRequest_->detachCompletion();
  gameServerRequest_ = Http::instance().createRequest();
  gameServerRequest_->setResponseType(XMLHTTPREQUEST_RESPONSE_JSON);
  gameServerRequest_->open("GET", url);
  gameServerRequest_->setCompletion([] { LoginPanel_getModule().onGameServerFile(); });
  gameServerRequest_->send();
}

void LoginPanel::onGameServerFile() {
  const std::shared_ptr<HttpRequest> request = gameServerRequest_;
  if (!request) return;
  if (request->readyState() != 4 || request->status() != 200 || request->responseText().empty()) {
    log("login: the game-server file could not be fetched (status " + std::to_string(request->status()) + ")");
    showLoginError();
    return;
  }
  const auto file = readGameServerFile(request->responseText());
  if (!file) {
    log("login: the game-server file is not XML or has no Game element");
    showLoginError();
    return;
  }
  applyGameServerFile(*file);
}

void LoginPanel::applyGameServerFile(const GameServerFile& file) {
  Config& settings = config();
  if (const auto pay = gamePaySwitch(file, settings.CHANNEL)) settings.isGamePay = *pay == "1";
  if (file.gift_bag) settings.g_GiftBagOpen = *file.gift_bag == "1";
  if (file.Anti_Addiction) settings.g_AntiAddictionOpen = *file.Anti_Addiction == "1";

  if (file.isMaintain) {
    auto closed = [](const DialogParam&) { LoginPanel_getModule().onMaintenanceNoticeClosed(); };
    GameTips& tips = GameTips_getModule();
    tips.setTitleById(kMaintenanceTitleText);
    tips.setTips(file.maintaim_msg);
    tips.setButtonCallbackFunc(GameTips::callbackTypeConfirm, closed);
    tips.setButtonCallbackFunc(GameTips::callbackTypeClose, closed);
    tips.show(true);
    if (currentServer && currentServer->ID) maintainServer.insert(*currentServer->ID);
    return;
  }
  if (file.Server.empty()) {
    log("login: the game-server file names no game server");
    showLoginError();
    return;
  }
  const GameServerFile::GameServer& server = pickAtRandom(file.Server);
  GameServerIP = server.IP;
  GameServerPort = server.Port;
  isGetGameServerSuccess = true;
  settings.PAY_URL = file.pay_php_server.empty() ? std::string{} : pickAtRandom(file.pay_php_server);
  if (!quickLogin) saveLoginData();

  // The login ends here: what the list server's ids bring from now on is ignored, under whichever
  // screen had bound them.
  loginHandedOver = true;
  bindListServerReplies();
  show(false);
  LoadingPanel& loading = LoadingPanel_getModule();
  loading.show(true);
  loading.connectServer();
}

void LoginPanel::onMaintenanceNoticeClosed() {
  if (quickLogin) {
    quickLogin = false;
    connect_ListServer();
    return;
  }
  setServerGroupVisible(true);
}
