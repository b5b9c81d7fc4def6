/*
 * Takes the player from an account to a connected list server, by one of three login types that
 * all meet in popupNotice and then connect_ListServer. Timers, touches and network messages come
 * in through global function names, and each handler looks the module up again when it is called.
 * The account member is the key of the saved data, so it has to be settled before restoreLoginData
 * or saveLoginData runs. Once the list server is reached, the login either asks for the server
 * lists at once or first has a platform token checked there. One timer, listServerWait_, guards
 * the waiting, and a failed connection or a time-out ends in showLoginError.
 */
#include "src/UI/LoginPanel.h"

#include "host/Armature.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostServices.h"
#include "host/NetWorker.h"
#include "host/PlatformImpl.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/Msg/LoginMessages.h"
#include "src/NetManager/NetManager.h"
#include "src/ServerAddress.h"
#include "src/Sha256.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/GCPlatformLogic.h"
#include "src/UI/GameServerFile.h"
#include "src/UI/GameTips.h"
#include "src/UI/LoadingPanel.h"
#include "src/UI/SavedLoginData.h"
#include "src/UI/SelectServerPanel.h"
#include "src/UI/VersionDetectionPanel.h"

namespace {

constexpr const char* kPath = "src/UI/LoginPanel";
CLIENT_MODULE(LoginPanel, kPath);

// Used both to register the message handlers and to define the global they reach, so the two names
// cannot drift apart.
constexpr const char* kNetCallback = "LoginPanel_NetCallback";
constexpr const char* kSavedDataKeyPrefix = "UserLoginData_";
constexpr const char* kUcChannel = "uc_platform";
// In seconds, so the poll runs about 60 times a second (1 / 0.016 = 62.5).
constexpr float kSDKPollInterval = 0.016f;

constexpr int kNoticeTitleText = 50283;
constexpr int kLoginErrorText = 50296;
constexpr int kEmptyAccountText = 51104;
constexpr int kNoServerText = 51192;
constexpr int kMaintenanceMarkText = 50271;

void log(const std::string& text) { GameHost::instance().cclog(text); }

int loginType() { return PlatformImpl::instance().GetLoginType(); }

}  // namespace

LoginPanel& LoginPanel_getModule() { return ModuleTable::instance().access<LoginPanel>(kPath); }

// Read without building the screen: the shop and the host ask at any time.
int GetCurrentServerID() {
  const auto& current = ModuleTable::instance().record<LoginPanel>(kPath).currentServer;
  // A current server can be present and still have no ID, as after a restore that found no last
  // server; that case gives 0 as well.
  return current && current->ID ? *current->ID : 0;
}

std::string GetCurrentServerName() {
  const auto& current = ModuleTable::instance().record<LoginPanel>(kPath).currentServer;
  return current ? current->Name : std::string{};
}

// The timers are cancelled only while a scheduler is still installed, since at shutdown it may be
// gone before this object. The request is held by a shared pointer and may outlive the screen, so
// its completion is detached.
LoginPanel::~LoginPanel() {
  if (Scheduler::isInstalled()) {
    stopSDKPoll();
    stopAwaitingListServer();
  }
  if (gameServerRequest_) gameServerRequest_->detachCompletion();
}

