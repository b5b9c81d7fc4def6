/*
 * Registers the defeat panel's global functions by name and creates the panel when the module is
 * initialised. The touch global hands its widget and event to the shared result-button handler,
 * with a callback that hides the panel; the other globals do nothing.
 */
#include "src/UI/BattleLosePanel.h"

#include "host/Globals.h"
#include "host/Message.h"
#include "src/UI/BattleResultButtons.h"

CLIENT_MODULE(BattleLosePanel, "src/UI/BattleLosePanel");

BattleLosePanel& BattleLosePanel_getModule() {
  return ModuleTable::instance().access<BattleLosePanel>("src/UI/BattleLosePanel");
}

bool BattleLosePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BattleLosePanel", false);
  // A panel that could not be created makes initialise() return false.
  return static_cast<bool>(panel_);
}

void BattleLosePanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void(WidgetRef, int)>("BattleLosePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    battleResultButton(widget, eventType, [] { BattleLosePanel_getModule().show(false); });
  });
  g.define<void()>("BattleLosePanel_RefreshPanel", [] {});
  g.define<void(int)>("BattleLosePanel_RefreshCell", [](int) {});
  g.define<void(float)>("BattleLosePanel_Update", [](float) {});
  g.define<void(int, const Message&)>("BattleLosePanel_NetCallback", [](int, const Message&) {});
}
