/*
 * Turns version text into one comparable integer, and text into a lowercase hexadecimal MD5
 * digest; neither function touches the host's state.
 */
#include "host/headless/HeadlessGameHost.h"

#include <array>
#include <cctype>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <string_view>

int64_t HeadlessGameHost::Version_StrToInt(const std::string& version) {
  constexpr int kParts = 4, kDigitsPerPart = 3;
  int64_t value = 0;
  int parts = 0;
  std::string_view rest = version;
  while (true) {
    const size_t dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    // An empty part covers empty text, a leading or trailing dot and two dots in a row.
    if (part.empty() || part.size() > kDigitsPerPart || ++parts > kParts) return 0;
    int64_t number = 0;
    for (char c : part) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
      number = number * 10 + (c - '0');
    }
    // Three decimal digits a part make the integers compare in version order: "1.2" gives 1, then
    // 1002, and the padding below makes it 1002000000.
    value = value * 1000 + number;
    if (dot == std::string_view::npos) break;
    rest = rest.substr(dot + 1);
  }
  for (; parts < kParts; ++parts) value *= 1000;
  return value;
}

std::string HeadlessGameHost::MDString(const std::string& text) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
    throw std::runtime_error("MD5 digest failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first, so the byte 0x0A becomes "0a" and leading zeros stay.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}
