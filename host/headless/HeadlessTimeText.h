#pragma once

#include <string>

// The headless host's elapsed-time text: the largest whole unit of the duration, "45 s",
// "2 min", "3 h" or "4 d"; a negative duration reads as 0 s.
std::string elapsedTimeText(long long seconds);

// The headless host's duration text: hours, minutes and seconds, "01:05:00"; a negative
// duration reads as "00:00:00".
std::string durationText(long long seconds);
