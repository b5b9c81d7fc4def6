#pragma once

#include <vector>

#include "src/UI/RelicRecord.h"

// The world map's relic sites, by world id, as the login data and the relic screens give them.
//
// Explorers in use are worked out from the sites, not counted up and down: a site whose
// exploration has started (`ProbeEndTime` above 0) holds its relic's explorers until it is
// collected for good and removed. So a collection that leaves the exploration running frees
// none, and the figure can never go below 0.
class MapRelicStore {
 public:
  // Replaces every site (the login hand-over).
  void setRelicInfo(std::vector<RelicRecord> records);
  // The site of that world; nullptr when there is none.
  const RelicRecord* getRelicInfo(int worldId) const;
  // Stores a changed site: replaces the one of its world, or adds it.
  void changeRelicInfo(const RelicRecord& record);
  void removeRelicInfo(int worldId);
  const std::vector<RelicRecord>& sites() const { return records_; }
  // The sum of `costPeople` of the explorer records of the sites being explored.
  int getRelicCostPeople() const;

 private:
  std::vector<RelicRecord> records_;
};

// Whether the site's explorers are out: its exploration started and it was not collected for good.
inline bool isRelicExplored(const RelicRecord& record) { return record.ProbeEndTime > 0; }
