#pragma once

#include <optional>
#include <string>

#include "host/GameHost.h"
#include "host/Message.h"
#include "src/Msg/Codec.h"

namespace msg {

// Reads an answer for `owner` (its handler's name); a short one is logged and gives nothing.
template <class M>
std::optional<M> read_answer(const Message& message, const char* owner) {
  auto answer = read_buffer<M>(message);
  if (!answer.complete) {
    GameHost::instance().cclog(std::string(owner) + ": short " + std::string(M::kName) + " (" +
                               std::to_string(message.bytes.size()) + " bytes) ignored");
    return std::nullopt;
  }
  return std::move(answer.value);
}

}  // namespace msg
