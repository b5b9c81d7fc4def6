#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The older soldier list: one cell per soldier of the host's soldier store in the shell of
// BuildingUpPanel, each cell's button tagged with its soldier's id.
class BuildingInstitutePanel final : public Module {
 public:
  static constexpr const char* callbackPanelName = "BuildingInstitutePanel";

  // Takes the shell's panel and its list's cells.
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();

  void refreshPanel();
  void refreshCell(int index);
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
};

BuildingInstitutePanel& BuildingInstitutePanel_getModule();