bool LoginPanel::initialise() {
  // Opens the gate in netCallback again. Without this, a screen rebuilt after a return to login
  // would ignore all the list server's replies.
  loginHandedOver = false;
  panel_ = PanelsManager::instance().createPanel("LoginPanel", true);
  panel_->setMaskEnable(false);
  accountGroup_ = panel_->getQZChildByName("setAccountPanel");
  accountField_ = panel_->getQZChildByName("setAccountPanel.setAccountTextField");
  loginButton_ = panel_->getQZChildByName("loginButton");
  testButton_ = panel_->getQZChildByName("battleTestButton");
  loginInitLabel_ = panel_->getQZChildByName("loginInitLabel");
  serverBox_ = panel_->getQZChildByName("currentBGSprite");
  startButton_ = panel_->getQZChildByName("startButton");
  currentServerText_ = panel_->getQZChildByName("currentBGSprite.currentServerText");
  loginInitLabel_->setVisible(false);
  setTestButtonVisible(false);
  panel_->getQZChildByName("loginSprite")->setVisible(false);
  panel_->getQZChildByName("logoSprite")->setVisible(false);
  panel_->getQZChildByName("labelVersion")->setText(AutoUpdate::instance().GetCurVersion());
  Armatures::instance().play(panel_->getQZChildByName("loginNode"),
                             "res/effects/js_effect_2221/js_effect_2221.ExportJson", "js_effect_2221", "play");

  NetWorker& net = NetWorker::instance();
  net.RegisterMsgHandler(_MSG_RESP_LIST_SERVERINFO_ALL, kNetCallback);
  net.RegisterMsgHandler(_MSG_RESP_LIST_SERVERINFO_DETAIL, kNetCallback);
  net.RegisterMsgRawHandler(_MSG_RESP_LIST_SERVERINFO_PLAYER, kNetCallback);
  net.RegisterMsgRawHandler(_MSG_RESP_LIST_LOGIN, kNetCallback);
  // The collectors of the data that arrive with the login.
  net.RegisterMsgHandler(_MSG_RESP_ONLINE_REWARD_INFO, "NetCallbackManager_onlineInfo");
  net.RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW, "NetCallbackManager_respPVEDungeonInfo");
  net.RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_RELIC, "NetCallbackManager_respRelicInfo");
  net.RegisterMsgHandler(_MSG_RESP_PLAYER_DATA_RES_DUNGEON, "NetCallbackManager_respResourceInfo");
  return true;
}

// The lambdas capture nothing and fetch the module on each call, so a name that is bound once
// keeps working when the screen is built again.
void LoginPanel::defineGlobals() {
  auto& g = globals();
  g.define<int()>("GetCurrentServerID", GetCurrentServerID);
  g.define<std::string()>("GetCurrentServerName", GetCurrentServerName);
  g.define<void(WidgetRef, int)>("LoginPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    LoginPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(float)>("LoginPanel_LoginInitStateUpdate",
                        [](float) { LoginPanel_getModule().loginInitStateUpdate(); });
  g.define<void()>("LoginPanel_RequestSDKLogin", [] { LoginPanel_getModule().requestSDKLogin(); });
  g.define<void()>("LoginPanel_RespSDKLoginSuccee", [] { LoginPanel_getModule().respSDKLoginSuccee(); });
  g.define<void()>("LoginPanel_RespSDKLoginFail", [] { LoginPanel_getModule().respSDKLoginFail(); });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    LoginPanel_getModule().netCallback(msgId, message);
  });
  g.define<void(float)>("LoginPanel_ListServerTimeout", [](float) { LoginPanel_getModule().listServerTimedOut(); });
  g.define<void()>("LoginPanel_RefreshPanel", [] {});
  g.define<void(float)>("LoginPanel_Update", [](float) {});
}

// --- Showing and the login types ---

void LoginPanel::show(bool visible) {
  AudioEngine_getModule().playMusicById(AudioEngine::kLoginMusic, true);
  panel_->show(visible);
  if (!visible) {
    stopSDKPoll();
    return;
  }
  // Everything that can be pressed is hidden first; each login type below then shows only what it
  // needs.
  setAccountGroupVisible(false);
  setServerGroupVisible(false);
  setTestButtonVisible(false);
  KeyValueStore& store = KeyValueStore::instance();
  switch (loginType()) {
    case kLoginTypeCustom:
      account = store.getStringForKey("lastUserName");
      accountField_->setText(account);
      // Quick login skips the account field: with "bob" stored as the last user, his servers are
      // restored and the login goes straight on. With no stored name, in test mode or after quick
      // login was turned off, the field is shown and the login waits for the button.
      if (!config().bTestModel && quickLogin && !account.empty()) {
        restoreLoginData();
        popupNotice();
      } else {
        quickLogin = false;
        setAccountGroupVisible(true);
        setTestButtonVisible(true);
      }
      break;
    case kLoginTypeMAC:
      account = deviceAccount();
      accountField_->setText(account);
      restoreLoginData();
      popupNotice();
      break;
    case kLoginTypeSDK:
      account = store.getStringForKey("lastUserName");
      loginInitLabel_->setVisible(false);
      // The screen can be shown twice without being hidden in between; the check keeps a second
      // poll from starting and the first one's id from being lost.
      if (!sdkPoll_) {
        sdkPoll_ = Scheduler::instance().schedule(
            [](float dt) { globals().call<void(float)>("LoginPanel_LoginInitStateUpdate", dt); },
            kSDKPollInterval);
      }
      break;
    default:
      log("login screen: unknown login type " + std::to_string(loginType()));
      break;
  }
}

