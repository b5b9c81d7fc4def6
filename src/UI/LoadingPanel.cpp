/*
 * Takes the player from login into the game: connects to the game server, asks to enter, runs the
 * load steps and opens the first screen. connectServer() leads to requestLogin(); the player data
 * flag that follows starts the steps registered by registerLoadSteps(), while the base data set up
 * the other managers. The last step holds the load until those data are in, then endOfLoading()
 * takes over. The reconnect timer and update() bound the waits, ending in a dialog. Flags such as
 * connected, playerDataHandled and gameEntered decide which messages and time-outs still count, so
 * a new attempt has to start from initialise().
 */
#include "src/UI/LoadingPanel.h"

#include <array>
#include <chrono>

#include "host/BroadCastManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/HostServices.h"
#include "host/NetWorker.h"
#include "host/PlatformImpl.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Config.h"
#include "src/Logic/AchievementManager.h"
#include "src/Logic/AnalyticsManager.h"
#include "src/Logic/AntiAddictionManager.h"
#include "src/Logic/BuildSpeedUpHelpManager.h"
#include "src/Logic/DiamondsManager.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/Logic/GuildAidManager.h"
#include "src/Logic/MonthCardMng.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/LoginMessages.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/NetManager/NetManager.h"
#include "src/StaticDB/StaticDBManager.h"
#include "src/Tools.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/GCPlatformLogic.h"
#include "src/UI/Guide/FirstScreen.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuideSkipPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/HelpPanel.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/LoadingModuleList.h"
#include "src/UI/LoginPanel.h"
#include "src/UI/StoreMainPanel.h"
#include "src/UI/Vitality/VitalityManager.h"
#include "src/main.h"

namespace {

constexpr const char* kPath = "src/UI/LoadingPanel";
CLIENT_MODULE(LoadingPanel, kPath);

constexpr const char* kNetCallback = "LoadingPanel_NetCallback";
constexpr const char* kNetCallbackRaw = "LoadingPanel_NetCallback_Raw";

constexpr int kConnectingText = 30064;
constexpr int kRetryingText = 50297;
constexpr int kRetryPrefixText = 50294;
constexpr int kRetrySuffixText = 50295;
constexpr int kEnteringText = 30077;
constexpr int kConnectionFailedText = 50296;
constexpr int kConnectionLostText = 30011;
constexpr int kUnknownEnterGameErrorText = 51127;

constexpr int kCardCacheSlots = 24;
constexpr int kCardCacheMode = 2;

constexpr std::array<const char*, 3> kBackdrops = {
    "ui/new_ui/loading/Loading2_1.jpg",
    "ui/new_ui/loading/Loading2_2.jpg",
    "ui/new_ui/loading/Loading2_3.jpg",
};

// The panels the first load of a run creates, one per frame; "MapPanel" is built with the
// second argument on.
constexpr std::array<const char*, 7> kLoadedPanels = {
    "MainMenu", "MainPanel", "MapPanel", "SearchPanel", "BattleLoadingPanel", "BattlePanel", "SettlementPanel",
};

// Dropped and loaded afresh at each build, so that this login starts with clean ones.
constexpr std::array<const char*, 3> kFreshModules = {
    "src/UI/CardManager/CardManager",
    "src/NetManager/NetCallbackManager",
    "src/CommonUITool",
};

// The text of each refusal of the enter-game request; any other code but 1 shows the generic
// text.
int enterGameErrorText(int error) {
  switch (error) {
    case 2: return 51111;
    case 3: return 51112;
    case 5: return 51147;
    case 6: return 50605;
    case 7: return 51174;
    default: return kUnknownEnterGameErrorText;
  }
}

// The record, without building the screen: the timer, the host's frame updates and late
// messages must not build it.
LoadingPanel& loadingPanel() { return ModuleTable::instance().record<LoadingPanel>(kPath); }

void log(const std::string& text) { GameHost::instance().cclog(text); }

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

int64_t deviceSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Adds `units` to the counter and reports the step done.
bool doneWith(LoadCounter& counter, double units) {
  counter.num += units;
  return true;
}

}  // namespace

