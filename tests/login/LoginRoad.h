#pragma once

// The login road as the host drives it: texts, a list server chosen by the version check, replies
// of the list server built on the wire, and the requests the client sent read back.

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

struct ServerRow {
  uint16_t id;
  std::string name;
  uint8_t state;
};

// A fresh client on the headless host, ready for the login: one per test or per case.
class LoginRoad {
 public:
  static constexpr const char* kListServerIp = "10.0.0.1";
  static constexpr int kListServerPort = 7001;
  static constexpr int kUrlField = 256;  // the address field of the server detail reply

  LoginRoad() {
    // Settings and timer slots as a fresh run has them.
    ModuleTable::instance().load("src/Config");
    ModuleTable::instance().load("src/Global");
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

  // --- Replies of the list server ---

  void deliverHistory(uint8_t end, const std::vector<std::pair<uint16_t, std::string>>& servers) {
    Msg_Resp_List_Serverinfo_Player reply;
    reply.End = end;
    reply.Len = static_cast<uint8_t>(servers.size());
    for (const auto& [id, name] : servers) {
      reply.HistoryInfo.push_back({.ID = id, .Name = "player"});
      reply.SrvName.push_back(name);
    }
    WireWriter w;
    msg::write_fields(reply, w);
    h.deliver(_MSG_RESP_LIST_SERVERINFO_PLAYER, w.bytes());
  }

  void deliverAllServers(uint8_t end, const std::vector<ServerRow>& servers) {
    WireWriter w;
    w.u8(end);
    w.u8(static_cast<uint8_t>(servers.size()));
    for (const ServerRow& server : servers) {
      w.u16(server.id);
      w.str(server.name, MAX_NAME);
      w.u8(server.state);
    }
    h.deliver(_MSG_RESP_LIST_SERVERINFO_ALL, w.bytes());
  }

  void deliverDetail(const std::string& url) {
    WireWriter w;
    w.str(url, kUrlField);
    h.deliver(_MSG_RESP_LIST_SERVERINFO_DETAIL, w.bytes());
  }

  void deliverListLogin(uint8_t ret, const std::string& accountId) {
    WireWriter w;
    msg::write_fields(Msg_Resp_List_Login{.Ret = ret, .AccountID = accountId, .Session = "s"}, w);
    h.deliver(_MSG_RESP_LIST_LOGIN, w.bytes());
  }

  // --- What the client sent ---

  // The requests of table M sent so far, read back with the table's own layout; `withSequenceId`
  // for the tables that carry one.
  template <class M>
  std::vector<M> sent(bool withSequenceId = false) {
    std::vector<M> requests;
    for (const auto& s : h.net().sent()) {
      if (s.id() != M::kId) continue;
      std::vector<uint8_t> fields(s.payload.begin() + (withSequenceId ? 6 : 2), s.payload.end());
      const auto decoded = msg::read_buffer<M>(Message{M::kId, makeFrame(M::kId, fields), {}});
      EXPECT_TRUE(decoded.complete);
      requests.push_back(decoded.value);
    }
    return requests;
  }

  // The host request records of type R sent so far, with their flags.
  template <class R>
  std::vector<std::pair<R, bool>> sentRecords() {
    std::vector<std::pair<R, bool>> records;
    for (const auto& [record, flag] : h.net().sentRecords()) {
      if (const R* r = std::any_cast<R>(&record.record)) records.emplace_back(*r, flag);
    }
    return records;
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

  Harness h;
};