void LoginPanel::close() {
  stopSDKPoll();
  panel_->close();
}

// Can be called at any time, also with no poll running. Clearing the id is what lets the next show
// start a new poll.
void LoginPanel::stopSDKPoll() {
  if (!sdkPoll_) return;
  Scheduler::instance().unschedule(*sdkPoll_);
  sdkPoll_.reset();
}

std::string LoginPanel::deviceAccount() const {
  if (config().targetPlatform == PLATFORM_OS_ANDROID) return PlatformImpl::instance().GetLoginUser();
  return GCPlatformLogic_getModule().getLoginUser();
}

void LoginPanel::loginWithTypedAccount() {
  const std::string typed = accountField_->getText();
  // The account is replaced even when the field is empty. In that case only a hint appears and the
  // field stays open for another try.
  account = typed;
  if (typed.empty()) {
    WindTextPanel::instance().pushString(kEmptyAccountText);
    return;
  }
  setAccountGroupVisible(false);
  restoreLoginData();
  popupNotice();
}

void LoginPanel::touchCallback(const WidgetRef& widget, int eventType) {
  // A touch reports several event types; acting on the end alone makes one press count once.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "loginButton") {
    // The device login never shows the button.
    if (loginType() == kLoginTypeCustom) {
      loginWithTypedAccount();
    } else if (loginType() == kLoginTypeSDK) {
      requestSDKLogin();
    }
  } else if (name == "battleTestButton") {
    config().isTest = true;
    BattleLoadingPanel_getModule().show(true);
  } else if (name == "selectServerButton") {
    SelectServerPanel_getModule().show(true);
  } else if (name == "startButton") {
    // The start button goes away before the game is started, so a second press cannot start it
    // again.
    setServerGroupVisible(false);
    startGame();
  }
}

// --- Platform SDK login ---

void LoginPanel::loginInitStateUpdate() {
  PlatformImpl& platform = PlatformImpl::instance();
  // Until the SDK reports state 1, each tick ends here and the next one asks again.
  if (platform.GetSDKInitState() != 1) return;
  loginInitLabel_->setVisible(false);
  if (platform.GetLoginState() == 0) setLoginButtonVisible(true);
  // The platform login opens by itself only the first time. The flag lives in the shared timer
  // slots and initialise does not clear it, so after that the player logs in with the button,
  // which is shown above while the login state is 0.
  if (!timerSlots().G_FirstCallLogin) {
    timerSlots().G_FirstCallLogin = true;
    requestSDKLogin();
  }
}

void LoginPanel::requestSDKLogin() {
  // Shown before the platform login opens, so that the player can press it again if that login
  // does not succeed.
  setLoginButtonVisible(true);
  PlatformImpl::instance().CallPlatLogin();
}

void LoginPanel::respSDKLoginSuccee() {
  setLoginButtonVisible(false);
  // On this channel the account id may be set only by the list server's reply, so
  // onPlatformLoginReply restores the data then. On other channels the platform's id can be
  // compared right away.
  if (PlatformImpl::instance().GetAppChannel() != kUcChannel) restoreLoginData();
  popupNotice();
}

void LoginPanel::respSDKLoginFail() {
  if (PlatformImpl::instance().GetLoginState() == 0) setLoginButtonVisible(true);
}

