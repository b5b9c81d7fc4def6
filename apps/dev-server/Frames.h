#pragma once

#include <algorithm>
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

inline uint16_t frameId(const std::vector<uint8_t>& frame) {
  return frame.size() >= 4 ? static_cast<uint16_t>(frame[2] | frame[3] << 8) : 0;
}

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

// A reply frame of table M.
template <class M>
std::vector<uint8_t> replyFrame(const M& reply) {
  std::vector<uint8_t> frame;
  msg::encodeFrame(reply, frame);
  return frame;
}