LoadingPanel& LoadingPanel_getModule() { return ModuleTable::instance().access<LoadingPanel>(kPath); }

// The panel list is filled once per record and initialise() does not refill it. Panels built for
// one login are therefore not built again for the next, and only those still listed are tried. The
// sprite sheet count is read here because registerLoadSteps() needs it as the size of its step.
LoadingPanel::LoadingPanel() : panelsToCreate_(kLoadedPanels.begin(), kLoadedPanels.end()) {
  GamePlist& plist = GamePlist::instance();
  plist.init();
  spriteSheets_ = plist.getPlistResNum();
}

LoadingPanel::~LoadingPanel() {
  // The record can be destroyed when no scheduler is installed any more, and then there is no
  // timer to cancel.
  if (Scheduler::isInstalled()) cancelReconnectTimer();
}

bool LoadingPanel::initialise() {
  // close() and reopen() leave these members as they are, so they are put back here for the new
  // attempt. A gameEntered left on, for example, would make update() and the message callbacks
  // ignore the whole login.
  connected = false;
  connectionRetries = 0;
  dataFlagReceived = false;
  timeWithoutFlag = 0;
  // A handle left over from the last attempt would also keep connectServer() from scheduling a new
  // timer.
  cancelReconnectTimer();
  flagTimeouts = 0;
  playerDataHandled = false;
  awaitingPlayerData = false;
  timeWithoutPlayerData = 0;
  gameEntered = false;

  panel_ = PanelsManager::instance().createPanel("LoadingPanel", true);
  panel_->showMask(false);
  bar_ = panel_->getQZChildByName("loadingLoadingBar");
  stateText_ = panel_->getQZChildByName("tipTextBMFont");
  percentText_ = panel_->getQZChildByName("numTextBMFont");
  effect_ = panel_->getQZChildByName("loadingLoadingBar.spriteLayout.effects");
  backdrop_ = panel_->getQZChildByName("lodingBGSprite");
  bar_->setPercent(0);
  percentText_->setText("0%");
  Tools_getModule().scaleToFitScreen(backdrop_);
  // The highest index, 2 for the three pictures, is the upper bound of the draw.
  const int last = static_cast<int>(kBackdrops.size()) - 1;
  backdrop_->loadTexture(kBackdrops[static_cast<size_t>(Random::instance().randomInt(0, last))]);

  // Has to follow the widget lookups above, because the loader is handed the bar, the texts and
  // the effect.
  registerLoadSteps();

  NetWorker& net = NetWorker::instance();
  // Both names have to match those in defineGlobals(). Refusals to enter use the raw callback; the
  // flag and the base data share the other one.
  net.RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_FLAG, kNetCallback);
  net.RegisterMsgRawHandler(_MSG_RESP_ENTER_GAME_ERROR, kNetCallbackRaw);
  // The activity codecs are compiled in; nothing to load for them.
  for (const char* path : kFreshModules) ModuleTable::instance().reload(path);
  net.RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_BASE, kNetCallback);
  net.RegisterMsgHandler(msg::kActivitiesInfoReplyId, "NetCallbackManager_respActivityInfo");
  net.RegisterMsgHandler(msg::kActivitiesUpdateId, "NetCallbackManager_updateActivityInfo");
  net.RegisterMsgHandler(_MSG_RESP_OPEN_CHEST, "NetCallbackManager_openChest");
  StoreMainPanel::bindPayAnswer();
  return true;
}

