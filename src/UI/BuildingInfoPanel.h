#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/BuildManager.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/BuildingAttributes.h"

// The read-only information dialog of one city building (panel "BuildingInfoPanel"): its
// picture, level and name, a description (a placed statue's bonus instead) and attribute rows
// by the building's kind: production per hour and what waits for pickup, stored amounts against
// capacity, the main city's capacities against the player's stocks, tower strength and the like.
// The values are those of the last refresh; the city refreshes it when a level changes, shown
// or not.
class BuildingInfoPanel final : public Module {
 public:
  static constexpr int kFirstStatueId = 1001;

  bool initialise() override;
  void defineGlobals() override;

  // The building to show; set before show(true). It stays for later refreshes.
  void setBuildingId(int id) { buildingId = id; }
  // Showing first sets the rows the building's kind shows.
  void show(bool on);
  bool isVisible() const;
  void close();
  // Hides the card container and shows rows 1 to n.
  void setAttributeLayoutVisible(int n);
  // Fills the dialog for the building; nothing without one or its static record.
  void refreshBuildingProperty();
  void touchCallback(const WidgetRef& widget, int eventType);

  std::optional<int> buildingId;

 private:
  // The description of a placed statue; none when no slot holds it.
  std::optional<std::string> statueBonus(int statueId) const;
  void fillRows(int kind, const StaticRecordPtr& levelRecord,
                const std::shared_ptr<const NativeBuilding>& building);
  void fillRow(int n, const std::string& name, const std::optional<std::string>& value);
  void fillRowPerAttribute(int kind, const StaticRecordPtr& levelRecord);

  PanelRef panel_;
  WidgetRef title_, icon_, haveCardPanel_, description_;
  std::vector<building_attributes::Row> rows_;
};

BuildingInfoPanel& BuildingInfoPanel_getModule();
