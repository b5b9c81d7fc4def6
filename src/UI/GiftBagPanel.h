#pragma once

#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The gift-code screen: the player types or pastes a code and redeems it; an accepted code's
// rewards open the reward list popup. The code must fit the request's field with its end
// byte, so at most MAX_GIFT_CODE_LEN - 1 bytes go out.
class GiftBagPanel final : public Module {
 public:
  // Builds the screen and binds the redeem answer to GiftBagPanel_NetCallback_Raw.
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  bool isVisible() const { return panel_->isVisible(); }

  void refreshPanel();  // on show: an empty field
  void touchCallback(const WidgetRef& widget, int eventType);
  // Sends the code unless it is empty or too long for the field (a toast then).
  void redeem(const std::string& code);
  // GiftBagPanel_NetCallback_Raw.
  void netCallback(int msgId, const Message& message);

 private:
  PanelRef panel_;
  WidgetRef field_;
};

GiftBagPanel& GiftBagPanel_getModule();
