#pragma once

#include <functional>
#include <optional>

#include "host/Engine.h"

// A screen's wait for a server answer. It ends when the answer comes (stop) or, at the latest,
// after the configured request time-out: then a toast says that no answer came and the
// screen's own time-out action runs. The timer ends with its owner.
class AnswerWait {
 public:
  // Text of the toast shown when no answer came in time.
  static constexpr int kNoAnswerTextId = 55171;

  AnswerWait() = default;
  AnswerWait(const AnswerWait&) = delete;
  AnswerWait& operator=(const AnswerWait&) = delete;
  ~AnswerWait() { stop(); }

  // Starts waiting afresh; a wait still running is replaced. The time-out's toast shows
  // `noAnswerText`.
  void start(std::function<void()> onTimeout = {}, int noAnswerText = kNoAnswerTextId);
  void stop();
  bool waiting() const { return timer_.has_value(); }

 private:
  std::optional<Scheduler::TimerId> timer_;
};
