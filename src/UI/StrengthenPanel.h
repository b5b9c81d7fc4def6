#pragma once

#include <string>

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

// Opens the place behind a shortcut button of the hub ("btnCityUp", "btnTowerUp", "btnCardUp",
// "btnCardGet", "btnHeroUp"), which the settlement's own shortcuts share; other names do nothing.
void openStrengthenShortcut(const std::string& buttonName);
