#pragma once

#include <string>
#include <string_view>

// A log line with every control character (and the backslash) written as an escape, so that
// text a client sent can never start a line of its own or hide what follows.
std::string escapedForLog(std::string_view line);
