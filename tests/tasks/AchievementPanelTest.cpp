/*
 * Checks the achievement screen and its task tab as a player sees them: texts, pictures, buttons,
 * badges and the requests a tap sends. The fixture fills the achievement table, logs in with
 * chosen progress and reads widgets by row path. A claim runs from the tap, which sends a request
 * and holds the resource counters, to the answer, which redraws the row and lets the counters
 * follow again. Refusals, cut answers, time-outs and taps that send nothing must release the
 * counters too, or leave them held only while the claim still waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskScreens.h"
#include "src/Config.h"
#include "src/Logic/AchievementManager.h"
#include "src/UI/AchievementPanel.h"

namespace {

// The root that widget lookups, taps and the shown check share.
constexpr const char* kScreen = "AchievementPanel";
using LoginData = Msg_Resp_play_data_achievement;

// Mark 10 has three levels (101..103 needing 10, 20, 30; gold and wood), mark 20 two (201 needing
// 5 with stone, 202 needing 50 with diamonds), mark 30 one without rewards.
struct AchievementScreen : TaskScreens {
  AchievementScreen() {
    std::string text =
        "id\ttype\tlevel\tnameID\tintro\tcondition{value}\tvecReward{resourceType,subType,nums}\n";
    // Also registers the name text under 80000 plus the id, so record 201 shows as "Name 201". The
    // rewards are written as type, subtype and amount, with a semicolon between two of them.
    auto row = [&](int id, int mark, int level, int need, const std::string& rewards) {
      h.host().texts().texts[80000 + id] = "Name " + std::to_string(id);
      text += std::to_string(id) + "\t" + std::to_string(mark) + "\t" + std::to_string(level) +
              "\t" + std::to_string(80000 + id) + "\t" + std::to_string(81000 + id) + "\t" +
              std::to_string(need) + "\t" + rewards + "\n";
    };
    row(101, 10, 1, 10, "1,0,100;2,0,50");
    row(102, 10, 2, 20, "1,0,200;2,0,60");
    row(103, 10, 3, 30, "1,0,300");
    row(201, 20, 1, 5, "9,0,3");
    row(202, 20, 2, 50, "3,0,5");
    row(301, 30, 1, 1, "");
    setTable(h, "achievement", text);
    achievements().InitAchievement();
  }
  AchievementManager& achievements() { return AchievementManager_getModule(); }
  // Tasks are optional: tests about achievements alone leave out the daily list and the main task.
  void login(std::vector<LoginData::AchievementValue> values, std::vector<uint16_t> completed,
             std::vector<TaskProgress> daily = {}, TaskProgress main = {}) {
    answer(LoginData{.DBs_Len = uint8_t(values.size()),
                     .AchievementDBs = std::move(values),
                     .Finished_Len = uint8_t(completed.size()),
                     .FinishedID = std::move(completed),
                     .MainTask = main,
                     .DailyTask_Len = uint8_t(daily.size()),
                     .DailyTaskDB = std::move(daily)});
  }
  std::shared_ptr<HeadlessWidget> w(const std::string& path) {
    return h.widget(kScreen, "PanelLayout." + path);
  }
  // Rows count from 0. The path ends with a dot, so a caller appends the child's name directly.
  std::string achievementRow(int row) {
    return "achievementListView.cell[" + std::to_string(row) + "].BGImageView.";
  }
  std::string taskRow(int row) {
    return "taskListView.cell[" + std::to_string(row) + "].BGImageView.";
  }
  // A star is bright by its picture alone, so this compares textures; all three star widgets exist
  // in every row.
  int brightStars(int row) {
    int bright = 0;
    for (int j = 1; j <= 3; ++j)
      bright += w(achievementRow(row) + "star_" + std::to_string(j))->getTexture() ==
                "ui/new_ui/icon/star.png";
    return bright;
  }
  // "icon:count" of each shown reward slot.
  std::vector<std::string> rewards(const std::string& row) {
    // Hidden slots are skipped, so a row without rewards gives an empty list. A shown slot whose
    // picture was never set gives an empty name, as in ":3".
    std::vector<std::string> out;
    for (int k = 1; k <= 3; ++k) {
      const auto icon = w(row + "rewardLayout.rewardIcon_" + std::to_string(k));
      if (icon->isVisible())
        out.push_back(icon->getTexture() + ":" +
                      w(row + "rewardLayout.rewardBMFont_" + std::to_string(k))->getText());
    }
    return out;
  }
};

}  // namespace

// Mark 10 has 101 done and stands at 15 of level 2's 20, mark 20 reaches 201 exactly at 5, and
// mark 30 has its only level done. That gives one row in progress, one to claim and one finished,
// and the finished one shows three stars for a single level.
TEST(AchievementPanel, EachMarkShowsItsNextLevelProgressRewardsAndStars) {
  AchievementScreen s;
  s.login({{.Mark = 10, .Value = 15}, {.Mark = 20, .Value = 5}, {.Mark = 30, .Value = 1}},
          {101, 301});
  s.achievements().refreshRecvNum();  // as the home screen does when shown
  AchievementPanel_getModule().showAchievementPanel();
  EXPECT_EQ(s.w("titleLabel")->getText(), "#50305");
  EXPECT_TRUE(s.w("achievementListView")->isVisible());
  EXPECT_FALSE(s.w("taskListView")->isVisible());
  struct Case {
    std::string name;
    bool progress;
    std::string progressText;
    bool claim, taken;
    int claimTag, stars;
    std::vector<std::string> rewards;
  };
  // Sorted: the reached mark 20, mark 10 in progress, mark 30 all done.
  const std::vector<Case> cases = {
      {"Name 201", false, "", true, false, 201, 0, {":3"}},  // stone keeps the slot's picture
      {"Name 102",
       true,
       "15/20",
       false,
       false,
       102,
       1,
       {"ui/new_ui/interface/gold.png:200", "ui/new_ui/interface/wood.png:60"}},
      {"Name 301", false, "", false, true, 301, 3, {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    const std::string row = s.achievementRow(static_cast<int>(i));
    EXPECT_EQ(s.w(row + "achievementNameText")->getText(), c.name);
    EXPECT_EQ(s.w(row + "progressBG")->isVisible(), c.progress);
    // The progress text is checked only where the bar is shown; on the other rows it says nothing
    // about the mark.
    if (c.progress) {
      EXPECT_EQ(s.w(row + "progressBG.progressNum")->getText(), c.progressText);
    }
    EXPECT_EQ(s.w(row + "rewardButton")->isVisible(), c.claim);
    // The button's tag holds the record id the row shows, and it is set even while the button is
    // hidden.
    EXPECT_EQ(s.w(row + "rewardButton")->getTag(), c.claimTag);
    EXPECT_EQ(s.w(row + "aleardyGetBMFont")->isVisible(), c.taken);
    EXPECT_EQ(s.brightStars(static_cast<int>(i)), c.stars);
    EXPECT_EQ(s.rewards(row), c.rewards);
  }
  // 15 of 20 is 75 percent.
  EXPECT_FLOAT_EQ(s.w(s.achievementRow(1) + "progressBG.loadingBar")->getPercent(), 75);
  // Only mark 20 has something to claim, so the badge shows 1.
  EXPECT_EQ(s.w("achievementButton.promptBG.numText")->getText(), "1");
  EXPECT_TRUE(s.w("achievementButton.chooseIcon")->isVisible());
  EXPECT_FALSE(s.w("taskButton.chooseIcon")->isVisible());
}

// The first case claims level 1 of two and earns one star. The second claims the last level, which
// jumps from one star to three, so stars 2 and 3 pulse. The flying reward's type comes from the
// table row: type 9 for record 201 and type 3 for 202.
TEST(AchievementPanel, AClaimSendsItsIdAndTheAnswerRaisesTheLevelFliesTheRewardsAndPulsesStars) {
  struct Case {
    std::vector<uint16_t> completed;
    int32_t value;
    int claimed;
    std::vector<int> pulsing;  // stars
    int rewardType;
  };
  const std::vector<Case> cases = {
      {{}, 5, 201, {1}, ItemType::stone},          // level 1 of two: its star
      {{201}, 50, 202, {2, 3}, ItemType::credit},  // the last of two: all done, stars 2 and 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claimed);
    AchievementScreen s;
    s.login({{.Mark = 20, .Value = c.value}}, c.completed);
    AchievementPanel_getModule().showAchievementPanel();
    // Mark 20 is the only mark that has reached a level, so it sorts to row 0.
    const std::string row = s.achievementRow(0);
    s.h.tap(kScreen, "PanelLayout." + row + "rewardButton");
    ASSERT_EQ(s.sent<Msg_Request_achievement_complete>().size(), 1u);
    EXPECT_EQ(s.sent<Msg_Request_achievement_complete>()[0].BaseID, c.claimed);
    // The counters are held from the tap until the answer, so that the totals do not run ahead of
    // the flying rewards.
    EXPECT_FALSE(s.countersFollow());

    s.answer(Msg_Resp_achievement_complete{.Ret = 0, .BaseID = uint16_t(c.claimed)});
    EXPECT_TRUE(s.countersFollow());
    // The flight starts at the reward icon of the same row. The claim redraws the row in place: in
    // the second case the mark is finished and would sort last, yet row 0 is still its row.
    EXPECT_EQ(s.flights(),
              (std::vector<MainMenu::Collection>{
                  {s.worldPosition(s.w(row + "rewardLayout.rewardIcon_1")), c.rewardType}}));
    // After 0.05 seconds the pulse is under way and the scale is above 1; the further 0.2 seconds
    // below bring it back to 1.
    s.h.frame(0.05f);
    for (int j = 1; j <= 3; ++j) {
      const bool pulses = std::find(c.pulsing.begin(), c.pulsing.end(), j) != c.pulsing.end();
      EXPECT_EQ(s.w(row + "star_" + std::to_string(j))->getScaleX() > 1, pulses) << "star " << j;
    }
    s.h.frame(0.2f);
    EXPECT_FLOAT_EQ(s.w(row + "star_" + std::to_string(c.pulsing.back()))->getScaleX(), 1);
    // Nothing is left to claim in either case: after 201 the value 5 is short of 202's 50, and
    // after 202 no level remains. At zero the badge is hidden.
    EXPECT_EQ(s.achievements().getAchievementNum(), 0);
    EXPECT_FALSE(s.w("achievementButton.promptBG")->isVisible());
  }
}

// A refusal leaves the level at 201 and the button in place, so the same claim can be tapped
// again; the rest of the test relies on this.
TEST(AchievementPanel, ARefusedOrUnansweredClaimReleasesTheCountersAndChangesNothing) {
  AchievementScreen s;
  s.login({{.Mark = 20, .Value = 5}}, {});
  AchievementPanel_getModule().showAchievementPanel();
  const std::string claim = "PanelLayout." + s.achievementRow(0) + "rewardButton";
  s.h.tap(kScreen, claim);
  s.answer(Msg_Resp_achievement_complete{.Ret = 1, .BaseID = 201});
  EXPECT_EQ(s.toastTexts(), std::vector<std::string>{"#30084"});
  EXPECT_TRUE(s.countersFollow());
  EXPECT_TRUE(s.flights().empty());
  EXPECT_EQ(s.achievements().getAchievementCurSubMark(20), 201);
  EXPECT_TRUE(s.h.widget(kScreen, claim)->isVisible());

  // Cut answers are no answer, and no answer at all lets the counters follow again after the
  // request time-out.
  s.h.tap(kScreen, claim);
  for (const auto& cut :
       cutCopies(replyFrame(Msg_Resp_achievement_complete{.Ret = 0, .BaseID = 201})))
    s.h.deliver(cut);
  EXPECT_TRUE(s.h.logged("short Msg_Resp_achievement_complete"));
  // The cut answers are logged and dropped, so the claim still waits and the counters stay held.
  EXPECT_FALSE(s.countersFollow());
  EXPECT_EQ(s.achievements().getAchievementCurSubMark(20), 201);
  // Runs one frame of a second more than the time-out, so the limit is certainly passed.
  for (int i = 0; i <= config().requestTimeoutSeconds; ++i) s.h.frame(1);
  EXPECT_TRUE(s.countersFollow());
  // The refusal's toast is still in the list, so only the newest one is compared.
  EXPECT_EQ(s.toastTexts().back(), "#55171");

  // The whole answer after cut ones is the claim's.
  s.h.tap(kScreen, claim);
  // The cut copies must not use up the waiting claim, or the whole answer after them would find
  // none.
  const auto done = replyFrame(Msg_Resp_achievement_complete{.Ret = 0, .BaseID = 201});
  for (const auto& cut : cutCopies(done)) s.h.deliver(cut);
  s.h.deliver(done);
  EXPECT_TRUE(s.countersFollow());
  EXPECT_FALSE(s.flights().empty());
}

// Covers the four looks of a task row: a main task to claim, a daily task to claim, one in
// progress and one taken. The login lists the daily tasks as 4, 3, 2, the reverse of the order the
// screen must show.
TEST(AchievementPanel, TheTaskTabListsTheMainTaskThenTheDailyTasks) {
  AchievementScreen s;
  s.describe({{.id = 1,
               .type = E_TaskType_Main,
               .conditionId = E_TaskCondition_PlayerLvl,
               .need = 10,
               .rewards = "1,0,100;9,0,3"},
              {.id = 2, .rewards = "2,0,5"},
              {.id = 3},
              {.id = 4, .rewards = "1,0,1"}});
  // The main task asks for level 10, so level 12 makes it claimable although its stored value is
  // 0.
  server_sends::sendTotals(s.h, {.level = 12});
  s.login({}, {},
          {{.BaseID = 4, .Flag = 1, .Value = 3},
           {.BaseID = 3, .Flag = 0, .Value = 1},
           {.BaseID = 2, .Flag = 0, .Value = 3}},
          {.BaseID = 1, .Flag = 0, .Value = 0});
  s.tasks().refreshTaskNum();
  // Passing true opens the screen on the task tab.
  AchievementPanel_getModule().show(true);
  EXPECT_EQ(s.w("titleLabel")->getText(), "#50306");
  EXPECT_TRUE(s.w("taskListView")->isVisible());
  EXPECT_EQ(s.w("taskListView")->getCellNums(), 4);
  struct Case {
    std::string title, name, icon;
    float iconScale;
    bool claim, progress;
    std::string taken;  // empty: hidden
    std::vector<std::string> rewards;
  };
  // The main task's value is the player's level (12), not the stored 0; the daily tasks are
  // sorted claimable, in progress, taken.
  const std::vector<Case> cases = {
      {"#51129",
       "Task 1",
       "new_ui/icon/icon_mainTask.png",
       0.9f,
       true,
       false,
       "",
       {"ui/new_ui/interface/gold.png:100", "ui/new_ui/mainPanelIcon/mainIcon_2.png:3"}},
      {"#51130",
       "Task 2",
       "new_ui/icon/icon_dailyTask.png",
       0.8f,
       true,
       false,
       "",
       {"ui/new_ui/interface/wood.png:5"}},
      {"#51130", "Task 3", "new_ui/icon/icon_dailyTask.png", 0.8f, false, true, "", {}},
      {"#51130",
       "Task 4",
       "new_ui/icon/icon_dailyTask_complete.png",
       0.8f,
       false,
       false,
       "#51128",
       {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    const std::string row = s.taskRow(static_cast<int>(i));
    EXPECT_EQ(s.w(row + "titleTask.titleLabel")->getText(), c.title);
    EXPECT_EQ(s.w(row + "achievementNameText")->getText(), c.name);
    // Cutting the five characters of "Task " leaves the number, so "Task 2" goes with "About 2".
    EXPECT_EQ(s.w(row + "achievementIntroText")->getText(), "About " + c.name.substr(5));
    EXPECT_EQ(s.w(row + "iconTask")->getTexture(), c.icon);
    EXPECT_FLOAT_EQ(s.w(row + "iconTask")->getScaleX(), c.iconScale);
    EXPECT_EQ(s.w(row + "completeButton")->isVisible(), c.claim);
    EXPECT_EQ(s.w(row + "progressBG")->isVisible(), c.progress);
    EXPECT_EQ(s.w(row + "aleardyGetBMFont")->isVisible(), !c.taken.empty());
    if (!c.taken.empty()) {
      EXPECT_EQ(s.w(row + "aleardyGetBMFont")->getText(), c.taken);
      // A taken task hides its whole reward layout, so the reward slots are compared only on the
      // other rows.
      EXPECT_FALSE(s.w(row + "rewardLayout")->isVisible());
    } else {
      EXPECT_EQ(s.rewards(row), c.rewards);
    }
  }
  EXPECT_EQ(s.w(s.taskRow(2) + "progressBG.progressNum")->getText(), "1/3");
  // The badge counts the main task and every claimable daily task.
  EXPECT_EQ(s.w("taskButton.promptBG.numText")->getText(), "2");

  // The chain finished: row 0 says so.
  s.tasks().initMainTaskDB({.BaseID = 1, .Flag = 1, .Value = 0});
  // Changing the stored task does not redraw by itself here, so row 0 is refreshed by hand. Flag 1
  // on the main task gives a different text from that of a taken daily task.
  AchievementPanel_getModule().AchievementPanel_TaskRefreshCell(0);
  EXPECT_EQ(s.w(s.taskRow(0) + "aleardyGetBMFont")->getText(), "#51119");
  EXPECT_EQ(s.w(s.taskRow(0) + "iconTask")->getTexture(), "new_ui/icon/icon_mainTask_complete.png");

  // Switching tabs must hide the task list and move the title and the chosen mark along with it.
  s.h.tap(kScreen, "PanelLayout.achievementButton");
  EXPECT_EQ(s.w("titleLabel")->getText(), "#50305");
  EXPECT_FALSE(s.w("taskListView")->isVisible());
  EXPECT_FALSE(s.w("taskButton.chooseIcon")->isVisible());
  s.h.tap(kScreen, "PanelLayout.closeButton");
  EXPECT_FALSE(s.h.shown(kScreen));
}

// All three tasks have reached their need, so each row can be tapped and only the kind of task
// decides what is sent. The rows stand in the order main task, task 2, task 3.
TEST(AchievementPanel, ATaskClaimGoesByTheTasksKindAndReleasesTheCountersWhenNothingIsSent) {
  AchievementScreen s;
  s.describe(
      {{.id = 1, .type = E_TaskType_Main, .conditionId = E_TaskCondition_PlayerLvl, .need = 1},
       {.id = 2, .rewards = "2,0,5"},
       {.id = 3, .type = 3}});  // an activity task: no claim of this screen's
  server_sends::sendTotals(s.h, {.level = 5});
  s.login({}, {}, {{.BaseID = 2, .Flag = 0, .Value = 3}, {.BaseID = 3, .Flag = 0, .Value = 3}},
          {.BaseID = 1, .Flag = 0, .Value = 0});
  AchievementPanel_getModule().show(true);
  auto tap = [&](int row) { s.h.tap(kScreen, "PanelLayout." + s.taskRow(row) + "completeButton"); };

  tap(0);
  EXPECT_EQ(s.sent<Msg_Request_Task_Complete>().size(), 1u);
  EXPECT_FALSE(s.countersFollow());
  tap(0);  // the first claim still waits: nothing is sent and the counters are let go
  EXPECT_EQ(s.sent<Msg_Request_Task_Complete>().size(), 1u);
  EXPECT_TRUE(s.countersFollow());
  // The answer carries the same task with flag 1, meaning that no further main task follows.
  s.answer(
      Msg_Resp_Task_Complete{.CompleteTaskID = 1, .TaskDB = {.BaseID = 1, .Flag = 1, .Value = 0}});
  EXPECT_TRUE(s.countersFollow());
  // The claimed rows offer their claims no more.
  EXPECT_FALSE(s.w(s.taskRow(0) + "completeButton")->isVisible());
  EXPECT_EQ(s.w(s.taskRow(0) + "aleardyGetBMFont")->getText(), "#51119");

  // The main claim is answered by now, so it is the kind of task 3, not a waiting claim, that
  // keeps the request back. The tap must still let the counters go, since no answer will come to
  // do it.
  tap(2);
  EXPECT_TRUE(s.sent<Msg_Request_Daily_Task_Complete>().empty());
  EXPECT_TRUE(s.countersFollow());

  tap(1);
  ASSERT_EQ(s.sent<Msg_Request_Daily_Task_Complete>().size(), 1u);
  // A daily claim goes out as its own request, with the task's id.
  EXPECT_EQ(s.sent<Msg_Request_Daily_Task_Complete>()[0].TaskID, 2);
  EXPECT_FALSE(s.countersFollow());
  s.answer(Msg_Resp_Daily_Task_Complete{.TaskID = 2});
  EXPECT_TRUE(s.countersFollow());
  EXPECT_TRUE(s.h.shown("TaskPanel"));  // the stamp of the claim
  // The row turns to taken where it stands, so task 2 is still found at row 1 and not sorted to
  // the end.
  EXPECT_FALSE(s.w(s.taskRow(1) + "completeButton")->isVisible());
  EXPECT_EQ(s.w(s.taskRow(1) + "aleardyGetBMFont")->getText(), "#51128");
}
