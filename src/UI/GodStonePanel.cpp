/*
 * Registers a module and a touch global that logs the touched widget's name whatever the event
 * type, so one press can log several lines.
 */
#include "src/UI/GodStonePanel.h"

#include "host/GameHost.h"
#include "host/Globals.h"

CLIENT_MODULE(GodStonePanel, "src/UI/GodStonePanel");

GodStonePanel& GodStonePanel_getModule() {
  return ModuleTable::instance().access<GodStonePanel>("src/UI/GodStonePanel");
}

void GodStonePanel::defineGlobals() {
  globals().define<void(WidgetRef, int)>("GodStonePanel_TouchCallback", [](WidgetRef widget, int) {
    GameHost::instance().cclog("GodStonePanel: touch on " + widget->getName());
  });
}
