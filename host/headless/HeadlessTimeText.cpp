/*
 * Formats durations as one rounded-down unit or as a clock; 7199 seconds give "1 h" or "01:59:59".
 */
#include "host/headless/HeadlessTimeText.h"

#include <cstdio>

std::string elapsedTimeText(long long seconds) {
  if (seconds < 0) seconds = 0;
  if (seconds < 60) return std::to_string(seconds) + " s";
  if (seconds < 3600) return std::to_string(seconds / 60) + " min";
  if (seconds < 86400) return std::to_string(seconds / 3600) + " h";
  return std::to_string(seconds / 86400) + " d";
}

std::string durationText(long long seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // Hours are not wrapped at 24: 100 hours read "100:00:00".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}
