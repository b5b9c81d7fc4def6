/*
 * Carries messages between the client and its connection, over TCP or a loopback that stops short
 * of the socket. Outgoing messages are recorded, counted and shown to watchers before the
 * transport is checked, except that a host record is counted only once encoded. Incoming frames,
 * from poll or deliver, all pass through dispatch, which runs the host's early readers, the bound
 * handler and the late readers in that order. A broken connection ends in lost, which tells the
 * client by a global function's name; DisConnect closes without that call.
 */
#include "host/headless/HeadlessNetWorker.h"

#include <span>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/headless/FrameSplitter.h"
#include "host/headless/HostRecordCodec.h"
#include "host/headless/WireBuffer.h"

bool HeadlessNetWorker::Connect(const std::string& ip, int port) {
  // Counts attempts, failed ones included.
  ++connectCount_;
  partialSince_.reset();
  resetSeqID();  // a new connection numbers its requests from the start
  ip_ = ip;
  port_ = port;
  connected_ = transport_ == Transport::Tcp ? tcp_.connect(ip, port) : acceptConnections_;
  // The transport hands each frame over in its buffer, which trades storage with this one: room
  // for the largest frame in both, so that no frame received makes either grow.
  if (connected_ && transport_ == Transport::Tcp) incoming_.bytes.reserve(kLargestFrame);
  return connected_;
}

void HeadlessNetWorker::DisConnect() {
  partialSince_.reset();
  tcp_.close();
  connected_ = false;
}

void HeadlessNetWorker::SendMsg(const std::vector<uint8_t>& payload, bool flag) {
  sent_.push(payload, flag);
  // The id is little-endian: bytes 34 12 in hex count under 0x1234. A payload below two bytes has
  // no id to count but is still recorded and passed on.
  if (payload.size() >= 2) ++sentCounts_[static_cast<uint16_t>(payload[0] | payload[1] << 8)];
  watched(payload);
  sendOverTcp(payload);
}

void HeadlessNetWorker::SendFrame(const std::vector<uint8_t>& frame, bool flag) {
  if (frame.size() < 4) return;
  // Drops the two length bytes, so that the record and the watchers see the same form as from
  // SendMsg, with the id first.
  sent_.push(std::span<const uint8_t>(frame).subspan(2), flag);
  ++sentCounts_[static_cast<uint16_t>(frame[2] | frame[3] << 8)];
  watched(std::span<const uint8_t>(frame).subspan(2));
  sendFrameOverTcp(frame);
}

void HeadlessNetWorker::watched(std::span<const uint8_t> payload) {
  if (payload.size() < 2 || sentWatchers_.empty()) return;
  const auto found = sentWatchers_.find(static_cast<uint16_t>(payload[0] | payload[1] << 8));
  if (found != sentWatchers_.end()) found->second(payload);
}

void HeadlessNetWorker::SendMsg(const HostRequestRecord& record, bool flag) {
  if (keptSent_ > 0) {
    // One record is added at a time, so dropping the oldest at the limit keeps the queue within
    // keptSent_.
    if (sentRecords_.size() == keptSent_) sentRecords_.pop_front();
    sentRecords_.emplace_back(record, flag);
  }
  for (const RecordWatcher& watch : recordWatchers_) watch(record);
  if (transport_ != Transport::Tcp || !connected_) return;
  if (auto payload = encodeHostRequest(record)) {
    if (payload->size() >= 2) ++sentCounts_[static_cast<uint16_t>((*payload)[0] | (*payload)[1] << 8)];
    sendOverTcp(*payload);
  } else {
    GameHost::instance().cclog("SendMsg: a host request record of an unknown type was not sent");
  }
}

void HeadlessNetWorker::sendOverTcp(const std::vector<uint8_t>& payload) {
  if (transport_ != Transport::Tcp || !connected_) return;
  // The payload starts with the message id; the socket frame puts its length in front.
  std::vector<uint8_t> frame;
  frame.reserve(payload.size() + 2);
  // The length counts its own two bytes: a payload of 10 gives 12, sent as 0C 00.
  const size_t length = payload.size() + 2;
  frame.push_back(static_cast<uint8_t>(length));
  frame.push_back(static_cast<uint8_t>(length >> 8));
  frame.insert(frame.end(), payload.begin(), payload.end());
  sendFrameOverTcp(frame);
}

