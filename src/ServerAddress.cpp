/*
 * Checks address text by its characters and length alone, without resolving or connecting to
 * anything. Empty text fails each of the public checks.
 */
#include "src/ServerAddress.h"

#include <cctype>
#include <charconv>

namespace {

bool hasControlOrSpace(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The cast to unsigned keeps bytes from 0x80 up from comparing as negative and being taken for
    // control characters.
    if (byte <= 0x20 || byte == 0x7F) return true;
  }
  return false;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so the prefix must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isWebAddress(std::string_view text) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (startsWithNoCase(text, scheme)) return text.size() > scheme.size() && !hasControlOrSpace(text);
  }
  return false;
}

bool isHostAddress(std::string_view text) {
  constexpr size_t kMaxHostLength = 253;
  if (text.empty() || text.size() > kMaxHostLength) return false;
  for (char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':') return false;
  }
  return true;
}

std::optional<int> portNumber(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The end check refuses trailing text: "80a" parses as 80 but stops at the a. "70000" parses
  // fully and fails the range.
  if (error != std::errc{} || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
  return port;
}