void LoadingPanel::registerLoadSteps() {
  Loading& loader = Loading_getModule();
  // Whatever an earlier attempt left registered goes, so this login's load runs each step once.
  loader.reset();
  // A new load starts both cursors over. Modules count from 0, card slots from 1.
  nextModule_ = 0;
  nextCardSlot_ = 1;

  // A step consists of a function, the units it is expected to add to the counter and the id of
  // the text shown meanwhile. Returning false gets the function called again, which lets long
  // steps do one item per call. The units added over all calls should equal the registered number,
  // or the percentage goes wrong. This function is for steps that have no work and add nothing.
  auto nothingToDo = [](LoadCounter&) { return true; };
  loader.registerLoadingFunc(nothingToDo, 0, 30056);  // scripts
  loader.registerLoadingFunc(nothingToDo, 0, 30057);  // configuration
  loader.registerLoadingFunc(
      [](LoadCounter& counter) {
        LogicManager::instance().Init();
        PlatformImpl::instance().initProductOrderInfosFromApp();
        DiamondsManager_getModule().onHttpRequestShopXml(nullptr);
        return doneWith(counter, 10);
      },
      10, 30059);
  // The step looks the record up at each call and does not hold a pointer to it. Its size is the
  // number of tables, as loadScriptTable() adds 1 per table.
  loader.registerLoadingFunc([](LoadCounter& counter) { return loadingPanel().loadScriptTable(counter); },
                             StaticDBManager_getModule().getDBFileNum(), 30059);
  // The && keeps the count right: while loading reports false, no units are added and the step is
  // not done, so a repeated call cannot count the 5 units twice.
  loader.registerLoadingFunc(
      [](LoadCounter& counter) { return GameHost::instance().loadBattleStatic() && doneWith(counter, 5); }, 5,
      30059);
  loader.registerLoadingFunc([](LoadCounter& counter) { return loadingPanel().loadSpriteSheet(counter); },
                             spriteSheets_, 30058);
  loader.registerLoadingFunc(
      [](LoadCounter& counter) { return StaticDataManager::instance().loadAudioFile() && doneWith(counter, 15); },
      15, 30060);
  loader.registerLoadingFunc(nothingToDo, 0, 30061);  // player
  loader.registerLoadingFunc(
      [](LoadCounter& counter) {
        BuildingArmatureManager::instance().preload();
        return doneWith(counter, 10);
      },
      10, 30076);
  // The size is what is still to build: 7 on the first load, and 0 once all panels exist, when the
  // step ends at its first call.
  loader.registerLoadingFunc([](LoadCounter& counter) { return loadingPanel().createNextPanel(counter); },
                             panelsToCreate_.size(), 30062);
  // Registered, never counted: with model records the percentage reaches 100 only at the end.
  loader.registerLoadingFunc(nothingToDo, StaticDataManager::instance().getModelInfoSize(), 30147);
  loader.registerLoadingFunc([](LoadCounter& counter) { return loadingPanel().loadNextModule(counter); },
                             kLoadingModuleList.size(), 30063);
  loader.registerLoadingFunc([](LoadCounter& counter) { return loadingPanel().loadNextCardCache(counter); },
                             kCardCacheSlots, 105);
  // Has to stay the last step, since the loader's end callback enters the game. Its size is 0, so
  // waiting does not move the bar.
  loader.registerLoadingFunc([](LoadCounter&) { return loadingPanel().waitForPlayerData(); }, 0, 30061);

  loader.registerEndCallbackFunc([] { loadingPanel().endOfLoading(); });
  loader.setProgressBar(bar_);
  loader.setProgressValue(percentText_);
  loader.setProgressText(stateText_);
  loader.setAnimationSprite(effect_);
}

// These functions are reached by name. The reconnect timer calls LoadingPanel_ReconnectGameServer,
// and initialise() binds the two message callbacks, so renaming one means changing both places.
void LoadingPanel::defineGlobals() {
  auto& g = globals();
  g.define<void(float)>("LoadingPanel_ReconnectGameServer", [](float) { loadingPanel().reconnectGameServer(); });
  g.define<void(float)>("LoadingPanel_Update", [](float dt) { loadingPanel().update(dt); });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    loadingPanel().netCallback(msgId, message);
  });
  g.define<void(int, const Message&)>(kNetCallbackRaw, [](int msgId, const Message& message) {
    loadingPanel().netCallbackRaw(msgId, message);
  });
  g.define<void()>("LoadingPanel_RefreshPanel", [] {});
  g.define<void()>("reloadScript", [] { loadingPanel().reloadScript(); });
  g.define<void()>("stopActive", [] { loadingPanel().stopActive(); });
}

// --- Screen ---

void LoadingPanel::show(bool visible) { panel_->show(visible); }

