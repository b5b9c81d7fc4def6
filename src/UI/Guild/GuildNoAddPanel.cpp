/*
 * Routes touches on the two buttons of the no-guild child to the guild frame, which opens the
 * creation child for one and switches to its search tab for the other.
 */
#include "src/UI/Guild/GuildNoAddPanel.h"

#include "host/Globals.h"
#include "src/Enum.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/Guild/GuildCreatePanel.h"

CLIENT_MODULE(GuildNotAddPanel, GuildNotAddPanel::kPath);

GuildNotAddPanel& GuildNotAddPanel_getModule() {
  return ModuleTable::instance().access<GuildNotAddPanel>(GuildNotAddPanel::kPath);
}

bool GuildNotAddPanel::initialise() {
  panel_ = createChildPanel("GuildNotAdd");
  // An empty panel reference makes initialise report failure.
  return static_cast<bool>(panel_);
}

void GuildNotAddPanel::defineGlobals() {
  globals().define<void(WidgetRef, int)>("GuildNotAdd_TouchCallback", [](WidgetRef widget, int eventType) {
    GuildNotAddPanel_getModule().onTouch(widget, eventType);
  });
}

void GuildNotAddPanel::onTouch(const WidgetRef& widget, int eventType) {
  // Other phases of a touch are dropped, so a press acts when it ends.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnCreate") {
    GuildBGPanel_getModule().openChildPanel(GuildCreatePanel::kPath);
  } else if (name == "btnSearch") {
    GuildBGPanel_getModule().setSelBtnTag(GuildMainBtnTag::SearchGuild);
  }
}
