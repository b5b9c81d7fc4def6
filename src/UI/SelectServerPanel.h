#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/Http.h"
#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/ServerEntry.h"

// The server list screen of the login: two tabs, all servers and the player's history, each a
// list of server buttons two to a row with a state badge, and a button for the server of the
// last login. A pick becomes the login screen's current server; a server in maintenance is
// first checked against its game-server file.
class SelectServerPanel final : public Module {
 public:
  ~SelectServerPanel() override;
  bool initialise() override;
  void defineGlobals() override;

  // The first showing since the screen was built fills the last-server label and opens the
  // all-servers tab.
  void show(bool visible);
  void close();
  // Marks the screen as not built: the next access builds it again with all state reset.
  void reopen();
  // Takes the list unless it is the one already held; the history is brought in line with it.
  void setAllServer(SharedServerList list);
  // Keeps the first entry of each id, in order; absent: an empty history.
  void setHistoryServer(std::optional<ServerList> list);
  // Absent hides the last-login button.
  void setLastServer(const std::optional<ServerEntry>& server);
  void refreshAll();

  // What the host calls by name (SelectServerPanel_RefreshCell, SelectServerPanel_TouchCallback,
  // SelectServerPanel_NetCallback).
  void refreshCell(int index);
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);
  // A packet of the list of all servers this screen asked for, passed on by the login screen,
  // which owns the reply.
  void onAllServers(const Message& message);

  SharedServerList allServer;
  std::optional<ServerList> historyServer;  // no two entries with the same id
  ServerEntry lastServer;
  bool isOnceOpen = true;
  // The server picked last, while its maintenance check runs.
  std::optional<uint16_t> curSelectServerID;
  std::optional<ServerEntry> currentServer;

 private:
  enum class Tab { None, All, History };
  static constexpr int kButtonsPerRow = 2;

  const ServerList* listOf(Tab tab) const;
  WidgetRef viewOf(Tab tab) const;
  void openAllServers();
  void openTab(Tab tab, const WidgetRef& button);
  // Sets the view's cell count; the host fills the cells from this list during the call.
  void draw(Tab tab);
  void bringHistoryInLine();
  void fillButton(const WidgetRef& button, const ServerEntry& server) const;
  void pick(int number);
  void onServerDetail(const Message& message);
  void onGameServerFile();

  PanelRef panel_;
  WidgetRef allButton_, historyButton_, lastLoginButton_, lastLoginText_, allView_, historyView_;
  // The tab shown (its list, view and button); while a list is drawn, that list's tab.
  Tab currentServerTable_ = Tab::None;
  WidgetRef currentListView_, currentOpenButton_;
  std::shared_ptr<HttpRequest> maintenanceCheck_;
  bool awaitingAllServers_ = false;  // the all-servers tab opens when the list comes
  bool listOverflowLogged_ = false;
};

SelectServerPanel& SelectServerPanel_getModule();
