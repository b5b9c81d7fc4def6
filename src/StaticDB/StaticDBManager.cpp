/*
 * Reads tab-separated tables through the host and answers lookups by type, index and attribute.
 * initialise queues the files, loadDBFileByIndex loads one per call until it returns true, and the
 * queries then read what StaticDBs holds. A table that fails to load is logged and passed over, so
 * queries on it find nothing.
 */
#include "src/StaticDB/StaticDBManager.h"

#include <algorithm>
#include <cstdio>

#include "host/GameHost.h"
#include "host/StaticDB.h"
#include "src/StaticDB/StaticDBConfig.h"

namespace {
constexpr const char* kPath = "src/StaticDB/StaticDBManager";
CLIENT_MODULE(StaticDBManager, kPath);

void log(const std::string& line) { GameHost::instance().cclog(line); }
}  // namespace

StaticDBIndex::StaticDBIndex(double number) {
  // Whole numbers read as integers, as the tables write them ("30", not "30.000000").
  char text[32];
  // 30.0 gives "30" and 2.5 gives "2.5"; from 1e14 upwards the text takes exponent form.
  std::snprintf(text, sizeof text, "%.14g", number);
  text_ = text;
}

bool StaticDBManager::initialise() {
  loadIndex = 1;
  addDBFileConfig("revive_price", "res/game_data/revive_price.csv");
  return true;
}

void StaticDBManager::addDBFileConfig(std::string type, std::string filePath) {
  DBFileConfigs.push_back({std::move(type), std::move(filePath)});
}

bool StaticDBManager::loadDBFileByIndex() {
  // An index outside the list counts as finished, which also covers an empty list.
  if (loadIndex < 1 || loadIndex > getDBFileNum()) return true;
  const DBFileConfig config = DBFileConfigs[static_cast<size_t>(loadIndex - 1)];
  if (StaticDBs.count(config.type) == 0) {
    if (auto table = loadDBFile(config.type, config.filePath)) {
      StaticDBs[config.type] = std::move(*table);
    }
  }
  // The index advances after a failed load too, so one unreadable file cannot hold up the rest.
  ++loadIndex;
  return loadIndex > getDBFileNum();
}

std::optional<StaticDBManager::Lines> StaticDBManager::loadCsvFile(const std::string& path) {
  const auto text = StaticDB::instance().GetFileData(path);
  if (!text) {
    log("static table file cannot be read: " + path);
    return std::nullopt;
  }
  Lines lines;
  // Text ending in CR LF yields a last line with one empty field, which loadDBFile drops for
  // having too few fields.
  for (const auto& line : split(*text, "\r\n")) lines.push_back(split(line, "\t"));
  return lines;
}

std::optional<StaticDBTable> StaticDBManager::loadDBFile(const std::string& type,
                                                         const std::string& path) {
  const StaticDBLayout* layout = findStaticDBLayout(type);
  if (layout == nullptr) {
    log("static table has no layout: " + type);
    return std::nullopt;
  }
  auto lines = loadCsvFile(path);
  if (!lines) return std::nullopt;
  StaticDBTable table;
  for (const auto& fields : *lines) {
    // Ensures that the index column exists before it is read below.
    if (fields.size() < std::max<size_t>(2, layout->indexColumn)) continue;
    StaticDBRecord record;
    // Surplus fields are ignored; a short line leaves its last attributes out, so "30" TAB "2"
    // gives a revive_price record without isFree.
    const size_t columns = std::min(fields.size(), layout->attrs.size());
    for (size_t column = 0; column < columns; ++column) {
      record[layout->attrs[column]] = fields[column];
    }
    // A later line with the same index replaces the earlier one.
    table[fields[layout->indexColumn - 1]] = std::move(record);
  }
  return table;
}

std::vector<std::string> StaticDBManager::split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would match at start again and again, and the loop would never end.
  if (separator.empty()) return pieces;
  size_t start = 0;
  for (size_t found; (found = text.find(separator, start)) != std::string_view::npos;
       start = found + separator.size()) {
    pieces.emplace_back(text.substr(start, found - start));
  }
  // The rest is kept even when empty: "a,b," split at "," gives "a", "b" and "".
  pieces.emplace_back(text.substr(start));
  return pieces;
}

const StaticDBTable* StaticDBManager::getDBByBableName(const std::string& type) const {
  auto found = StaticDBs.find(type);
  return found == StaticDBs.end() ? nullptr : &found->second;
}

const StaticDBRecord* StaticDBManager::queryByIndex(const std::optional<std::string>& type,
                                                    const StaticDBIndex& index) const {
  if (!type || !index.text()) return nullptr;
  const StaticDBTable* table = getDBByBableName(*type);
  if (table == nullptr) return nullptr;
  auto found = table->find(*index.text());
  return found == table->end() ? nullptr : &found->second;
}

// Gives a copy, which outlives a reset, unlike the pointers from the other queries.
std::optional<std::string> StaticDBManager::queryAttr(
    const std::optional<std::string>& type, const StaticDBIndex& index,
    const std::optional<std::string>& attribute) const {
  if (!attribute) return std::nullopt;
  const StaticDBRecord* record = queryByIndex(type, index);
  if (record == nullptr) return std::nullopt;
  auto found = record->find(*attribute);
  if (found == record->end()) return std::nullopt;
  return found->second;
}

// Empties the file list as well, so files must be configured again before anything loads.
void StaticDBManager::resetData() {
  StaticDBs.clear();
  DBFileConfigs.clear();
  loadIndex = 1;
}

StaticDBManager& StaticDBManager_getModule() {
  return ModuleTable::instance().access<StaticDBManager>(kPath);
}
