#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TaskScreens.h"
#include "apps/dev-server/Frames.h"
#include "src/Config.h"
#include "src/UI/AchievementPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/TaskMainPanel.h"
#include "src/UI/TaskPanel.h"

namespace {

// Main task 1 (level 10, gold) leads to main task 2; daily tasks 11 and 12 are reached and
// reward gold. The player is at level 11 and claims from the achievement screen's task tab,
// which holds the top bar's counters for the reward's flight.
struct Claims : TaskScreens {
  Claims() {
    describe(
        {{.id = 1,
          .type = E_TaskType_Main,
          .conditionId = E_TaskCondition_PlayerLvl,
          .need = 10,
          .rewards = "1,0,500"},
         {.id = 2, .type = E_TaskType_Main, .conditionId = E_TaskCondition_PlayerLvl, .need = 12},
         {.id = 11, .rewards = "1,0,5"},
         {.id = 12, .rewards = "1,0,5"}});
    server_sends::sendTotals(h, {.level = 11});
    h.host().staticData().audioFiles[11004] = "claim.mp3";
    tasks().initMainTaskDB({.BaseID = 1, .Flag = 0, .Value = 0});
    tasks().initDailyTaskDB(
        {{.BaseID = 11, .Flag = 0, .Value = 3}, {.BaseID = 12, .Flag = 0, .Value = 3}});
  }
  // Row 0 is the main task, then the daily tasks in their order.
  void claim(int row) {
    AchievementPanel_getModule().show(true);
    ASSERT_TRUE(h.tap("AchievementPanel", "PanelLayout.taskListView.cell[" + std::to_string(row) +
                                              "].BGImageView.completeButton"));
    AchievementPanel_getModule().show(false);
  }
  void waitOut() {
    for (int i = 0; i <= config().requestTimeoutSeconds; ++i) h.frame(1);
  }
  void goHome() { MainMenu_getModule().show(true); }
  void enterBattle() { DungenPvePanel_getModule().enterDungeon(12, 9); }
  int dailyFlag(int id) { return tasks().getDailyTaskDataByTaskId(id)->Flag; }

