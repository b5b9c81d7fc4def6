/*
 * Fills and shows one notice at a time, and runs at most one stored action when a button is
 * pressed. Callers set the title, body and button actions, then show the panel. A finished touch
 * comes back through a named global to onButton, which picks the slot of that button and passes it
 * to press. Since hiding through show(false) empties both slots, the actions have to be set again
 * for each new notice.
 */
#include "src/UI/GameTips.h"

#include <algorithm>

#include "host/Globals.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Tools.h"

CLIENT_MODULE(GameTips, "src/UI/GameTips");

namespace {
constexpr const char* kButtonCallback = "GameTips_ButtonCallback";
// The body label is taller than its text, and at least two views high, so the text starts at
// the top and always scrolls.
constexpr float kBodyHeightFactor = 1.2f;
constexpr float kMinViewsOfBody = 2;
constexpr float kBodyTopMargin = 10;
}  // namespace

GameTips& GameTips_getModule() {
  return ModuleTable::instance().access<GameTips>("src/UI/GameTips");
}

bool GameTips::initialise() {
  panel_ = PanelsManager::instance().createPanel("GameTips", false);
  panel_->setMaskEnable(false);
  title_ = panel_->getQZChildByName("panelGameTips.labelName");
  scrollView_ = panel_->getQZChildByName("panelGameTips.ScrollViewInfo");
  body_ = panel_->getQZChildByName("panelGameTips.ScrollViewInfo.labelInfo");
  body_->disableOutline();
  okButton_ = panel_->getQZChildByName("panelGameTips.okButton");
  closeButton_ = panel_->getQZChildByName("panelGameTips.closeButton");
  okButton_->registerTouchCallback(kButtonCallback);
  closeButton_->registerTouchCallback(kButtonCallback);
  return true;
}

void GameTips::defineGlobals() {
  auto& g = globals();
  g.define<void(WidgetRef, int)>(kButtonCallback, [](WidgetRef widget, int eventType) {
    GameTips_getModule().onButton(widget, eventType);
  });
  g.define<void(WidgetRef, int)>("GameTips_TouchCallback", [](WidgetRef, int) {});
}

void GameTips::setTitleById(int textId) {
  setTitle(MapResumeManager::instance().getContent(textId));
}
void GameTips::setTitle(const std::string& text) {
  title_->setText(text);
}

void GameTips::setTips(const std::string& text) {
  const Tools& tools = Tools_getModule();
  // Both searches are for two characters, a backslash and a letter, not for a real tab or line
  // break.
  body_->setText(tools.replaceStr(tools.replaceStr(text, "\\t", "   "), "\\n", "\n"));
  const Size view = scrollView_->getContentSize();
  // For a view 400 high, text of 500 gives max(600, 800) = 800, and text of 1000 gives max(1200,
  // 800) = 1200.
  const float height =
      std::max(body_->getTextSize().height * kBodyHeightFactor, view.height * kMinViewsOfBody);
  body_->setContentSize({body_->getContentSize().width, height});
  scrollView_->setInnerContainerSize({view.width, height});
  // The position depends on the new height, so it is set again with every text: a height of 800
  // puts the label at 790.
  body_->setPosition(body_->getPositionX(), height - kBodyTopMargin);
}

void GameTips::setButtonCallbackFunc(int kind, DialogAction action, DialogParam parameter) {
  // The two kinds differ, so at most one of these lines moves the arguments away; any other kind
  // stores nothing.
  if (kind == callbackTypeConfirm) storeAction(confirm_, std::move(action), std::move(parameter));
  if (kind == callbackTypeClose) storeAction(close_, std::move(action), std::move(parameter));
}

void GameTips::show(bool visible) {
  if (!visible) {
    confirm_.reset();
    close_.reset();
  }
  panel_->show(visible);
}

void GameTips::close() {
  panel_->close();
}

void GameTips::onButton(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "okButton") {
    press(confirm_);
  } else if (name == "closeButton") {
    press(close_);
  }
}

void GameTips::press(ActionSlot& slot) {
  // Taken out before hiding, because show(false) resets both slots and the action would be lost.
  const ActionSlot pressed = takeAction(slot);
  show(false);
  // As with the confirm dialog: hidden first, so an action that shows a new notice keeps it.
  runAction(pressed);
}