void LoadingPanel::close() {
  // With the flag off, update(), the message callbacks and a reconnect timer that still fires all
  // return without doing anything.
  initialised = false;
  panel_->close();
}

void LoadingPanel::reopen() {
  // Goes further than close(): the timer is stopped and the loader emptied, so a load cut off
  // halfway does not run on behind the login screen.
  initialised = false;
  cancelReconnectTimer();
  Loading_getModule().reset();
  panel_->close();
}

void LoadingPanel::setState(const std::string& shown) { stateText_->setText(shown); }

void LoadingPanel::reloadScript() {
  for (std::string_view path : kLoadingModuleList) ModuleTable::instance().reload(std::string(path));
}

// --- Connection ---

void LoadingPanel::connectServer() {
  bar_->setPercent(0);
  percentText_->setText("0%");
  // The retry count is shown between the prefix and suffix texts; the first attempt, with a count
  // of 0, shows the plain connecting text.
  if (connectionRetries > 0) {
    setState(text(kRetryingText) + "(" + text(kRetryPrefixText) + std::to_string(connectionRetries) +
             text(kRetrySuffixText) + ")");
  } else {
    setState(text(kConnectingText));
  }
  // With a live connection only the enter request is sent again. Code that wants a new connection
  // must clear `connected` first, as update() does.
  if (connected) {
    requestLogin();
    connectionRetries = 0;
  } else if (LoginPanel_getModule().connect_GameServer()) {
    connectionRetries = 0;
    connected = true;
    requestLogin();
    cancelReconnectTimer();
  } else if (!reconnectTimer) {
    // Reached only when no timer is pending, so repeated failures cannot stack up timers. The
    // handle stays set until cancelReconnectTimer() drops it, which is why reconnectGameServer()
    // cancels before it tries again.
    reconnectTimer = Scheduler::instance().schedule(
        [](float dt) { globals().call<void(float)>("LoadingPanel_ReconnectGameServer", dt); }, kReconnectDelay);
  }
}

void LoadingPanel::reconnectGameServer() {
  // Fires once per start.
  cancelReconnectTimer();
  // The delay gives time for the panel to be closed, for another call to connect, or for the login
  // panel to lose its game server; a retry is pointless in each case.
  if (!initialised || connected || !LoginPanel_getModule().isGetGameServerSuccess) return;
  // The count goes up before the test. With a limit of 3, the first and second firing connect
  // again and the third shows the dialog.
  if (++connectionRetries < kConnectionAttempts) {
    connectServer();
    return;
  }
  showConnectionFailed();
}

void LoadingPanel::showConnectionFailed() {
  connectionRetries = kRetriesAfterDialog;
  // Closing the dialog too: it would leave a loading screen that waits for nothing.
  showReturnToLoginDialog(kConnectionFailedText);
}

void LoadingPanel::cancelReconnectTimer() {
  // Can be called with no timer pending. Clearing the handle afterwards is what allows
  // connectServer() to schedule the next one.
  if (!reconnectTimer) return;
  Scheduler::instance().unschedule(*reconnectTimer);
  reconnectTimer.reset();
}

void LoadingPanel::requestLogin() {
  // Puts update() back to waiting for the flag, also when the request is repeated on a connection
  // that already had one.
  dataFlagReceived = false;
  bar_->setPercent(0);
  setState(text(kEnteringText));
  percentText_->setText("0%");
  const std::string& account = LoginPanel_getModule().account;
  // The clock is read once because the same second goes out in the clear and inside the digest;
  // two readings could differ and the two fields would no longer agree.
  const int64_t now = deviceSeconds();
  msg::write_buffer(MSG_Request_EnterGame{
      .Device = account,
      .Time = now,
      .ValidateCode = GameHost::instance().MDString(account + std::to_string(now) + CLIENT_VALIDATE_KEY),
      .AppChannel = PlatformImpl::instance().GetAppChannel()});
}