  // What a claim answer may show.
  struct Shown {
    size_t toasts, sounds, flights;
    bool dailyScreen, mainScreen;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  Shown shown() {
    return {h.host().toasts().toasts.size(), h.host().audio().effects.size(), flights().size(),
            h.shown("TaskPanel"), h.shown("TaskMainPanel")};
  }
};

struct Case {
  const char* name;
  std::function<void(Claims&)> before;  // what the player did before the answer came
  bool claimedAfter;                    // the task shows as claimed after the answer
  bool late;                            // the answer is a late one of the player's claim
};

}  // namespace

TEST(TaskClaimAnswers, AMainClaimAnswerNoClaimWaitsForShowsNothing) {
  const Msg_Resp_Task_Complete done{.CompleteTaskID = 1,
                                    .TaskDB = {.BaseID = 2, .Flag = 0, .Value = 0}};
  const std::vector<Case> cases = {
      {"at home, nothing claimed", [](Claims& c) { c.goHome(); }, false, false},
      {"in a battle, nothing claimed", [](Claims& c) { c.enterBattle(); }, false, false},
      {"repeated",
       [&](Claims& c) {
         c.claim(0);
         c.answer(done);
         ASSERT_EQ(c.toastTexts().back(), "#55075");
       },
       true, false},
      {"after the claim's time-out",
       [](Claims& c) {
         c.claim(0);
         c.waitOut();
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Claims s;
    c.before(s);
    const Claims::Shown before = s.shown();
    const bool countersFollowed = s.countersFollow();
    s.answer(done);
    EXPECT_EQ(s.shown(), before);
    EXPECT_EQ(s.countersFollow(), countersFollowed);
    EXPECT_EQ(s.tasks().MainTaskDB.BaseID, c.claimedAfter ? 2 : 1);
    EXPECT_TRUE(
        s.h.logged(c.late ? "late main task claim answer" : "main task claim answer ignored"));
    TaskMainPanel_getModule().show(true);
    EXPECT_EQ(s.h.widget("TaskMainPanel", "panelTaskMain.panelTaskDec.labelTaskName")->getText(),
              c.claimedAfter ? "Task 2" : "Task 1");
  }
}

TEST(TaskClaimAnswers, ADailyClaimAnswerNoClaimWaitsForOpensNothing) {
  const Msg_Resp_Daily_Task_Complete done{.TaskID = 11};
  const std::vector<Case> cases = {
      {"at home, nothing claimed", [](Claims& c) { c.goHome(); }, false, false},
      {"in a battle, nothing claimed", [](Claims& c) { c.enterBattle(); }, false, false},
      {"another task claimed", [](Claims& c) { c.claim(2); }, false, false},
      {"repeated",
       [&](Claims& c) {
         c.claim(1);
         c.answer(done);
         ASSERT_TRUE(c.h.shown("TaskPanel"));  // the claim's stamp
         TaskPanel_getModule().show(false);
       },
       true, false},
      {"after the claim's time-out",
       [](Claims& c) {
         c.claim(1);
         c.waitOut();
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Claims s;
    c.before(s);
    const Claims::Shown before = s.shown();
    const bool countersFollowed = s.countersFollow();
    s.answer(done);
    EXPECT_EQ(s.shown(), before);
    EXPECT_EQ(s.countersFollow(), countersFollowed);
    EXPECT_EQ(s.dailyFlag(11), c.claimedAfter ? 1 : 0);  // a late claim's task is claimed too
    EXPECT_EQ(s.dailyFlag(12), 0);
    EXPECT_TRUE(
        s.h.logged(c.late ? "late daily task claim answer" : "daily task claim answer ignored"));
  }
}

TEST(TaskClaimAnswers, AnUnansweredClaimLetsTheCountersGoWithAToastAfterTheTimeOut) {
  for (int row : {0, 1}) {
    SCOPED_TRACE(row == 0 ? "main claim" : "daily claim");
    Claims s;
    s.claim(row);
    EXPECT_FALSE(s.countersFollow());
    for (int i = 1; i < config().requestTimeoutSeconds; ++i) s.h.frame(1);
    EXPECT_FALSE(s.countersFollow());
    EXPECT_TRUE(s.toastTexts().empty());
    s.waitOut();
    EXPECT_TRUE(s.countersFollow());
    EXPECT_EQ(s.toastTexts(), std::vector<std::string>{"#55171"});
    EXPECT_FALSE(s.h.shown("TaskPanel"));
  }
  // The main claim is free again: a second claim is sent and its answer shows as claimed.
  Claims s;
  s.claim(0);
  s.waitOut();
  s.claim(0);
  EXPECT_EQ(s.sent<Msg_Request_Task_Complete>().size(), 2u);
  s.answer(
      Msg_Resp_Task_Complete{.CompleteTaskID = 1, .TaskDB = {.BaseID = 2}});  // the first, late
  EXPECT_EQ(s.toastTexts(), std::vector<std::string>{"#55171"});
  EXPECT_FALSE(s.tasks().requestFinishedMainTask());  // the second claim still waits
  s.answer(Msg_Resp_Task_Complete{.CompleteTaskID = 0, .TaskDB = {}});  // the second: nothing left
  EXPECT_EQ(s.toastTexts(), (std::vector<std::string>{"#55171", "#55074"}));
  EXPECT_EQ(s.tasks().MainTaskDB.BaseID, 2);
  EXPECT_TRUE(s.countersFollow());
}

// A cut answer is no answer: the claim waits on (the main one cannot be sent again) until the
// whole answer, or until its time-out.
TEST(TaskClaimAnswers, ACutClaimAnswerLeavesTheClaimWaitingForTheWholeOne) {
  struct Case {
    const char* name;
    int row;
    std::vector<uint8_t> whole;
    std::function<bool(Claims&)> claimed;
  };
  const std::vector<Case> cases = {
      {"main claim", 0,
       replyFrame(Msg_Resp_Task_Complete{.CompleteTaskID = 1, .TaskDB = {.BaseID = 2}}),
       [](Claims& s) { return s.tasks().MainTaskDB.BaseID == 2; }},
      {"daily claim", 1, replyFrame(Msg_Resp_Daily_Task_Complete{.TaskID = 11}),
       [](Claims& s) { return s.dailyFlag(11) == 1; }},
  };
  for (const Case& c : cases) {
    for (bool wholeFollows : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (wholeFollows ? ", then whole" : ", then nothing"));
      Claims s;
      s.claim(c.row);
      for (const auto& cut : cutCopies(c.whole)) s.h.deliver(cut);
      EXPECT_TRUE(s.h.logged("TaskManager_NetCallback: short"));
      EXPECT_FALSE(s.countersFollow());
      EXPECT_TRUE(s.toastTexts().empty());
      EXPECT_FALSE(c.claimed(s));
      if (c.row == 0) {
        s.claim(0);
        EXPECT_EQ(s.sent<Msg_Request_Task_Complete>().size(), 1u);
      }
      if (wholeFollows) {
        s.h.deliver(c.whole);
        EXPECT_EQ(s.toastTexts(), std::vector<std::string>{"#55075"});
        EXPECT_TRUE(c.claimed(s));
      } else {
        s.waitOut();
        EXPECT_EQ(s.toastTexts(), std::vector<std::string>{"#55171"});
      }
      EXPECT_TRUE(s.countersFollow());
    }
  }
}

TEST(TaskClaimAnswers, TwoDailyClaimsAreAnsweredEachInTurn) {
  Claims s;
  s.claim(1);
  s.claim(2);
  s.answer(Msg_Resp_Daily_Task_Complete{.TaskID = 12});
  s.answer(Msg_Resp_Daily_Task_Complete{.TaskID = 0});  // the claim of 11 refused
  EXPECT_EQ(s.toastTexts(), (std::vector<std::string>{"#55075", "#55074"}));
  EXPECT_EQ(s.dailyFlag(12), 1);
  EXPECT_EQ(s.dailyFlag(11), 0);
  // Both answered: a third answer is nobody's.
  s.answer(Msg_Resp_Daily_Task_Complete{.TaskID = 11});
  EXPECT_EQ(s.dailyFlag(11), 0);
  EXPECT_EQ(s.toastTexts().size(), 2u);
}
