#pragma once

#include <array>
#include <optional>
#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/Runtime/ModuleTable.h"

// The activities screen: the titles of the activity list on the left, the selected activity on
// the right. Server activities show on the normal panel (one row per entry, or today's entry of
// a day-by-day activity) or the first-recharge panel; the client's own two records show the
// month-card tab and the monthly sign-in tab (ActAllPanelTabs.cpp). The records belong to the
// activity list; the screen keeps only what it shows.
class ActAllPanel final : public Module {
 public:
  static constexpr int kFirstRechargeButtons = 8;

  // Builds the panel and both tabs and binds the claim answer.
  bool initialise() override;
  void defineGlobals() override;

  // Showing in simplified Chinese plays the side effects.
  void show(bool visible);
  void close();
  bool isShown() const { return panel_->isVisible(); }
  // Shows the record at that 1-based list position; a position the list lacks changes nothing.
  // The title button, when given, carries the highlight.
  void selectActivity(int index, const WidgetRef& titleButton = {});
  void refreshNormalActPanel(const ActivityRecord& record);
  void refreshFirstActPanel(const ActivityRecord& record);
  void setFirstActReceived(bool taken);
  void requestReceive(int activityType, int index) const;
  // Reloads the title list (its badges).
  void reloadTitles();

  // Host hooks.
  void refreshPanel();
  void update();
  void touchCallback(const WidgetRef& widget, int eventType);
  void titleListViewRefreshCell(int cellIndex);
  void infoListViewRefreshCell(int cellIndex);
  void netCallback(int msgId, const Message& message);
  void updateActivityInfo();

  // --- Month-card and sign-in tabs -----------------------------------------------------------
  // Both month cards with the prices of their recharge products (ids 7 and 8).
  void refreshCardInfo();
  // The sign-in grid's rows: four reward days to a row.
  void initRewardInfos();
  void refreshLoginDays();
  void refreshSigningFillDays();
  void monthSignViewRefreshCell(int row);
  // Flies the signed day's reward from its day button to its counter (the day from 0).
  void flyFromSignDay(int dayIndex, int rewardType);

  int currentActivityTitleIndex = 1;
  // The record shown: a copy of the list's, or the day view of a day-by-day activity.
  std::optional<ActivityRecord> currentActivityDB;
  // The entry a day view holds (from 1); none for any other record.
  std::optional<int> currentDayIndex;

 private:
  void selectTab(int type);
  void paintRewardCard(const WidgetRef& card, const T_RewardInfo& reward) const;
  void RefreshMonthSignOneCell(int button, int row, const WidgetRef& cell);
  void refreshMonthCard(int card);
  // The taps of the two tabs; any other name does nothing.
  void tabTouch(const std::string& name, const WidgetRef& widget);

  PanelRef panel_;
  WidgetRef titleList_, normalPanel_, rowList_, timeLabel_, firstPanel_, firstGetButton_;
  WidgetRef monthCardPanel_, monthSignPanel_, signList_;
  std::array<WidgetRef, kFirstRechargeButtons> firstActRewardButtonTable{};
  WidgetRef highlightedTitle_;
};

ActAllPanel& ActAllPanel_getModule();

// The screen's refresh: the titles again and the first one selected. Called by the host when the
// screen is shown and by the activity list after it dropped ended activities.
void ActAllPanel_RefreshPanel();
// After activity progress changed: the home glow, the titles and the selection again.
void ActAllPanel_updateActivityInfoCallback();
// Draws one row (from 0) of the sign-in tab's day grid.
void ActAllPanel_monthSignViewRefreshCell(int row);
