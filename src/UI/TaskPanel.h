#pragma once

#include <optional>

#include "host/Panels.h"
#include "src/Logic/TaskManager.h"
#include "src/Runtime/ModuleTable.h"

// The daily task screen: the daily tasks as a row of cards. In look mode every task shows,
// claimable first, and one unfinished task a day can be replaced. In Get mode one card shows
// the first claimable task; a tap anywhere claims it, its stamp plays and the next claimable
// task slides in, until none is left and the screen closes. A successful daily claim made
// anywhere shows this screen with its stamp.
class TaskPanel final : public Module {
 public:
  // The pause after a Get-mode stamp before the next card, and before closing after the last.
  static constexpr float kNextCardDelay = 0.3f;
  static constexpr float kCloseDelay = 0.8f;

  bool initialise() override;
  void defineGlobals() override;

  // Opens the screen in a mode (E_TaskShowState_*); Get mode with nothing to claim stays closed.
  void showTask(int mode);
  void show(bool visible);
  // The stamp on a claimed task's card; shows the screen.
  void drawTaskEffect(int taskId);
  // The claimed task's first reward flies to its counter.
  void playRecvEffect(int taskId);
  // Replaces the task by another (the day's one replacement).
  void refreshDailyTask(int taskId);
  void refreshPanel();
  void TaskPanel_TaskRefreshCell(int index);
  // The model's redraw of the cards.
  void refreshTaskList();
  void touchCallback(const WidgetRef& widget, int eventType);

  int curShowState = E_TaskShowState_Get;
  bool isCanGet = true;  // false while a Get-mode stamp plays

 private:
  void fillList(int count);
  // The card showing the task in the current mode; none when the task is not listed.
  std::optional<int> cardOfTask(int taskId) const;
  void askToReplace(int taskId);

  PanelRef panel_;
  WidgetRef background_, tips_, info_, list_;
  float cardWidth_ = 0;
  Point taskBtnBeginPos_;
  float appearDelay_ = 0;
  bool appearing_ = false;
  bool moreToClaim_ = false;  // after a Get-mode stamp: whether another card follows
};

TaskPanel& TaskPanel_getModule();
