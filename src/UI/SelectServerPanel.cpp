/*
 * Lets the player choose a game server from one of two tabs and hands the choice to the login
 * screen. Lists arrive through setters or as reply packets; draw() turns their size into a cell
 * count, and the host then calls refreshCell() to fill the buttons. A touched button leads by its
 * tag to pick(), which passes the server on at once or, for one in maintenance, starts a chain of
 * detail request, HTTP fetch and file reading that decides. The callbacks look the module up when
 * they run, so they reach the record that is current then.
 */
#include "src/UI/SelectServerPanel.h"

#include <algorithm>
#include <set>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/UI/GameServerFile.h"
#include "src/UI/GameTips.h"
#include "src/UI/LoginPanel.h"

namespace {

constexpr const char* kPath = "src/UI/SelectServerPanel";
CLIENT_MODULE(SelectServerPanel, kPath);

constexpr const char* kNetCallback = "SelectServerPanel_NetCallback";
constexpr const char* kCellCallback = "SelectServerPanel_RefreshCell";
constexpr const char* kTabShownImage = "ui/new_ui/button/btn_10.png";
constexpr const char* kTabHiddenImage = "ui/new_ui/button/btn_9.png";
constexpr int kMaintenanceTitleText = 50286;

// The text is held as an id and looked up when a button is filled.
struct Badge {
  const char* image;
  int textId;
};

// The badge of a server: maintenance first (as reported by a game-server file, or state 2),
// then its state; none for state 0 and unknown states.
std::optional<Badge> badgeOf(const ServerEntry& server, const std::set<uint16_t>& maintenance) {
  constexpr Badge kMaintenance{"ui/new_ui/frame/frame_prompt4.png", 50271};
  // Membership in the set outranks the reported state: a server with id 7 and state 1 gets the
  // maintenance badge once 7 is in the set. A server without an id is judged by its state alone.
  if (server.ID && maintenance.count(*server.ID) != 0) return kMaintenance;
  // An absent state becomes -1, which matches no case and so gives no badge.
  switch (server.State.value_or(-1)) {
    case 1: return Badge{"ui/new_ui/frame/frame_prompt2.png", 50268};
    case ServerEntry::kStateMaintenance: return kMaintenance;
    case ServerEntry::kStateSetAside: return Badge{"ui/new_ui/frame/frame_prompt1.png", 50269};
    case 4: return Badge{"ui/new_ui/frame/frame_prompt1.png", 51175};
    default: return std::nullopt;
  }
}

void log(const std::string& text) { GameHost::instance().cclog(text); }

// The login screen's set of servers in maintenance, read without building that screen.
std::set<uint16_t>& maintainServer() {
  return ModuleTable::instance().record<LoginPanel>("src/UI/LoginPanel").maintainServer;
}

}  // namespace

SelectServerPanel& SelectServerPanel_getModule() {
  return ModuleTable::instance().access<SelectServerPanel>(kPath);
}

// The completion finds the module by path, so a file arriving after this record is gone would act
// on a different record. Detaching prevents that.
SelectServerPanel::~SelectServerPanel() {
  if (maintenanceCheck_) maintenanceCheck_->detachCompletion();
}

bool SelectServerPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("SelectServerPanel", false);
  const std::string root = "selectServerBGSprite.";
  allButton_ = panel_->getQZChildByName(root + "allButton");
  historyButton_ = panel_->getQZChildByName(root + "historyButton");
  lastLoginButton_ = panel_->getQZChildByName(root + "lastLoginButton");
  lastLoginText_ = panel_->getQZChildByName(root + "lastLoginButton.lastLoginText");
  allView_ = panel_->getQZChildByName(root + "allServerListView");
  historyView_ = panel_->getQZChildByName(root + "historyServerListView");
  for (const WidgetRef& view : {allView_, historyView_}) {
    // The cells are requested by name, so this must be the name that defineGlobals() binds to
    // refreshCell().
    view->registerRefreshCellCallback(kCellCallback);
    view->setVisible(false);
  }
  return true;
}

// The lambdas hold no pointer to this record, because reopen() can discard it while the global
// names stay in use.
void SelectServerPanel::defineGlobals() {
  auto& g = globals();
  g.define<void(int)>(kCellCallback, [](int index) { SelectServerPanel_getModule().refreshCell(index); });
  g.define<void(WidgetRef, int)>("SelectServerPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    SelectServerPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    SelectServerPanel_getModule().netCallback(msgId, message);
  });
}

