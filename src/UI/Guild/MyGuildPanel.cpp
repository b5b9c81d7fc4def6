/*
 * Registers the own-guild screen's callbacks by name, of which only the touch callback acts:
 * releasing closeButton hides the panel through show. The others are empty, so a call by those
 * names finds a function and changes nothing.
 */
#include "src/UI/Guild/MyGuildPanel.h"

#include <string>

#include "host/Globals.h"
#include "host/Message.h"
#include "src/Enum.h"

CLIENT_MODULE(MyGuildPanel, "src/UI/Guild/MyGuildPanel");

MyGuildPanel& MyGuildPanel_getModule() {
  return ModuleTable::instance().access<MyGuildPanel>("src/UI/Guild/MyGuildPanel");
}

void MyGuildPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("MyGuildPanel_RefreshPanel", [] {});
  g.define<void(int)>("MyGuildPanel_RefreshCell", [](int) {});
  g.define<void(int, const Message&)>("MyGuildPanel_NetCallback", [](int, const Message&) {});
  g.define<void(float)>("MyGuildPanel_Update", [](float) {});
  g.define<void(WidgetRef, int)>("MyGuildPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    MyGuildPanel_getModule().touchCallback(widget, eventType);
  });
}

void MyGuildPanel::touchCallback(const WidgetRef& widget, int eventType) {
  // Other touch phases and other widgets are ignored.
  if (eventType == TouchEventType::ended && widget->getName() == "closeButton") show(false);
}
