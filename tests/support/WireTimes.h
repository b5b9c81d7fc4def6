#pragma once

#include <cstdint>
#include <limits>

#include "src/ServerCalendar.h"

// Server clocks and wire times at the ends of what a message can carry, with the age and the
// countdown a screen shows for them: never negative, never past the longest shown time.
struct WireTimeCase {
  int64_t now, time;
  int64_t shownAge, shownLeft;
};

inline constexpr int64_t kWireMin = std::numeric_limits<int64_t>::min();
inline constexpr int64_t kWireMax = std::numeric_limits<int64_t>::max();

inline constexpr WireTimeCase kWireTimeCases[] = {
    {100000, kWireMin, kLongestShownSeconds, 0},
    {100000, kWireMax, 0, kLongestShownSeconds},
    {100000, 0, 100000, 0},
    {100000, -1, 100001, 0},
    {kWireMax, kWireMin, kLongestShownSeconds, 0},
    {kWireMin, kWireMax, 0, kLongestShownSeconds},
    {0, 90, 0, 90},
};
