#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The hero step of the older pre-battle line-up: on to the world map (asking first while the
// soldier step could still go on), or back to the soldier step.
class BattleChoseHeroPanel final : public Module {
 public:
  static constexpr int kGoOnText = 30065;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  // Hides the confirm dialog and shows the world map.
  void switchToBattlePanel();
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
};

BattleChoseHeroPanel& BattleChoseHeroPanel_getModule();
