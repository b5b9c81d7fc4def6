#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/Message.h"
#include "src/Msg/ReadAnswer.h"

// A reply read whole for a wait, and how it answered that wait.
template <class Reply, class Awaited = bool>
struct Answer {
  Reply reply;      // the decoded message, or a copy of the host's record of it
  Awaited awaited;  // for an AnswerWait: whether the wait still ran (false: late or unasked)
};

// Reads `message` for `owner` (its handler's name) as the answer M to a wait: a codec message,
// or a record the host decodes itself. A reply too short to read is no answer: it is logged,
// `take` is not called, and the wait it would end goes on (its time-out still ends it), so the
// whole reply that follows is the one taken. For a reply read whole, `take(reply)` ends the wait
// the reply answers and says how it answered.
template <class M, class Take>
auto takeAnswer(const Message& message, const char* owner, Take&& take)
    -> std::optional<Answer<M, std::invoke_result_t<Take&, const M&>>> {
  std::optional<M> reply;
  if constexpr (requires { M::kName; }) {
    reply = msg::read_answer<M>(message, owner);
  } else if (const M* record = message.as<M>()) {
    reply = *record;
  } else {
    GameHost::instance().cclog(std::string(owner) + ": short or malformed reply " +
                               std::to_string(message.id) + " (" +
                               std::to_string(message.bytes.size()) + " bytes) ignored");
  }
  if (!reply) return std::nullopt;
  auto awaited = take(*reply);
  return Answer<M, decltype(awaited)>{std::move(*reply), std::move(awaited)};
}

// A screen's wait for a server answer. It ends when the answer comes (take, or stop) or, at the
// latest, after the configured request time-out: then a toast says that no answer came and the
// screen's own time-out action runs. The timer ends with its owner.
class AnswerWait {
 public:
  // Text of the toast shown when no answer came in time.
  static constexpr int kNoAnswerTextId = 55171;
  // No toast: for a wait of a model whose screens tell of their own waits.
  static constexpr int kSilent = 0;

  AnswerWait() = default;
  AnswerWait(const AnswerWait&) = delete;
  AnswerWait& operator=(const AnswerWait&) = delete;
  ~AnswerWait() { stop(); }

  // Starts waiting afresh; a wait still running is replaced. The time-out's toast shows
  // `noAnswerText` (kSilent: none).
  void start(std::function<void()> onTimeout = {}, int noAnswerText = kNoAnswerTextId);
  void stop();
  bool waiting() const { return timer_.has_value(); }

  // The reply `message` holds as this wait's answer (see takeAnswer): one read whole ends the
  // wait, and says whether the wait still ran; one too short to read leaves it running.
  template <class M>
  std::optional<Answer<M>> take(const Message& message, const char* owner) {
    return takeAnswer<M>(message, owner, [this](const M&) {
      const bool awaited = waiting();
      stop();
      return awaited;
    });
  }

 private:
  std::optional<Scheduler::TimerId> timer_;
};
