#pragma once

#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/SignInCalendar.h"

// The daily sign-in screen: the host's sign-in calendar of the month, five days to a row. A tap
// on today signs it at once; an earlier unsigned day offers the fill-in at its price, which is
// only pressable when the player can pay it.
class SignPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();

  // Host hooks.
  void refreshPanel();
  void refreshCell(int row);
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

 private:
  // The popup of day number `day`, or today's sign.
  void tapDay(int day);

  PanelRef panel_;
  WidgetRef list_, popup_;
  SignInRequests requests_{"SignPanel_NetCallback"};
  SignInMonth month_{};
};

SignPanel& SignPanel_getModule();
