#include "host/headless/HeadlessKeyValueStore.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string_view>

namespace {

// The store file holds one entry a line, key and value separated by a tab. Keys and values may
// hold any text a player typed, so backslash, tab, line feed and carriage return are escaped.
std::string escapeStoreText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// The text of an escaped field, or nothing when the field is not one that escapeStoreText gives.
std::optional<std::string> unescapeStoreText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

}  // namespace

HeadlessKeyValueStore::HeadlessKeyValueStore(std::string filePath) : filePath_(std::move(filePath)) {
  if (filePath_.empty()) return;
  std::ifstream file(filePath_, std::ios::binary);
  int skipped = 0;
  for (std::string line; std::getline(file, line);) {
    const size_t tab = line.find('\t');
    auto key = tab == std::string::npos ? std::nullopt : unescapeStoreText(std::string_view(line).substr(0, tab));
    auto value = key ? unescapeStoreText(std::string_view(line).substr(tab + 1)) : std::nullopt;
    if (value) {
      values[*key] = *value;
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) {
    std::fprintf(stderr, "key-value store %s: %d unreadable lines skipped\n", filePath_.c_str(), skipped);
  }
}

void HeadlessKeyValueStore::save() const {
  if (filePath_.empty()) return;
  // Written beside the file and renamed over it, so a failed write never leaves half a store.
  const std::string temporary = filePath_ + ".new";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    for (const auto& [key, value] : values) file << escapeStoreText(key) << '\t' << escapeStoreText(value) << '\n';
    if (!file.flush()) {
      std::fprintf(stderr, "key-value store %s: cannot write\n", temporary.c_str());
      return;
    }
  }
  if (std::rename(temporary.c_str(), filePath_.c_str()) != 0) {
    std::fprintf(stderr, "key-value store %s: cannot replace\n", filePath_.c_str());
  }
}

bool HeadlessKeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
  auto found = values.find(key);
  return found == values.end() ? defaultValue : found->second == "true";
}

void HeadlessKeyValueStore::setBoolForKey(const std::string& key, bool value) {
  values[key] = value ? "true" : "false";
  save();
}

std::string HeadlessKeyValueStore::getStringForKey(const std::string& key,
                                                   const std::string& defaultValue) {
  auto found = values.find(key);
  return found == values.end() ? defaultValue : found->second;
}

void HeadlessKeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
  values[key] = value;
  save();
}

void HeadlessKeyValueStore::flush() {
  ++flushCount;
  save();
}