// --- Saved login data ---

void LoginPanel::restoreLoginData() {
  currentServer.reset();
  historyServer.reset();
  // For the SDK login, account may still be the last user's name from the store. If that is "a"
  // and the platform now reports "b", nothing is restored, and "b" becomes the account in
  // onListServerReached.
  if (loginType() == kLoginTypeSDK && account != PlatformImpl::instance().GetAccountId()) return;
  const std::string saved = KeyValueStore::instance().getStringForKey(kSavedDataKeyPrefix + account);
  if (saved.empty()) return;
  std::string problem;
  auto data = decodeSavedLoginData(saved, problem);
  if (!data) {
    log("saved login data ignored (" + problem + "): the account starts without saved servers");
    return;
  }
  SelectServerPanel& serverList = SelectServerPanel_getModule();
  // From here on both members hold a value, even if no entry matches the last server: an empty
  // record means that data were read but name no usable last server.
  currentServer = ServerEntry{};
  historyServer = ServerList{};
  bool lastFound = false;
  for (ServerEntry& server : data->historyServer) {
    // With history 3, 7, 7 and last server 7, the first 7 becomes the current server and the
    // second is only kept in the history. The entry is copied here because the move at the end of
    // the loop body empties it.
    if (!lastFound && server.ID == data->lastServerID) {
      lastFound = true;
      currentServer = server;
      serverList.lastServer = server;
    }
    historyServer->push_back(std::move(server));
  }
  refreshCurrentServerLabel();
  serverList.setHistoryServer(historyServer);
}

void LoginPanel::saveLoginData() {
  // Without a current server nothing is written, not even the last user name, so the earlier saved
  // state stays as it was.
  if (!currentServer) return;
  KeyValueStore& store = KeyValueStore::instance();
  // Each account has its own key: "bob" is stored under "UserLoginData_bob". A missing history is
  // saved as an empty list.
  store.setStringForKey(kSavedDataKeyPrefix + account,
                        encodeSavedLoginData(*currentServer, historyServer.value_or(ServerList{})));
  // This is the name show reads back to fill the account field and to decide on quick login.
  store.setStringForKey("lastUserName", account);
  store.flush();
}

// --- Notice ---

void LoginPanel::popupNotice() {
  const std::string& notice = config().noticeStr;
  if (!isPopUpNotice || notice.empty()) {
    connect_ListServer();
    return;
  }
  // Cleared before the dialog opens, so the next call goes straight to the list server; reopen
  // sets it again.
  isPopUpNotice = false;
  // Confirm and close do the same, so there is no way to leave the notice without the login going
  // on.
  auto closed = [](const DialogParam&) { LoginPanel_getModule().tip_Notice_Cannel_CallBack(); };
  GameTips& tips = GameTips_getModule();
  tips.setTitleById(kNoticeTitleText);
  tips.setTips(notice);
  tips.setButtonCallbackFunc(GameTips::callbackTypeConfirm, closed);
  tips.setButtonCallbackFunc(GameTips::callbackTypeClose, closed);
  tips.show(true);
}

// Continues after the notice. A custom login goes back to the account field with quick login off,
// and the player's next press of the login button connects, because the notice is no longer due.
// The device and SDK logins have no account to type, so the field is hidden again and they connect
// at once.
void LoginPanel::tip_Notice_Cannel_CallBack() {
  setAccountGroupVisible(true);
  setTestButtonVisible(true);
  setServerGroupVisible(false);
  quickLogin = false;
  if (loginType() == kLoginTypeMAC || loginType() == kLoginTypeSDK) {
    setAccountGroupVisible(false);
    setTestButtonVisible(false);
    connect_ListServer();
  }
}

// --- List server ---

