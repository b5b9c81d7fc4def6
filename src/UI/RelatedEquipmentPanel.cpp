/*
 * Handles taps on the binding panel and draws nothing itself, as its refresh global is empty. The
 * name of the tapped widget picks the branch: hide the panel, offer a return to this device's own
 * account, or start a platform login.
 */
#include "src/UI/RelatedEquipmentPanel.h"

#include "host/Engine.h"
#include "host/Globals.h"
#include "host/PlatformImpl.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/UI/GCPlatformLogic.h"

namespace {
constexpr const char* kPath = "src/UI/RelatedEquipmentPanel";
CLIENT_MODULE(RelatedEquipmentPanel, kPath);
constexpr int kAlreadyOwnAccountText = 51189;
}  // namespace

RelatedEquipmentPanel& RelatedEquipmentPanel_getModule() {
  return ModuleTable::instance().access<RelatedEquipmentPanel>(kPath);
}

bool RelatedEquipmentPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("RelatedEquipmentPanel", false);
  return true;
}

void RelatedEquipmentPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("RelatedEquipmentPanel_RefreshPanel", [] {});
  g.define<void(WidgetRef, int)>("RelatedEquipmentPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    RelatedEquipmentPanel_getModule().touchCallback(widget, eventType);
  });
}

void RelatedEquipmentPanel::show(bool visible) { panel_->show(visible); }
void RelatedEquipmentPanel::close() { panel_->close(); }

void RelatedEquipmentPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  PlatformImpl& platform = PlatformImpl::instance();
  if (name == "closeButton") {
    show(false);
  } else if (name == "originalButton") {
    // The string from GetMacAddress serves as the name of the device's own account. When the
    // stored last user name equals it there is nothing to switch to, so a text is shown instead of
    // the offer.
    const std::string ownAccount = platform.GetMacAddress();
    if (KeyValueStore::instance().getStringForKey("lastUserName") == ownAccount) {
      WindTextPanel::instance().pushString(kAlreadyOwnAccountText);
    } else {
      offerDeviceSwitch(ownAccount);
    }
  } else if (name == "newButton") {
    // Set before the login starts, so the wish to change is already in place for whatever the
    // login triggers.
    GCPlatformLogic_getModule().setWantToChange(true);
    platform.initGCPlatformLogin();
  }
}