void LoadingPanel::update(float dt) {
  if (!initialised || gameEntered) return;
  // The second of the two waits, tested first. It begins when waitForPlayerData() finds the other
  // steps done and the base data still absent, so time spent loading does not count against the
  // server.
  if (awaitingPlayerData && !playerDataHandled) {
    timeWithoutPlayerData += dt;
    if (timeWithoutPlayerData <= kFlagTimeout) return;
    log("loading: no complete player data came; the login ends here");
    // The loader is emptied before anything else; otherwise its last step would be called again
    // and switch the wait back on.
    Loading_getModule().reset();
    awaitingPlayerData = false;
    // Also keeps the flag time-out below from trying to reconnect while the dialog is up.
    connected = false;
    NetWorker::instance().DisConnect();
    NetManager_getModule().connectionLost = true;
    showReturnToLoginDialog(kConnectionLostText);
    return;
  }
  // The first wait: connected, enter request sent, no go-ahead yet. It adds up frame times until
  // they exceed kFlagTimeout.
  if (!connected || dataFlagReceived) return;
  timeWithoutFlag += dt;
  if (timeWithoutFlag <= kFlagTimeout) return;
  // A fresh series of connection attempts is allowed after each time-out, but flagTimeouts is not
  // reset here, so the series themselves are limited. With a limit of 2, the first and second
  // time-out reconnect and the third ends in the dialog. Clearing `connected` makes
  // connectServer() open a new connection where it would otherwise just repeat the request.
  connectionRetries = 0;
  connected = false;
  timeWithoutFlag = 0;
  // The reconnects are bounded: a server that never sends the flag ends in the dialog.
  if (++flagTimeouts > kFlagTimeoutReconnects) {
    log("loading: no player data flag after " + std::to_string(kFlagTimeoutReconnects) + " reconnects");
    showConnectionFailed();
    return;
  }
  connectServer();
}

// --- Messages ---

void LoadingPanel::netCallbackRaw(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_ENTER_GAME_ERROR) return;
  // Answers can arrive after the panel was closed or the game entered. Acting on one then would
  // put an error dialog over a running game or send a request nobody waits for.
  if (!initialised || gameEntered) {
    log("loading: an enter-game answer for no login was ignored");
    return;
  }
  const auto reply = msg::read_buffer<Msg_Resp_EnterGameError>(message);
  if (!reply.complete) {
    log("loading: a short enter-game answer was ignored");
    return;
  }
  // Code 1 is no refusal to show: the enter request is sent again, with a new time and digest.
  if (reply.value.Error == 1) {
    requestLogin();
    return;
  }
  showEnterGameError(reply.value.Error);
}

void LoadingPanel::showEnterGameError(int error) {
  log("loading: the game server refused the login (" + std::to_string(error) + ")");
  // No further time-out or request.
  connected = false;
  // Each way out of the dialog ends the app, since a refused login has nothing to go back to here.
  auto exitApp = [](const DialogParam&) { ExitApp(); };
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, exitApp);
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel, exitApp);
  // Closing it would leave a loading screen that waits for nothing.
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeClose, exitApp);
  dialog.showByContentId(enterGameErrorText(error));
  dialog.setMaskEnable(false);
}

void LoadingPanel::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PLAYER_DATA_FLAG && msgId != _MSG_RESP_PLAYER_DATA_BASE) return;
  // The same guard as for the raw messages: without it, late player data would set up the managers
  // again in the middle of a game.
  if (!initialised || gameEntered) {
    log("loading: player data for no login were ignored");
    return;
  }
  if (msgId == _MSG_RESP_PLAYER_DATA_FLAG) {
    onDataFlag(message);
  } else {
    onPlayerDataBase(message);
  }
}

void LoadingPanel::onDataFlag(const Message& message) {
  const auto* flag = message.as<MSG_RESP_PLAYER_DATA_FLAG>();
  if (flag == nullptr) {
    log("loading: a short player data flag was ignored");
    return;
  }
  // Any other value is not the go-ahead; the flag time-out goes on.
  if (flag->Flag != 1) return;
  // Loading begins on the flag and does not wait for the base data. These may come while the steps
  // run, and waitForPlayerData() holds the end back if they are late.
  Loading_getModule().startLoading();
  // Ends the flag wait in update().
  dataFlagReceived = true;
}

