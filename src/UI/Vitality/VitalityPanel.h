#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The vitality screen: the activity tasks with their go buttons, the points on a bar and the
// five tier buttons. The tier rewards are drawn once, for the player's level when the screen
// is built.
class VitalityPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  // Points, bar and tier buttons.
  void refreshActiveValue();
  void refreshRewardRecvInfos();
  // Tiers open to a claim: not taken, with their points reached.
  int getAllCanReceiveNums() const;
  void TitleListView_RefreshCell(int index);
  // Redraws the row of the first activity task with that id.
  void TaskListView_RefreshData(int taskId);
  void TaskListView_RefreshCell(int index);
  void touchCallback(const WidgetRef& widget, int eventType);

 private:
  void drawTierRewards();

  PanelRef panel_;
  WidgetRef taskList_, titleList_, bar_, barBackground_, marker_;
};

VitalityPanel& VitalityPanel_getModule();
