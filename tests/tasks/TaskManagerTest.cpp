/*
 * Runs the task model against a headless client. Tests put static rows and host state in place,
 * make a call or deliver a server answer, then read the model's lists, the requests sent, toasts,
 * badges and analytics records. The Tasks fixture wraps the client with short readers for these,
 * and BattleLogs adds the kill and play logs of a finished battle. Model and screens are reached
 * through global _getModule() accessors, so an answer handled by one shows in the state read from
 * another. Much of what is checked is repetition: a second battle report, claim or badge refresh
 * must not take effect twice.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TaskFixture.h"
#include "src/Config.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/TaskMessages.h"
#include "src/UI/AchievementPanel.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/SoldierInfoPanel.h"
#include "src/UI/TaskPanel.h"

namespace {

constexpr int kKill = E_TaskCondition_KillCard, kUse = E_TaskCondition_UseCard;
constexpr int kSoldier = E_CardType_Soldier, kSkill = E_CardType_Skill, kHero = E_CardType_Hero;
constexpr Color kGreen{0, 255, 0};

struct Tasks : TaskClient {
  Tasks() {
    model().InitTaskData();
    // taskBadge() reads widgets of this panel through the pointer it gets, so the panel has to
    // exist before a test asks for the badge.
    AchievementPanel_getModule();  // built by the home screen's first badge refresh
  }
  TaskManager& model() { return TaskManager_getModule(); }
  // Turns the daily progress requests into (task id, increase) pairs. Nothing is cleared between
  // calls, so a later battle adds pairs behind the earlier ones: {1,4} becomes {1,4},{1,4}.
  std::vector<std::pair<int, int>> reported() {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : sent<Msg_Request_Update_Daily_Task>()) out.emplace_back(r.BaseID, r.Value);
    return out;
  }
  // The achievement screen's task tab badge; empty while hidden.
  std::string taskBadge() {
    // The number is read only while its background is visible; a text left over on a hidden badge
    // therefore counts as no badge.
    if (!h.widget("AchievementPanel", "PanelLayout.taskButton.promptBG")->isVisible()) return {};
    return h.widget("AchievementPanel", "PanelLayout.taskButton.promptBG.numText")->getText();
  }
  // Keeps the order of the model's list, which is what the sorting and replacement tests compare.
  std::vector<int> dailyIds() {
    std::vector<int> ids;
    for (const TaskProgress& t : model().DailyTaskDB) ids.push_back(t.BaseID);
    return ids;
  }
};

// The battle just ended: soldiers 101 and 102 share model 7, 103 is model 8; costs 3, 5, 4,
// spell 201 costs 4, heroes cost nothing, soldier 999 has no record.
struct BattleLogs : Tasks {
  BattleLogs() {
    setTable(h, "soldier", "id\tmodelId\tUseMana\n101\t7\t3\n102\t7\t5\n103\t8\t4\n");
    setTable(h, "skill", "ID\tUseMana\n201\t4\n");
    auto& engine = h.host().battle();
    // An entry reads killer kind, killer id, victim kind, victim id. Three of the four victims are
    // soldiers, and two of those, 102 and 101, have model 7; the counts 4, 3 and 2 in the first
    // cases come from here.
    engine.addKill({kSoldier, 101, kSoldier, 102});
    engine.addKill({kHero, 501, kSoldier, 103});
    engine.addKill({kSoldier, 103, kHero, 601});
    engine.addKill({kSkill, 201, kSoldier, 101});
    // The plays cost 3, 5, 4, 0 and 0 in this order. The two zeros matter for the rule with an
    // upper limit, which counts them too.
    for (auto [kind, id] : std::vector<std::pair<int, int>>{
             {kSoldier, 101}, {kSoldier, 102}, {kSkill, 201}, {kHero, 501}, {kSoldier, 999}}) {
      engine.addUse({kind, id});
    }
  }
};

}  // namespace

TEST(TaskManager, BattleProgressCountsTheMatchingLogEntriesOfEachTask) {
  // A zero in a filter field means that the field does not restrict the match. For plays, srcType
  // chooses the mana rule and srcId holds the mana limit instead of naming a killer. The field
  // order differs from that of TaskRow, where targetId comes before targetType.
  struct Case {
    int conditionId, targetType, targetId, srcType, srcId;
    int counted;
  };
  const std::vector<Case> cases = {
      // Kills.
      {kKill, 0, 0, 0, 0, 4},
      {kKill, kSoldier, 0, 0, 0, 3},
      {kKill, kSoldier, 7, 0, 0, 2},     // a soldier target names a model
      {kKill, kSoldier, 102, 0, 0, 0},   // ... not a soldier id
      {kKill, kHero, 601, 0, 0, 1},      // another kind's target is its id
      {kKill, 0, 0, kSkill, 0, 1},
      {kKill, 0, 0, kSoldier, 103, 1},
      // Plays.
      {kUse, 0, 0, 0, 0, 5},
      {kUse, kSoldier, 0, 0, 0, 3},
      {kUse, 0, 201, 0, 0, 1},
      {kUse, 0, 0, 1, 4, 1},             // costing exactly 4
      {kUse, 0, 0, 2, 4, 2},             // 4 or more
      {kUse, 0, 0, 3, 3, 3},             // 3 or less: heroes and unknown cards cost 0
      {kUse, 0, 0, 7, 4, 5},             // no mana rule
      {E_TaskCondition_PVE_BATTLE, 0, 0, 0, 0, 0},
  };
  BattleLogs b;
  std::vector<TaskClient::TaskRow> rows;
  std::vector<TaskProgress> daily;
  std::vector<std::pair<int, int>> expected;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // The task id is the case index plus 10, so a reported pair can be traced back to its case: id
    // 12 is the third row, model 7 with two kills.
    const int id = 10 + static_cast<int>(i);
    rows.push_back({id, E_TaskType_Daily, c.conditionId, c.targetId, c.targetType, c.srcType, c.srcId, 100});
    // Starting at 1 instead of 0 tells an increase from a total. The first case must send 4 while
    // its stored value becomes 5; from 0 both would be 4.
    daily.push_back({.BaseID = uint16_t(id), .Flag = 0, .Value = 1});
    if (c.counted != 0) expected.emplace_back(id, c.counted);
  }
  b.tasks(rows);
  b.model().initDailyTaskDB(daily);
  b.model().battleTaskData();
  // Each task reports its own increase (not the total), in list order; a task with nothing
  // counted sends nothing.
  EXPECT_EQ(b.reported(), expected);
  // This relies on the model keeping the daily list in the order given, since case i is compared
  // with entry i.
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(b.model().DailyTaskDB[i].Value, 1 + cases[i].counted) << "case " << i;
  }
}

// Walks one list holding each kind of entry. Unknown task 4 stands before task 3 on purpose: the
// report {3,5} proves that an entry without a static row is passed over and does not end the loop.
// Task 2 already has the 3 it needs and still grows by the four kills to 7, so the stored value is
// not capped at the need.
TEST(TaskManager, BattleProgressSkipsTakenAndUnknownTasksButNotReachedOnes) {
  BattleLogs b;
  b.tasks({{1, E_TaskType_Daily, kKill, 0, 0, 0, 0, 3}, {2, E_TaskType_Daily, kKill, 0, 0, 0, 0, 3},
           {3, E_TaskType_Daily, kUse, 0, 0, 0, 0, 3}});
  b.model().initDailyTaskDB({{.BaseID = 1, .Flag = 1, .Value = 3},    // taken
                             {.BaseID = 2, .Flag = 0, .Value = 3},    // reached, not taken
                             {.BaseID = 4, .Flag = 0, .Value = 0},    // no static record
                             {.BaseID = 3, .Flag = 0, .Value = 0}});
  b.model().battleTaskData();
  EXPECT_EQ(b.reported(), (std::vector<std::pair<int, int>>{{2, 4}, {3, 5}}));
  EXPECT_EQ(b.model().DailyTaskDB[0].Value, 3);
  EXPECT_EQ(b.model().DailyTaskDB[1].Value, 7);
}

// The battle logs stay filled after being counted, so a second call would find the same four kills
// again. The model has to remember that this battle is done, and noticeBattleStart() is what
// clears that memory.
TEST(TaskManager, ABattleIsCountedOnceWhateverTheLeaveAnswersRepeat) {
  BattleLogs b;
  b.tasks({{1, E_TaskType_Daily, kKill, 0, 0, 0, 0, 50}});
  b.model().initDailyTaskDB({{.BaseID = 1, .Flag = 0, .Value = 0}});
  b.model().battleTaskData();
  b.model().battleTaskData();  // the leave answer came twice
  EXPECT_EQ(b.reported(), (std::vector<std::pair<int, int>>{{1, 4}}));
  EXPECT_EQ(b.model().DailyTaskDB[0].Value, 4);
  EXPECT_TRUE(b.h.logged("already counted"));
  // The next battle counts again.
  b.model().noticeBattleStart();
  // The logs were not refilled, so the same four kills are counted for the new battle: 4 + 4 = 8.
  b.model().battleTaskData();
  EXPECT_EQ(b.reported(), (std::vector<std::pair<int, int>>{{1, 4}, {1, 4}}));
  EXPECT_EQ(b.model().DailyTaskDB[0].Value, 8);
}

// For the player level, arena level, building, dungeon and card conditions the stored Value of 77
// must be ignored and the progress taken from the client's own data. Gold obtained has no such
// source here, so its case expects the stored 77 back.
TEST(TaskManager, TheMainTaskValueIsWorkedOutForWhatTheClientSees) {
  Tasks t;
  setTable(t.h, "soldier", "id\tisCard\n1\t1\n2\t1\n3\t1\n");
  t.h.deliver(login_replies::cardOwned(kSoldier, 1, 4, 0));
  t.h.deliver(login_replies::cardOwned(kSoldier, 2, 1, 0));
  t.h.deliver(login_replies::cardOwned(kSoldier, 3, 0, 5));  // copies only: level 0
  server_sends::sendTotals(t.h, {.level = 12});
  // The level and the arena level arrive in separate messages, and the cases below expect 12 and 4
  // together, so the second must leave the first in place.
  server_sends::sendTotals(t.h, {.arenaLevel = 4});
  server_sends::sendCity(t.h, {server_sends::building(5, 6)});
  DungeonDataManager_getModule().setDungeonScore({{301, 1}});
  struct Case {
    int conditionId, targetId;
    long long value;
  };
  for (const Case& c : {Case{E_TaskCondition_PlayerLvl, 0, 12}, Case{E_TaskCondition_Arena_Lvl, 0, 4},
                        Case{E_TaskCondition_BuildUpgrade, 5, 6}, Case{E_TaskCondition_BuildUpgrade, 9, 0},
                        Case{E_TaskCondition_PassDungeon_ID, 301, 1}, Case{E_TaskCondition_PassDungeon_ID, 302, 0},
                        Case{E_TaskCondition_CardLvlUp, 0, 3 + 0 - 1}, Case{E_TaskCondition_ObtainGold, 0, 77}}) {
    SCOPED_TRACE(c.conditionId);
    t.tasks({{1, E_TaskType_Main, c.conditionId, c.targetId, 0, 0, 0, 2}});
    // The same task id is set up again for each case, so one model instance goes through all the
    // conditions.
    t.model().initMainTaskDB({.BaseID = 1, .Flag = 0, .Value = 77});
    EXPECT_EQ(t.model().getTaskValueAndNeed(1), (TaskManager::ValueAndNeed{c.value, 2}));
  }
  // A main task without a static record has no progress and is never claimable.
  t.model().initMainTaskDB({.BaseID = 2, .Flag = 0, .Value = 77});
  EXPECT_EQ(t.model().getTaskValueAndNeed(2), std::nullopt);
  t.model().refreshTaskNum();
  EXPECT_EQ(t.model().mainTaskNum, 0);
}

// The card-level progress is not walked afresh on every ask, yet it follows each way the cards
// change: a level-up answer stored by the client, copies of a card the host reports added.
TEST(TaskManager, TheCardLevelProgressFollowsTheCards) {
  Tasks t;
  setTable(t.h, "soldier", "id\tisCard\n1\t1\n2\t1\n");
  auto& cards = t.h.host().cards();
  // The fields are kind, id, level and copies. Level 3 gives the starting progress of 3 - 1 = 2.
  cards.add({kSoldier, 1, 3, 0});
  t.tasks({{1, E_TaskType_Main, E_TaskCondition_CardLvlUp, 0, 0, 0, 0, 6}});
  t.model().initMainTaskDB({.BaseID = 1, .Flag = 0, .Value = 0});
  // Both listeners must be in place before the changes below. Without them the level-up answer or
  // the broadcast would have no receiver and the progress would stay at 2.
  CardDataMng_getModule().initFormationCardInfos({});  // takes the card-added broadcast, as at login
  SoldierInfoPanel_getModule();                         // takes the level-up answers
  // Reads through the optional unchecked, which holds as long as task 1 has its static row.
  const auto gained = [&] { return t.model().getTaskValueAndNeed(1)->value; };
  EXPECT_EQ(gained(), 2);
  t.model().refreshTaskNum();
  EXPECT_EQ(t.model().mainTaskNum, 0);

  t.answer(MSG_RESP_CARD_LVLUP{.Type = kSoldier, .ID = 1, .Lvl = 5});
  EXPECT_EQ(gained(), 4);
  // Adding the card changes the host's data, and the broadcast on the next line tells the client
  // about it. The new card of level 3 brings 2 more, so 4 + 2 = 6 meets the need of 6 exactly.
  cards.add({kSoldier, 2, 3, 2});
  t.h.host().broadcasts().fire(EBroadCastType_CardAdded);
  EXPECT_EQ(gained(), 6);
  t.model().refreshTaskNum();
  EXPECT_EQ(t.model().mainTaskNum, 1) << "claimable once the levels are there";
}

TEST(TaskManager, BadgesAreRecountedAndRedrawnOnlyOnAChange) {
  Tasks t;
  t.tasks({{1, E_TaskType_Main, E_TaskCondition_PlayerLvl, 0, 0, 0, 0, 5},
           {2, E_TaskType_Daily, kKill, 0, 0, 0, 0, 3},
           {3, E_TaskType_Daily, kKill, 0, 0, 0, 0, 3}});
  server_sends::sendTotals(t.h, {.level = 5});
  t.model().initMainTaskDB({.BaseID = 1, .Flag = 0, .Value = 0});
  // Task 2 has reached its need, task 3 is already taken, and task 9 has no static row. Its value
  // of 99 must not make it claimable, so one daily task is left to claim.
  t.model().initDailyTaskDB({{.BaseID = 2, .Flag = 0, .Value = 3}, {.BaseID = 3, .Flag = 1, .Value = 3},
                             {.BaseID = 9, .Flag = 0, .Value = 99}});
  t.model().refreshTaskNum();
  EXPECT_EQ(t.model().mainTaskNum, 1);
  EXPECT_EQ(t.model().dailyTaskNum, 1);
  // The tab badge adds both counts: one main task and one daily task.
  EXPECT_EQ(t.taskBadge(), "2");
  EXPECT_EQ(MainMenu_getModule().taskBadgeRedraws, 1);
  // The total of 3 includes task 9, although that task can never be claimed.
  EXPECT_EQ(MainMenu_getModule().taskNumberText(), "1/3");
  t.model().refreshTaskNum();  // nothing changed
  EXPECT_EQ(MainMenu_getModule().taskBadgeRedraws, 1);
  // The chain finished: the main badge goes without redrawing the main row.
  t.model().initMainTaskDB({.BaseID = 1, .Flag = 1, .Value = 0});
  t.model().refreshTaskNum();
  EXPECT_EQ(t.model().mainTaskNum, 0);
  EXPECT_EQ(t.taskBadge(), "1");
  EXPECT_EQ(MainMenu_getModule().taskBadgeRedraws, 2);
  // The claimable list holds the daily tasks only; the daily counts see the whole list.
  EXPECT_EQ(t.model().initCanGetTaskNums(), 1);
  EXPECT_EQ(t.model().getfirstCanGetTask(), (TaskManager::CanGetTask{E_TaskType_Daily, 2}));
  EXPECT_EQ(t.model().getDailyTaskNums(), 3);
  EXPECT_EQ(t.model().getDailyTaskFinishedNums(), 1);
  // Positions are counted from 1: 2 gives the second entry, task 3. A position past the end, such
  // as 4 in a list of three, gives a null pointer.
  EXPECT_EQ(t.model().getDailyTaskData(2)->BaseID, 3);
  EXPECT_EQ(t.model().getDailyTaskData(4), nullptr);
  EXPECT_EQ(t.model().getDailyTaskDataByTaskId(9)->Value, 99);
}

TEST(TaskManager, SortingPutsClaimableThenInProgressThenTakenAndDropsUnknownTasks) {
  Tasks t;
  t.tasks({{1, E_TaskType_Daily, kKill, 0, 0, 0, 0, 3}, {2, E_TaskType_Daily, kKill, 0, 0, 0, 0, 3},
           {3, E_TaskType_Daily, kKill, 0, 0, 0, 0, 3}, {4, E_TaskType_Daily, kKill, 0, 0, 0, 0, 3},
           {5, E_TaskType_Daily, kKill, 0, 0, 0, 0, 3}});
  // Order within a group is kept: 3 stays before 5, and 1 before 4. Task 4 has Flag 1 with a value
  // of 0, so the flag alone puts it among the taken ones. Task 8 has no static row and is dropped
  // even though its value is high.
  t.model().initDailyTaskDB({{.BaseID = 1, .Flag = 1, .Value = 3}, {.BaseID = 2, .Flag = 0, .Value = 0},
                             {.BaseID = 3, .Flag = 0, .Value = 4}, {.BaseID = 8, .Flag = 0, .Value = 9},
                             {.BaseID = 4, .Flag = 1, .Value = 0}, {.BaseID = 5, .Flag = 0, .Value = 3}});
  t.model().sortDailyTaskDB();
  EXPECT_EQ(t.dailyIds(), (std::vector<int>{3, 5, 2, 1, 4}));
}

// Follows the lock around a main claim. A request sets it, and any answer, refused or accepted,
// releases it. While it is set, further requests are dropped, which also keeps the mission from
// being recorded twice in the analytics.
TEST(TaskManager, TheMainClaimIsSentOnceUntilItsAnswer) {
  Tasks t;
  t.h.host().staticData().audioFiles[11004] = "claim.mp3";
  t.h.host().texts().texts[90001] = "First steps";
  config().isNeedAnalytics = true;
  t.tasks({{1, E_TaskType_Main, E_TaskCondition_PlayerLvl, 0, 0, 0, 0, 1}});
  t.model().initMainTaskDB({.BaseID = 1, .Flag = 0, .Value = 0});
  MainHomePanel_getModule().setRefreshResInfo(false);  // the reward flies to the top bar
  t.model().requestFinishedMainTask();
  t.model().requestFinishedMainTask();
  EXPECT_EQ(t.sent<Msg_Request_Task_Complete>().size(), 1u);
  EXPECT_EQ(t.h.host().analytics().missionsCompleted, std::vector<std::string>{"First steps"});

  // Refused: a toast, nothing changes, the claim may be sent again at once.
  t.answer(Msg_Resp_Task_Complete{.CompleteTaskID = 0, .TaskDB = {.BaseID = 2}});
  EXPECT_EQ(t.toastTexts(), std::vector<std::string>{"#55074"});
  EXPECT_EQ(t.model().MainTaskDB.BaseID, 1);
  EXPECT_TRUE(MainHomePanel_getModule().countersAllowed());
  t.model().requestFinishedMainTask();
  EXPECT_EQ(t.sent<Msg_Request_Task_Complete>().size(), 2u);

  // Accepted: the claim animation sees the claimed task, then the next step takes its place.
  MainHomePanel_getModule().setRefreshResInfo(false);
  t.answer(Msg_Resp_Task_Complete{.CompleteTaskID = 1, .TaskDB = {.BaseID = 2, .Flag = 0, .Value = 3}});
  EXPECT_EQ(t.model().MainTaskDB.BaseID, 2);
  EXPECT_EQ(t.model().MainTaskDB.Value, 3);
  EXPECT_EQ(t.h.host().toasts().toasts.back().colour, kGreen);
  EXPECT_EQ(t.h.host().audio().effects.rbegin()->second.file, "claim.mp3");
  EXPECT_TRUE(MainHomePanel_getModule().countersAllowed());
  t.model().requestFinishedMainTask();
  EXPECT_EQ(t.sent<Msg_Request_Task_Complete>().size(), 3u);
  // No answer: only the main task screen's opening frees the claim.
  t.model().requestFinishedMainTask();
  EXPECT_EQ(t.sent<Msg_Request_Task_Complete>().size(), 3u);
  // Stands in for the screen's opening by clearing the lock directly. Without it a lost answer
  // would block the claim for good.
  t.model().setIsRequestMsg(false);
  t.model().requestFinishedMainTask();
  EXPECT_EQ(t.sent<Msg_Request_Task_Complete>().size(), 4u);
}

TEST(TaskManager, TheMainTaskUpdateMovesTheChainAndRecounts) {
  Tasks t;
  t.h.host().texts().texts[90002] = "Second step";
  config().isNeedAnalytics = true;
  // For this condition the progress is the value from the server, so the 10 in the answer meets
  // the need of 10. The badge count must be 1 without the test calling refreshTaskNum().
  t.tasks({{2, E_TaskType_Main, E_TaskCondition_ObtainGold, 0, 0, 0, 0, 10}});
  t.model().initMainTaskDB({.BaseID = 1, .Flag = 0, .Value = 0});
  t.answer(Msg_Resp_Update_Task{.BaseID = 2, .Value = 10});
  EXPECT_EQ(t.model().MainTaskDB.BaseID, 2);
  EXPECT_EQ(t.model().mainTaskNum, 1);
  EXPECT_EQ(t.h.host().analytics().missionsBegun, std::vector<std::string>{"Second step"});
}

TEST(TaskManager, DailyAnswersMarkTakeTotalAndReplaceTheList) {
  Tasks t;
  t.model().initDailyTaskDB({{.BaseID = 4, .Flag = 0, .Value = 1}, {.BaseID = 5, .Flag = 0, .Value = 2}});
  t.model().requestFinishedDailyTask(4);
  EXPECT_EQ(t.sent<Msg_Request_Daily_Task_Complete>().front().TaskID, 4);
  t.answer(Msg_Resp_Daily_Task_Complete{.TaskID = 4});
  EXPECT_EQ(t.model().DailyTaskDB[0].Flag, 1);
  EXPECT_TRUE(t.h.shown("TaskPanel"));  // the claim's stamp shows the daily task screen
  EXPECT_EQ(t.toastTexts(), std::vector<std::string>{"#55075"});

  // The server's total replaces the local value.
  t.answer(Msg_Resp_Update_Daily_Task{.BaseID = 5, .Value = 9});
  EXPECT_EQ(t.model().DailyTaskDB[1].Value, 9);

  // The replacement's answer is the whole new list, kept in the server's order.
  t.model().requestResetDailyTask(5, 0);
  EXPECT_EQ(t.sent<Msg_Request_ResetDailyTask>().front().BaseID, 5);
  EXPECT_FALSE(t.model().isRefreshedDailyTask());
  // Task 6 is in progress and sorting would move it ahead of the taken task 7, so the expected 7,
  // 6, 4 shows that the answer is stored as it came.
  t.answer(Msg_Resp_ResetDailyTask{.DailyTask_Len = 3,
                                   .DailyTaskDB = {{.BaseID = 7, .Flag = 1, .Value = 5},
                                                   {.BaseID = 6, .Flag = 0, .Value = 0},
                                                   {.BaseID = 4, .Flag = 1, .Value = 1}}});
  EXPECT_EQ(t.dailyIds(), (std::vector<int>{7, 6, 4}));
  EXPECT_TRUE(t.model().isRefreshedDailyTask());
}

TEST(TaskManager, ARefusedDailyClaimClosesTheScreenOnlyInGetMode) {
  for (int mode : {E_TaskShowState_look, E_TaskShowState_Get}) {
    SCOPED_TRACE(mode);
    Tasks t;
    t.model().initDailyTaskDB({{.BaseID = 4, .Flag = 0, .Value = 1}});
    TaskPanel& screen = TaskPanel_getModule();
    // The mode is set directly instead of through showTask(), which stays closed in claim mode
    // when nothing is claimable. Task 4 has no static row here, so it could not open the screen
    // that way.
    screen.curShowState = mode;
    screen.show(true);
    t.model().requestFinishedDailyTask(4);
    t.answer(Msg_Resp_Daily_Task_Complete{.TaskID = 0});
    EXPECT_EQ(t.toastTexts(), std::vector<std::string>{"#55074"});
    EXPECT_EQ(t.model().DailyTaskDB[0].Flag, 0);
    EXPECT_EQ(t.h.shown("TaskPanel"), mode == E_TaskShowState_look);
  }
}
