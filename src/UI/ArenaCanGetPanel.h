#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The rewards of one battle in an arena level (panel "ArenaCanGetPanel"): the first reward of a
// win, a draw and a loss.
class ArenaCanGetPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  // Fills the pop-up for the arena level and shows it.
  void Refresh(int arenaLevel);
  void show(bool on);
  void close();
  void touchCallback(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
  WidgetRef title_;
  WidgetRef rows_[3];  // win, draw, loss
};

ArenaCanGetPanel& ArenaCanGetPanel_getModule();
