#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The popup that announces a feature the player's level has opened and starts its tutorial
// step when the player confirms.
class BuildingUnlock final : public Module {
 public:
  bool initialise() override;  // builds the panel
  void defineGlobals() override;

  // Opens the popup for a due home-screen step from its first sub-step's record. A step
  // without that record is given up for this login.
  void openBuildUnlockPanel(int step);
  void show(bool on) { panel_->show(on); }
  bool isVisible() const { return panel_ && panel_->isVisible(); }
  // Closes the popup and starts its step.
  void gotoGuide();

  void touchCallback(const WidgetRef& widget, int eventType);

  int step() const { return step_; }

 private:
  PanelRef panel_;
  WidgetRef icon_, info_;
  int step_ = 0;
};

BuildingUnlock& BuildingUnlock_getModule();
