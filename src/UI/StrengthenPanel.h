#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// A hub of shortcuts to the places where the player grows stronger: the main building's and
// the tower's upgrades, the card room, the chest shop and the hero list. It stays open behind
// the screen a shortcut opens.
class StrengthenPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
};

StrengthenPanel& StrengthenPanel_getModule();
