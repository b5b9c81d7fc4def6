#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "host/HostSingleton.h"

// A request record that the host builds and encodes itself: a value of one of the record types
// of host/HostRecords.h, with its SeqID already set by the sender.
struct HostRequestRecord {
  std::any record;
};

// The socket worker. A message with a bound id is handed to the global of that name as
// name(messageId, message) with `const Message&`; a later binding of an id, under either form,
// replaces the earlier one. On loss of the connection the host calls the global
// `NetManager_DisconnectFromServer()`.
class NetWorker : public HostSingleton<NetWorker> {
 public:
  virtual ~NetWorker() = default;
  virtual bool Connect(const std::string& ip, int port) = 0;  // synchronous
  virtual void DisConnect() = 0;
  virtual void resetSeqID() = 0;
  virtual int32_t getSeqID() = 0;  // the id of the next request; called once per request
  // Sends a finished buffer from endWrite (message id first); the flag is passed on unchanged.
  virtual void SendMsg(const std::vector<uint8_t>& payload, bool flag = false) = 0;
  // Sends a whole frame, its uint16 length already in front of the message id: the codec writes
  // requests so, and the socket takes the bytes as they stand.
  virtual void SendFrame(const std::vector<uint8_t>& frame, bool flag = false) {
    if (frame.size() >= 2) SendMsg(std::vector<uint8_t>(frame.begin() + 2, frame.end()), flag);
  }
  // Sends a host request record, encoded by the host.
  virtual void SendMsg(const HostRequestRecord& record, bool flag = false) = 0;
  // Binds with the host's decoded record offered for the ids the host decodes.
  virtual void RegisterMsgHandler(int id, const std::string& name) = 0;
  // Binds with the raw message only.
  virtual void RegisterMsgRawHandler(int id, const std::string& name) = 0;
};