void LoginPanel::connect_ListServer() {
  const VersionDetectionPanel& versionCheck = VersionDetectionPanel_getModule();
  // A missing port and one that portNumber rejects both come out as no value, so the single check
  // below covers them.
  const auto port = versionCheck.listServerPort ? portNumber(*versionCheck.listServerPort) : std::nullopt;
  if (!versionCheck.listServerIP || !port) {
    log("login: no list server with an address and a numeric port is known");
    showLoginError();
    return;
  }
  // The tries follow one another within this call with no pause, and the first success ends them.
  for (int attempt = 0; attempt < kListServerTries; ++attempt) {
    if (NetManager_ConnectToServerForIPAndPort(*versionCheck.listServerIP, *port)) {
      onListServerReached();
      return;
    }
  }
  showLoginError();
}

void LoginPanel::onListServerReached() {
  listServerReached_ = true;
  if (loginType() != kLoginTypeSDK) {
    requestServerLists();
    return;
  }
  PlatformImpl& platform = PlatformImpl::instance();
  KeyValueStore& store = KeyValueStore::instance();
  seesionId = store.getStringForKey("seesionId", "");
  const std::string token = platform.GetToken();
  // The stored value is the digest of the last token the list server accepted. If the current
  // token has the same digest, the sign-in request is skipped and the platform's account id is
  // used as it stands.
  if (platform.GetAppChannel() == kUcChannel && sha256Hex(token) != seesionId) {
    // The token goes with the request so that the list server can check the account it is told.
    awaitListServer();
    msg::write_buffer(Msg_Request_List_Login{.PlatformType = static_cast<uint8_t>(platform.GetPlatformType()),
                                             .AccountID = platform.GetAccountId(),
                                             .LoginChannel = platform.GetChannel(),
                                             .AppChannel = platform.GetAppChannel(),
                                             .Token = token});
    return;
  }
  setLoginButtonVisible(false);
  account = platform.GetAccountId();
  requestServerLists();
}

void LoginPanel::onPlatformLoginReply(const Message& message) {
  const auto reply = msg::read_buffer<Msg_Resp_List_Login>(message);
  // The time-out keeps running after a short reply, so without a complete one the wait still ends
  // in the error dialog.
  if (!reply.complete) {
    log("login: a short platform login reply was ignored");
    return;
  }
  stopAwaitingListServer();
  // On a refusal nothing is stored and the account stays unchanged; the button comes back so that
  // the player can log in again.
  if (reply.value.Ret != 0) {
    setLoginButtonVisible(true);
    return;
  }
  PlatformImpl& platform = PlatformImpl::instance();
  KeyValueStore& store = KeyValueStore::instance();
  // Only the token's digest is kept, never the token.
  store.setStringForKey("seesionId", sha256Hex(platform.GetToken()));
  store.flush();
  // The platform's id and account are both set before restoreLoginData, which gives up for an SDK
  // login when the two differ.
  platform.SetAccountId(reply.value.AccountID);
  account = reply.value.AccountID;
  setLoginButtonVisible(false);
  restoreLoginData();
  requestServerLists();
}

void LoginPanel::netCallback(int msgId, const Message& message) {
  if (loginHandedOver) {
    // The game server is not the list server: such a reply would start the login again.
    log("login: a list-server reply (" + std::to_string(msgId) + ") after the login was ignored");
    return;
  }
  switch (msgId) {
    case _MSG_RESP_LIST_LOGIN: onPlatformLoginReply(message); break;
    case _MSG_RESP_LIST_SERVERINFO_PLAYER: onServerHistory(message); break;
    case _MSG_RESP_LIST_SERVERINFO_ALL: onAllServers(message); break;
    case _MSG_RESP_LIST_SERVERINFO_DETAIL: onServerDetail(message); break;
    default: break;
  }
}

void LoginPanel::showLoginError() {
  // Also ends the wait when the time-out itself led here, so the timer cannot fire again behind
  // the dialog.
  stopAwaitingListServer();
  setAccountGroupVisible(false);
  setLoginButtonVisible(false);
  setServerGroupVisible(false);
  setTestButtonVisible(false);
  // Every way out leads back to login: this screen has nothing left to press.
  showReturnToLoginDialog(kLoginErrorText);
}