void SelectServerPanel::show(bool visible) {
  panel_->show(visible);
  // Later showings end here, so the tab the player had open stays open. A record built after
  // reopen() starts with the flag set again.
  if (!visible || !isOnceOpen) return;
  isOnceOpen = false;
  if (lastServer.ID) lastLoginText_->setText(serverTitle(lastServer));
  openAllServers();
}

void SelectServerPanel::close() { panel_->close(); }

void SelectServerPanel::reopen() {
  if (maintenanceCheck_) maintenanceCheck_->detachCompletion();
  // Nothing of this record may be touched after this: the next access builds a fresh one.
  ModuleTable::instance().discard(kPath);
}

// --- Lists ---

const ServerList* SelectServerPanel::listOf(Tab tab) const {
  // The result points into the record and is good until that list is replaced. Null means there is
  // no list, which the callers treat like an empty one.
  if (tab == Tab::All) return allServer.get();
  if (tab == Tab::History && historyServer) return &*historyServer;
  return nullptr;
}

// Tab::None also yields the history view, so callers pass a real tab.
WidgetRef SelectServerPanel::viewOf(Tab tab) const { return tab == Tab::All ? allView_ : historyView_; }

// refreshCell() reads the current tab and view instead of taking a tab, so both are switched to
// the drawn list during setCellNums() and put back afterwards. Without the switch, redrawing the
// tab that is not on screen would fill cells from the other list.
void SelectServerPanel::draw(Tab tab) {
  const Tab shownTab = currentServerTable_;
  const WidgetRef shownView = currentListView_;
  currentServerTable_ = tab;
  currentListView_ = viewOf(tab);
  const ServerList* list = listOf(tab);
  const int servers = list != nullptr ? static_cast<int>(list->size()) : 0;
  // Rounds up to whole rows: 5 servers give (5 + 2 - 1) / 2 = 3 cells, 4 give 2, and an absent or
  // empty list gives 0.
  currentListView_->setCellNums((servers + kButtonsPerRow - 1) / kButtonsPerRow);
  currentServerTable_ = shownTab;
  currentListView_ = shownView;
}

void SelectServerPanel::setAllServer(SharedServerList list) {
  // The same pointer returns early, whatever the contents. A null list while none is held goes on,
  // so refreshAll() still redraws both tabs.
  if (allServer && list == allServer) return;
  allServer = std::move(list);
  bringHistoryInLine();
  // Opens the tab that was asked for while the list was absent. A null list leaves the wait in
  // place.
  if (awaitingAllServers_ && allServer) openAllServers();
}

void SelectServerPanel::setHistoryServer(std::optional<ServerList> list) {
  ServerList unique;
  std::set<uint16_t> seen;
  // value_or() gives a copy here, so entries can be moved out of it. Ids 5, 7, 5 leave 5, 7;
  // entries without an id bypass the duplicate check and are kept.
  for (ServerEntry& server : list.value_or(ServerList{})) {
    if (!server.ID || seen.insert(*server.ID).second) unique.push_back(std::move(server));
  }
  historyServer = std::move(unique);
  draw(Tab::History);
}

// The history shows each of its servers as the all-servers list has it now, and drops the
// servers that list no longer has.
void SelectServerPanel::bringHistoryInLine() {
  // Copies the matching entry from the all-servers list, which brings its present name and state,
  // and keeps the order of the history. A history of 3, 9 against a list of 3, 4 becomes 3 alone.
  // Without an all-servers list the history ends up empty.
  if (historyServer) {
    ServerList inLine;
    for (const ServerEntry& past : *historyServer) {
      if (!allServer) break;
      for (const ServerEntry& server : *allServer) {
        if (server.ID == past.ID) inLine.push_back(server);
      }
    }
    historyServer = std::move(inLine);
  }
  // Both tabs are redrawn even when there is no history, since setAllServer() and onAllServers()
  // rely on this for the all-servers tab.
  draw(Tab::History);
  draw(Tab::All);
}

