#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The older defeat panel: "exit" back to the world map and "again" into a battle.
class BattleLosePanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  bool isShown() const { return panel_ && panel_->isVisible(); }

 private:
  PanelRef panel_;
};

BattleLosePanel& BattleLosePanel_getModule();
