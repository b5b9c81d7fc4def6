#pragma once

#include <optional>
#include <string_view>

// The checks that addresses from the server files pass before the client uses them.

// An http or https address, without blanks or control characters.
bool isWebAddress(std::string_view text);
// A host name or an IP address (v4 or v6), nothing more.
bool isHostAddress(std::string_view text);
// A port: decimal digits only, 1 to 65535.
std::optional<int> portNumber(std::string_view text);
inline bool isPort(std::string_view text) { return portNumber(text).has_value(); }
