/*
 * Reads a whole file into a string, checking existence and size before allocating, and reports
 * each failure as a short reason if the caller passed a place for it.
 */
#include "host/headless/DataFile.h"

#include <filesystem>
#include <fstream>

std::optional<std::string> readDataFile(const std::string& path, std::string* error) {
  auto fail = [error](const std::string& reason) -> std::optional<std::string> {
    if (error) *error = reason;
    return std::nullopt;
  };
  std::error_code failure;
  if (!std::filesystem::exists(path, failure)) return fail(std::string(kMissingDataFile));
  const std::uintmax_t size = std::filesystem::file_size(path, failure);
  if (failure) return fail("cannot be read");
  if (size > kMaxDataFileBytes)
    return fail("larger than " + std::to_string(kMaxDataFileBytes) + " bytes");
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  // A short read, as when the file shrank after being measured, fails too, so no partial text is
  // returned.
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) return fail("cannot be read");
  return text;
}
