#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/UI/ServerEntry.h"

// The login data saved per account under "UserLoginData_<account>": a JSON object with
// "lastServerID" (number) and "historyServer" (the server entered last first, then the account's
// other servers, each an object with "ID", "Name" and "Url").
struct SavedLoginData {
  uint16_t lastServerID{};
  ServerList historyServer;  // ID, Name and Url of each
};

// At most this many saved servers and bytes are read; more is not data this client wrote.
inline constexpr size_t kMaxSavedServers = 1000;
inline constexpr size_t kMaxSavedLoginDataBytes = 256 * 1024;

// The saved data, or nothing (with the reason in `problem`) when the text is not JSON or not of
// the shape above.
std::optional<SavedLoginData> decodeSavedLoginData(std::string_view text, std::string& problem);

// The current server first, then each history entry whose id differs from it.
std::string encodeSavedLoginData(const ServerEntry& current, const ServerList& history);
