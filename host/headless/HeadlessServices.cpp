/*
 * Answers the client's calls from maps, lists and settings held in memory, and calls back into the
 * client through globals(). Broadcasts reach their handlers at once, while platform logins queue
 * their answers until poll runs. Static data is looked up by scanning a table's records in order,
 * and condition texts are parsed into the same record and list types that the tables use. The
 * key-value store alone reaches the disk: it loads its file on construction and rewrites it whole
 * on each set or flush.
 */
#include "host/headless/HeadlessServices.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "host/Globals.h"
#include "host/HostConstants.h"

namespace {
constexpr int kBroadcastKinds = EBroadCastType_Count;
}

// Packs the parts in base 1000, so that versions compare as plain integers: "1.2" becomes 1, then
// 1002, and the two missing parts bring it to 1002000000. The largest result, twelve nines, fits
// easily in 64 bits.
int64_t HeadlessGameHost::Version_StrToInt(const std::string& version) {
  constexpr int kParts = 4, kDigitsPerPart = 3;
  int64_t value = 0;
  int parts = 0;
  std::string_view rest = version;
  while (true) {
    const size_t dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    // An empty part covers the empty text as well as a leading, doubled or trailing dot.
    if (part.empty() || part.size() > kDigitsPerPart || ++parts > kParts) return 0;
    int64_t number = 0;
    for (char c : part) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
      number = number * 10 + (c - '0');
    }
    value = value * 1000 + number;
    if (dot == std::string_view::npos) break;
    rest = rest.substr(dot + 1);
  }
  for (; parts < kParts; ++parts) value *= 1000;
  return value;
}

