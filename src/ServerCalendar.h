#pragma once

#include <cstdint>
#include <string>

// The calendar date of a server time on the server's day (server time plus the configured day
// offset), so every player's day and month change at the same moment whatever the device's
// time zone.
struct ServerDate {
  int year{};
  int month{};  // 1 to 12
  int day{};    // 1 to 31
  friend bool operator==(const ServerDate&, const ServerDate&) = default;
};

ServerDate serverDateOf(int64_t serverTime);

// The server day of a server time as year.month.day ("2026.01.10").
std::string serverDateText(int64_t serverTime);

// The server day of a server time as a count of days from 1970-01-01 of the server's day, and
// the seconds of that day gone by (0 to 86399).
int64_t serverDayNumber(int64_t serverTime);
int64_t secondsIntoServerDay(int64_t serverTime);

// `to - from` in seconds for server times of which either may come from the wire: the
// difference saturates at the ends of int64 instead of overflowing.
int64_t secondsBetween(int64_t from, int64_t to);
// Seconds from `time` to the server's now, and from now to `time`, saturated alike.
int64_t secondsSince(int64_t time);
int64_t secondsUntil(int64_t time);
// `time` moved on by `seconds`, saturated at the ends of int64.
int64_t secondsAfter(int64_t time, int64_t seconds);

// The longest age or countdown a screen shows (about 68 years), so every time text the host
// makes gets a value it can hold.
inline constexpr int64_t kLongestShownSeconds = INT32_MAX;
// An age or countdown as shown: from 0 to kLongestShownSeconds.
int64_t shownSeconds(int64_t seconds);
