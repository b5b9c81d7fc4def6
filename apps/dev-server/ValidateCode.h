#pragma once

#include <cstdint>
#include <string>

// The code the client puts into its enter-game request: the MD5 digest, as 32 lower-case
// hexadecimal digits, of the account, the time in decimal and the key shared with the client.
std::string expectedValidateCode(const std::string& account, int64_t time);
