#include "src/UI/ActAllPanel.h"

#include "host/Globals.h"
#include "src/NetManager/NetCallbackManager.h"

CLIENT_MODULE(ActAllPanel, "src/UI/ActAllPanel");

ActAllPanel& ActAllPanel_getModule() {
  return ModuleTable::instance().access<ActAllPanel>("src/UI/ActAllPanel");
}

void ActAllPanel::defineGlobals() {
  globals().define<void()>("ActAllPanel_RefreshPanel", ActAllPanel_RefreshPanel);
  globals().define<void()>("ActAllPanel_updateActivityInfoCallback",
                           ActAllPanel_updateActivityInfoCallback);
}

void ActAllPanel_RefreshPanel() {
  ActAllPanel& panel = ActAllPanel_getModule();
  ++panel.refreshCount;
  panel.titleCount = static_cast<int>(NetCallbackManager_getActivityInfo().size());
}

void ActAllPanel_updateActivityInfoCallback() {
  ActAllPanel& panel = ActAllPanel_getModule();
  ++panel.updateCount;
  panel.titleCount = static_cast<int>(NetCallbackManager_getActivityInfo().size());
}
