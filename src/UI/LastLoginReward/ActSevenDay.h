#pragma once

#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The login-run reward screen: one reward per day of an unbroken run of logins, four days to a
// row. A day the run has reached and whose reward is not taken is claimable; a later day's
// reward can be inspected. The list and the claims belong to the sign-in model: the screen asks
// for the list each time it opens and is passed the answers while it shows.
class ActSevenDay final : public Module {
 public:
  static constexpr int kDaysPerRow = 4;

  // Builds the panel; the row count follows the list the model holds.
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();

  // Host hooks.
  void refreshPanel();
  void refreshCell(int row);
  void touchCallback(const WidgetRef& widget, int eventType);
  // The model's answers, passed on while the screen shows: the list sets the rows anew, a claim
  // answer redraws them.
  void netCallback(int msgId, const Message& message);

 private:
  void refreshDay(const WidgetRef& cell, int button, int row);
  void showRewardDetail(int day) const;
  void receiveAnswers(bool receive) const;

  PanelRef panel_;
  WidgetRef list_, timesLabel_;
};

ActSevenDay& ActSevenDay_getModule();
