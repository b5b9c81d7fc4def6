#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/Message.h"
#include "host/Panels.h"
#include "host/StaticDataManager.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/BuildingAttributes.h"
#include "src/UI/ResourceCost.h"

// The upgrade dialog of one city building (panel "BuildUpgradePanel"): picture, a title naming
// the next level, the experience the upgrade gives, the attributes at the current level with
// the change the next level brings, the costs (red where the player is short), the time, the
// price of finishing at once, and one action button: the upgrade while idle, the speed-up while
// upgrading. Where the upgrade is not possible a description names the missing player or
// building level; the camp also lists what its next level unlocks. A building not built yet
// shows its first level and no action: it is built by its activation.
//
// It also sends the upgrade requests that the paid confirmation calls back, reads their
// answers and keeps the building whose upgrade has just completed for the city to celebrate.
class BuildUpgradePanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  // The building to show; set before show(true). It stays, so later refreshes refill it.
  void setBuildingId(int id) { buildingId = id; }
  // Showing first sets the rows the building's kind shows.
  void show(bool on);
  bool isVisible() const;
  void close();
  void setAttributeLayoutVisible(int n);
  // Picture, title, experience and the current attribute values.
  void refreshBuildingProperty();
  // The whole refresh: the property view, requirements, unlocks, differences, price, costs.
  void showUpgradeInfo();
  // The host's redraw: the whole refresh, then the tutorial's upgrade-dialog hook.
  void refreshPanel();
  // The action button's texture and caption: upgrade while idle, speed-up while upgrading.
  void refreshUpgradeButtonState();
  // Each frame: while the building upgrades, the price and time follow the time left.
  void refreshLeftTime();
  void refreshCell(int index);
  void touchCallback(const WidgetRef& widget, int eventType);

  // True when every other-building limit of the level record is met (the name says the
  // opposite; it is kept because callers know it by this name). When a limit is unmet,
  // `type` and `level` name the first one in the record's order.
  struct Limit {
    bool met = true;
    int type = 0, level = 0;
    friend bool operator==(const Limit&, const Limit&) = default;
  };
  static Limit isOtherBuildingLimited(const StaticRecord& levelRecord);

  // Diamonds that finish the building's upgrade at once, the one figure the dialog, its
  // per-frame refresh and the paid confirmation show: while it upgrades, the time left (at
  // most the level's full time); while idle, the full time and the gold and wood of the costs.
  // 0 without the building or its level record.
  static int getInstantFinishPrice(int buildingId);

  // The paid confirmation of the dialog's building: its upgrade (a speed-up while it
  // upgrades), or its instant finish. An instant finish the player's diamonds do not cover
  // opens nothing and only says so. A building not built opens nothing.
  void upgradeBuilding();
  void upgradeBuildingIMM();
  // The requests the confirmation calls back. Each holds the top bar's next experience
  // refresh. With every builder at work, the upgrade first asks for the paid finish of the
  // upgrade that ends first, so that a builder is free for this one, and closes the dialog.
  void requestUpgrade(int id);
  void requestUpgradeSpeedUp(int id);
  void requestUpgradeIMM(int id);

  // What the player lacks for the dialog's building's next upgrade, by cost kind (a negative
  // amount), kept in lackUpgradeResourcesTable; none without the building or its level record.
  std::optional<LackTable> getUpgradeLackResource();
  LackTable lackUpgradeResourcesTable;

  // The building whose upgrade an answer reported complete, for the city to celebrate; 0 none.
  int getCompleteBuildingId() const { return completeBuildId_; }
  void setCompleteBuildingId(int id) { completeBuildId_ = id; }

  void netCallback(int msgId, const Message& message);

  std::optional<int> buildingId;

 private:
  struct CostRow {
    WidgetRef row, icon, label;
  };
  int64_t upgradeLeftTime() const;
  // Whether the player's diamonds cover the instant finish; when not, says so.
  bool canPayInstantFinish() const;
  void fillCurrentRows(int kind, const StaticRecordPtr& current);
  void fillNextLevelRows(int kind, const StaticRecordPtr& current, const StaticRecordPtr& next);
  void showDifference(int n, long long difference);
  void showNotBuilt();
  void showRequirements(const StaticRecordPtr& current, bool maxLevel, const std::string& name);
  void showUnlocks(int kind);
  void showDifferences(int kind, const StaticRecordPtr& current, const StaticRecordPtr& next);
  void showInstantPrice();
  void showCosts(const StaticRecordPtr& current);
  void onReply(int msgId, const Message& message);
  void onUpgradeReply(const Message& message);
  // The city's own reaction to a finished upgrade: the next tick celebrates it.
  void completed(int id, bool showMenu);

  PanelRef panel_;
  WidgetRef title_, icon_, expLabel_, actionArea_, priceLabel_, upButton_, upCaption_, timeLabel_;
  WidgetRef haveCardPanel_, unlockPanel_, unlockTitle_, unlockList_, descriptionPanel_, description_;
  std::vector<building_attributes::Row> rows_;
  std::vector<CostRow> costRows_;
  bool buttonStateSet_ = false;
  int completeBuildId_ = 0;
};

BuildUpgradePanel& BuildUpgradePanel_getModule();
