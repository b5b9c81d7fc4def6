#pragma once

#include <map>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The achievement screen: an achievement tab listing every mark with its next level to claim,
// its progress, rewards and up to three stars, and a task tab with the main task in its first
// row and the daily tasks below. Each tab's badge counts what can be claimed. The task and
// achievement models redraw its rows, lists and badges as their data change.
class AchievementPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  // Shows the screen on its achievement tab.
  void showAchievementPanel();
  void show(bool visible);
  void refreshAchievementPrompt();
  void refreshTaskPrompt();
  // Host callback on showing: the task tab with its rows, the achievement rows recounted.
  void refreshPanel();
  void AchievementPanel_RefreshCell(int row);
  void AchievementPanel_TaskRefreshCell(int row);
  // The models' redraws of a whole list.
  void refreshAchievementList();
  void refreshTaskList();
  void touchCallback(const WidgetRef& widget, int eventType);
  // The achievement claim's answer.
  void netCallback(int msgId, const Message& message);

 private:
  void selectTab(const WidgetRef& button, const WidgetRef& list);
  void claimAchievement(int achievementId);
  void pulseStars(int mark);
  void releaseCounters();

  PanelRef panel_;
  WidgetRef title_, achievementTab_, taskTab_, achievementList_, taskList_;
  WidgetRef selectedTab_, selectedList_;
  std::map<int, int> claimedLevel_;  // per mark, the level last tapped for a claim
  AnswerWait claimWait_;             // the top bar's counters wait for the claim's answer
};

AchievementPanel& AchievementPanel_getModule();
