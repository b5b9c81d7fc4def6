#pragma once

#include <cstdint>
#include <vector>

#include "msg/Replies.h"
#include "src/Msg/Codec.h"
#include "support/Harness.h"

// The requests of table M sent so far, in order, read back as the server reads them.
template <class M>
std::vector<M> sentRequests(Harness& h) {
  std::vector<M> requests;
  const size_t header = msg::hasSequenceId(M::kName) ? 6 : 2;  // id, then the sequence id
  for (const auto& sent : h.net().sent()) {
    if (sent.id() != msg::messageId<M>() || sent.payload.size() < header) continue;
    const std::vector<uint8_t> fields(sent.payload.begin() + static_cast<std::ptrdiff_t>(header),
                                      sent.payload.end());
    requests.push_back(msg::read_buffer<M>(replyFrame(sent.id(), fields)).value);
  }
  return requests;
}

// The answer's frame cut before its last byte.
inline std::vector<uint8_t> cutShort(const Message& answer) {
  std::vector<uint8_t> bytes = answer.bytes;
  bytes.pop_back();
  return bytes;
}
