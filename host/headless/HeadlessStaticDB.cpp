/*
 * Serves data files by path, from memory first and then from the data folder.
 */
#include "host/headless/HeadlessStaticDB.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

// A relative path with no ".." component, so that it cannot leave the data folder.
bool staysInsideDataFolder(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find_first_of("/\\", start), path.size());
    // Only a whole component counts: "a/../b" is refused, "a..b" is not.
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::optional<std::string> HeadlessStaticDB::GetFileData(const std::string& path) {
  // Noted before the checks, so refused and missing paths are listed too.
  requested.push_back(path);
  if (auto found = files.find(path); found != files.end()) return found->second;
  if (dataDir.empty() || !staysInsideDataFolder(path)) return std::nullopt;
  const std::filesystem::path file = std::filesystem::path(dataDir) / path;
  std::error_code error;
  // The error_code form reports a failure as false instead of throwing.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // Binary mode keeps line ends as they are stored.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
