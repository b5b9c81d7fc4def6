#pragma once

#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/SignInCalendar.h"

// The calendar sign-in screen: the host's sign-in calendar of the month, five days to a row.
// Today is signed by a tap, an earlier unsigned day opens the fill-in popup with its price, any
// other day shows its reward.
class MonthSignPanel final : public Module {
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

  int selectedDayIndex() const { return selectedIndex_; }

 private:
  void tapDay(int dayIndex);
  // The popups of a day (by index): its information, the fill-in offer, and the success.
  void showInfoPopup(int dayIndex);
  void showFillInPopup(int dayIndex);
  void showSuccessPopup(int dayIndex);
  void drawVipLine(int dayIndex);

  PanelRef panel_;
  WidgetRef list_, popup_, monthLabel_, unsignedLabel_;
  SignInRequests requests_{"MonthSignPanel_NetCallback"};
  SignInMonth month_{};
  int selectedIndex_ = -1;
};

MonthSignPanel& MonthSignPanel_getModule();
