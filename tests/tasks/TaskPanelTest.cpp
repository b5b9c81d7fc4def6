/*
 * Drives the daily task screen by taps, server answers and frame steps, then checks its widgets
 * and the requests it sent. DailyScreen describes five tasks and fills the daily list, and
 * showTask() opens the screen in one of two modes. Look mode shows a row with a card per task,
 * while claim mode shows one claimable task at a time. Taps send requests, and the picture changes
 * when the answer is delivered. Stamps, pauses and slides advance by h.frame(), so the timing is
 * exact and needs no real waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskScreens.h"
#include "src/UI/TaskPanel.h"

namespace {

constexpr const char* kScreen = "TaskPanel";

// Daily tasks 1 to 5, each needing 3: 1 rewards gold, 2 a soldier card, 3 nothing.
struct DailyScreen : TaskScreens {
  DailyScreen() {
    describe({{.id = 1, .rewards = "1,0,100"},
              {.id = 2, .rewards = "4,1001,2"},
              {.id = 3},
              {.id = 4, .rewards = "1,0,1"},
              {.id = 5, .rewards = "1,0,1"}});
  }
  // Replaces the model's list. It has to run before showTask(), which builds the cards from that
  // list.
  void daily(std::vector<TaskProgress> list) { tasks().initDailyTaskDB(std::move(list)); }
  // The index is the place in the row after sorting, not the task id. Tests read the card's tag to
  // learn which task it shows.
  std::string card(int index) {
    return "panelTask.panelInfo.taskListView.cell[" + std::to_string(index) + "].btnTask";
  }
  std::shared_ptr<HeadlessWidget> w(const std::string& path) { return h.widget(kScreen, path); }
  std::shared_ptr<HeadlessWidget> list() { return w("panelTask.panelInfo.taskListView"); }
  bool tap(const std::string& path) { return h.tap(kScreen, path); }
};

// The values 3 and 1 in these helpers are measured against the default need of 3: met exactly, or
// two short. The flag is what sets a taken task apart from a reached one.
TaskProgress reached(int id) {
  return {.BaseID = uint16_t(id), .Flag = 0, .Value = 3};
}
TaskProgress short1(int id) {
  return {.BaseID = uint16_t(id), .Flag = 0, .Value = 1};
}
TaskProgress taken(int id) {
  return {.BaseID = uint16_t(id), .Flag = 1, .Value = 3};
}

}  // namespace

TEST(TaskPanel, LookModeShowsEveryTaskSortedWithItsState) {
  DailyScreen s;
  // Given in the reverse of the display order, so the row 3, 2, 1 can only come from sorting.
  s.daily({taken(1), short1(2), reached(3)});
  TaskPanel_getModule().showTask(E_TaskShowState_look);
  ASSERT_TRUE(s.h.shown(kScreen));
  EXPECT_EQ(s.w("panelTask.labelTips")->getText(), "#50495");
  struct Case {
    int task;
    bool claim, progress, stamp, touchable, replace;
  };
  const std::vector<Case> cases = {
      {3, true, false, false, true, false},   // claimable
      {2, false, true, false, false, true},   // in progress: the only one that can be replaced
      {1, false, false, true, false, false},  // taken
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.task);
    const std::string card = s.card(static_cast<int>(i));
    EXPECT_EQ(s.w(card)->getTag(), c.task);
    EXPECT_EQ(s.w(card + ".labelTaskName")->getText(), "Task " + std::to_string(c.task));
    EXPECT_EQ(s.w(card + ".frameNameBG.labelTitle")->getText(), "#51130");
    EXPECT_EQ(s.w(card + ".btnGet")->isVisible(), c.claim);
    EXPECT_EQ(s.w(card + ".frameProgress")->isVisible(), c.progress);
    EXPECT_EQ(s.w(card + ".overPanel")->isVisible(), c.stamp);
    EXPECT_EQ(s.w(card)->touchEnabled(), c.touchable);
    EXPECT_EQ(s.w(card + ".btnClose")->isVisible(), c.replace);
  }
  EXPECT_EQ(s.w(s.card(1) + ".frameProgress.labelProgress")->getText(), "1/3");
  EXPECT_NEAR(s.w(s.card(1) + ".frameProgress.progressTask")->getPercent(), 100.0 / 3, 0.01);
  // Rewards: none hides the card; a soldier card lies behind its frame; gold in front of it.
  EXPECT_FALSE(s.w(s.card(0) + ".frameReward")->isVisible());
  EXPECT_LT(s.w(s.card(1) + ".frameReward.iconCard")->getLocalZOrder(),
            s.w(s.card(1) + ".frameReward.frameBtnBG")->getLocalZOrder());
  EXPECT_GT(s.w(s.card(2) + ".frameReward.iconCard")->getLocalZOrder(),
            s.w(s.card(2) + ".frameReward.frameBtnBG")->getLocalZOrder());
  // The day's replacement used: no card offers it.
  s.tasks().setRefreshedDailyTask(1);
  // Setting the flag in the model does not redraw the row; the list has to be refreshed before the
  // replace button goes.
  TaskPanel_getModule().refreshTaskList();
  EXPECT_FALSE(s.w(s.card(1) + ".btnClose")->isVisible());
  // A tap on the background closes look mode.
  s.tap("panelTask");
  EXPECT_FALSE(s.h.shown(kScreen));
}

TEST(TaskPanel, TheRowIsAsWideAsItsCardsUpToTheInfoPanel) {
  // A card takes 200, so two cards make a row of 400. Five would need 1000, but the row stops at
  // 800 and still holds all five cells.
  for (auto [count, width] : std::vector<std::pair<int, float>>{{2, 400}, {5, 800}}) {
    SCOPED_TRACE(count);
    DailyScreen s;
    std::vector<TaskProgress> list;
    for (int id = 1; id <= count; ++id) list.push_back(short1(id));
    s.daily(list);
    TaskPanel_getModule().showTask(E_TaskShowState_look);
    EXPECT_EQ(s.list()->getContentSize().width, width);
    EXPECT_EQ(s.list()->getCellNums(), count);
    EXPECT_TRUE(s.h.exists(kScreen, s.card(count - 1)));
  }
}

TEST(TaskPanel, TheDailyReplacementIsConfirmedSentAndThenOfferedNoMore) {
  DailyScreen s;
  s.daily({short1(2), reached(3)});
  TaskPanel_getModule().showTask(E_TaskShowState_look);
  // Sorting puts the reached task 3 first, so task 2 is in cell 1. It is in progress and therefore
  // the one with a replace button.
  s.tap(s.card(1) + ".btnClose");
  ASSERT_TRUE(s.h.shown("ConfirmPanel"));
  EXPECT_EQ(s.h.widget("ConfirmPanel", "buildingText")->getText(), "Replace Task 2?");
  s.h.tap("ConfirmPanel", "confirmButton");
  ASSERT_EQ(s.sent<Msg_Request_ResetDailyTask>().size(), 1u);
  EXPECT_EQ(s.sent<Msg_Request_ResetDailyTask>()[0].BaseID, 2);
  EXPECT_EQ(s.sent<Msg_Request_ResetDailyTask>()[0].CostType, 0);

  // Sorting would put the reached task 3 ahead of task 4, so tag 4 in the first cell shows the
  // answer's order was kept. Task 4 is in progress and would offer a replacement if the day's one
  // were not used.
  s.answer(Msg_Resp_ResetDailyTask{.DailyTask_Len = 2, .DailyTaskDB = {short1(4), reached(3)}});
  EXPECT_EQ(s.w(s.card(0))->getTag(), 4);  // the server's order
  EXPECT_FALSE(s.w(s.card(0) + ".btnClose")->isVisible());
  EXPECT_FALSE(s.w(s.card(1) + ".btnClose")->isVisible());
}

TEST(TaskPanel, TheCancelOfTheReplacementSendsNothing) {
  DailyScreen s;
  s.daily({short1(2)});
  TaskPanel_getModule().showTask(E_TaskShowState_look);
  s.tap(s.card(0) + ".btnClose");
  s.h.tap("ConfirmPanel", "cancelButton");
  EXPECT_FALSE(s.h.shown("ConfirmPanel"));
  EXPECT_TRUE(s.sent<Msg_Request_ResetDailyTask>().empty());
}

TEST(TaskPanel, GetModeWithNothingToClaimStaysClosed) {
  DailyScreen s;
  s.daily({short1(1), taken(2)});
  TaskPanel_getModule().showTask(E_TaskShowState_Get);
  EXPECT_FALSE(s.h.shown(kScreen));
  EXPECT_TRUE(s.h.shownInOrder().empty());
}

TEST(TaskPanel, GetModeClaimsEachTaskInTurnAndClosesInLookModeAfterTheLast) {
  DailyScreen s;
  // Task 4 is short of its need and sits between claimable ones, so the sequence 1, 2, 3 shows
  // that it is skipped.
  s.daily({reached(1), short1(4), reached(2), reached(3)});
  TaskPanel& screen = TaskPanel_getModule();
  screen.showTask(E_TaskShowState_Get);
  ASSERT_TRUE(s.h.shown(kScreen));
  EXPECT_EQ(s.w("panelTask.labelTips")->getText(), "#51171");
  EXPECT_EQ(s.list()->getCellNums(), 1);
  // The path stays valid for the whole loop, because claim mode has a single cell and shows the
  // next task in that same cell.
  const std::string card = s.card(0);
  for (int task : {1, 2, 3}) {
    SCOPED_TRACE(task);
    EXPECT_EQ(s.w(card)->getTag(), task);
    EXPECT_FALSE(s.w(card + ".btnGet")->isVisible());
    s.tap("panelTask");
    ASSERT_EQ(s.sent<Msg_Request_Daily_Task_Complete>().back().TaskID, task);
    // Taken before the answer, so that a tap during the stamp would show up as one request too
    // many.
    const size_t claims = s.sent<Msg_Request_Daily_Task_Complete>().size();
    s.answer(Msg_Resp_Daily_Task_Complete{.TaskID = uint16_t(task)});
    EXPECT_TRUE(s.w(card + ".overPanel")->isVisible());
    EXPECT_FLOAT_EQ(s.w(card + ".overPanel.iconOver")->getScaleX(), 3);
    s.tap("panelTask");  // ignored while the stamp plays
    EXPECT_EQ(s.sent<Msg_Request_Daily_Task_Complete>().size(), claims);
    s.h.frame(0.5f);  // the stamp
    const float pause = task < 3 ? TaskPanel::kNextCardDelay : TaskPanel::kCloseDelay;
    // Stops 0.02 s before the end of the pause, where nothing may have changed yet. The 0.04 s
    // step below then ends 0.02 s after it, which pins the delay from both sides.
    s.h.frame(pause - 0.02f);
    EXPECT_EQ(s.w(card)->getTag(), task);
    EXPECT_TRUE(s.h.shown(kScreen));
    s.h.frame(0.04f);
    if (task < 3) {
      // The next card slides in from above, growing.
      EXPECT_EQ(s.w(card)->getTag(), task + 1);
      EXPECT_LT(s.w(card)->getScaleX(), 1);
      s.h.frame(0.25f);
      EXPECT_FLOAT_EQ(s.w(card)->getScaleX(), 1);
    }
  }
  EXPECT_FALSE(s.h.shown(kScreen));
  EXPECT_EQ(screen.curShowState, E_TaskShowState_look);
}

TEST(TaskPanel, ALookModeClaimStampsTheCardOfThatTaskAndFliesItsReward) {
  DailyScreen s;
  s.daily({reached(3), reached(2), reached(1)});
  TaskPanel_getModule().showTask(E_TaskShowState_look);
  // All three tasks are claimable and keep their order, so the last card shows task 1, the one
  // that rewards gold. Claiming the last card proves that the answer is matched by task id and not
  // by taking the first card.
  const std::string third = s.card(2);
  EXPECT_EQ(s.w(third)->getTag(), 1);
  s.tap(third + ".btnGet");
  // The counters are held from the tap until the answer, so the total does not jump before the
  // reward takes off.
  EXPECT_FALSE(s.countersFollow());
  s.answer(Msg_Resp_Daily_Task_Complete{.TaskID = 1});
  EXPECT_TRUE(s.countersFollow());
  EXPECT_TRUE(s.w(third + ".overPanel")->isVisible());
  EXPECT_FLOAT_EQ(s.w(third + ".overPanel.iconOver")->getScaleX(), 3);
  // The icon's scale starts at 3 and shrinks to 1 while the stamp plays, so a card that was not
  // claimed must already read 1.
  EXPECT_FLOAT_EQ(s.w(s.card(0) + ".overPanel.iconOver")->getScaleX(), 1);
  EXPECT_EQ(s.flights(),
            (std::vector<MainMenu::Collection>{
                {s.worldPosition(s.w(third + ".frameReward.iconCard")), ItemType::gold}}));
  // Long enough for the stamp and also for the pause after which claim mode would have moved on or
  // closed.
  s.h.frame(1.5f);
  EXPECT_FLOAT_EQ(s.w(third + ".overPanel.iconOver")->getScaleX(), 1);
  EXPECT_TRUE(s.h.shown(kScreen));  // look mode stays open
  EXPECT_FALSE(s.w(third)->touchEnabled());
}
