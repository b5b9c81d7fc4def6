#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Message.h"
#include "host/headless/WireBuffer.h"
#include "src/Msg/Codec.h"

// Frames of the development server, read and written with the client's own message tables.

using DevLog = std::function<void(const std::string&)>;

// The server's clock, whole seconds since the epoch: the wall clock unless a test plays a server
// whose clock runs with its own virtual time.
using DevClock = std::function<int64_t()>;

inline int64_t wallClockSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

inline uint16_t frameId(const std::vector<uint8_t>& frame) {
  return frame.size() >= 4 ? static_cast<uint16_t>(frame[2] | frame[3] << 8) : 0;
}

// A request that carries nothing but its sequence id.
inline bool holdsSequenceId(const std::vector<uint8_t>& frame) { return frame.size() >= 8; }

// A request of table M in a whole frame (length, id, the sequence id when the table carries
// one, the fields); nothing when the frame ends before its last field.
template <class M>
std::optional<M> readRequest(const std::vector<uint8_t>& frame) {
  const size_t header = std::min<size_t>(frame.size(), 4);
  msg::Reader reader(frame.data() + header, frame.data() + frame.size());
  if (frame.size() < 4) reader.skip<uint32_t>();
  if constexpr (msg::hasSequenceId(M::kName)) reader.skip<int32_t>();
  M request{};
  request.fields(reader);
  if (reader.isShort()) return std::nullopt;
  return request;
}

// Copies of `frame` with its body cut to nothing, one byte and half its length, each shorter
// than the whole: replies too short to read.
inline std::vector<std::vector<uint8_t>> cutCopies(const std::vector<uint8_t>& frame) {
  std::vector<std::vector<uint8_t>> cuts;
  if (frame.size() < 4) return cuts;
  const std::vector<uint8_t> body(frame.begin() + 4, frame.end());
  for (size_t length : {size_t{0}, size_t{1}, body.size() / 2}) {
    if (length >= body.size() || (!cuts.empty() && cuts.back().size() - 4 >= length)) continue;
    cuts.push_back(makeFrame(frameId(frame),
                             {body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length)}));
  }
  return cuts;
}

// A reply frame of table M.
template <class M>
std::vector<uint8_t> replyFrame(const M& reply) {
  std::vector<uint8_t> frame;
  msg::encodeFrame(reply, frame);
  return frame;
}
