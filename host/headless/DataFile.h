#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The data files of the host (tables, texts) are small; one larger than this is refused whole.
inline constexpr std::uintmax_t kMaxDataFileBytes = 1u << 20;

inline constexpr std::string_view kMissingDataFile = "missing";

// The file's bytes, or none with the reason in `error` (`kMissingDataFile`, "cannot be read",
// "larger than N bytes").
std::optional<std::string> readDataFile(const std::string& path, std::string* error = nullptr);
