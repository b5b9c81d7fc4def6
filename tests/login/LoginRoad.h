#pragma once

// The login road as the host drives it: texts, a list server chosen by the version check, replies
// of the list server, and the requests the client sent read back.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/WireBuffer.h"
#include "src/Config.h"
#include "src/Msg/LoginMessages.h"
#include "src/UI/LoginPanel.h"
#include "src/UI/VersionDetectionPanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/ServerSends.h"

// A fresh client on the headless host, ready for the login: one per test or per case.
class LoginRoad {
 public:
  static constexpr const char* kListServerIp = "10.0.0.1";
  static constexpr int kListServerPort = 7001;
  static constexpr int kUrlField = 256;  // the address field of the server detail reply

  LoginRoad() {
    // The settings as the start file has them.
    ModuleTable::instance().load("src/Config");
    auto& texts = h.host().texts().texts;
    texts[50268] = "New";
    texts[50269] = "Busy";
    texts[50271] = "Maintenance";
    texts[50272] = ":";
    texts[50283] = "Notice";
    texts[50286] = "Server maintenance";
    texts[50296] = "Login failed";
    texts[51104] = "Enter an account";
    texts[51175] = "Recommended";
    texts[51184] = "Switch account?";
    texts[51185] = "Already bound";
    texts[51186] = "Bound elsewhere";
    texts[51187] = "Bind failed";
    texts[51189] = "This is your account";
    texts[51190] = "No other account";
    texts[51192] = "No server";
    VersionDetectionPanel& versionCheck = VersionDetectionPanel_getModule();
    versionCheck.listServerIP = kListServerIp;
    versionCheck.listServerPort = std::to_string(kListServerPort);
    platform().sdkInitState = 1;  // the platform kit is ready
  }

  HeadlessPlatform& platform() { return h.host().platform(); }
  HeadlessKeyValueStore& store() { return h.host().store(); }
  void setTargetPlatform(int os) {
    h.host().application().platform = os;
    loadConfig();
  }

  std::shared_ptr<HeadlessWidget> login(const std::string& path) { return h.panel("LoginPanel")->widget(path); }
  std::string serverLabel() { return login("currentBGSprite.currentServerText")->getText(); }
  bool accountGroupShown() { return login("setAccountPanel")->isVisible(); }
  bool serverGroupShown() { return login("currentBGSprite")->isVisible() && login("startButton")->isVisible(); }
  bool loginErrorShown() {
    auto dialog = h.panel("ConfirmPanel");
    return dialog && dialog->isVisible() && dialog->widget("buildingText")->getText() == "Login failed";
  }
  bool noticeShown(const std::string& title) {
    auto tips = h.panel("GameTips");
    return tips && tips->isVisible() && tips->widget("panelGameTips.labelName")->getText() == title;
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }
  bool connectedToListServer() {
    return h.net().connected() && h.net().connectedIp() == kListServerIp && h.net().connectedPort() == kListServerPort;
  }

  // --- Replies of the list server (see support/LoginReplies.h) ---

  void deliverHistory(uint8_t end, const std::vector<std::pair<uint16_t, std::string>>& servers) {
    h.deliver(login_replies::serverHistory(end, servers));
  }
  void deliverAllServers(uint8_t end, const std::vector<ServerRow>& servers) {
    h.deliver(login_replies::allServers(end, servers));
  }
  void deliverDetail(const std::string& url) { h.deliver(login_replies::serverDetail(url)); }
  void deliverListLogin(uint8_t ret, const std::string& accountId) {
    h.deliver(login_replies::listLogin(ret, accountId));
  }

  // --- What the client sent (see support/Requests.h) ---

  // The requests of table M sent so far; each must be exactly the table's layout.
  template <class M>
  std::vector<M> sent() {
    std::vector<M> requests;
    for (const SentRequest<M>& s : sentRequests<M>(h.net())) {
      EXPECT_TRUE(s.wellFormed) << M::kName;
      requests.push_back(s.request);
    }
    return requests;
  }
  template <class R>
  std::vector<std::pair<R, bool>> sentRecords() {
    return ::sentRecords<R>(h.net());
  }

  std::vector<uint16_t> allServerIds() {
    std::vector<uint16_t> ids;
    for (const ServerEntry& s : *LoginPanel_getModule().allServer) ids.push_back(s.ID.value_or(0));
    return ids;
  }

  // The custom login of a saved account: it starts by itself when the screen shows.
  void logInAs(const std::string& account) {
    store().values["lastUserName"] = account;
    LoginPanel_getModule().show(true);
  }
  // The platform kit's login on the channel that signs in at the list server with a new token:
  // the list server is reached, and the screen waits for the sign-in's answer before it asks for
  // the server lists.
  void awaitPlatformSignIn() {
    platform().loginType = kLoginTypeSDK;
    platform().appChannel = "uc_platform";
    platform().token = "new-token";
    platform().accountId = "uc-42";
    platform().platLoginSucceeds = true;
    LoginPanel_getModule().show(true);
    h.frame();
    h.frame();
  }
  // Saved login data of `account`: the servers in order, `last` entered last.
  void saveServers(const std::string& account, const std::vector<std::pair<uint16_t, std::string>>& servers,
                   uint16_t last) {
    std::string list;
    for (const auto& [id, name] : servers) {
      list += (list.empty() ? "" : ",") + std::string(R"({"ID":)") + std::to_string(id) + R"(,"Name":")" + name +
              R"(","Url":"http://gs.test/)" + std::to_string(id) + R"(.xml"})";
    }
    store().values["UserLoginData_" + account] =
        R"({"lastServerID":)" + std::to_string(last) + R"(,"historyServer":[)" + list + "]}";
  }

  // The host fills its player from the player data the road delivers, as the program's host does.
  Harness h{server_sends::playerFromServer()};
};
