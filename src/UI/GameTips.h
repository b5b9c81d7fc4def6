#pragma once

#include <string>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/DialogAction.h"

// The notice dialog: a title and a long scrolling text (server, maintenance and update
// notices) with an ok and a close button.
class GameTips final : public Module {
 public:
  static constexpr int callbackTypeConfirm = 1;
  static constexpr int callbackTypeClose = 2;

  bool initialise() override;
  void defineGlobals() override;

  void setTitleById(int textId);
  void setTitle(const std::string& text);
  // The body; the escapes backslash-t and backslash-n of the server files become three spaces
  // and a line break.
  void setTips(const std::string& text);
  void setButtonCallbackFunc(int kind, DialogAction action, DialogParam parameter = {});
  // Hiding clears both actions.
  void show(bool visible);
  void close();

  void onButton(const WidgetRef& widget, int eventType);

 private:
  void press(ActionSlot& slot);

  PanelRef panel_;
  WidgetRef title_, scrollView_, body_, okButton_, closeButton_;
  ActionSlot confirm_, close_;
};

GameTips& GameTips_getModule();
