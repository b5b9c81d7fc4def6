#pragma once

#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/Message.h"
#include "host/NetWorker.h"
#include "host/headless/SentPayloads.h"
#include "host/headless/TcpTransport.h"

// The network worker of the headless host. Two transports: a loopback for tests, which records
// what was sent and lets the test deliver replies, and TCP for the program.
class HeadlessNetWorker final : public NetWorker {
 public:
  enum class Transport { Loopback, Tcp };
  using Sent = SentPayload;
  struct Binding {
    std::string name;
    bool raw;
  };
  using Decoder = std::function<std::any(const Message&)>;

  // The last `keptSent` payloads and records sent are kept for inspection, so a long run stays
  // small. A frame whose beginning came and whose rest has not come within `partialFrameSeconds`
  // of the host's clock loses the connection: nothing after it could ever be read.
  explicit HeadlessNetWorker(Transport transport, TcpTransport::Limits limits = {}, size_t keptSent = 1000,
                             double partialFrameSeconds = 30)
      : transport_(transport),
        tcp_(limits),
        keptSent_(keptSent),
        partialFrameSeconds_(partialFrameSeconds),
        sent_(keptSent, kSentPayloadBytes) {}

  bool Connect(const std::string& ip, int port) override;
  void DisConnect() override;
  void resetSeqID() override { nextSeqId_ = 1; }
  int32_t getSeqID() override { return nextSeqId_++; }
  void SendMsg(const std::vector<uint8_t>& payload, bool flag) override;
  void SendFrame(const std::vector<uint8_t>& frame, bool flag) override;
  void SendMsg(const HostRequestRecord& record, bool flag) override;
  void RegisterMsgHandler(int id, const std::string& name) override { bindings_[id] = {name, false}; }
  void RegisterMsgRawHandler(int id, const std::string& name) override { bindings_[id] = {name, true}; }

  // Receives what arrived and hands each message to its handler; called once a frame with the
  // host's clock.
  void poll(double now);
  // Hands one whole frame (length, id, fields) to the handler bound to its id, at once.
  void deliver(std::vector<uint8_t> frame);
  // The host's own decoding of an id, offered to handlers bound with RegisterMsgHandler.
  void setDecoder(uint16_t id, Decoder decoder) { decoders_[id] = std::move(decoder); }
  // A request the host reads as the client sends it: `watch` gets its payload (message id first).
  using SentWatcher = std::function<void(std::span<const uint8_t>)>;
  void watchSent(uint16_t id, SentWatcher watch) { sentWatchers_[id] = std::move(watch); }
  // Likewise for the host request records the client hands over, whatever the transport: each
  // watcher sees every record and keeps what it reads.
  using RecordWatcher = std::function<void(const HostRequestRecord&)>;
  void watchSentRecords(RecordWatcher watch) { recordWatchers_.push_back(std::move(watch)); }
  // What the host reads of an id for its own stores, on every delivery whether a handler is
  // bound or not, raw or not: before the handler, so that the client sees the stores as the
  // answer left them, or after it, for a handler that compares the answer with the stores.
  enum class HostRead { beforeHandler, afterHandler };
  using Reader = std::function<void(const Message&)>;
  void readForHost(uint16_t id, Reader read, HostRead when = HostRead::beforeHandler) {
    (when == HostRead::beforeHandler ? readBefore_ : readAfter_)[id].push_back(std::move(read));
  }

  // Loopback controls.
  void setAcceptConnections(bool accept) { acceptConnections_ = accept; }
  void dropConnection();  // the peer went away: the client hears of it by name

  bool connected() const { return connected_; }
  const std::string& connectedIp() const { return ip_; }
  int connectedPort() const { return port_; }
  int connectCount() const { return connectCount_; }
  const SentPayloads& sent() const { return sent_; }
  // How many messages of an id were sent (payloads, and host records once encoded for the
  // socket) and handed to their handler or the host since the worker was made; never cleared.
  uint32_t sentCount(uint16_t id) const { return sentCounts_[id]; }
  uint32_t receivedCount(uint16_t id) const { return receivedCounts_[id]; }
  // Host request records as the client handed them over, with their flag (on TCP they also go
  // out encoded, see HostRecordCodec.h).
  const std::deque<std::pair<HostRequestRecord, bool>>& sentRecords() const { return sentRecords_; }
  void clearSent() {
    sent_.clear();
    sentRecords_.clear();
  }
  const Binding* binding(int id) const;
  const TcpTransport& tcp() const { return tcp_; }
  TcpTransport& tcp() { return tcp_; }

 private:
  void sendOverTcp(const std::vector<uint8_t>& payload);  // message id first
  void sendFrameOverTcp(const std::vector<uint8_t>& frame);  // length first
  void lost();
  // Hands the message to the host's readers and to the handler bound to its id.
  void dispatch(Message& message);
  void readAsHost(const std::map<uint16_t, std::vector<Reader>>& readers, const Message& message) const;

  Transport transport_;
  TcpTransport tcp_;
  bool connected_ = false, acceptConnections_ = true;
  std::string ip_;
  int port_ = 0, connectCount_ = 0;
  int32_t nextSeqId_ = 1;
  std::map<int, Binding> bindings_;
  std::map<uint16_t, Decoder> decoders_;
  std::map<uint16_t, SentWatcher> sentWatchers_;
  std::vector<RecordWatcher> recordWatchers_;
  void watched(std::span<const uint8_t> payload);
  std::map<uint16_t, std::vector<Reader>> readBefore_, readAfter_;
  size_t keptSent_;
  double partialFrameSeconds_;
  std::optional<double> partialSince_;  // when the frame now waiting for its rest began to wait
  // Room made up front for each payload kept; the client's requests are shorter.
  static constexpr size_t kSentPayloadBytes = 64;
  SentPayloads sent_;
  Message incoming_;  // each frame polled is handed over in it, its storage kept
  bool dispatching_ = false;  // a handler runs with incoming_
  std::deque<std::pair<HostRequestRecord, bool>> sentRecords_;
  std::vector<uint32_t> sentCounts_ = std::vector<uint32_t>(65536), receivedCounts_ = std::vector<uint32_t>(65536);
};
