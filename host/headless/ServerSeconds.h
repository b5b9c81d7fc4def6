#pragma once

#include <cstdint>
#include <limits>

// Server times and durations of the headless host and the development server, from messages and
// static tables that may hold any value: sums and differences saturate at the ends of int64.

// Seconds from `now` until `end`, 0 once it has passed.
inline int64_t secondsLeft(int64_t end, int64_t now) {
  if (end <= now) return 0;
  int64_t left = 0;
  return __builtin_sub_overflow(end, now, &left) ? std::numeric_limits<int64_t>::max() : left;
}

// `time` moved on by `seconds`.
inline int64_t secondsAfter(int64_t time, int64_t seconds) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(time, seconds, &sum)) return sum;
  return seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