std::string HeadlessGameHost::MDString(const std::string& text) {
  // The smart pointer frees the context on the throwing path too.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
    throw std::runtime_error("MD5 digest failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so each byte gives exactly two lower-case digits: 10 becomes "0a".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

// Gives the difference rather than a yes or no: holding 50 against an amount of 80 returns -30,
// and 0 means exactly enough. A resource type not listed here also returns 0, whatever the amount,
// and the second argument has no effect.
int HeadlessPlayer::isCostInfoEnough(int resourceType, int, int amount) {
  int held = 0;
  switch (resourceType) {
    case 1: held = gold; break;
    case 2: held = wood; break;
    case 3: held = credit; break;
    case 9: held = blackWater; break;
    default: return 0;
  }
  return held - amount;
}

int HeadlessPlayer::getCurrencyValue(int kind) {
  auto found = currencies.find(kind);
  return found == currencies.end() ? 0 : found->second;
}

void HeadlessBroadcasts::broadCastAllEvent() {
  for (int kind = 1; kind <= kBroadcastKinds; ++kind) fire(kind);
}

void HeadlessBroadcasts::fire(int kind, int value) {
  auto found = bindings.find(kind);
  if (found == bindings.end()) return;
  // Working on the copy also means that a handler which clears the bindings does not stop the
  // remaining names from being called this time.
  const std::vector<std::string> names = found->second;  // a handler may register more
  for (const auto& name : names) globals().call<void(int)>(name, value);
}

std::string HeadlessStaticData::pickFrom(const std::vector<std::string>& texts) {
  // The distribution includes both its ends, so the upper one is size - 1; with an empty list that
  // would wrap to a huge index.
  if (texts.empty()) return {};
  return texts[std::uniform_int_distribution<size_t>(0, texts.size() - 1)(random_)];
}

std::string HeadlessStaticData::getRandomTip() { return pickFrom(tips); }
std::string HeadlessStaticData::getRandomName() { return pickFrom(names); }

namespace {

// Spell and battle-building records carry their id as "ID".
long long recordId(const StaticRecord& record) {
  const long long id = record.getInt("id");
  return id != 0 ? id : record.getInt("ID");
}

}  // namespace

// Scans in index order and returns the first match, so where several records share an id, as in a
// level table, the earliest one wins. An unknown table and an unknown id both give null.
StaticRecordPtr HeadlessStaticData::getRecord(const std::string& table, int id) {
  auto found = tables.find(table);
  if (found == tables.end()) return nullptr;
  for (const auto& r : found->second) {
    if (recordId(*r) == id) return r;
  }
  return nullptr;
}

StaticRecordPtr HeadlessStaticData::getLevelRecord(const std::string& table, int id, int level) {
  auto found = tables.find(table);
  if (found == tables.end()) return nullptr;
  for (const auto& r : found->second) {
    if (recordId(*r) == id && r->getInt("level") == level) return r;
  }
  return nullptr;
}

// The index is a position in the table, counted from 0, and has nothing to do with the record's
// id.
StaticRecordPtr HeadlessStaticData::getRecordByIndex(const std::string& table, int index) {
  auto found = tables.find(table);
  if (found == tables.end() || index < 0 || index >= static_cast<int>(found->second.size())) return nullptr;
  return found->second[static_cast<size_t>(index)];
}

int HeadlessStaticData::getRecordCount(const std::string& table) {
  auto found = tables.find(table);
  return found == tables.end() ? 0 : static_cast<int>(found->second.size());
}

std::string HeadlessStaticData::getAudioFile(int audioId) {
  auto found = audioFiles.find(audioId);
  return found == audioFiles.end() ? std::string{} : found->second;
}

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
    // A backslash at the very end has nothing to escape, so the field is refused.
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

// A file that does not exist yet cannot be opened, so the loop reads nothing and the store starts
// empty. When a key occurs on several lines, the last one wins.
HeadlessKeyValueStore::HeadlessKeyValueStore(std::string filePath) : filePath_(std::move(filePath)) {
  if (filePath_.empty()) return;
  std::ifstream file(filePath_, std::ios::binary);
  int skipped = 0;
  for (std::string line; std::getline(file, line);) {
    const size_t tab = line.find('\t');
    // The value is decoded only if the key was, so an empty value below stands for a missing tab
    // or a bad escape on either side. Such a line never enters values, and the next save leaves it
    // out.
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
  // Any stored text other than "true" reads as false; the default applies only when the key is
  // absent.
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

// Setters have already saved their changes, so this matters for entries put straight into the
// public values map.
void HeadlessKeyValueStore::flush() {
  ++flushCount;
  save();
}

std::string HeadlessPlatform::CallDevice(const std::string& command) {
  deviceCommands.push_back(command);
  auto found = deviceAnswers.find(command);
  return found == deviceAnswers.end() ? std::string{} : found->second;
}

void HeadlessPlatform::CallPlatLogin() {
  ++platLoginCalls;
  if (!platLoginSucceeds) return;
  // Copied now, so changing the setting before the next poll does not alter an answer already
  // queued.
  const bool success = *platLoginSucceeds;
  answers_.push_back([this, success] {
    // Set before the client is called, so its handler already sees the logged-in state. A failed
    // login leaves the state as it was.
    if (success) loginState = 1;
    globals().call<void()>(success ? "LoginPanel_RespSDKLoginSuccee" : "LoginPanel_RespSDKLoginFail");
  });
}

void HeadlessPlatform::initGCPlatformLogin() {
  ++gcLoginCalls;
  if (!gcLoginAccount) return;
  answers_.push_back([account = *gcLoginAccount] {
    globals().call<void(const std::string&)>("GCPlatformLogic_LogicCallback", account);
  });
}

void HeadlessPlatform::poll() {
  // An answer may start another login: that one answers on the next frame.
  std::vector<std::function<void()>> due;
  // Taking the whole list first also keeps the loop valid when an answer appends to answers_.
  due.swap(answers_);
  for (auto& answer : due) answer();
}

namespace {

class VectorList final : public StaticList {
 public:
  explicit VectorList(std::vector<StaticRecordPtr> entries) : entries_(std::move(entries)) {}
  int getSize() const override { return static_cast<int>(entries_.size()); }
  StaticRecordPtr at(int index) const override {
    if (index < 0 || index >= getSize()) return nullptr;
    return entries_[static_cast<size_t>(index)];
  }

 private:
  std::vector<StaticRecordPtr> entries_;
};

class NumberList final : public StaticList {
 public:
  explicit NumberList(std::vector<long long> numbers) : numbers_(std::move(numbers)) {}
  int getSize() const override { return static_cast<int>(numbers_.size()); }
  // Number lists hold no records, so entries are read through numberAt. That returns 0 out of
  // range, which only getSize can tell from a stored 0.
  StaticRecordPtr at(int) const override { return nullptr; }
  long long numberAt(int index) const override {
    if (index < 0 || index >= getSize()) return 0;
    return numbers_[static_cast<size_t>(index)];
  }

 private:
  std::vector<long long> numbers_;
};

}  // namespace

namespace {

// Parts `text` at every `separator`; an empty separator gives the text whole.
std::vector<std::string_view> splitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  if (separator.empty()) return {text};
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + separator.size();
  }
}

// A whole number of at most nine digits, optionally signed; nothing else.
std::optional<int> wholeNumber(std::string_view text) {
  const size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
  if (digits == 0 || digits > 9) return std::nullopt;
  for (size_t i = text.size() - digits; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  }
  return std::atoi(std::string(text).c_str());
}

}  // namespace

// With "," as separator, "1:0:500,2:0" gives one record, with resourceType 1, subType 0 and nums
// 500; the second entry has too few values and is skipped without a message. A fourth value must
// be a number but is not stored. The result is never null, only empty.
std::shared_ptr<const StaticList> HeadlessStaticData::formatToResourceCondition(const std::string& text,
                                                                                const std::string& separator) {
  std::vector<StaticRecordPtr> entries;
  for (std::string_view entry : splitAt(text, separator)) {
    const auto values = splitAt(entry, ":");
    if (values.size() != 3 && values.size() != 4) continue;
    std::vector<int> numbers;
    for (std::string_view value : values) {
      if (auto number = wholeNumber(value)) numbers.push_back(*number);
    }
    // A value that is not a number was left out above, so a shorter list means the entry is
    // malformed.
    if (numbers.size() != values.size()) continue;
    entries.push_back(std::make_shared<FieldRecord>(FieldRecord{{"resourceType", std::to_string(numbers[0])},
                                                                {"subType", std::to_string(numbers[1])},
                                                                {"nums", std::to_string(numbers[2])}}));
  }
  return std::make_shared<VectorList>(std::move(entries));
}

long long FieldRecord::getInt(const std::string& field) const {
  auto found = fields.find(field);
  if (found == fields.end()) return 0;
  // Reads the leading number and ignores what follows, so "12abc" gives 12 and text without a
  // number gives 0, the same as a missing field.
  return std::strtoll(found->second.c_str(), nullptr, 10);
}

double FieldRecord::getNumber(const std::string& field) const {
  auto found = fields.find(field);
  if (found == fields.end()) return 0;
  return std::strtod(found->second.c_str(), nullptr);
}

std::string FieldRecord::getString(const std::string& field) const {
  auto found = fields.find(field);
  return found == fields.end() ? std::string{} : found->second;
}

std::shared_ptr<const StaticList> FieldRecord::getList(const std::string& field) const {
  // A field present in both maps is answered from numbers. A field in neither gives an empty list
  // rather than null, so callers can loop over it unchecked.
  if (auto number = numbers.find(field); number != numbers.end()) {
    return std::make_shared<NumberList>(number->second);
  }
  auto found = lists.find(field);
  return std::make_shared<VectorList>(found == lists.end() ? std::vector<StaticRecordPtr>{}
                                                           : found->second);
}
