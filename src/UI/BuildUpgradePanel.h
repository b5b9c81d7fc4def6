#pragma once

#include "host/StaticDataManager.h"
#include "src/Runtime/ModuleTable.h"

// The building upgrade screen. Until it is built this is a seam offering the upgrade requests
// its buttons send through the host's city, its prerequisite check, the building it was opened
// for and a count of the redraws it was asked for.
class BuildUpgradePanel final : public Module {
 public:
  // With every builder at work, first asks for the paid finish of the upgrade that ends first,
  // so that a builder is free for this one; then asks for this building's upgrade.
  void requestUpgrade(int buildingId) const;
  // The instant, paid upgrade.
  void requestUpgradeIMM(int buildingId) const;
  // The paid finish of the building's running upgrade.
  void requestUpgradeSpeedUp(int buildingId) const;

  // Whether the player's buildings meet the level record's other-building limits; when not,
  // the building type and the level of the first limit unmet.
  struct Limit {
    bool met = true;
    int type = 0, level = 0;
    friend bool operator==(const Limit&, const Limit&) = default;
  };
  static Limit isOtherBuildingLimited(const StaticRecord& levelRecord);

  // Redraws the dialog from the host's city while it is open.
  void refreshPanel() { ++refreshes; }
  int refreshes = 0;
  // The building the dialog shows; the seam keeps it and whether it was opened.
  void setBuildingId(int id) { buildingId = id; }
  void show(bool on) { shown = on; }
  int buildingId = 0;
  bool shown = false;

  // The building whose upgrade an answer reported complete, for the city to celebrate; 0 none.
  int getCompleteBuildingId() const { return completeBuildingId_; }
  void setCompleteBuildingId(int buildingId) { completeBuildingId_ = buildingId; }

 private:
  int completeBuildingId_ = 0;
};

BuildUpgradePanel& BuildUpgradePanel_getModule();
