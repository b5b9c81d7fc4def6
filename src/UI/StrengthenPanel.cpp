/*
 * Passes taps on the hub's buttons to the screens they stand for. The host calls the touch global,
 * onTouch keeps finished touches only, and openStrengthenShortcut picks the target by widget name.
 */
#include "src/UI/StrengthenPanel.h"

#include <string>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/UI/CardRoomPanel.h"
#include "src/UI/Hero/ChooseHeroPanel.h"
#include "src/UI/MainPanel.h"
#include "src/UI/StoreMainPanel.h"

CLIENT_MODULE(StrengthenPanel, "src/UI/StrengthenPanel");

StrengthenPanel& StrengthenPanel_getModule() {
  return ModuleTable::instance().access<StrengthenPanel>("src/UI/StrengthenPanel");
}

bool StrengthenPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("StrengthenPanel", false);
  return static_cast<bool>(panel_);
}

void StrengthenPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("StrengthenPanel_RefreshPanel", [] {});
  g.define<void(WidgetRef, int)>("StrengthenPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    StrengthenPanel_getModule().onTouch(widget, eventType);
  });
}

void StrengthenPanel::show(bool visible) { panel_->show(visible); }

void StrengthenPanel::close() { panel_->close(); }

void StrengthenPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  openStrengthenShortcut(widget->getName());
}

// Uses no state of StrengthenPanel, so it can be called without that panel being built. A name
// that matches no branch falls through without effect.
void openStrengthenShortcut(const std::string& buttonName) {
  if (buttonName == "btnCityUp") {
    MainPanel_getModule().showBuildingUpgradeInfo(BuildingType::mainCity);
  } else if (buttonName == "btnTowerUp") {
    MainPanel_getModule().showBuildingUpgradeInfo(BuildingType::tower);
  } else if (buttonName == "btnCardUp") {
    CardRoomPanel_getModule().show(true);
  } else if (buttonName == "btnCardGet") {
    // The preferred item type is left at its default of 1, so goods of that type are listed first.
    StoreMainPanel_getModule().openShop(ShopType::Box);
  } else if (buttonName == "btnHeroUp") {
    ChooseHeroPanel& heroes = ChooseHeroPanel_getModule();
    // The state is set before show, so the list already has it when it is asked to appear.
    heroes.setPanelState(HeroPanelState::LookInfo);
    heroes.show(true);
  }
}
