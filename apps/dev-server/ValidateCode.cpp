/*
 * Computes the enter-game code with OpenSSL's MD5 and writes it out as hexadecimal text.
 */
#include "apps/dev-server/ValidateCode.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>

#include "src/BuildSettings.h"

std::string expectedValidateCode(const std::string& account, int64_t time) {
  const std::string text = account + std::to_string(time) + CLIENT_VALIDATE_KEY;
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // EVP_Digest returns 1 on success; a failure gives an empty string.
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) return {};
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // Two digits and the terminating zero; the padding turns byte 10 into 0a.
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}
