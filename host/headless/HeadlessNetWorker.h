#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/Message.h"
#include "host/NetWorker.h"
#include "host/headless/TcpTransport.h"

// The network worker of the headless host. Two transports: a loopback for tests, which records
// what was sent and lets the test deliver replies, and TCP for the program.
class HeadlessNetWorker final : public NetWorker {
 public:
  enum class Transport { Loopback, Tcp };
  struct Sent {
    std::vector<uint8_t> payload;  // message id first, as endWrite returned it
    bool flag;
    uint16_t id() const { return payload.size() >= 2 ? uint16_t(payload[0] | payload[1] << 8) : 0; }
  };
  struct Binding {
    std::string name;
    bool raw;
  };
  using Decoder = std::function<std::any(const Message&)>;

  explicit HeadlessNetWorker(Transport transport) : transport_(transport) {}

  bool Connect(const std::string& ip, int port) override;
  void DisConnect() override;
  void resetSeqID() override { nextSeqId_ = 1; }
  int32_t getSeqID() override { return nextSeqId_++; }
  void SendMsg(const std::vector<uint8_t>& payload, bool flag) override;
  void SendFrame(const std::vector<uint8_t>& frame, bool flag) override;
  void SendMsg(const HostRequestRecord& record, bool flag) override;
  void RegisterMsgHandler(int id, const std::string& name) override { bindings_[id] = {name, false}; }
  void RegisterMsgRawHandler(int id, const std::string& name) override { bindings_[id] = {name, true}; }

  // Receives what arrived and hands each message to its handler; called once a frame.
  void poll();
  // Hands one whole frame (length, id, fields) to the handler bound to its id, at once.
  void deliver(std::vector<uint8_t> frame);
  // The host's own decoding of an id, offered to handlers bound with RegisterMsgHandler.
  void setDecoder(uint16_t id, Decoder decoder) { decoders_[id] = std::move(decoder); }

  // Loopback controls.
  void setAcceptConnections(bool accept) { acceptConnections_ = accept; }
  void dropConnection();  // the peer went away: the client hears of it by name

  bool connected() const { return connected_; }
  const std::string& connectedIp() const { return ip_; }
  int connectedPort() const { return port_; }
  int connectCount() const { return connectCount_; }
  const std::vector<Sent>& sent() const { return sent_; }
  // Host request records as the client handed them over, with their flag (on TCP they also go
  // out encoded, see HostRecordCodec.h).
  const std::vector<std::pair<HostRequestRecord, bool>>& sentRecords() const { return sentRecords_; }
  void clearSent() {
    sent_.clear();
    sentRecords_.clear();
  }
  const Binding* binding(int id) const;

 private:
  void sendOverTcp(const std::vector<uint8_t>& payload);  // message id first
  void sendFrameOverTcp(const std::vector<uint8_t>& frame);  // length first
  void lost();

  Transport transport_;
  TcpTransport tcp_;
  bool connected_ = false, acceptConnections_ = true;
  std::string ip_;
  int port_ = 0, connectCount_ = 0;
  int32_t nextSeqId_ = 1;
  std::map<int, Binding> bindings_;
  std::map<uint16_t, Decoder> decoders_;
  std::vector<Sent> sent_;
  std::vector<std::pair<HostRequestRecord, bool>> sentRecords_;
};
