/*
 * Drives the login screen without a display and checks what it shows, remembers and asks of the
 * list server for the custom, device and SDK login types. Each test builds a LoginRoad, sets up
 * the configuration, platform and saved values, and then opens the screen through logInAs or
 * show(true). That order matters because an automatic login can start during the opening call
 * itself. Afterwards the tests tap buttons, step frames or deliver replies, and read the recorded
 * connections and requests. The last test checks sha256Hex, whose digests the UC token tests
 * compare against saved values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LoginRoad.h"
#include "src/AudioEngine.h"
#include "src/Enum.h"
#include "src/Sha256.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/SelectServerPanel.h"

namespace {

// Searches the stored values, not the keys, for a substring, so a text embedded in a longer saved
// value is found too. With an empty text it returns true as soon as the store holds one entry.
bool anyValueHolds(const HeadlessKeyValueStore& store, const std::string& text) {
  return std::any_of(store.values.begin(), store.values.end(),
                     [&](const auto& kv) { return kv.second.find(text) != std::string::npos; });
}

// The button name is completed to the widget path inside the notice, so "okButton" taps
// "panelGameTips.okButton".
void tapNotice(LoginRoad& r, const std::string& button) { r.h.tap("GameTips", "panelGameTips." + button); }

}  // namespace

TEST(LoginPanel, ScreenShowsTheResourceVersionAndItsAnimation) {
  LoginRoad r;
  // The version is set before the module is fetched, and no show() follows: the label has to be
  // filled by the time LoginPanel_getModule() returns.
  r.h.host().autoUpdate().curVersion = "1.4.2";
  LoginPanel_getModule();
  EXPECT_FALSE(r.h.panel("LoginPanel")->maskEnabled());
  EXPECT_EQ(r.login("labelVersion")->getText(), "1.4.2");
  EXPECT_FALSE(r.login("loginInitLabel")->isVisible());
  EXPECT_FALSE(r.login("loginSprite")->isVisible());
  // After the version check's own.
  ASSERT_FALSE(r.h.host().armatures().played.empty());
  // back() on an empty container is undefined, which is why the check before it is an ASSERT that
  // ends the test.
  const auto& played = r.h.host().armatures().played.back();
  EXPECT_EQ(played.parent, "loginNode");
  EXPECT_EQ(played.name, "js_effect_2221");
  EXPECT_EQ(played.movement, "play");
  // The list-server replies reach the screen; the history and platform login come raw.
  EXPECT_FALSE(r.h.net().binding(_MSG_RESP_LIST_SERVERINFO_ALL)->raw);
  EXPECT_TRUE(r.h.net().binding(_MSG_RESP_LIST_SERVERINFO_PLAYER)->raw);
  EXPECT_TRUE(r.h.net().binding(_MSG_RESP_LIST_LOGIN)->raw);
  EXPECT_EQ(r.h.net().binding(_MSG_RESP_ONLINE_REWARD_INFO)->name, "NetCallbackManager_onlineInfo");
}

// --- Custom login type ---

TEST(LoginPanel, CustomLoginWithASavedAccountConnectsByItself) {
  LoginRoad r;
  r.logInAs("alice");
  EXPECT_TRUE(r.h.panel("LoginPanel")->isVisible());
  EXPECT_EQ(AudioEngine_getModule().musicId(), AudioEngine::kLoginMusic);
  EXPECT_EQ(r.login("setAccountPanel.setAccountTextField")->getText(), "alice");
  EXPECT_TRUE(r.connectedToListServer());
  // The count covers attempts, so 1 means the first try succeeded and nothing connected a second
  // time.
  EXPECT_EQ(r.h.net().connectCount(), 1);
  // Nothing saved: both lists are asked for, under the account.
  ASSERT_EQ(r.sent<Msg_Request_List_Serverinfo_Player>().size(), 1u);
  // With a custom login the account name itself travels in the Device field.
  EXPECT_EQ(r.sent<Msg_Request_List_Serverinfo_Player>()[0].Device, "alice");
  ASSERT_EQ(r.sent<Msg_Request_List_ServerInfo_all>().size(), 1u);
  // The element is copied out, so it stays valid even if sent() returns a temporary vector.
  const auto all = r.sent<Msg_Request_List_ServerInfo_all>()[0];
  EXPECT_EQ(all.Platform, 1);
  EXPECT_EQ(all.Version, "1.0.0");
  EXPECT_EQ(all.AccountID, "alice");
  EXPECT_FALSE(r.accountGroupShown());
  // The flag ends up false even after an automatic login that no notice interrupted.
  EXPECT_FALSE(LoginPanel_getModule().quickLogin);
}

TEST(LoginPanel, CustomLoginNoticeTurnsQuickLoginOffAndWaitsForTheLoginButton) {
  // Closing the notice must count the same as confirming it. A new LoginRoad per round lets the
  // connection counts start at zero.
  for (const char* noticeButton : {"okButton", "closeButton"}) {
    SCOPED_TRACE(noticeButton);
    LoginRoad r;
    config().noticeStr = "Server news";
    // A last server is saved on purpose: without the notice, these data would lead straight to the
    // detail request of server 5, as SavedDataGiveTheLastServerAndItsQuickLogin shows.
    r.saveServers("alice", {{5, "North"}}, 5);
    r.logInAs("alice");
    ASSERT_TRUE(r.noticeShown("Notice"));
    EXPECT_EQ(r.h.panel("GameTips")->widget("panelGameTips.ScrollViewInfo.labelInfo")->getText(), "Server news");
    EXPECT_EQ(r.h.net().connectCount(), 0);

    tapNotice(r, noticeButton);
    EXPECT_TRUE(r.accountGroupShown());
    EXPECT_TRUE(r.login("loginButton")->isVisible());
    EXPECT_FALSE(LoginPanel_getModule().quickLogin);
    // Dismissing the notice does not connect; it takes the tap on the login button below.
    EXPECT_EQ(r.h.net().connectCount(), 0);

    r.h.tap("LoginPanel", "loginButton");
    // The notice text is still configured here, yet the tap connects instead of showing it again,
    // since the player has already seen it on this screen.
    EXPECT_FALSE(r.noticeShown("Notice"));
    EXPECT_TRUE(r.connectedToListServer());
    // Quick login is lost: the restored server goes through the lists, not straight to its
    // detail; its history is known, so only all servers are asked for.
    EXPECT_TRUE(r.sentRecords<MSG_REQUEST_LIST_SERVERINFO_DETAIL>().empty());
    EXPECT_TRUE(r.sent<Msg_Request_List_Serverinfo_Player>().empty());
    EXPECT_EQ(r.sent<Msg_Request_List_ServerInfo_all>().size(), 1u);
  }
}

TEST(LoginPanel, CustomLoginWaitsWhenNothingStartsItByItself) {
  struct Case {
    const char* name;
    std::string lastUserName;
    bool testModel;
  };
  // Two separate reasons to wait: the first case has no account to log in with, while the second
  // has one and is held back by the test model alone.
  for (const Case& c : {Case{"no saved account", "", false}, Case{"test model", "alice", true}}) {
    SCOPED_TRACE(c.name);
    LoginRoad r;
    config().bTestModel = c.testModel;
    r.logInAs(c.lastUserName);
    EXPECT_TRUE(r.accountGroupShown());
    EXPECT_TRUE(r.login("battleTestButton")->isVisible());  // a Windows build
    EXPECT_FALSE(r.serverGroupShown());
    EXPECT_EQ(r.h.net().connectCount(), 0);
    EXPECT_FALSE(LoginPanel_getModule().quickLogin);
  }
}

TEST(LoginPanel, LoginButtonTakesTheTypedAccountAndRefusesAnEmptyOne) {
  LoginRoad r;
  r.logInAs("");
  r.h.tap("LoginPanel", "loginButton");
  // Comparing the whole list also proves that the refusal shows exactly one toast.
  EXPECT_EQ(r.toasts(), (std::vector<std::string>{"Enter an account"}));
  EXPECT_TRUE(r.accountGroupShown());
  EXPECT_EQ(r.h.net().connectCount(), 0);

  // The same screen is used again, which shows that a refused tap leaves the login button working.
  ASSERT_TRUE(r.h.type("LoginPanel", "setAccountPanel.setAccountTextField", "bob"));
  r.h.tap("LoginPanel", "loginButton");
  EXPECT_FALSE(r.accountGroupShown());
  EXPECT_TRUE(r.connectedToListServer());
  EXPECT_EQ(LoginPanel_getModule().account, "bob");
  ASSERT_EQ(r.sent<Msg_Request_List_Serverinfo_Player>().size(), 1u);
  EXPECT_EQ(r.sent<Msg_Request_List_Serverinfo_Player>()[0].Device, "bob");
}

TEST(LoginPanel, CustomLoginAfterAReturnToLoginWaitsAndShowsTheNoticeAgain) {
  LoginRoad r;
  r.logInAs("alice");
  ASSERT_EQ(r.h.net().connectCount(), 1);
  // The notice is configured after the first login, so the connection made above was not delayed
  // by it.
  config().noticeStr = "Back soon";
  // reopen() drops the open connection. connectCount() is a running total and therefore stays at 1
  // instead of falling to 0.
  LoginPanel_getModule().reopen();
  EXPECT_FALSE(r.h.net().connected());
  EXPECT_TRUE(r.h.panel("LoginPanel")->isVisible());
  EXPECT_EQ(r.login("setAccountPanel.setAccountTextField")->getText(), "alice");
  EXPECT_TRUE(r.accountGroupShown());
  // Ten frames give a delayed automatic login the chance to show itself before the count is
  // checked again.
  for (int i = 0; i < 10; ++i) r.h.frame();
  EXPECT_EQ(r.h.net().connectCount(), 1);

  r.h.tap("LoginPanel", "loginButton");
  // After a return to login the notice comes with the tap, not with the opening of the screen, and
  // that tap does not connect yet.
  EXPECT_TRUE(r.noticeShown("Notice"));
  EXPECT_EQ(r.h.net().connectCount(), 1);
}

// --- Device login type ---

TEST(LoginPanel, DeviceLoginConnectsByItselfAndNeverShowsTheLoginButton) {
  struct Case {
    const char* name;
    int os;
    std::string notice;
    std::string account;
  };
  // The last column is the account expected for each system. loginUser is set to "droid-user" in
  // every round, so the iPhone and Windows rows also prove that those systems do not take it.
  const std::vector<Case> cases = {
      {"Android asks the platform", PLATFORM_OS_ANDROID, "", "droid-user"},
      {"iPhone, first login on the device", PLATFORM_OS_IPHONE, "", "02:00:00:00:00:01"},
      {"Windows with a saved device account", PLATFORM_OS_WINDOWS, "", "pc-user"},
      {"Android after the notice", PLATFORM_OS_ANDROID, "News", "droid-user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginRoad r;
    r.setTargetPlatform(c.os);
    config().noticeStr = c.notice;
    r.platform().loginType = kLoginTypeMAC;
    r.platform().loginUser = "droid-user";
    // The saved name is written before show(true), which picks the account. The other systems run
    // without one.
    if (c.os == PLATFORM_OS_WINDOWS) r.store().values["lastUserName"] = "pc-user";
    LoginPanel_getModule().show(true);
    // Checked both before and after the notice is dismissed, because the button must not appear
    // even while the login is waiting.
    EXPECT_FALSE(r.login("loginButton")->isVisible());
    if (!c.notice.empty()) {
      ASSERT_TRUE(r.noticeShown("Notice"));
      tapNotice(r, "okButton");
    }
    EXPECT_FALSE(r.login("loginButton")->isVisible());
    EXPECT_FALSE(r.accountGroupShown());
    EXPECT_TRUE(r.connectedToListServer());
    EXPECT_EQ(LoginPanel_getModule().account, c.account);
    ASSERT_EQ(r.sent<Msg_Request_List_ServerInfo_all>().size(), 1u);
    EXPECT_EQ(r.sent<Msg_Request_List_ServerInfo_all>()[0].AccountID, c.account);
    // The platform number follows the target system: 2 for iPhone, 1 for Android and Windows
    // alike.
    EXPECT_EQ(r.sent<Msg_Request_List_ServerInfo_all>()[0].Platform, c.os == PLATFORM_OS_IPHONE ? 2 : 1);
  }
}

// --- Platform SDK login type ---

TEST(LoginPanel, SdkLoginStartsByItselfOncePerRunAndNotAfterAReturnToLogin) {
  LoginRoad r;
  HeadlessPlatform& platform = r.platform();
  platform.loginType = kLoginTypeSDK;
  platform.sdkInitState = 0;
  platform.accountId = "sdk-7";
  platform.platLoginSucceeds = true;
  LoginPanel_getModule().show(true);
  // The login is polled frame by frame. Five frames with sdkInitState at 0 must not start it,
  // although the platform would accept it.
  for (int i = 0; i < 5; ++i) r.h.frame();
  EXPECT_EQ(platform.platLoginCalls, 0);  // the SDK is not ready yet

  platform.sdkInitState = 1;
  // One frame notices that the SDK is ready and calls the platform; the next one picks up the
  // answer. Tests of this login type therefore step two frames to get from opening to logged in.
  r.h.frame();
  EXPECT_EQ(platform.platLoginCalls, 1);
  r.h.frame();  // the platform answers: logged in
  EXPECT_EQ(platform.loginState, 1);
  EXPECT_FALSE(r.login("loginButton")->isVisible());
  EXPECT_TRUE(r.connectedToListServer());
  EXPECT_EQ(LoginPanel_getModule().account, "sdk-7");
  ASSERT_EQ(r.sent<Msg_Request_List_ServerInfo_all>().size(), 1u);
  EXPECT_EQ(r.sent<Msg_Request_List_ServerInfo_all>()[0].AccountID, "sdk-7");
  // Polling on after the success must not start a second platform login.
  for (int i = 0; i < 5; ++i) r.h.frame();
  EXPECT_EQ(platform.platLoginCalls, 1);

  LoginPanel_getModule().reopen();
  // The SDK is still ready, so an automatic start would raise the count to 2 within these frames.
  // It stays at 1 because the one automatic login of this run is used up.
  for (int i = 0; i < 5; ++i) r.h.frame();
  EXPECT_EQ(platform.platLoginCalls, 1);
  EXPECT_FALSE(r.login("loginButton")->isVisible());  // still logged in at the platform
  // The screen follows the platform's login state even after the reopening: one frame after the
  // state falls to 0 the button is offered, and a tap then makes the second platform call.
  platform.loginState = 0;
  r.h.frame();
  EXPECT_TRUE(r.login("loginButton")->isVisible());
  r.h.tap("LoginPanel", "loginButton");
  EXPECT_EQ(platform.platLoginCalls, 2);
}

TEST(LoginPanel, SdkLoginThatFailsShowsTheLoginButtonAgain) {
  LoginRoad r;
  r.platform().loginType = kLoginTypeSDK;
  r.platform().platLoginSucceeds = false;
  LoginPanel_getModule().show(true);
  r.h.frame();
  ASSERT_EQ(r.platform().platLoginCalls, 1);
  // The button is hidden by hand, so finding it visible one frame later proves that the failed
  // answer brought it back and that it was not merely left visible.
  r.login("loginButton")->setVisible(false);
  r.h.frame();
  EXPECT_TRUE(r.login("loginButton")->isVisible());
  EXPECT_EQ(r.h.net().connectCount(), 0);
  // Hiding the screen stops the poll.
  LoginPanel_getModule().show(false);
  // Zero active entries means that nothing else of the screen stays scheduled either.
  EXPECT_EQ(r.h.host().scheduler().activeCount(), 0);
}

TEST(LoginPanel, UcPlatformWithAnUnchangedTokenSendsNoPlatformLogin) {
  LoginRoad r;
  HeadlessPlatform& platform = r.platform();
  platform.loginType = kLoginTypeSDK;
  platform.appChannel = "uc_platform";
  platform.token = "token-1";
  platform.accountId = "uc-42";
  // The digest of the token is what gets saved. When it equals the digest of the platform's
  // current token, the login request to the list server is left out.
  r.store().values["seesionId"] = sha256Hex("token-1");
  r.store().values["lastUserName"] = "uc-42";
  // Servers are saved for this very account, so the empty currentServer below results from the
  // path taken and not from missing data.
  r.saveServers("uc-42", {{5, "North"}}, 5);
  platform.platLoginSucceeds = true;
  LoginPanel_getModule().show(true);
  r.h.frame();
  r.h.frame();
  EXPECT_TRUE(r.connectedToListServer());
  EXPECT_TRUE(r.sent<Msg_Request_List_Login>().empty());
  EXPECT_EQ(LoginPanel_getModule().seesionId, sha256Hex("token-1"));
  EXPECT_EQ(LoginPanel_getModule().account, "uc-42");
  // No saved data on this path: the list server gives the history.
  EXPECT_FALSE(LoginPanel_getModule().currentServer.has_value());
  ASSERT_EQ(r.sent<Msg_Request_List_Serverinfo_Player>().size(), 1u);
  EXPECT_EQ(r.sent<Msg_Request_List_Serverinfo_Player>()[0].Device, "uc-42");
}

TEST(LoginPanel, UcPlatformWithANewTokenSignsInAtTheListServer) {
  // Runs once with an accepted reply (0) and once with a refused one (1). The braces give the list
  // its uint8_t type, and the trace converts to int because a uint8_t would print as a character.
  for (uint8_t ret : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(int{ret});
    LoginRoad r;
    HeadlessPlatform& platform = r.platform();
    platform.loginType = kLoginTypeSDK;
    platform.appChannel = "uc_platform";
    platform.channel = "uc-login";
    platform.platformType = 7;
    platform.token = "secret-token";
    platform.accountId = "uc-42";
    // This digest belongs to a different token, so the comparison fails and the platform login has
    // to be sent.
    r.store().values["seesionId"] = sha256Hex("older-token");
    platform.platLoginSucceeds = true;
    LoginPanel_getModule().show(true);
    r.h.frame();
    r.h.frame();
    ASSERT_EQ(r.sent<Msg_Request_List_Login>().size(), 1u);
    const auto request = r.sent<Msg_Request_List_Login>()[0];
    EXPECT_EQ(request.PlatformType, 7);
    EXPECT_EQ(request.AccountID, "uc-42");
    EXPECT_EQ(request.LoginChannel, "uc-login");
    EXPECT_EQ(request.AppChannel, "uc_platform");
    EXPECT_EQ(request.Token, "secret-token");
    EXPECT_EQ(request.Version, "");
    EXPECT_EQ(request.Udid, "");
    // The server lists wait for the reply, since the account they are asked for may still change.
    EXPECT_TRUE(r.sent<Msg_Request_List_ServerInfo_all>().empty());

    // The button starts in the opposite of the expected state: visible before an accepted reply
    // that must hide it, hidden before a refused one that must show it. A reply that did nothing
    // would fail in both rounds.
    r.login("loginButton")->setVisible(ret == 0);
    r.deliverListLogin(ret, "server-acc");
    if (ret == 0) {
      // The new digest is saved after acceptance only. A refusal leaves the older one in place, so
      // the same token still counts as new at the next login.
      EXPECT_EQ(r.store().values["seesionId"], sha256Hex("secret-token"));
      // The account in the reply replaces the platform's own: "uc-42" becomes "server-acc" in the
      // platform, in the panel and in the list request that follows.
      EXPECT_EQ(platform.accountId, "server-acc");
      EXPECT_EQ(LoginPanel_getModule().account, "server-acc");
      EXPECT_FALSE(r.login("loginButton")->isVisible());
      ASSERT_EQ(r.sent<Msg_Request_List_ServerInfo_all>().size(), 1u);
      EXPECT_EQ(r.sent<Msg_Request_List_ServerInfo_all>()[0].AccountID, "server-acc");
    } else {
      EXPECT_TRUE(r.login("loginButton")->isVisible());
      EXPECT_EQ(r.store().values["seesionId"], sha256Hex("older-token"));
      EXPECT_TRUE(r.sent<Msg_Request_List_ServerInfo_all>().empty());
    }
    // The token itself is never kept or written to the log.
    EXPECT_FALSE(anyValueHolds(r.store(), "secret-token"));
    EXPECT_FALSE(r.h.logged("secret-token"));
  }
}

TEST(LoginPanel, ShortPlatformLoginReplyIsLoggedAndChangesNothing) {
  LoginRoad r;
  r.logInAs("alice");
  // Clears the requests of the login itself, so the final check sees just what the short reply
  // caused.
  r.h.net().clearSent();
  // The first byte is the success code, so the length has to be checked before the code is acted
  // on. Otherwise this reply would pass for an accepted login.
  r.h.deliver(_MSG_RESP_LIST_LOGIN, {0, 'x'});
  EXPECT_TRUE(r.h.logged("short platform login reply"));
  EXPECT_EQ(LoginPanel_getModule().account, "alice");
  EXPECT_TRUE(r.h.net().sent().empty());
}

TEST(LoginPanel, SdkSavedDataOfAnotherAccountAreNotRestored) {
  LoginRoad r;
  r.platform().loginType = kLoginTypeSDK;
  r.platform().accountId = "new-account";
  r.platform().platLoginSucceeds = true;
  // The saved name differs from the account the platform reports, so the saved history of
  // "old-account" must not be used, and the server history is requested for "new-account".
  r.store().values["lastUserName"] = "old-account";
  r.saveServers("old-account", {{5, "North"}}, 5);
  LoginPanel_getModule().show(true);
  r.h.frame();
  r.h.frame();
  EXPECT_FALSE(LoginPanel_getModule().currentServer.has_value());
  EXPECT_EQ(LoginPanel_getModule().account, "new-account");
  ASSERT_EQ(r.sent<Msg_Request_List_Serverinfo_Player>().size(), 1u);
  EXPECT_EQ(r.sent<Msg_Request_List_Serverinfo_Player>()[0].Device, "new-account");
}

// --- Saved login data ---

TEST(LoginPanel, SavedDataGiveTheLastServerAndItsQuickLogin) {
  LoginRoad r;
  // The last server is the second entry, so choosing the first one by position would give 5 and
  // fail.
  r.saveServers("alice", {{5, "North"}, {6, "South"}}, 6);
  r.logInAs("alice");
  const LoginPanel& panel = LoginPanel_getModule();
  // Ends the test before an empty optional is dereferenced on the next lines.
  ASSERT_TRUE(panel.currentServer.has_value());
  EXPECT_EQ(panel.currentServer->ID, 6);
  EXPECT_EQ(r.serverLabel(), "6: South");
  ASSERT_TRUE(panel.historyServer.has_value());
  EXPECT_EQ(panel.historyServer->size(), 2u);
  EXPECT_EQ(SelectServerPanel_getModule().lastServer.ID, 6);
  EXPECT_EQ(SelectServerPanel_getModule().historyServer->size(), 2u);
  // Quick login: straight to the server's detail, no lists.
  const auto detail = r.sentRecords<MSG_REQUEST_LIST_SERVERINFO_DETAIL>();
  ASSERT_EQ(detail.size(), 1u);
  EXPECT_EQ(detail[0].first.ID, 6);
  EXPECT_TRUE(r.sent<Msg_Request_List_ServerInfo_all>().empty());
}

TEST(LoginPanel, SavedDataWhoseLastServerMatchesNoneGiveAnEmptyCurrentServer) {
  LoginRoad r;
  // The last server 9 is not among the saved ones, which hold just 5.
  r.saveServers("alice", {{5, "North"}}, 9);
  r.logInAs("alice");
  const LoginPanel& panel = LoginPanel_getModule();
  // The optional is filled but its entry has no ID. This differs from rejected or absent data,
  // where currentServer itself stays empty.
  ASSERT_TRUE(panel.currentServer.has_value());
  EXPECT_FALSE(panel.currentServer->ID.has_value());
  EXPECT_EQ(r.serverLabel(), "No server");
  // A missing ID is reported to callers as 0.
  EXPECT_EQ(globals().call<int()>("GetCurrentServerID"), 0);
  // Without a last server quick login has nothing to enter: the lists are asked for.
  EXPECT_TRUE(r.sentRecords<MSG_REQUEST_LIST_SERVERINFO_DETAIL>().empty());
  EXPECT_EQ(r.sent<Msg_Request_List_ServerInfo_all>().size(), 1u);
}

TEST(LoginPanel, SavedDataThatAreNotOfTheirShapeCountAsAbsent) {
  std::string manyServers = R"({"lastServerID":1,"historyServer":[)";
  // The loop includes 1000 and so writes 1001 entries, with a comma before each but the first.
  // Every entry is well formed, which leaves their number as the reason to reject the text.
  for (int i = 0; i <= 1000; ++i) manyServers += std::string(i ? "," : "") + R"({"ID":1,"Name":"n"})";
  manyServers += "]}";
  // One flaw rejects the whole text: an intact lastServerID of 5 is not kept when the history
  // beside it is wrong. The id 70000 lies above 65535, the largest unsigned 16-bit value. The long
  // text is 307200 spaces followed by an object, and the nested one opens 100000 arrays, deep
  // enough to matter to a parser that recurses per level.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "lastServerID=5"},
      {"cut short", R"({"lastServerID":5,"historyServer":[{"ID":5)"},
      {"an array", "[1,2,3]"},
      {"id as text", R"({"lastServerID":"5","historyServer":[]})"},
      {"id out of range", R"({"lastServerID":70000,"historyServer":[]})"},
      {"negative id", R"({"lastServerID":-1,"historyServer":[]})"},
      {"fractional id", R"({"lastServerID":5.5,"historyServer":[]})"},
      {"no history", R"({"lastServerID":5})"},
      {"history not a list", R"({"lastServerID":5,"historyServer":{"ID":5}})"},
      {"server not an object", R"({"lastServerID":5,"historyServer":[5]})"},
      {"server without a name", R"({"lastServerID":5,"historyServer":[{"ID":5}]})"},
      {"name not a text", R"({"lastServerID":5,"historyServer":[{"ID":5,"Name":7}]})"},
      {"url not a text", R"({"lastServerID":5,"historyServer":[{"ID":5,"Name":"N","Url":[]}]})"},
      {"too many servers", manyServers},
      {"too long", std::string(300 * 1024, ' ') + "{}"},
      {"deeply nested", std::string(100000, '[') + std::string(100000, ']')},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    LoginRoad r;
    // The raw text is written under the account's own key, "UserLoginData_" followed by the name.
    r.store().values["UserLoginData_alice"] = text;
    r.logInAs("alice");
    EXPECT_TRUE(r.h.logged("saved login data ignored"));
    EXPECT_FALSE(LoginPanel_getModule().currentServer.has_value());
    // The account starts without saved servers: the list server gives them.
    EXPECT_EQ(r.sent<Msg_Request_List_Serverinfo_Player>().size(), 1u);
  }
}

// --- List server ---

TEST(LoginPanel, TenRefusedConnectionsGiveOneDialogThenTheReturnToLogin) {
  // All three ways of leaving the dialog must have the same result.
  for (const char* button : {"confirmButton", "cancelButton", "exitButton"}) {
    SCOPED_TRACE(button);
    LoginRoad r;
    // Has to come before logInAs, which already starts the connection.
    r.h.net().setAcceptConnections(false);
    r.logInAs("alice");
    EXPECT_EQ(r.h.net().connectCount(), LoginPanel::kListServerTries);
    // The failed tries share a single dialog; it is not created once per try.
    EXPECT_EQ(r.h.host().panels().createdCount("ConfirmPanel"), 1);
    EXPECT_TRUE(r.loginErrorShown());
    EXPECT_FALSE(r.h.panel("ConfirmPanel")->maskEnabled());
    EXPECT_FALSE(r.accountGroupShown());
    EXPECT_FALSE(r.serverGroupShown());
    EXPECT_FALSE(r.login("battleTestButton")->isVisible());

    r.h.tap("ConfirmPanel", button);
    EXPECT_FALSE(r.loginErrorShown());
    // Comparing the whole list proves that the tap changes the game state exactly once.
    EXPECT_EQ(r.h.host().game().gameStates, (std::vector<int>{GameStateType::Login}));
    // The fresh screen waits for the player: quick login is over.
    EXPECT_TRUE(r.h.panel("LoginPanel")->isVisible());
    EXPECT_TRUE(r.accountGroupShown());
    // The total is unchanged after the return to login, so no new round of tries has begun.
    EXPECT_EQ(r.h.net().connectCount(), LoginPanel::kListServerTries);
  }
}

TEST(LoginPanel, UnknownListServerGivesTheLoginErrorWithoutTrying) {
  // Covers an empty port, one above 65535, one with a trailing letter and a negative one. "80a"
  // has to be refused as a whole; a lenient conversion would stop at the letter and connect to
  // port 80. Unlike a refused connection, an unusable port is not tried even once.
  for (const char* port : {"", "70000", "80a", "-1"}) {
    SCOPED_TRACE(port);
    LoginRoad r;
    VersionDetectionPanel_getModule().listServerPort = port;
    r.logInAs("alice");
    EXPECT_EQ(r.h.net().connectCount(), 0);
    EXPECT_TRUE(r.loginErrorShown());
  }
  LoginRoad r;
  // Here the port is left alone and the address is missing, which leads to the same error.
  VersionDetectionPanel_getModule().listServerIP.reset();
  r.logInAs("alice");
  EXPECT_EQ(r.h.net().connectCount(), 0);
  EXPECT_TRUE(r.loginErrorShown());
}

// --- Current server ---

TEST(LoginPanel, CurrentServerGlobalsAndLabel) {
  LoginRoad r;
  LoginPanel& panel = LoginPanel_getModule();
  // Before a server is chosen, the globals answer with 0 and an empty name.
  EXPECT_EQ(globals().call<int()>("GetCurrentServerID"), 0);
  EXPECT_EQ(globals().call<std::string()>("GetCurrentServerName"), "");
  panel.setCurrentServer(ServerEntry{.ID = 7, .Name = "East"});
  EXPECT_EQ(globals().call<int()>("GetCurrentServerID"), 7);
  EXPECT_EQ(globals().call<std::string()>("GetCurrentServerName"), "East");
  EXPECT_EQ(r.serverLabel(), "7: East");
  // The label has the form "ID: Name". State 2 adds the maintenance suffix, while the entry above,
  // which sets no state, has none.
  panel.setCurrentServer(ServerEntry{.ID = 7, .Name = "East", .State = 2});
  EXPECT_EQ(r.serverLabel(), "7: East(Maintenance)");
  // Membership in maintainServer is enough for the suffix, even though the entry for 8 has state
  // 0. The ID is inserted first because setCurrentServer is what puts the label together here.
  panel.maintainServer.insert(8);
  panel.setCurrentServer(ServerEntry{.ID = 8, .Name = "West", .State = 0});
  EXPECT_EQ(r.serverLabel(), "8: West(Maintenance)");
}

TEST(LoginPanel, ButtonsOfTheScreen) {
  for (int os : {PLATFORM_OS_WINDOWS, PLATFORM_OS_ANDROID}) {
    LoginRoad r;
    r.setTargetPlatform(os);
    r.logInAs("");
    // The system is streamed into the message because a failure would not otherwise tell which
    // round it came from.
    EXPECT_EQ(r.login("battleTestButton")->isVisible(), os == PLATFORM_OS_WINDOWS) << os;
  }
  LoginRoad r;
  r.logInAs("");
  r.h.tap("LoginPanel", "battleTestButton");
  EXPECT_TRUE(config().isTest);
  EXPECT_TRUE(r.h.shown("BattleLoadingPanel"));

  LoginRoad other;
  other.logInAs("");
  other.h.tap("LoginPanel", "selectServerButton");
  EXPECT_TRUE(other.h.panel("SelectServerPanel")->isVisible());
}

// The lengths cover different padding cases. The empty text is padding alone. The 56-byte text
// leaves no room for the marker byte and the 8-byte length in its 64-byte block and needs a second
// one. A million bytes fill exactly 15625 blocks, so the padding gets a block of its own.
TEST(Sha256, KnownAnswerVectors) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(sha256Hex(std::string(1000000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  // Bytes that are not text digest like any others.
  EXPECT_EQ(sha256Hex(std::string("\0", 1)), "6e340b9cffb37a989ca544e6bb780a2c78901d3fb33738768511a30617afa01d");
}
