#pragma once

// The development server on free ports of 127.0.0.1, with the repository's canned data, and the
// client's side of its sockets as the tests drive them: request frames out, reply frames in.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/dev-server/DevServer.h"
#include "host/NetWorker.h"
#include "host/headless/HostRecordCodec.h"
#include "host/headless/TcpTransport.h"
#include "host/headless/WireBuffer.h"
#include "src/Msg/Codec.h"
#include "ProjectFolders.h"

namespace e2e {

// Real time allowed for an answer that a peer on the same machine gives at once.
inline constexpr auto kPatience = std::chrono::seconds(10);

// The server with `options`, its ports free ones; the log lines it writes are kept in `log`.
inline std::unique_ptr<DevServer> startDevServer(std::vector<std::string>& log, DevServer::Options options = {}) {
  if (options.dataDir.empty()) options.dataDir = CLIENT_DATA_DIR;
  options.httpPort = options.listPort = options.gamePort = 0;
  options.log = [&log](const std::string& line) { log.push_back(line); };
  std::string error;
  auto server = DevServer::start(std::move(options), error);
  EXPECT_NE(server, nullptr) << error;
  return server;
}

// Polls the server until `done` or the patience runs out; false on the time-out.
inline bool serveUntil(DevServer& server, const std::function<bool()>& done,
                       std::chrono::seconds patience = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    server.poll(std::chrono::milliseconds(1));
  }
  return true;
}

// A request frame of table M, with a sequence id when the table carries one.
template <class M>
std::vector<uint8_t> requestFrame(M request) {
  WireWriter w;
  if constexpr (msg::hasSequenceId(M::kName)) w.i32(1);
  msg::write_fields(request, w);
  return makeFrame(msg::messageId<M>(), w.bytes());
}

// A host request record's frame, as the headless host sends it.
inline std::vector<uint8_t> hostRequestFrame(std::any record) {
  const auto payload = encodeHostRequest(HostRequestRecord{std::move(record)});
  EXPECT_TRUE(payload.has_value());
  if (!payload || payload->size() < 2) return {};
  const uint16_t id = static_cast<uint16_t>((*payload)[0] | (*payload)[1] << 8);
  return makeFrame(id, std::vector<uint8_t>(payload->begin() + 2, payload->end()));
}

inline uint16_t idOf(const std::vector<uint8_t>& frame) {
  return frame.size() >= 4 ? static_cast<uint16_t>(frame[2] | frame[3] << 8) : 0;
}

// A reply frame read with table M; `complete` false when it ended early.
template <class M>
msg::Decoded<M> readReply(const std::vector<uint8_t>& frame) {
  return msg::read_buffer<M>(Message{idOf(frame), frame, {}});
}

// A reply frame as the headless host decodes it into its record; nothing when it does not.
template <class Record>
std::optional<Record> hostRecord(const std::vector<uint8_t>& frame) {
  const auto& decoders = hostRecordDecoders();
  const auto decoder = decoders.find(idOf(frame));
  if (decoder == decoders.end()) return std::nullopt;
  const std::any record = decoder->second(Message{idOf(frame), frame, {}});
  if (const Record* r = std::any_cast<Record>(&record)) return *r;
  return std::nullopt;
}

// One TCP connection to a port of the server.
class Peer {
 public:
  Peer(DevServer& server, int port) : server_(server) { EXPECT_TRUE(tcp_.connect(DevServer::kAddress, port)); }

  void send(const std::vector<uint8_t>& frame) { EXPECT_TRUE(tcp_.send(frame)); }
  // The frames received until there are `count` of them (or the patience ran out).
  std::vector<std::vector<uint8_t>> receive(size_t count) {
    serveUntil(server_, [&] {
      lost_ = !tcp_.poll([this](std::vector<uint8_t> frame) { received_.push_back(std::move(frame)); }) || lost_;
      return received_.size() >= count || lost_;
    });
    return std::exchange(received_, {});
  }
  // Sends `frame` and takes the `count` replies.
  std::vector<std::vector<uint8_t>> exchange(const std::vector<uint8_t>& frame, size_t count) {
    send(frame);
    return receive(count);
  }
  // True once the server closed the connection.
  bool closedByServer() {
    receive(SIZE_MAX);
    return lost_;
  }

 private:
  DevServer& server_;
  TcpTransport tcp_;
  std::vector<std::vector<uint8_t>> received_;
  bool lost_ = false;
};

}  // namespace e2e
