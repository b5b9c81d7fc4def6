#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "host/Engine.h"
#include "host/Http.h"
#include "host/Message.h"
#include "host/Panels.h"
#include "src/BuildSettings.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/ServerEntry.h"

struct GameServerFile;

// The login screen: it settles the account by the host's login type, restores the account's
// saved servers, shows the login notice once, connects to the list server, signs a platform
// account in there when needed, asks for the server lists, picks a default server, and on start
// fetches the chosen server's game-server file and hands over to the loading screen.
//
// The module is loaded once per run; its screen is built on the first access and again on the
// first access after each return to login (`reopen`).
class LoginPanel final : public Module {
 public:
  static constexpr int kListServerTries = 10;
  static constexpr float kListServerTimeout = CLIENT_LIST_SERVER_TIMEOUT_SECONDS;

  ~LoginPanel() override;
  // Builds the screen: panel and widgets, message bindings.
  bool initialise() override;
  void defineGlobals() override;

  // Showing starts the login of the host's login type; hiding stops the platform poll.
  void show(bool visible);
  void close();
  // The login notice once per pass through the screen, else straight on to the list server.
  void popupNotice();
  void tip_Notice_Cannel_CallBack();
  // Up to ten connection tries; the login error dialog after the last failure.
  void connect_ListServer();
  // Connects to the game server of the game-server file; false when none is known or it fails.
  bool connect_GameServer();
  void setCurrentServer(const ServerEntry& server);
  void on_http_RequestGameServerXml(const std::string& url);
  // The return to login: forgets the servers and the game-server choice and shows a fresh
  // login screen. Quick login stays off for the rest of the run.
  void reopen();

  // What the host calls by name (LoginPanel_TouchCallback, LoginPanel_LoginInitStateUpdate,
  // LoginPanel_RequestSDKLogin, LoginPanel_RespSDKLoginSuccee, LoginPanel_RespSDKLoginFail,
  // LoginPanel_NetCallback).
  void touchCallback(const WidgetRef& widget, int eventType);
  void loginInitStateUpdate();
  void requestSDKLogin();
  void respSDKLoginSuccee();
  void respSDKLoginFail();
  void netCallback(int msgId, const Message& message);
  // The list server did not answer in time: the connection-failed dialog.
  void listServerTimedOut();
  // The all-servers reply is this screen's: the server list screen that asks for the list
  // itself says so, and gets the packets of its list passed on.
  void noteAllServersAskedByServerList();
  // Whether the server list screen, which lacks the list, should ask for it itself: only once
  // the list server is reached, and when no list is on its way (this screen's own is handed to
  // it when it comes).
  bool mayServerListAskForAllServers() const;

  std::string account;
  // None; an empty record when saved data name no last server or the list server has none.
  std::optional<ServerEntry> currentServer;
  std::optional<ServerList> historyServer;
  SharedServerList allServer;
  // Servers a game-server file reported under maintenance; kept for the whole run.
  std::set<uint16_t> maintainServer;
  bool isPopUpNotice = true;
  std::string seesionId;  // digest of the last platform token the list server accepted
  bool isGetGameServerSuccess = false;
  std::string GameServerIP;
  int GameServerPort = 0;
  // While on, a restored last server is entered without the server lists; once off, it stays
  // off for the run.
  bool quickLogin = true;
  // Set when the login hands over to the loading screen: list-server replies are ignored from
  // then on, until the return to login builds the screen again.
  bool loginHandedOver = false;

 private:
  // The login of each type, the saved data and the notice.
  void loginWithTypedAccount();
  std::string deviceAccount() const;
  void restoreLoginData();
  void saveLoginData();
  void onListServerReached();
  void onPlatformLoginReply(const Message& message);
  void showLoginError();
  void refreshCurrentServerLabel();
  void setAccountGroupVisible(bool visible);
  void setLoginButtonVisible(bool visible);
  void setServerGroupVisible(bool visible);
  void setTestButtonVisible(bool visible);
  void stopSDKPoll();
  void forgetServers();
  void bindListServerReplies();
  // The one time-out of the list server's answer: started with each request the screen waits
  // on, stopped by its answer.
  void awaitListServer();
  void stopAwaitingListServer();

  // The server lists, the start of the game and the game-server file.
  void requestServerLists();
  void startGame();
  void onServerHistory(const Message& message);
  void onAllServers(const Message& message);
  void applyDefaultServer();
  void onServerDetail(const Message& message);
  void updateServerHistory();
  void onGameServerFile();
  void applyGameServerFile(const GameServerFile& file);
  void onMaintenanceNoticeClosed();

  PanelRef panel_;
  WidgetRef accountGroup_, accountField_, loginButton_, testButton_, loginInitLabel_;
  WidgetRef serverBox_, startButton_, currentServerText_;
  std::optional<Scheduler::TimerId> sdkPoll_, listServerWait_;
  struct {
    bool history = false, all = false;
  } listOverflowLogged_;
  // Who asked for each list of all servers still on its way, oldest first: the list server
  // answers in the order asked.
  enum class AllServersAsker { Login, ServerList };
  std::deque<AllServersAsker> allServersAskers_;
  bool listServerReached_ = false;  // since the last return to login
  std::shared_ptr<HttpRequest> gameServerRequest_;
};

LoginPanel& LoginPanel_getModule();

// The confirm dialog with `textId`, mask off, every one of whose buttons (the close button too)
// returns to login: for the failures after which the player has nothing else to do.
void showReturnToLoginDialog(int textId);

// The current server's id, 0 without one; its name, "" without one.
int GetCurrentServerID();
std::string GetCurrentServerName();