void HeadlessNetWorker::sendFrameOverTcp(const std::vector<uint8_t>& frame) {
  if (transport_ != Transport::Tcp || !connected_) return;
  // An oversized frame or a failed send ends the whole connection, and the client hears of it
  // before its send call returns.
  if (frame.size() > kLargestFrame || !tcp_.send(frame)) lost();
}

void HeadlessNetWorker::poll(double now) {
  if (transport_ != Transport::Tcp || !connected_) return;
  bool whole = false;
  if (!tcp_.poll([&](std::vector<uint8_t>& frame) {
        whole = true;
        // The outer handler is still reading incoming_, so a nested frame gets a message of its
        // own.
        if (dispatching_) return deliver(std::move(frame));  // polled from inside a handler
        // The swap hands the previous frame's storage back to the transport for reuse.
        incoming_.bytes.swap(frame);
        // dispatch sets a record only for a decoded message, so the last frame's would otherwise
        // show up in this one.
        incoming_.record.reset();
        dispatching_ = true;
        dispatch(incoming_);
        dispatching_ = false;
      })) {
    lost();
    return;
  }
  if (!connected_) return;  // a handler closed the connection
  if (tcp_.bufferedBytes() == 0) {
    partialSince_.reset();
  } else if (whole || !partialSince_) {
    partialSince_ = now;  // the bytes left over begin a new frame
  } else if (now - *partialSince_ > partialFrameSeconds_) {
    // With a limit of 30, a wait begun at 100 ends at the first poll after 130. Further bytes that
    // complete no frame do not restart the wait.
    GameHost::instance().cclog("net: a frame stayed unfinished for longer than " +
                               std::to_string(static_cast<int>(partialFrameSeconds_)) + " s; the connection is closed");
    lost();
  }
}

void HeadlessNetWorker::deliver(std::vector<uint8_t> frame) {
  Message message;
  message.bytes = std::move(frame);
  dispatch(message);
}

void HeadlessNetWorker::dispatch(Message& message) {
  const std::vector<uint8_t>& frame = message.bytes;
  // A frame too short to hold an id is counted and dispatched as id 0.
  message.id = frame.size() >= 4 ? static_cast<uint16_t>(frame[2] | frame[3] << 8) : 0;
  ++receivedCounts_[message.id];
  // These readers run before decoding and see no record; the late ones do when a decoder filled
  // it.
  readAsHost(readBefore_, message);
  auto bound = bindings_.find(message.id);
  if (bound != bindings_.end()) {
    if (!bound->second.raw) {
      if (auto decoder = decoders_.find(message.id); decoder != decoders_.end()) {
        message.record = decoder->second(message);
      }
    }
    // The name is only looked up before the handler runs, so a handler that rebinds its own id
    // cannot pull the name from under the call.
    globals().call<void(int, const Message&)>(bound->second.name, int{message.id}, message);
  }
  readAsHost(readAfter_, message);
}

void HeadlessNetWorker::readAsHost(const std::map<uint16_t, std::vector<Reader>>& readers,
                                   const Message& message) const {
  auto found = readers.find(message.id);
  if (found == readers.end()) return;
  for (const Reader& read : found->second) read(message);
}

void HeadlessNetWorker::dropConnection() {
  if (connected_) lost();
}

void HeadlessNetWorker::lost() {
  partialSince_.reset();
  tcp_.close();
  // Cleared before the client is told, so that a Connect made from that function is not undone
  // here.
  connected_ = false;
  globals().call<void()>("NetManager_DisconnectFromServer");
}

const HeadlessNetWorker::Binding* HeadlessNetWorker::binding(int id) const {
  auto found = bindings_.find(id);
  // Points into the map: registering other ids leaves it valid, and rebinding this id changes what
  // it shows.
  return found == bindings_.end() ? nullptr : &found->second;
}
