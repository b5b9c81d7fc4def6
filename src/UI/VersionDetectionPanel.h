#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/Engine.h"
#include "host/Http.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The version check against the server-list file: fetches the file (unless the splash screen's
// prefetch brought it), applies its switches, links and notice, refuses to go on when the app's
// channel has a newer published version (except on iPhone, iPad and Mac), chooses one list
// server at random and starts the resource update. What it chooses and applies stays for the
// life of the process.
class VersionDetectionPanel final : public Module {
 public:
  // Failed fetches retried back to back before the error dialog.
  static constexpr int kMaxRetries = 5;

  ~VersionDetectionPanel() override;
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  // Fetches the file. `completion` (may be empty) replaces any earlier one and runs once when a
  // fetch succeeds; with one, the waiting layer shows while the fetch lasts.
  void onHttpRequestListXml(std::function<void()> completion);
  // Reads the fetched file and acts on it; fetches it first when nothing was fetched yet.
  void parseListXml();
  // The error dialog; both of its buttons fetch the file again.
  void connectConfirmFailed();
  // Hands over to the resource update.
  void startUpdate();

  std::string listXMLInfo;  // the text of the last successful fetch
  int tryConnectTimes = 0;  // failed fetches counted; back to 0 when the retries run out
  // The list server chosen from the file, read by the login screen.
  std::optional<std::string> listServerIP;
  std::optional<std::string> listServerPort;

 private:
  void onListXmlAnswer();
  void onWaitingTick();
  void cancelWaitingTimer();
  // The fetch has answered: the waiting layer goes, or never comes.
  void endWaiting();

  PanelRef panel_;
  std::function<void()> downCallFunc_;
  std::shared_ptr<HttpRequest> request_;
  std::optional<Scheduler::TimerId> waitingTimer_;
  bool waitingShown_ = false;
};

VersionDetectionPanel& VersionDetectionPanel_getModule();
// The entry after the splash screen (or straight from the start file): the version check, or in
// the battle-test build the offline test battle.
void detection();
