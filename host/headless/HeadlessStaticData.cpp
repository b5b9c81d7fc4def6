/*
 * Answers record look-ups by id, by id and level or by position from tables held in memory, and
 * gives random tips, names and audio paths. A keyed look-up goes through lookUp, which tries a
 * small array of recent finds, then a per-table index, and builds that index again when the table
 * has changed. Since the tables are public and can change between calls, a position is checked
 * against the table before its record is returned.
 */
#include "host/headless/HeadlessStaticData.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "host/headless/FieldRecord.h"

namespace {

// Spell and battle-building records carry their id as "ID".
long long recordId(const StaticRecord& record) {
  // An "id" of 0 counts as none, so "ID" is read in that case as well.
  const long long id = record.getInt("id");
  return id != 0 ? id : record.getInt("ID");
}

// The key of a level record; none for an id or level outside the range of ints.
std::optional<long long> levelKey(long long id, long long level) {
  auto fits = [](long long v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); };
  if (!fits(id) || !fits(level)) return std::nullopt;
  // The id fills the upper 32 bits and the level the lower: id 1, level 2 gives 4294967298. The
  // cast to uint32_t keeps a negative level from spreading its sign into the id.
  return static_cast<long long>(static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32 | static_cast<uint32_t>(level));
}

// Parts `text` at every `separator`; an empty separator gives the text whole.
std::vector<std::string_view> splitAt(std::string_view text, std::string_view separator) {
  // The parts are views into `text`, which has to outlive them. "a;b;" at ";" gives "a", "b" and
  // an empty last part.
  std::vector<std::string_view> parts;
  if (separator.empty()) return {text};
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + separator.size();
  }
}

// A whole number of at most nine digits, optionally signed; nothing else.
std::optional<int> wholeNumber(std::string_view text) {
  const size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
  // Nine digits at most, so 999999999 is the largest value and atoi cannot overflow. A lone "-"
  // has no digits and is refused.
  if (digits == 0 || digits > 9) return std::nullopt;
  for (size_t i = text.size() - digits; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  }
  return std::atoi(std::string(text).c_str());
}

}  // namespace

std::string HeadlessStaticData::pickFrom(const std::vector<std::string>& texts) {
  if (texts.empty()) return {};
  // The distribution includes both ends, hence size() - 1; on an empty list that would wrap round.
  return texts[std::uniform_int_distribution<size_t>(0, texts.size() - 1)(random_)];
}

std::string HeadlessStaticData::getRandomTip() {
  return pickFrom(tips);
}
std::string HeadlessStaticData::getRandomName() {
  return pickFrom(names);
}

const std::vector<StaticRecordPtr>* HeadlessStaticData::find(const std::string& table) {
  auto found = tables.find(table);
  if (found != tables.end()) return &found->second;
  // The insert succeeds once per name, so a table asked for repeatedly is reported once; without a
  // callback the name is not marked as told.
  if (onMissingTable && toldMissing_.insert(table).second) onMissingTable(table);
  return nullptr;
}

const HeadlessStaticData::KeyIndex& HeadlessStaticData::indexOf(const std::vector<StaticRecordPtr>& records) {
  KeyIndex& index = indexes_[&records];
  if (index.indexes(records)) return index;
  // The raised count makes finds remembered from the earlier index invalid.
  ++index.made;
  index.storage = records.data();
  index.held = records;
  index.byId.clear();
  index.byIdAndLevel.clear();
  for (size_t i = 0; i < records.size(); ++i) {
    const StaticRecord& record = *records[i];
    const long long id = recordId(record);
    // try_emplace keeps the entry already there, so of two records with one key the first wins.
    index.byId.try_emplace(id, i);
    if (auto key = levelKey(id, record.getInt("level"))) index.byIdAndLevel.try_emplace(*key, i);
  }
  return index;
}

StaticRecordPtr HeadlessStaticData::lookUp(const std::string& table, KeyPositions KeyIndex::*keys, long long key) {
  const auto* records = find(table);
  if (!records) return nullptr;
  // The record at a position, when the table still holds there what the index was made from.
  auto standing = [&](const KeyIndex& index, size_t position) {
    return position < records->size() && (*records)[position] == index.held[position];
  };
  // Multiplied, so keys a round number apart (task 10001, 20001) take different slots.
  Found& last = found_[static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15u >> 60];
  // An unused slot has null `records`, so the comparison ends before its null index is followed.
  if (last.records == records && last.keys == keys && last.key == key && last.made == last.index->made &&
      last.index->indexes(*records) && standing(*last.index, last.position)) {
    return (*records)[last.position];
  }
  // The first pass trusts the index at hand; the second throws it away and builds it anew, for a
  // change that indexes() does not notice, such as a record swapped in the middle.
  for (bool fresh : {false, true}) {
    if (fresh) {
      indexes_.erase(records);
      found_.fill({});  // the positions found through it went with it
    }
    const KeyIndex& index = indexOf(*records);
    auto found = (index.*keys).find(key);
    if (found == (index.*keys).end()) {
      // Compares the pointers of the whole table, a cost paid only for a key not found.
      if (index.held == *records) return nullptr;  // a key the table does not hold
      continue;
    }
    const size_t position = found->second;
    if (standing(index, position)) {
      last = {records, keys, key, &index, index.made, position};
      return (*records)[position];
    }
  }
  return nullptr;
}

StaticRecordPtr HeadlessStaticData::getRecord(const std::string& table, int id) { return lookUp(table, &KeyIndex::byId, id); }

StaticRecordPtr HeadlessStaticData::getLevelRecord(const std::string& table, int id, int level) {
  // Two ints fit by their type, so the key is there to dereference.
  return lookUp(table, &KeyIndex::byIdAndLevel, *levelKey(id, level));
}

StaticRecordPtr HeadlessStaticData::getRecordByIndex(const std::string& table, int index) {
  const auto* records = find(table);
  if (!records || index < 0 || index >= static_cast<int>(records->size())) return nullptr;
  return (*records)[static_cast<size_t>(index)];
}

int HeadlessStaticData::getRecordCount(const std::string& table) {
  const auto* records = find(table);
  return records ? static_cast<int>(records->size()) : 0;
}

std::string HeadlessStaticData::getAudioFile(int audioId) {
  auto found = audioFiles.find(audioId);
  return found == audioFiles.end() ? std::string{} : found->second;
}

std::shared_ptr<const StaticList> resourceConditionList(const std::string& text, const std::string& separator) {
  std::vector<StaticRecordPtr> entries;
  for (std::string_view entry : splitAt(text, separator)) {
    const auto values = splitAt(entry, ":");
    if (values.size() != 3 && values.size() != 4) continue;
    std::vector<int> numbers;
    for (std::string_view value : values) {
      if (auto number = wholeNumber(value)) numbers.push_back(*number);
    }
    // Drops the entry when a value was not a number. With ";" as separator, "1:2:300;5:6;1:x:3"
    // gives one record, 1, 2 and 300.
    if (numbers.size() != values.size()) continue;
    FieldRecord record{{"resourceType", std::to_string(numbers[0])},
                       {"subType", std::to_string(numbers[1])},
                       {"nums", std::to_string(numbers[2])}};
    if (numbers.size() == 4) record.set("reserved", std::to_string(numbers[3]));
    entries.push_back(std::make_shared<FieldRecord>(std::move(record)));
  }
  return makeRecordList(std::move(entries));
}
