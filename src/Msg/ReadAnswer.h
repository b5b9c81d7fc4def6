#pragma once

#include <optional>
#include <string>

#include "host/GameHost.h"
#include "host/Message.h"
#include "src/Msg/Codec.h"

namespace msg {

template <class M>
void logShortAnswer(const Message& message, const char* owner) {
  GameHost::instance().cclog(std::string(owner) + ": short " + std::string(M::kName) + " (" +
                             std::to_string(message.bytes.size()) + " bytes) ignored");
}

// Reads an answer for `owner` (its handler's name); a short one is logged and gives nothing.
template <class M>
std::optional<M> read_answer(const Message& message, const char* owner) {
  auto answer = read_buffer<M>(message);
  if (!answer.complete) {
    logShortAnswer<M>(message, owner);
    return std::nullopt;
  }
  return std::move(answer.value);
}

// Reads an answer for `owner` into `value`, reusing its storage; a short one is logged and gives
// false, with `value` then holding what was read of it.
template <class M>
bool read_answer_into(const Message& message, M& value, const char* owner) {
  if (read_into(message, value)) return true;
  logShortAnswer<M>(message, owner);
  return false;
}

}  // namespace msg
