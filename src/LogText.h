#pragma once

#include <string>
#include <string_view>

// Text for a log line with every control character (and the backslash) written as an escape, so
// that text from a peer (a server's reply, a client's request, a server file) can never start a
// line of its own or hide what follows. Header-only: the development server logs with it too.
inline std::string escapedForLog(std::string_view line) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(line.size());
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    } else {
      escaped += c;
    }
  }
  return escaped;
}
