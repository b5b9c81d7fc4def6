/*
 * Reads and writes the saved login data as JSON text. Decoding is all or nothing: the first failed
 * check names its reason in `problem` and returns no data, so callers never get a partly read
 * history. Encoding puts the current server in front of the history.
 */
#include "src/UI/SavedLoginData.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

std::optional<uint16_t> serverId(const Json& value) {
  // Only whole numbers from 0 to 65535 pass: 65536, -1, 3.0 and "3" all give nothing. The range is
  // checked before the cast, which would otherwise wrap 65536 to 0.
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned()) {
    const auto id = value.get<uint64_t>();
    if (id > std::numeric_limits<uint16_t>::max()) return std::nullopt;
    return static_cast<uint16_t>(id);
  }
  // The parser stores numbers without a minus sign as unsigned, so of parsed text only those with
  // one come this far.
  const auto id = value.get<int64_t>();
  if (id < 0 || id > std::numeric_limits<uint16_t>::max()) return std::nullopt;
  return static_cast<uint16_t>(id);
}

Json serverObject(const ServerEntry& server) {
  Json object = Json::object();
  object["ID"] = server.ID.value_or(0);
  object["Name"] = server.Name;
  if (server.Url) object["Url"] = *server.Url;
  return object;
}

}  // namespace

std::optional<SavedLoginData> decodeSavedLoginData(std::string_view text, std::string& problem) {
  // Checked before parsing, so an oversized text costs no parse.
  if (text.size() > kMaxSavedLoginDataBytes) {
    problem = "longer than " + std::to_string(kMaxSavedLoginDataBytes) + " bytes";
    return std::nullopt;
  }
  // With exceptions off, a syntax error comes back as a discarded value, tested next.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    problem = "not JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  SavedLoginData data;
  const auto last = root.find("lastServerID");
  const auto id = last == root.end() ? std::nullopt : serverId(*last);
  if (!id) {
    problem = "no server id in \"lastServerID\"";
    return std::nullopt;
  }
  data.lastServerID = *id;
  const auto history = root.find("historyServer");
  if (history == root.end() || !history->is_array()) {
    problem = "no list in \"historyServer\"";
    return std::nullopt;
  }
  if (history->size() > kMaxSavedServers) {
    problem = "more than " + std::to_string(kMaxSavedServers) + " servers";
    return std::nullopt;
  }
  for (const Json& saved : *history) {
    if (!saved.is_object()) {
      problem = "a server that is not an object";
      return std::nullopt;
    }
    const auto savedId = saved.find("ID");
    const auto name = saved.find("Name");
    const auto url = saved.find("Url");
    ServerEntry entry;
    entry.ID = savedId == saved.end() ? std::nullopt : serverId(*savedId);
    // "Url" may be absent but must be text when present; one bad server rejects the whole data.
    if (!entry.ID || name == saved.end() || !name->is_string() ||
        (url != saved.end() && !url->is_string())) {
      problem = "a server without a numeric \"ID\" and a text \"Name\"";
      return std::nullopt;
    }
    entry.Name = name->get<std::string>();
    if (url != saved.end()) entry.Url = url->get<std::string>();
    data.historyServer.push_back(std::move(entry));
  }
  return data;
}

std::string encodeSavedLoginData(const ServerEntry& current, const ServerList& history) {
  Json servers = Json::array();
  servers.push_back(serverObject(current));
  for (const ServerEntry& server : history) {
    // Skipping the current id keeps that server from being listed twice: current 7 with history 3,
    // 7, 5 is saved as 7, 3, 5.
    if (server.ID != current.ID) servers.push_back(serverObject(server));
  }
  Json root = Json::object();
  root["lastServerID"] = current.ID.value_or(0);
  root["historyServer"] = std::move(servers);
  // Server names come from the network: bytes that are not UTF-8 are replaced, never thrown on.
  return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}
