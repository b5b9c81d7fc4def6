/*
 * Turns server times into days, dates and intervals without overflowing on extreme input. Day
 * functions first shift the time by the configured offset and then split it, so they agree on
 * where a day starts. Dates are limited to a fixed range of years, while day numbers and intervals
 * saturate only at the ends of int64.
 */
#include "src/ServerCalendar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "host/NativePlayer.h"

#include "src/Config.h"

namespace {

// Server times from the wire are untrusted: dates are taken within years 1 to 9999.
constexpr int64_t kFirstSecond = -62135596800;  // 0001-01-01 00:00
constexpr int64_t kLastSecond = 253402300799;   // 9999-12-31 23:59:59
constexpr int64_t kDay = 86400;

// The server time on the server's day, saturated at the ends of int64.
int64_t onServerDay(int64_t serverTime) {
  return secondsAfter(serverTime, config().serverDayOffsetSeconds);
}

}  // namespace

ServerDate serverDateOf(int64_t serverTime) {
  using namespace std::chrono;
  // Clamped before the addition so an extreme time cannot overflow the sum, and again below
  // because the offset may push a time at the edge out of range.
  const int64_t shifted = std::clamp(serverTime, kFirstSecond, kLastSecond) + config().serverDayOffsetSeconds;
  const sys_seconds local{seconds{std::clamp(shifted, kFirstSecond, kLastSecond)}};
  const year_month_day date{floor<days>(local)};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

int64_t serverDayNumber(int64_t serverTime) {
  const int64_t local = onServerDay(serverTime);
  // Division truncates toward zero, so a negative remainder needs one day less: -1 gives 0 - 1 =
  // -1, the day before day 0.
  return local / kDay - (local % kDay < 0 ? 1 : 0);
}

int64_t secondsIntoServerDay(int64_t serverTime) {
  const int64_t rest = onServerDay(serverTime) % kDay;
  // Matches the rounding in serverDayNumber: -1 becomes 86399, the last second of day -1.
  return rest < 0 ? rest + kDay : rest;
}

std::string serverDateText(int64_t serverTime) {
  const ServerDate date = serverDateOf(serverTime);
  char text[40];
  std::snprintf(text, sizeof text, "%04d.%02d.%02d", date.year, date.month, date.day);
  return text;
}

int64_t secondsBetween(int64_t from, int64_t to) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(to, from, &difference)) return difference;
  // On overflow the operands have opposite signs, so comparing them tells which end was passed.
  return to > from ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t secondsSince(int64_t time) { return secondsBetween(time, NativePlayer::instance().getServerTime()); }

int64_t secondsUntil(int64_t time) { return secondsBetween(NativePlayer::instance().getServerTime(), time); }

int64_t secondsAfter(int64_t time, int64_t seconds) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(time, seconds, &sum)) return sum;
  return seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// A time already past shows as 0: -5 becomes 0, while 90 stays 90.
int64_t shownSeconds(int64_t seconds) { return std::clamp<int64_t>(seconds, 0, kLongestShownSeconds); }
