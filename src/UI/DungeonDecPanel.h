#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The pop-up with one dungeon's long description (panel "DungeonDecPanel"), opened from the
// island pop-up and the co-operative lobby.
class DungeonDecPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool on);
  void close();
  // Shows the description of the dungeon; nothing opens for a dungeon without a record.
  void showByDungeonId(int dungeonId);
  void touchCallback(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
  WidgetRef label_;
};

DungeonDecPanel& DungeonDecPanel_getModule();