void SelectServerPanel::setLastServer(const std::optional<ServerEntry>& server) {
  // lastServer keeps its former value here; the button that would use it is hidden.
  if (!server || !server->ID) {
    lastLoginButton_->setVisible(false);
    return;
  }
  lastLoginButton_->setVisible(true);
  // Takes the id and name alone, so the last-login button hands over a server without state or
  // address.
  lastServer = ServerEntry{.ID = server->ID, .Name = server->Name};
  lastLoginText_->setText(serverTitle(lastServer));
}

void SelectServerPanel::refreshAll() {
  setHistoryServer(std::nullopt);
  setAllServer(nullptr);
}

// --- Cells ---

void SelectServerPanel::refreshCell(int index) {
  // With no tab open and none being drawn, there is no list to fill a cell from.
  if (currentServerTable_ == Tab::None) return;
  const WidgetRef cell = currentListView_->getCell(index);
  if (!cell) return;
  const ServerList* list = listOf(currentServerTable_);
  for (int k = 1; k <= kButtonsPerRow; ++k) {
    const WidgetRef button = cell->getChildByName("serverButton_" + std::to_string(k));
    if (!button) continue;
    // Servers are numbered from 1 across the rows: the cell at index 2 holds 2 * 2 + 1 = 5 and 6,
    // and with 5 servers its second button is hidden. The number is kept as the button's tag,
    // where touchCallback() finds it for pick().
    const int number = index * kButtonsPerRow + k;
    button->setTag(number);
    const bool held = list != nullptr && number <= static_cast<int>(list->size());
    button->setVisible(held);
    if (held) fillButton(button, (*list)[static_cast<size_t>(number - 1)]);
  }
}

void SelectServerPanel::fillButton(const WidgetRef& button, const ServerEntry& server) const {
  const WidgetRef name = button->getChildByName("serverNameText");
  name->disableOutline();
  name->setText(serverTitle(server));
  const WidgetRef badge = button->getChildByName("promptBGImageView");
  const auto shown = badgeOf(server, maintainServer());
  // Visibility is set both ways, so a button that showed a badge on an earlier fill loses it when
  // its new server has none.
  badge->setVisible(shown.has_value());
  if (!shown) return;
  badge->loadTexture(shown->image);
  badge->getChildByName("serverStateBMFont")->setText(MapResumeManager::instance().getContent(shown->textId));
}

// --- Tabs ---

void SelectServerPanel::openAllServers() {
  if (!allServer) {
    // The tab opens when the list comes: the login screen's, or one this screen asks for when
    // the login screen has reached the list server and is not asking. The login screen keeps the
    // reply's id and passes this screen's list on to it.
    awaitingAllServers_ = true;
    LoginPanel& login = LoginPanel_getModule();
    // When asking is not allowed the wait stays set, and setAllServer() opens the tab once a list
    // is handed over.
    if (!login.mayServerListAskForAllServers()) return;
    NetManager_getModule().sendMsg(MSG_REQUEST_LIST_SERVERINFO_ALL{.Platform = serverListPlatform()});
    login.noteAllServersAskedByServerList();
    return;
  }
  awaitingAllServers_ = false;
  openTab(Tab::All, allButton_);
}

void SelectServerPanel::openTab(Tab tab, const WidgetRef& button) {
  // The old view and button are reset before the new ones are set, so opening the tab already
  // shown leaves it visible and highlighted. The reverse order would hide it.
  currentListView_->setVisible(false);
  viewOf(tab)->setVisible(true);
  currentOpenButton_->loadTexture(kTabHiddenImage);
  button->loadTexture(kTabShownImage);
  currentOpenButton_ = button;
  currentListView_ = viewOf(tab);
  currentServerTable_ = tab;
}

// --- Touches and picks ---

void SelectServerPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "allButton") {
    openAllServers();
  } else if (name == "historyButton") {
    openTab(Tab::History, historyButton_);
  } else if (name == "lastLoginButton") {
    if (lastServer.ID) LoginPanel_getModule().setCurrentServer(lastServer);
    show(false);
  } else if (name == "serverButton_1" || name == "serverButton_2") {
    pick(widget->getTag());
  }
}

