#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/StaticDataManager.h"

// Entries parted by `separator`, each "resourceType:subType:nums" with an optional fourth value,
// all whole numbers, as records with those fields; an entry otherwise is left out.
std::shared_ptr<const StaticList> resourceConditionList(const std::string& text, const std::string& separator);

class HeadlessStaticData final : public StaticDataManager {
 public:
  explicit HeadlessStaticData(std::mt19937& random) : random_(random) {}
  void loadTipData() override { tipsLoaded = true; }
  std::string getRandomTip() override;
  std::string getRandomName() override;
  StaticRecordPtr getRecord(const std::string& table, int id) override;
  StaticRecordPtr getLevelRecord(const std::string& table, int id, int level) override;
  StaticRecordPtr getRecordByIndex(const std::string& table, int index) override;
  int getRecordCount(const std::string& table) override;
  std::string getAudioFile(int audioId) override;
  bool loadAudioFile() override { return ++audioLoadCalls >= audioLoadSteps; }
  int getModelInfoSize() override { return modelInfoSize; }
  std::shared_ptr<const StaticList> formatToResourceCondition(const std::string& text,
                                                              const std::string& separator) override {
    return resourceConditionList(text, separator);
  }

  // Tables: by table name, the records in index order; each record's "id" (or, without one,
  // "ID") field, and "level" in level tables, is its key. Hashed by name: every record look-up
  // finds its table first.
  std::unordered_map<std::string, std::vector<StaticRecordPtr>> tables;
  std::vector<std::string> tips;
  std::vector<std::string> names;  // what getRandomName picks from
  bool tipsLoaded = false;
  std::map<int, std::string> audioFiles;
  // The sound files load in this many calls; the host holds this many model records.
  int audioLoadSteps = 1, audioLoadCalls = 0, modelInfoSize = 0;
  // Told once of each table asked for that the host does not hold; unset: nothing is told.
  std::function<void(const std::string&)> onMissingTable;

 private:
  // The records of the table; none, and `onMissingTable` told the first time, without it.
  const std::vector<StaticRecordPtr>* find(const std::string& table);
  // Where the first record of each key sits in a table, made when the table is first searched
  // and made again once the table was replaced or grew, or the record found is no longer there,
  // or a key it lacks is asked of a table that changed since.
  // The index holds the records it was made from, so no record made since can take the address
  // of one it knows.
  using KeyPositions = std::unordered_map<long long, size_t>;  // key to position in the table
  struct KeyIndex {
    const StaticRecordPtr* storage{};
    std::vector<StaticRecordPtr> held;  // the table as it was indexed
    KeyPositions byId;
    KeyPositions byIdAndLevel;  // by levelKey
    unsigned made = 0;          // counts the times it was made
    // Whether it was made from the table as it stands.
    bool indexes(const std::vector<StaticRecordPtr>& records) const {
      return storage == records.data() && held.size() == records.size() &&
             (records.empty() || records.front() == held.front());
    }
  };
  const KeyIndex& indexOf(const std::vector<StaticRecordPtr>& records);
  // The first record of `key` in `table` through the index `keys`; none when the table lacks it.
  StaticRecordPtr lookUp(const std::string& table, KeyPositions KeyIndex::*keys, long long key);
  std::unordered_map<const std::vector<StaticRecordPtr>*, KeyIndex> indexes_;
  // The positions found last, a few keys at a time, so a record asked for every frame skips the
  // index; one counts while its index is the one it was found through, made no more since.
  struct Found {
    const std::vector<StaticRecordPtr>* records{};
    KeyPositions KeyIndex::*keys{};
    long long key{};
    const KeyIndex* index{};
    unsigned made{};
    size_t position{};
  };
  static constexpr size_t kFoundSlots = 16;  // one for each value of a hashed key's top four bits
  std::array<Found, kFoundSlots> found_{};
  std::set<std::string> toldMissing_;
  std::string pickFrom(const std::vector<std::string>& texts);  // "" from an empty list
  std::mt19937& random_;
};
