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