// The managers of the other subsystems take their part of the player data at once. Once per
// login: base data sent again (after a reconnect) would ask the server for everything again.
void LoadingPanel::onPlayerDataBase(const Message& message) {
  if (playerDataHandled) {
    log("loading: player base data came again and were ignored; this login has them");
    return;
  }
  const auto decoded = msg::read_buffer<Msg_Resp_PlayerDataBase>(message);
  if (!decoded.complete) {
    log("loading: short player base data were ignored");
    return;
  }
  // Set only after a complete decode, so a short message leaves the login open for a whole one and
  // the time-out in update() still applies.
  playerDataHandled = true;
  const Msg_Resp_PlayerDataBase& data = decoded.value;
  PlatformImpl& platform = PlatformImpl::instance();

  platform.initLocalNotifications();
  AntiAddictionManager_getModule().initData(data.DailyOnlineTime);
  TaskManager_getModule().setRefreshedDailyTask(data.IsResetDailyTask != 0);
  ChestManager_getModule().initChestData(data);
  // Only asks for the table; the sign-in progress is filled in when the answer arrives, which may
  // be during or after the load.
  LastLoginRewardMng_getModule().requestMonthSigningInfo();
  GuildAidManager& guildAid = GuildAidManager_getModule();
  guildAid.setGuildGivingAllNum(data.GuildDayGivingNum);
  guildAid.requestGuildAidInfo();
  AchievementManager_getModule().InitAchievement();
  FriendManager_getModule().initFriendInfos();
  DiamondsManager_getModule().requestMysteryShopInfo();
  GCPlatformLogic_getModule().initInfo(data.PlatForm_Device);
  msg::write_buffer(MSG_REQUEST_ACTIVITIES_INFO{});
  MonthCardMng_getModule().requestMonthCardInfo();
  // For their message bindings only.
  FriendshipBattleManager_getModule();
  BuildSpeedUpHelpManager_getModule();
  VitalityManager_getModule().initRecvInfos(data.ActivityTaskRewardNum);
  // The guild setup takes the host's record form of the message, not the decoded one. If the
  // message cannot be viewed that way, this setup and the online reward request are left out and
  // the rest goes on.
  if (const auto* record = message.as<MSG_RESP_PLAYER_DATA_BASE>()) {
    GuildManager_getModule().initGuildBaseInfo(*record);
    NetManager_getModule().sendMsg(MSG_REQUEST_ONLINE_REWARD_INFO{});
  }
  // The pointer leads into `decoded`, a local, so it is valid only until this function returns.
  NetCallbackManager_PlayerDataBaseRaw(&data);
  CardDataMng& formations = CardDataMng_getModule();
  // The working formations and their backup start from the same data, so at login there is no
  // difference between them.
  formations.initFormationCardInfos(data.FormationDBs);
  formations.setBakFormationInfo(data.FormationDBs);
  // The message counts formations from 0, the manager from 1: index 0 becomes formation 1.
  formations.setCurFormationIdx(data.FormationIdx + 1);
  platform.CallPlatSubmitExtendData();
}

// --- Load steps ---

bool LoadingPanel::loadScriptTable(LoadCounter& counter) {
  StaticDBManager& tables = StaticDBManager_getModule();
  // With no tables the step was registered with size 0, so it ends without adding a unit or asking
  // for a table.
  if (tables.getDBFileNum() == 0) return true;
  counter.num += 1;
  // One table per call; the result tells the loader whether to call again.
  return tables.loadDBFileByIndex();
}

bool LoadingPanel::loadSpriteSheet(LoadCounter& counter) {
  // Works like the table step: no sheets means done at once, otherwise one unit per call until the
  // host reports the end.
  if (spriteSheets_ == 0) return true;
  counter.num += 1;
  return GamePlist::instance().loadPlistRes();
}

// One panel per call; a panel the host cannot build is passed over for the next one. When none
// of the remaining ones can be built the step ends, so a missing layout cannot hold the load for
// ever; those panels stay listed for the next load.
bool LoadingPanel::createNextPanel(LoadCounter& counter) {
  for (auto name = panelsToCreate_.begin(); name != panelsToCreate_.end(); ++name) {
    if (PanelsManager::instance().createPanel(*name, *name == "MapPanel")) {
      // Erasing invalidates `name`, so the loop must not go on; the function returns right after
      // and the next call starts again at the front of the list.
      panelsToCreate_.erase(name);
      counter.num += 1;
      // True as soon as the last panel is built, so no extra call is needed to notice the empty
      // list.
      return panelsToCreate_.empty();
    }
    log("loading: the panel " + *name + " could not be built");
  }
  return true;
}

