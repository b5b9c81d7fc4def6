#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/Engine.h"
#include "host/Message.h"
#include "host/Panels.h"
#include "src/BuildSettings.h"
#include "src/Loading.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Runtime/ModuleTable.h"

// The loading screen. It takes over from the login screen once a game server has been chosen:
// it connects to that server (four attempts, 1.5 s apart), sends the enter-game request, waits
// for the player data flag (reconnecting and asking again after 5 s without one, a bounded
// number of times), then runs the login load through the stepwise loader: host data, the static
// tables, the panels, the screen modules and the card caches, one piece per frame. The player
// base data, whenever they come, go at once to the managers that need them (once per login).
// The load ends only with complete base data and a live connection: it waits for them at its last
// step, and base data that do not come within the flag time-out give the lost-connection dialog.
// At the end of the load the login data go to their owners and the tutorial picks the first
// screen; from then on the login's replies (data flag, base data, enter-game errors) are ignored.
//
// The module is loaded once per run and never reloaded: the panels still to be created and the
// sprite-sheet count survive a return to login. Its screen is built on the first access and
// again on the first access after `reopen` or `close`.
class LoadingPanel final : public Module {
 public:
  // More reconnects than this after a data flag that does not come end in the dialog.
  static constexpr int kFlagTimeoutReconnects = CLIENT_FLAG_TIMEOUT_RECONNECTS;
  static constexpr float kFlagTimeout = 5;
  static constexpr float kReconnectDelay = 1.5f;
  static constexpr int kConnectionAttempts = 4;
  static constexpr int kRetriesAfterDialog = 100;

  LoadingPanel();
  ~LoadingPanel() override;
  // Builds the screen: state, panel and widgets, the load steps, the message bindings, and a
  // fresh card catalogue and login data store for this login.
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  // Marks the screen as not built and closes its panel.
  void close();
  // The return to login: this login attempt ends here. The screen is marked as not built, its
  // panel closed, its reconnect timer cancelled and the loader emptied, so that nothing of the
  // attempt runs on under the login screen.
  void reopen();

  // Connects to the game server the login screen chose and sends the enter-game request; without
  // a connection, tries again in 1.5 s.
  void connectServer();
  void requestLogin();
  // Every module of the module list, in order, dropped and loaded afresh.
  void reloadScript();
  // Would cancel the keep-alive timer; no part of the client starts one.
  void stopActive() {}

  // What the host calls by name (LoadingPanel_ReconnectGameServer, LoadingPanel_Update,
  // LoadingPanel_NetCallback, LoadingPanel_NetCallback_Raw).
  void reconnectGameServer();
  void update(float dt);
  void netCallback(int msgId, const Message& message);
  void netCallbackRaw(int msgId, const Message& message);

  bool connected = false;
  // Since the last successful connection; kRetriesAfterDialog once the error dialog opened.
  int connectionRetries = 0;
  bool dataFlagReceived = false;
  float timeWithoutFlag = 0;  // frame time while connected without the data flag
  std::optional<Scheduler::TimerId> reconnectTimer;
  int flagTimeouts = 0;           // since the screen was built
  bool playerDataHandled = false;  // the base data of this login went to the managers
  bool awaitingPlayerData = false;  // the load reached its last step without the base data
  float timeWithoutPlayerData = 0;  // frame time since then
  bool gameEntered = false;         // the load ended: the login is over

 private:
  void registerLoadSteps();
  void showConnectionFailed();
  void showEnterGameError(int error);
  void onDataFlag(const Message& message);
  void onPlayerDataBase(const Message& message);
  bool waitForPlayerData();
  void endOfLoading();
  void cancelReconnectTimer();
  void setState(const std::string& text);

  // The load steps that do more than one call's work.
  bool loadScriptTable(LoadCounter& counter);
  bool loadSpriteSheet(LoadCounter& counter);
  bool createNextPanel(LoadCounter& counter);
  bool loadNextModule(LoadCounter& counter);
  bool loadNextCardCache(LoadCounter& counter);

  PanelRef panel_;
  WidgetRef bar_, stateText_, percentText_, effect_, backdrop_;
  int spriteSheets_ = 0;                     // counted once, when the module is loaded
  std::vector<std::string> panelsToCreate_;  // for the whole run: a created panel leaves it
  size_t nextModule_ = 0;
  int nextCardSlot_ = 1;
};

LoadingPanel& LoadingPanel_getModule();