bool LoginPanel::connect_GameServer() {
  // Both conditions are needed: forgetServers clears the address along with the success flag, and
  // no connection is tried without an address.
  if (!isGetGameServerSuccess || GameServerIP.empty()) return false;
  return NetManager_ConnectToServerForIPAndPort(GameServerIP, GameServerPort);
}

void LoginPanel::awaitListServer() {
  // Replaces a wait that is still running, so there is one timer at most and each request gets the
  // full time.
  stopAwaitingListServer();
  listServerWait_ = Scheduler::instance().schedule(
      [](float dt) { globals().call<void(float)>("LoginPanel_ListServerTimeout", dt); }, kListServerTimeout);
}

void LoginPanel::stopAwaitingListServer() {
  if (!listServerWait_) return;
  Scheduler::instance().unschedule(*listServerWait_);
  listServerWait_.reset();
}

void LoginPanel::listServerTimedOut() {
  // Without an id the answer has already come or the wait was given up, so a late call must not
  // drop a working connection.
  if (!listServerWait_) return;
  log("login: the list server did not answer within " + std::to_string(static_cast<int>(kListServerTimeout)) + " s");
  // Nothing that comes later is waited for.
  NetWorker::instance().DisConnect();
  showLoginError();
}

void LoginPanel::bindListServerReplies() {
  NetWorker& net = NetWorker::instance();
  // All four replies share one callback; netCallback tells them apart by message id.
  for (int id : {_MSG_RESP_LIST_SERVERINFO_PLAYER, _MSG_RESP_LIST_LOGIN, _MSG_RESP_LIST_SERVERINFO_ALL,
                 _MSG_RESP_LIST_SERVERINFO_DETAIL}) {
    net.RegisterMsgHandler(id, kNetCallback);
  }
}

// --- Current server ---

void LoginPanel::setCurrentServer(const ServerEntry& server) {
  // Changes only the member and its label; the choice reaches the store when saveLoginData runs.
  currentServer = server;
  refreshCurrentServerLabel();
}

void LoginPanel::refreshCurrentServerLabel() {
  MapResumeManager& texts = MapResumeManager::instance();
  // Covers no server as well as a record without an ID, and makes the ID safe to read for the
  // lookup below.
  if (!currentServer || !currentServer->ID) {
    currentServerText_->setText(texts.getContent(kNoServerText));
    return;
  }
  std::string text = serverTitle(*currentServer);
  // Either source is enough: the state in the server's own entry, or its ID in the set of servers
  // known to be under maintenance. The mark follows the title in brackets.
  if (currentServer->State == ServerEntry::kStateMaintenance || maintainServer.count(*currentServer->ID) != 0) {
    text += "(" + texts.getContent(kMaintenanceMarkText) + ")";
  }
  currentServerText_->setText(text);
}

// --- Widget groups ---

void LoginPanel::setAccountGroupVisible(bool visible) {
  // The login button goes with the account field here. The SDK login needs the button without the
  // field and so uses setLoginButtonVisible.
  accountGroup_->setVisible(visible);
  loginButton_->setVisible(visible);
}

void LoginPanel::setLoginButtonVisible(bool visible) { loginButton_->setVisible(visible); }

void LoginPanel::setServerGroupVisible(bool visible) {
  serverBox_->setVisible(visible);
  startButton_->setVisible(visible);
}

// The battle test exists only in the Windows build.
void LoginPanel::setTestButtonVisible(bool visible) {
  testButton_->setVisible(visible && config().targetPlatform == PLATFORM_OS_WINDOWS);
}

// --- Return to login ---

void LoginPanel::forgetServers() {
  currentServer.reset();
  historyServer.reset();
  allServer.reset();
  // The queue pairs askers with answers in order, so an entry left from the closed connection
  // would credit the next login's first answer to the wrong asker.
  allServersAskers_.clear();
  listServerReached_ = false;
  isGetGameServerSuccess = false;
  GameServerIP.clear();
  GameServerPort = 0;
  // Detached before the pointer is let go, because afterwards this object could no longer reach
  // the request to stop its completion.
  if (gameServerRequest_) gameServerRequest_->detachCompletion();
  gameServerRequest_.reset();
}