bool LoadingPanel::loadNextModule(LoadCounter& counter) {
  // The end is noticed one call late: with 5 modules, calls 1 to 5 each take one and call 6
  // returns true.
  if (nextModule_ == kLoadingModuleList.size()) return true;
  const std::string path(kLoadingModuleList[nextModule_++]);
  // A path in the list without a registered module is skipped but still counted, because the
  // step's size is the length of the whole list.
  if (ModuleTable::isRegistered(path)) ModuleTable::instance().load(path);
  counter.num += 1;
  return false;
}

bool LoadingPanel::loadNextCardCache(LoadCounter& counter) {
  // Slots run from 1 to 24, so the 25th call ends the step.
  if (nextCardSlot_ > kCardCacheSlots) return true;
  const CardDataMng::FormationCard card = CardDataMng_getModule().getCurFormationCardInfo(nextCardSlot_++);
  // An empty slot has a type or id of 0. There is nothing to cache for it, yet it counts one unit,
  // so a partly filled formation also brings the bar to its full share.
  if (card.cardType != 0 && card.cardId != 0) {
    const int cardId = static_cast<int>(card.cardId);
    const int level = CardManager_getModule().getCardLevel(card.cardType, cardId);
    GameHost::instance().loadSingleCardCache(card.cardType, cardId, level, kCardCacheMode);
  }
  counter.num += 1;
  return false;
}

// The last step: without complete base data the game would start on default data, and without a
// connection it would start under the lost-connection dialog. update() bounds the wait.
bool LoadingPanel::waitForPlayerData() {
  // While the connection is lost the step stays unfinished, and this call does not start the
  // player data wait, as the lost-connection dialog is in charge.
  if (NetManager_getModule().connectionLost) return false;
  if (playerDataHandled) return true;
  // Starts the clock in update(). Setting it again on later calls changes nothing.
  awaitingPlayerData = true;
  return false;
}

// --- End of loading ---

void LoadingPanel::endOfLoading() {
  // Set first: from here update() and the message callbacks treat the login as over, so no
  // time-out or late answer can disturb the game.
  gameEntered = true;
  // The last step let the load end only with a live connection: no lost-connection dialog is up.
  GCPlatformLogic& binding = GCPlatformLogic_getModule();
  if (binding.isNeedInitGCPlatform()) PlatformImpl::instance().initGCPlatformLogin();
  ConfirmPanel_getModule().show(false);
  GuideManager& guide = GuideManager_getModule();
  // Has to come before the guide is asked about the first battle below.
  guide.initGuideComplete();
  NetCallbackManager_setPVPDungeonInfo();
  NetCallbackManager_setPVEDungeonInfo();
  NetCallbackManager_setResourceDungeonInfo();
  NetCallbackManager_setFormationInfo();
  NetCallbackManager_setDungeonScore();
  NetCallbackManager_setCloudInfo();
  NetCallbackManager_setRelicInfo();
  CardManager_getModule();
  BroadCastManager::instance().broadCastAllEvent();
  DiamondsManager_getModule().startCheckPayOrders();
  AnalyticsManager_getModule().initData();
  HelpPanel_getModule().initHelpKeyInfos();

  // The tutorial-skip choice appears only with the Chinese language setting and a first battle not
  // yet completed. In all other cases the guide manager settles what happens before the menu.
  if (guide.isGuideComplete(E_Guide_Step_FirstBattle) == 1 || config().tagetLanguage != E_Language_CN) {
    guide.dealBeforeMenu();
    log(std::string("loading done; first screen: ") + firstScreenName(guide.firstScreen));
  } else {
    GuideSkip_getModule().show(true);
    log("loading done; first screen: the tutorial-skip choice");
  }
}
