/*
 * Answers field reads from maps that `set` fills, so that an unknown field gives 0, empty text or
 * an empty list instead of an error. A list field is looked for among the lists already made, then
 * in `numbers`, then in `lists`. Two private list classes put records and bare numbers behind one
 * interface.
 */
#include "host/headless/FieldRecord.h"

#include <cstdlib>

namespace {

class VectorList final : public StaticList {
 public:
  explicit VectorList(std::vector<StaticRecordPtr> entries) : entries_(std::move(entries)) {}
  int getSize() const override { return static_cast<int>(entries_.size()); }
  StaticRecordPtr at(int index) const override {
    // The lower bound matters too: the index is cast to an unsigned type, so -1 would become a
    // huge position.
    if (index < 0 || index >= getSize()) return nullptr;
    return entries_[static_cast<size_t>(index)];
  }

 private:
  std::vector<StaticRecordPtr> entries_;
};

// Its entries are not records, so `at` gives null for every index and callers must read with
// `numberAt`. An index out of range reads as 0, the same as a stored 0.
class NumberList final : public StaticList {
 public:
  explicit NumberList(std::vector<long long> numbers) : numbers_(std::move(numbers)) {}
  int getSize() const override { return static_cast<int>(numbers_.size()); }
  StaticRecordPtr at(int) const override { return nullptr; }
  long long numberAt(int index) const override {
    if (index < 0 || index >= getSize()) return 0;
    return numbers_[static_cast<size_t>(index)];
  }

 private:
  std::vector<long long> numbers_;
};

}  // namespace

std::shared_ptr<const StaticList> makeRecordList(std::vector<StaticRecordPtr> entries) {
  return std::make_shared<VectorList>(std::move(entries));
}

FieldRecord::FieldRecord(std::initializer_list<std::pair<const std::string, std::string>> fields) {
  // As a map made from the list: the first of two entries of one field counts.
  for (const auto& [field, text] : fields) {
    if (!fields_.contains(field)) set(field, text);
  }
}

void FieldRecord::set(const std::string& field, std::string text) {
  Field& f = fields_[field];
  // Parsing stops at the first character that does not fit: "12.7" gives integer 12 and number
  // 12.7, "abc" gives 0 for both. The text is moved away only after both reads.
  f.integer = std::strtoll(text.c_str(), nullptr, 10);
  f.number = std::strtod(text.c_str(), nullptr);
  f.text = std::move(text);
}

long long FieldRecord::getInt(const std::string& field) const {
  auto found = fields_.find(field);
  return found == fields_.end() ? 0 : found->second.integer;
}

double FieldRecord::getNumber(const std::string& field) const {
  auto found = fields_.find(field);
  return found == fields_.end() ? 0 : found->second.number;
}

std::string FieldRecord::getString(const std::string& field) const {
  auto found = fields_.find(field);
  return found == fields_.end() ? std::string{} : found->second.text;
}

std::shared_ptr<const StaticList> FieldRecord::getList(const std::string& field) const {
  // A list once made is final: later changes to `lists` or `numbers` for that field do not show.
  if (auto made = madeLists_.find(field); made != madeLists_.end()) return made->second;
  std::shared_ptr<const StaticList> list;
  // A field present in both maps is served from `numbers`.
  if (auto number = numbers.find(field); number != numbers.end()) {
    list = std::make_shared<NumberList>(number->second);
  } else if (auto found = lists.find(field); found != lists.end()) {
    list = std::make_shared<VectorList>(found->second);
  } else {
    // The shared empty list is not kept in `madeLists_`, so a field filled after such a read is
    // still found.
    static const auto kEmpty = std::make_shared<const VectorList>(std::vector<StaticRecordPtr>{});
    return kEmpty;
  }
  return madeLists_.emplace(field, std::move(list)).first->second;
}
