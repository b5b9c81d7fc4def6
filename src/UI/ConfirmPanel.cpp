/*
 * Drives one shared dialog whose buttons run actions stored by the caller. A touch arrives through
 * the global button callback, onButton picks the slot by widget name, and press empties it, hides
 * the dialog and runs the action. There is a single set of slots, so storing an action replaces
 * what an earlier caller left for that button.
 */
#include "src/UI/ConfirmPanel.h"

#include "host/Globals.h"
#include "host/Message.h"
#include "host/Texts.h"
#include "src/Enum.h"

CLIENT_MODULE(ConfirmPanel, "src/UI/ConfirmPanel");

namespace {
constexpr float kLoneConfirmX = 237;
constexpr float kPairedConfirmX = 333;
constexpr const char* kButtonCallback = "ConfirmPanel_ButtonCallback";
}  // namespace

ConfirmPanel& ConfirmPanel_getModule() {
  return ModuleTable::instance().access<ConfirmPanel>("src/UI/ConfirmPanel");
}

// The buttons are bound to a callback by name; defineGlobals defines the function under the same
// constant.
bool ConfirmPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("ConfirmPanel", false);
  text_ = panel_->getQZChildByName("buildingText");
  text_->setText("");
  confirmButton_ = panel_->getQZChildByName("confirmButton");
  cancelButton_ = panel_->getQZChildByName("cancelButton");
  exitButton_ = panel_->getQZChildByName("exitButton");
  for (const WidgetRef& button : {confirmButton_, cancelButton_, exitButton_}) {
    button->registerTouchCallback(kButtonCallback);
  }
  return true;
}

void ConfirmPanel::defineGlobals() {
  auto& g = globals();
  g.define<void(WidgetRef, int)>(kButtonCallback, [](WidgetRef widget, int eventType) {
    ConfirmPanel_getModule().onButton(widget, eventType);
  });
  // These hooks do nothing: the text is set by the callers and touches come through the button
  // callback.
  g.define<void()>("ConfirmPanel_RefreshPanel", [] {});
  g.define<void(WidgetRef, int)>("ConfirmPanel_TouchCallback", [](WidgetRef, int) {});
  g.define<void(float)>("ConfirmPanel_Update", [](float) {});
  g.define<void(int, const Message&)>("ConfirmPanel_NetCallback", [](int, const Message&) {});
}

void ConfirmPanel::setButtonCallbackFunc(int kind, DialogAction action, DialogParam parameter) {
  switch (kind) {
    case callbackTypeConfirm:
      storeAction(confirm_, std::move(action), std::move(parameter));
      break;
    case callbackTypeCancel:
      storeAction(cancel_, std::move(action), std::move(parameter));
      break;
    case callbackTypeClose:
      storeAction(close_, std::move(action), std::move(parameter));
      break;
    default:
      break;
  }
}

void ConfirmPanel::clearActions() {
  confirm_.reset();
  cancel_.reset();
  close_.reset();
}

// Showing must not clear the actions, since callers store them beforehand. The layout comes last
// because it depends on which slots are filled.
void ConfirmPanel::show(bool visible) {
  panelType_.reset();
  if (!visible) clearActions();
  panel_->show(visible);
  if (visible) layOutButtons();
}

void ConfirmPanel::layOutButtons() {
  confirmButton_->setVisible(true);
  // Either action brings up the cancel button, even a confirm action alone. A close action does
  // not count, so a dialog with only that one keeps the lone confirm button.
  if (!confirm_ && !cancel_) {
    confirmButton_->setPosition(kLoneConfirmX, confirmButton_->getPositionY());
    cancelButton_->setVisible(false);
  } else {
    confirmButton_->setPosition(kPairedConfirmX, confirmButton_->getPositionY());
    cancelButton_->setVisible(true);
  }
}

void ConfirmPanel::setContent(const std::string& text) {
  text_->setText(text);
}
void ConfirmPanel::setContentById(int textId) {
  setContent(MapResumeManager::instance().getContent(textId));
}

void ConfirmPanel::showByContent(const std::string& text) {
  setContent(text);
  show(true);
}

void ConfirmPanel::showByContentId(int textId) {
  setContentById(textId);
  show(true);
}

// Clearing before the show matters: a leftover action would bring back the cancel button and run
// on a press.
void ConfirmPanel::showByContentWithoutCallback(const std::string& text) {
  clearActions();
  showByContent(text);
}

void ConfirmPanel::showByContentIdWithoutCallback(int textId) {
  clearActions();
  showByContentId(textId);
}

void ConfirmPanel::setMaskEnable(bool enabled) {
  panel_->setMaskEnable(enabled);
}
// The argument is the visibility itself: false hides the button and true shows it.
void ConfirmPanel::hideCloseBtn(bool visible) {
  exitButton_->setVisible(visible);
}
void ConfirmPanel::setLocalZOrder(int z) {
  panel_->setLocalZOrder(z);
}
bool ConfirmPanel::isVisible() const {
  return panel_->isVisible();
}
void ConfirmPanel::close() {
  panel_->close();
}

void ConfirmPanel::onButton(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "confirmButton") {
    press(confirm_);
  } else if (name == "cancelButton") {
    press(cancel_);
  } else if (name == "exitButton") {
    press(close_);
  }
}

void ConfirmPanel::press(ActionSlot& slot) {
  // The action is taken out before hiding, because show(false) clears all three slots. The local
  // copy also keeps the action alive while it runs, even if it stores new actions or reloads the
  // module.
  const ActionSlot pressed = takeAction(slot);
  show(false);
  // Nothing of this record is touched after the action: it may reload the module.
  runAction(pressed);
}
