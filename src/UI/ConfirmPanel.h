#pragma once

#include <optional>
#include <string>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/DialogAction.h"

// The confirm dialog: a short text with a confirm button and, when the caller stores an
// action, a cancel button beside it; a close button in the corner. Callers store the actions
// first and then show the dialog.
class ConfirmPanel final : public Module {
 public:
  static constexpr int callbackTypeConfirm = 1;
  static constexpr int callbackTypeCancel = 2;
  // What the close button does besides hiding; for dialogs that must not be dismissed
  // without a consequence (the lost connection).
  static constexpr int callbackTypeClose = 3;

  bool initialise() override;
  void defineGlobals() override;

  // Stores the action of one button; another kind is ignored.
  void setButtonCallbackFunc(int kind, DialogAction action, DialogParam parameter = {});
  // Clears the panel-type tag; hiding also clears the actions; showing lays out the buttons.
  void show(bool visible);
  void setContent(const std::string& text);
  void setContentById(int textId);
  void showByContent(const std::string& text);
  void showByContentId(int textId);
  // A notice with a lone confirm button: the actions are cleared first.
  void showByContentWithoutCallback(const std::string& text);
  void showByContentIdWithoutCallback(int textId);
  void setMaskEnable(bool enabled);
  // Callers pass false; nothing shows the button again until the panel is built anew.
  void hideCloseBtn(bool visible);
  void setLocalZOrder(int z);
  // A tag for the open dialog; every show clears it, so set it after showing.
  void setPanelType(const std::string& tag) { panelType_ = tag; }
  const std::optional<std::string>& getPanelType() const { return panelType_; }
  bool isVisible() const;
  void close();

  void onButton(const WidgetRef& widget, int eventType);

 private:
  void clearActions();
  void layOutButtons();
  // Hides first, then runs the pressed button's action, so that an action which opens the
  // dialog again keeps it open.
  void press(ActionSlot& slot);

  PanelRef panel_;
  WidgetRef text_, confirmButton_, cancelButton_, exitButton_;
  ActionSlot confirm_, cancel_, close_;
  std::optional<std::string> panelType_;
};

ConfirmPanel& ConfirmPanel_getModule();
