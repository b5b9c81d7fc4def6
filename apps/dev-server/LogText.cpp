/*
 * Builds a copy byte by byte, leaving printable and non-ASCII bytes as they are.
 */
#include "apps/dev-server/LogText.h"

#include <cstdio>

std::string escapedForLog(std::string_view line) {
  std::string escaped;
  escaped.reserve(line.size());
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    // Doubled so that a backslash followed by n in the text differs from an escaped newline.
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      // Four characters and the terminating null: byte 0x1B gives "\x1B".
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped;
}
