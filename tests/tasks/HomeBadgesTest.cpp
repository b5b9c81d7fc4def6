#include <gtest/gtest.h>

#include "TaskScreens.h"
#include "src/Logic/AchievementManager.h"

// The home screen's task and achievement badges, as the HUD will draw them.
TEST(MainMenu, TheTaskAndAchievementBadgesFollowTheModels) {
  TaskScreens s;
  setTable(s.h, "achievement", "id\ttype\tlevel\tnameID\tcondition{value}\n101\t10\t1\t0\t5\n");
  AchievementManager& achievements = AchievementManager_getModule();
  achievements.InitAchievement();
  s.answer(
      Msg_Resp_play_data_achievement{.DBs_Len = 1, .AchievementDBs = {{.Mark = 10, .Value = 5}}});
  MainMenu& home = MainMenu_getModule();
  // Nothing counted since the login data: the badge has the model count first.
  home.MainMenu_refreshAchievementNumberText();
  EXPECT_EQ(achievements.getAchievementNum(), 1);
  EXPECT_EQ(home.achievementBadge(), 1);

  s.describe({{.id = 1}, {.id = 2}, {.id = 3}});
  s.tasks().initDailyTaskDB({{.BaseID = 1, .Flag = 1, .Value = 3},
                             {.BaseID = 2, .Flag = 0, .Value = 3},
                             {.BaseID = 3, .Flag = 0, .Value = 0}});
  s.tasks().refreshTaskNum();
  EXPECT_EQ(home.taskNumberText(), "1/3");
  s.tasks().requestFinishedDailyTask(2);
  s.answer(Msg_Resp_Daily_Task_Complete{.TaskID = 2});
  s.tasks().refreshTaskNum();
  EXPECT_EQ(home.taskNumberText(), "2/3");
}
