/*
 * Answers a GET with a file read from disk. The target loses its query, must pass the plain-path
 * check, is resolved to a real path under the folder, and is read whole into memory. An `.xml`
 * file is then parsed and, when it lists servers, written out again with this server's addresses;
 * other files go out byte for byte. No state is kept between requests.
 */
#include "apps/dev-server/ServedFiles.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Larger files are not what the login road fetches.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;

// Takes the path without its leading slash. '%' and '\' are not among the characters, so escapes
// are refused, not decoded, and '/' is the one separator to split at.
bool isPlainPath(const std::string& path) {
  if (path.empty()) return false;
  const bool plainCharacters = std::all_of(path.begin(), path.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-' || c == '/';
  });
  if (!plainCharacters) return false;
  std::istringstream parts(path);
  for (std::string part; std::getline(parts, part, '/');) {
    if (part.empty() || part == "." || part == "..") return false;
  }
  // std::getline gives no empty last part for "a/", so the loop lets a trailing slash through.
  return path.back() != '/';
}

// The file inside `folder`, also after symbolic links are followed; nothing otherwise.
std::optional<fs::path> fileInside(const std::string& folder, const std::string& relative) {
  std::error_code error;
  const fs::path root = fs::canonical(folder, error);
  if (error) return std::nullopt;
  // canonical fails on a path that does not exist, so a missing file ends here.
  const fs::path file = fs::canonical(root / relative, error);
  if (error) return std::nullopt;
  // Compared name by name, not as text: a root ending in `data` does not match a file under
  // `data2`, though the text begins alike.
  const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (rootEnd != root.end() || !fs::is_regular_file(file, error)) return std::nullopt;
  return file;
}

void pointAt(pugi::xml_node servers, const std::string& ip, int port) {
  for (pugi::xml_node server : servers.children()) {
    if (server.type() != pugi::node_element) continue;
    (server.attribute("IP") ? server.attribute("IP") : server.append_attribute("IP")).set_value(ip.c_str());
    (server.attribute("Port") ? server.attribute("Port") : server.append_attribute("Port")).set_value(port);
  }
}

// The file with this server's addresses when it is a server file; else as it is.
std::string withAddresses(std::string body, const ServerAddresses& addresses) {
  pugi::xml_document document;
  // The default options drop the XML declaration; parse_declaration keeps the file's own for the
  // save. What does not parse is returned unchanged.
  if (!document.load_buffer(body.data(), body.size(), pugi::parse_default | pugi::parse_declaration)) return body;
  const pugi::xml_node root = document.document_element();
  if (pugi::xml_node listServers = root.child("Server")) {
    pointAt(listServers, addresses.ip, addresses.listPort);
  } else if (pugi::xml_node gameServers = root.child("Game").child("Server")) {
    pointAt(gameServers, addresses.ip, addresses.gamePort);
  } else {
    return body;
  }
  std::ostringstream out;
  document.save(out, "  ");
  return out.str();
}

}  // namespace

HttpAnswer answerFileRequest(const HttpRequestHead& request, const std::string& folder,
                             const ServerAddresses& addresses) {
  if (request.method != "GET") return {405, "only GET\n"};
  const std::string target = request.target.substr(0, request.target.find('?'));
  if (target.empty() || target.front() != '/' || !isPlainPath(target.substr(1))) return {404, "not found\n"};
  const auto file = fileInside(folder, target.substr(1));
  std::error_code error;
  if (!file || fs::file_size(*file, error) > kMaxFileSize || error) return {404, "not found\n"};
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream body;
  body << in.rdbuf();
  // An empty file sets the fail bit of `body`, not of `in`, so it still gets a 200 with an empty
  // body.
  if (!in) return {404, "not found\n"};
  const bool xml = file->extension() == ".xml";
  return {200, xml ? withAddresses(body.str(), addresses) : body.str(), xml ? "text/xml" : "text/plain"};
}
