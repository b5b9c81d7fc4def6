#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

// The game server's clock as the host keeps it, in whole seconds: it runs with the host's time
// (virtual or real) from the value last set, and setting it again starts it from the new value.
// The login data set it; tests set it to keep time in their hands. Without the host's time it
// stays at the value set. It stops at the end of the wire's range rather than wrap.
class HeadlessServerClock {
 public:
  using HostTime = std::function<double()>;

  // The host's time it runs with; the value held so far runs on from now.
  void follow(HostTime hostTime) {
    const int64_t held = get();
    hostTime_ = std::move(hostTime);
    set(held);
  }
  // Stops the clock at the value it reads, for a test about the clock's values rather than its
  // passing; setting it later keeps it stopped.
  void hold() { follow({}); }
  void set(int64_t seconds) {
    setTo_ = seconds;
    setAt_ = hostTime_ ? hostTime_() : 0;
  }
  int64_t get() const {
    if (!hostTime_) return setTo_;
    constexpr int64_t kEnd = std::numeric_limits<int64_t>::max();
    const double ran = std::floor(hostTime_() - setAt_);
    const int64_t seconds = ran <= 0 ? 0 : ran >= 9e18 ? kEnd : static_cast<int64_t>(ran);
    return setTo_ > 0 && seconds > kEnd - setTo_ ? kEnd : setTo_ + seconds;
  }

  // Assignment sets the clock, so a test reads as the setting it is.
  HeadlessServerClock& operator=(int64_t seconds) {
    set(seconds);
    return *this;
  }
  HeadlessServerClock& operator+=(int64_t seconds) {
    set(get() + seconds);
    return *this;
  }
  operator int64_t() const { return get(); }

 private:
  HostTime hostTime_;
  int64_t setTo_ = 0;
  double setAt_ = 0;
};
