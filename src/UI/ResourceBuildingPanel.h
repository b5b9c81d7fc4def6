#pragma once

#include <map>
#include <optional>
#include <string>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The older information and upgrade views of the gold mine, the sawmill and the gold and wood
// warehouses, drawn in the shell of BuildingUpPanel. Its values are shown as the level records
// store them. While it is shown a one-second timer follows the building's running upgrade.
class ResourceBuildingPanel final : public Module {
 public:
  static constexpr const char* callbackPanelName = "ResourceBuildingPanel";
  static constexpr const char* panelStateInfo = "resourceInfo";
  static constexpr const char* panelStateUpgrade = "resourceUpgrade";

  ~ResourceBuildingPanel() override;
  // Takes the shell's panel.
  bool initialise() override;
  void defineGlobals() override;

  void setBuildingId(int id) { buildingId = id; }
  // Showing starts the one-second timer (kept in the shared timer slots, so the return to login
  // ends it); hiding and closing end it.
  void show(bool visible);
  void close();
  // Shows the view of that state ("resourceInfo" or "resourceUpgrade") and plays its timeline.
  void showByState(const std::string& state);

  void refreshSoldierProperty();
  void showBuildingInfo();
  void showUpgradeInfo();
  // Every second: the running upgrade's time and price; once it has ended, one refresh.
  void refreshLeftTime();
  // The shortfall by resource type of each cost of the current level the player cannot pay;
  // nothing without the building or its level record.
  std::optional<std::map<int, int>> getUpgradeLackResource() const;
  void requestUpgrade() const;
  void requestUpgradeSpeedUp() const;

  void refreshPanel();
  void onTouch(const WidgetRef& widget, int eventType);

  int buildingId = 0;
  // "info" at creation is neither view: a refresh before the first showByState does nothing.
  std::string currentState = "info";
  bool countingDown = false;

 private:
  void startTimer();
  void stopTimer();
  // The time an upgrade view shows: the running upgrade's time left, or the level's full time.
  void showUpgradeTime(int64_t seconds);

  PanelRef panel_;
};

ResourceBuildingPanel& ResourceBuildingPanel_getModule();