void SelectServerPanel::pick(int number) {
  const ServerList* list = listOf(currentServerTable_);
  // The tag was written when the button was filled, so it is checked against the list as it is
  // now.
  if (list == nullptr || number < 1 || number > static_cast<int>(list->size())) return;
  const ServerEntry server = (*list)[static_cast<size_t>(number - 1)];
  curSelectServerID = server.ID;
  // Looks at the same two signs as badgeOf(), so a server that would get the maintenance badge
  // goes through the file check.
  const bool inMaintenance = (server.ID && maintainServer().count(*server.ID) != 0) ||
                             server.State == ServerEntry::kStateMaintenance;
  if (!inMaintenance) {
    LoginPanel_getModule().setCurrentServer(server);
    show(false);
    return;
  }
  // Chosen only once its game-server file says it is open again.
  currentServer = server;
  // The handler is registered before the request goes out, so the reply finds it in place.
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_LIST_SERVERINFO_DETAIL, kNetCallback);
  NetManager_getModule().sendMsg(MSG_REQUEST_LIST_SERVERINFO_DETAIL{.ID = server.ID.value_or(0)});
}

void SelectServerPanel::netCallback(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_LIST_SERVERINFO_DETAIL) onServerDetail(message);
}

// The list can arrive in several packets: they append to one list until a packet has a nonzero
// End, and opening the tab and redrawing wait for that one.
void SelectServerPanel::onAllServers(const Message& message) {
  const auto* packet = message.as<MSG_RESP_LIST_SERVERINFO_ALL>();
  if (packet == nullptr) {
    log("server list: a short all-servers packet was ignored");
    return;
  }
  if (!allServer) allServer = std::make_shared<ServerList>();
  // Len is the sender's count, so it is capped by the entries the packet really has before the
  // list limit applies. With Len 30, 20 entries and room for 5, 5 are read.
  const size_t count =
      serverListRoom(allServer->size(), std::min(size_t{packet->Len}, packet->BaseInfo.size()),
                     listOverflowLogged_, "server list", "list of all servers");
  for (size_t i = 0; i < count; ++i) {
    const auto& entry = packet->BaseInfo[i];
    allServer->push_back(ServerEntry{.ID = entry.ID, .Name = entry.Name, .State = entry.State});
  }
  if (packet->End == 0) return;
  openAllServers();
  bringHistoryInLine();
}

void SelectServerPanel::onServerDetail(const Message& message) {
  const auto* detail = message.as<MSG_RESP_LIST_SERVERINFO_DETAIL>();
  if (detail == nullptr) {
    log("server list: a short server detail reply was ignored");
    return;
  }
  // A new check replaces the previous one, so a slow earlier file cannot decide over a later pick.
  if (maintenanceCheck_) maintenanceCheck_->detachCompletion();
  maintenanceCheck_ = Http::instance().createRequest();
  maintenanceCheck_->setResponseType(XMLHTTPREQUEST_RESPONSE_JSON);
  maintenanceCheck_->open("GET", detail->Url);
  maintenanceCheck_->setCompletion([] { SelectServerPanel_getModule().onGameServerFile(); });
  maintenanceCheck_->send();
}

void SelectServerPanel::onGameServerFile() {
  // The local copy keeps the request alive to the end of this method, even if maintenanceCheck_ is
  // replaced meanwhile.
  const std::shared_ptr<HttpRequest> request = maintenanceCheck_;
  if (!request) return;
  // A failed fetch, an empty body and an unreadable file each end with a log line alone, so no
  // server is passed to the login screen.
  if (request->statusText().find("200 OK") == std::string::npos) {
    log("server list: the game-server file could not be fetched; the pick stays without effect");
    return;
  }
  if (request->responseText().empty()) {
    log("CCAssetsManagerEx::Down null!");
    return;
  }
  const auto file = readGameServerFile(request->responseText());
  if (!file) {
    log("server list: the game-server file is not XML or has no Game element; the pick stays without effect");
    return;
  }
  if (!file->isMaintain) {
    // The server that pick() put aside is handed over now that its file reports no maintenance.
    if (currentServer) LoginPanel_getModule().setCurrentServer(*currentServer);
    return;
  }
  GameTips& tips = GameTips_getModule();
  tips.setTitleById(kMaintenanceTitleText);
  tips.setTips(file->maintaim_msg);
  tips.show(true);
  // From here on badgeOf() and pick() treat this id as in maintenance, whatever state the list
  // gives. The set belongs to the login screen, so reopen() does not clear it.
  if (curSelectServerID) maintainServer().insert(*curSelectServerID);
  draw(Tab::History);
}
