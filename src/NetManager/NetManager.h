#pragma once

#include <string>

#include "host/NetWorker.h"
#include "src/Runtime/ModuleTable.h"

// The thin layer between the older senders and the network worker: host request records go
// out with a fresh sequence id, the socket connects here, and the loss of the connection
// (reported by the host as NetManager_DisconnectFromServer) leads back to the login screen.
class NetManager final : public Module {
 public:
  void defineGlobals() override;

  // Set when the host reports the connection lost, cleared by the next successful connect:
  // while set, the lost-connection dialog is up or the connection was given up.
  bool connectionLost = false;

  // Sends a host request record. A record with a SeqID field always carries the worker's next
  // id, whatever the sender put there; the flag goes to the worker as the sender passed it.
  template <class Record>
  void sendMsg(Record request, bool flag = false) {
    if constexpr (requires { request.SeqID; }) {
      request.SeqID = static_cast<decltype(request.SeqID)>(NetWorker::instance().getSeqID());
    }
    NetWorker::instance().SendMsg(HostRequestRecord{std::move(request)}, flag);
  }
};

NetManager& NetManager_getModule();

// Starts the sequence ids anew and connects; true when connected.
bool NetManager_ConnectToServerForIPAndPort(const std::string& address, int port);
// The host's report of a lost connection.
void NetManager_DisconnectFromServer();
