#include "src/UI/AnswerWait.h"

#include <utility>

#include "host/Texts.h"
#include "src/Config.h"

void AnswerWait::start(std::function<void()> onTimeout, int noAnswerText) {
  stop();
  timer_ = Scheduler::instance().schedule(
      [this, onTimeout = std::move(onTimeout), noAnswerText](float) {
        // stop() drops this callback with what it holds.
        const std::function<void()> action = onTimeout;
        const int text = noAnswerText;
        stop();
        if (text != kSilent) WindTextPanel::instance().pushString(text);
        if (action) action();
      },
      config().requestTimeoutSeconds);
}

void AnswerWait::stop() {
  // A module can outlive the host's scheduler when the process ends.
  if (timer_ && Scheduler::isInstalled()) Scheduler::instance().unschedule(*timer_);
  timer_.reset();
}
