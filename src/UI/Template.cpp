/*
 * Builds one panel and registers its callbacks by name, of which only the touch callback does
 * anything.
 */
#include "src/UI/Template.h"

#include "host/Globals.h"
#include "host/Message.h"
#include "src/Enum.h"

CLIENT_MODULE(TemplatePanel, "src/UI/Template");

TemplatePanel& TemplatePanel_getModule() {
  // The path must be the one given to CLIENT_MODULE above, since it is the key the module is
  // looked up by.
  return ModuleTable::instance().access<TemplatePanel>("src/UI/Template");
}

bool TemplatePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("TemplatePanel", true);
  return true;
}

void TemplatePanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("TemplatePanel_RefreshPanel", [] {});
  g.define<void(float)>("TemplatePanel_Update", [](float) {});
  g.define<void(WidgetRef, int)>("TemplatePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    // Acts when the touch ends on the close button; other widgets and touch phases are ignored.
    if (eventType == TouchEventType::ended && widget->getName() == "closeButton") {
      TemplatePanel_getModule().show(false);
    }
  });
  // Recognises the player data and does nothing with it; nothing binds it.
  g.define<void(int, const Message&)>("TemplatePanel_NetCallback", [](int, const Message&) {});
}
