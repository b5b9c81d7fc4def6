/*
 * Runs the pop-up shown while a friendship-battle challenge waits. The host's per-frame callback
 * advances the waiting text, and a touch on the cancel button sends the withdrawal and hides the
 * panel.
 */
#include "src/UI/FriendBattleWaitPanel.h"

#include "host/Globals.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Logic/FriendshipBattleManager.h"

namespace {

constexpr const char* kPath = "src/UI/FriendBattleWaitPanel";
CLIENT_MODULE(FriendBattleWaitPanel, kPath);

}  // namespace

FriendBattleWaitPanel& FriendBattleWaitPanel_getModule() {
  return ModuleTable::instance().access<FriendBattleWaitPanel>(kPath);
}

bool FriendBattleWaitPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("FriendBattleWaitPanel", false);
  label_ = panel_->getQZChildByName("panelWait.labelName");
  return true;
}

void FriendBattleWaitPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("FriendBattleWaitPanel_RefreshPanel", [] {});
  g.define<void(WidgetRef, int)>("FriendBattleWaitPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    FriendBattleWaitPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(float)>("FriendBattleWaitPanel_Update", [](float) {
    // Until the module is loaded, the frame callback stops here and does not go through the module
    // accessor.
    if (ModuleTable::instance().isLoaded(kPath)) FriendBattleWaitPanel_getModule().update();
  });
}

void FriendBattleWaitPanel::show(bool on) { panel_->show(on); }

void FriendBattleWaitPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended || widget->getName() != "btnCancel") return;
  FriendshipBattleManager_getModule().requestFriendshipBattleCancel();
  // The panel is hidden right after the request goes out, without waiting for an answer.
  show(false);
}

void FriendBattleWaitPanel::update() {
  if (!panel_->isVisible()) return;
  // The text id runs 50660, 50661, 50662 and then 50660 again, because the step wraps at 3. A
  // hidden panel returns before this, so its step stands still.
  label_->setText(MapResumeManager::instance().getContent(kWaitingText + step_));
  step_ = (step_ + 1) % kWaitingSteps;
}
