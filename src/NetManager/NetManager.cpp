#include "src/NetManager/NetManager.h"

#include "host/GameHost.h"
#include "host/Globals.h"
#include "src/Config.h"
#include "src/TimeScale.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/LoginPanel.h"

CLIENT_MODULE(NetManager, "src/NetManager/NetManager");

namespace {
constexpr int kConnectionLostText = 30011;
constexpr int kDisconnectDialogZOrder = 2999;
}  // namespace

NetManager& NetManager_getModule() {
  return ModuleTable::instance().access<NetManager>("src/NetManager/NetManager");
}

void NetManager::defineGlobals() {
  globals().define<bool(const std::string&, int)>("NetManager_ConnectToServerForIPAndPort",
                                                  NetManager_ConnectToServerForIPAndPort);
  globals().define<void()>("NetManager_DisconnectFromServer", NetManager_DisconnectFromServer);
}

bool NetManager_ConnectToServerForIPAndPort(const std::string& address, int port) {
  NetWorker& worker = NetWorker::instance();
  worker.resetSeqID();
  GameHost::instance().cclog("NetManager_ConnectToServerForIPAndPort>>IP:" + address +
                             "  Prot:" + std::to_string(port));
  const bool connected = worker.Connect(address, port);
  if (connected) NetManager_getModule().connectionLost = false;
  return connected;
}

void NetManager_DisconnectFromServer() {
  if (config().isTest) return;
  NetManager_getModule().connectionLost = true;
  TimeScale_getModule().clearAll();
  // Every way out of the dialog leads back to login: closing it would leave the player in a
  // game without a connection.
  showReturnToLoginDialog(kConnectionLostText);
  ConfirmPanel_getModule().setLocalZOrder(kDisconnectDialogZOrder);
  // The loading screen's keep-alive timer, when that screen is part of this build.
  if (globals().has("stopActive")) globals().call<void()>("stopActive");
}
