/*
 * Keeps soldiers in a public map by id that tests fill, and answers look-ups by id, by position
 * and by type from it. Each found soldier is handed out as a new read-only object holding its own
 * copy of the entry, so a later change of the map does not show in one given out before.
 */
#pragma once

#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "host/HostConstants.h"
#include "host/NativeSoldierManager.h"

// The soldier store of the headless host, as tests set it.
class HeadlessSoldiers final : public NativeSoldierManager {
 public:
  struct Entry {
    std::string name;
    int level = 0;
    int type = 0;  // an eSoldierType_* other than All
  };

  // An id that is not in the map gives nullptr.
  std::shared_ptr<const NativeSoldier> getSoldier(int soldierId) override {
    auto found = soldiers.find(soldierId);
    if (found == soldiers.end()) return nullptr;
    return std::make_shared<Soldier>(soldierId, found->second);
  }

  int getAllSoldierNums() override { return static_cast<int>(soldiers.size()); }
  // In the order of their ids.
  std::shared_ptr<const NativeSoldier> getSoldierInfoByIndex(int index) override {
    // With three soldiers the indexes 0 to 2 are good; the check comes first because std::next
    // must not step past the end.
    if (index < 0 || index >= getAllSoldierNums()) return nullptr;
    auto entry = std::next(soldiers.begin(), index);
    return std::make_shared<Soldier>(entry->first, entry->second);
  }

  int getSoldierNums() override { return static_cast<int>(soldiers.size()); }
  int getSoldierNumsByType(int type) override {
    int count = 0;
    for (const auto& [id, entry] : soldiers) count += matches(entry, type) ? 1 : 0;
    return count;
  }
  // In soldier-id order.
  std::shared_ptr<const NativeSoldier> getSoldierByIndex(int index, int type) override {
    for (const auto& [id, entry] : soldiers) {
      // The index counts down only on a match, so index 1 skips one matching soldier and gives the
      // second; a negative index never reaches 0.
      if (matches(entry, type) && index-- == 0) return std::make_shared<Soldier>(id, entry);
    }
    return nullptr;
  }

  std::map<int, Entry> soldiers;  // by soldier id

 private:
  static bool matches(const Entry& entry, int type) { return type == eSoldierType_All || entry.type == type; }

  class Soldier final : public NativeSoldier {
   public:
    Soldier(int id, Entry entry) : id_(id), entry_(std::move(entry)) {}
    int getSoldierId() const override { return id_; }
    std::string getSoldierName() const override { return entry_.name; }
    int getSoldierLevel() const override { return entry_.level; }

   private:
    int id_;
    Entry entry_;
  };
};
