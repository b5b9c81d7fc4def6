/*
 * Handles the touches of one pre-battle step. A finished tap on the battle button goes straight to
 * the map, or first through a confirm dialog when the soldier step reports that it can continue;
 * the return button shows that step again. The engine reaches the panel through globals registered
 * by name.
 */
#include "src/UI/BattleChoseHeroPanel.h"

#include <string>

#include "host/Globals.h"
#include "host/Message.h"
#include "src/Enum.h"
#include "src/UI/BattleChoseSoldiersPanel.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/MapPanel.h"

CLIENT_MODULE(BattleChoseHeroPanel, "src/UI/BattleChoseHeroPanel");

BattleChoseHeroPanel& BattleChoseHeroPanel_getModule() {
  return ModuleTable::instance().access<BattleChoseHeroPanel>("src/UI/BattleChoseHeroPanel");
}

bool BattleChoseHeroPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BattleChoseHeroPanel", true);
  return static_cast<bool>(panel_);
}

void BattleChoseHeroPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void(WidgetRef, int)>("BattleChoseHeroPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BattleChoseHeroPanel_getModule().onTouch(widget, eventType);
  });
  // These three names are defined with empty bodies: the panel has nothing to refresh, update or
  // receive.
  g.define<void()>("BattleChoseHeroPanel_RefreshPanel", [] {});
  g.define<void(float)>("BattleChoseHeroPanel_Update", [](float) {});
  g.define<void(int, const Message&)>("BattleChoseHeroPanel_NetCallback", [](int, const Message&) {});
}

// Also runs on the direct path, where no dialog was opened by this tap.
void BattleChoseHeroPanel::switchToBattlePanel() {
  ConfirmPanel_getModule().show(false);
  MapPanel_getModule().show(true);
}

void BattleChoseHeroPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "battleButton") {
    if (!BattleChoseSoldiersPanel_getModule().canContinue()) {
      switchToBattlePanel();
      return;
    }
    ConfirmPanel& dialog = ConfirmPanel_getModule();
    // The callback captures nothing and looks the module up when it runs, so it holds no pointer
    // to this panel.
    dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                                 [](const DialogParam&) { BattleChoseHeroPanel_getModule().switchToBattlePanel(); });
    dialog.showByContentId(kGoOnText);
  } else if (name == "returnButton") {
    BattleChoseSoldiersPanel_getModule().show(true);
  }
}
