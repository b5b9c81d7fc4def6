/*
 * Drives the achievement manager through server messages and checks what it then holds and shows.
 * A fixture fills a small achievement table, starts the manager from it and builds the panel, so
 * each test begins with a login message. The login only stores values and completed ids; the
 * recount works out how many marks have a reward to claim, and the tests call it before they read
 * that number. Later value updates recount by themselves and redraw the row of a listed mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskFixture.h"
#include "src/Logic/AchievementManager.h"
#include "src/Logic/AntiAddictionManager.h"
#include "src/Msg/TaskMessages.h"
#include "src/UI/AchievementPanel.h"
#include "src/UI/ChangePlayerIcon/ChangeIconManager.h"
#include "src/UI/MainMenu.h"
#include "src/UI/Vitality/VitalityManager.h"

namespace {

using LoginData = Msg_Resp_play_data_achievement;

// Mark 10 has three levels (ids 101..103, needing 10, 20, 30), mark 20 five (201..205), mark 40
// only a record at level 2.
struct Achievements : TaskClient {
  Achievements() {
    std::string text = "id\ttype\tlevel\tnameID\tcondition{value}\n";
    auto row = [&text](int id, int mark, int level, int need) {
      text += std::to_string(id) + "\t" + std::to_string(mark) + "\t" + std::to_string(level) + "\t0\t" +
              std::to_string(need) + "\n";
    };
    for (int level = 1; level <= 3; ++level) row(100 + level, 10, level, 10 * level);
    for (int level = 1; level <= 5; ++level) row(200 + level, 20, level, 10 * level);
    row(402, 40, 2, 1);
    setTable(h, "achievement", text);
    // The table has to be filled first, so that the manager starts from these rows.
    model().InitAchievement();
    AchievementPanel_getModule();  // built by the home screen's first badge refresh
  }
  // A widget of the achievement screen.
  std::shared_ptr<HeadlessWidget> screen(const std::string& path) { return h.widget("AchievementPanel", path); }
  AchievementManager& model() { return AchievementManager_getModule(); }
  // The login data with these values and completed ids.
  void login(std::vector<LoginData::AchievementValue> values, std::vector<uint16_t> completed) {
    // The initializers run in the order written, so each length is read before its vector is moved
    // from. A length is one byte: at most 255 entries fit.
    answer(LoginData{.DBs_Len = uint8_t(values.size()), .AchievementDBs = std::move(values),
                     .Finished_Len = uint8_t(completed.size()), .FinishedID = std::move(completed)});
  }
};

}  // namespace

// The shown id is the first level not yet completed, or the last level once all are done. Stars
// count completed levels up to three, so three stars alone do not mean finished: mark 20 with
// 201..203 done has three stars but still shows 204. A finished mark has three stars however few
// levels it has.
TEST(AchievementManager, TheCompletedLevelsGiveEachMarkItsShownLevelAndStars) {
  struct Case {
    std::vector<uint16_t> completed;
    int mark;
    int shownId, stars;
    bool allDone;
  };
  const std::vector<Case> cases = {
      {{}, 10, 101, 0, false},
      {{101, 102}, 10, 103, 2, false},
      {{102, 101}, 10, 103, 2, false},  // out of order
      {{101, 102, 103}, 10, 103, 3, true},
      {{201, 202, 203}, 20, 204, 3, false},
      {{201, 202, 203, 204}, 20, 205, 3, false},  // three stars at most
      {{999}, 10, 101, 0, false},                 // an id without a record
      {{}, 40, 0, 3, true},                       // no level 1: all done from the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mark " << c.mark << ", " << c.completed.size() << " completed");
    // A new client for each case, so that no completed id carries over from the case before.
    Achievements a;
    a.login({{.Mark = uint16_t(c.mark), .Value = 0}}, c.completed);
    a.model().refreshRecvNum();
    EXPECT_EQ(a.model().getAchievementCurSubMark(c.mark), c.shownId);
    EXPECT_EQ(a.model().getAchievementStars(c.mark), c.stars);
    EXPECT_EQ(a.model().isFinishedAllAchievement(c.mark), c.allDone);
  }
}

// Value 30 meets level 3's need of 30 exactly, which already counts as reached. After 103 is set,
// the lower 101 must not take the mark back, and the next recount finds nothing left to claim.
TEST(AchievementManager, ClaimingRaisesTheLevelAndNeverLowersIt) {
  Achievements a;
  a.login({{.Mark = 10, .Value = 30}}, {101, 102});
  a.model().refreshRecvNum();
  EXPECT_EQ(a.model().getAchievementNum(), 1);
  a.model().setAchievementCurSubMark(103);  // the claim of level 3 answered
  a.model().setAchievementCurSubMark(101);
  EXPECT_TRUE(a.model().isFinishedAllAchievement(10));
  EXPECT_EQ(a.model().getAchievementCurSubMark(10), 103);
  EXPECT_EQ(a.model().getAchievementStars(10), 3);
  a.model().refreshRecvNum();
  EXPECT_EQ(a.model().getAchievementNum(), 0);
  EXPECT_EQ(a.model().getAchievementMaxLevel(10), 3);
  // Mark 40's only record is at level 2, yet the answer is 1: it matches the number of records,
  // not the highest level number.
  EXPECT_EQ(a.model().getAchievementMaxLevel(40), 1);
}

// One login message feeds several managers. Two of its marks are not achievements but carry the
// portrait index and the anti-addiction state, and the activity tasks go to the vitality manager.
TEST(AchievementManager, TheLoginDataFansOutToTasksVitalityPortraitAndLimiter) {
  Achievements a;
  a.answer(LoginData{
      .DBs_Len = 4,
      .AchievementDBs = {{.Mark = 10, .Value = 25}, {.Mark = E_AchievementMark_PictureIdx, .Value = 7},
                         {.Mark = E_AchievementMark_AntiAddiction, .Value = 1}, {.Mark = 0, .Value = 5}},
      .Finished_Len = 3,
      .FinishedID = {101, 0, 999},
      .MainTask = {.BaseID = 3, .Flag = 0, .Value = 2},
      .DailyTask_Len = 2,
      .DailyTaskDB = {{.BaseID = 8, .Flag = 0, .Value = 1}, {.BaseID = 6, .Flag = 1, .Value = 4}},
      .ActivityTask_Len = 1,
      .ActivityTaskDB = {{.BaseID = 50, .Flag = 0, .Value = 9}}});
  const TaskManager& tasks = TaskManager_getModule();
  EXPECT_EQ(tasks.MainTaskDB.BaseID, 3);
  ASSERT_EQ(tasks.DailyTaskDB.size(), 2u);
  EXPECT_EQ(tasks.DailyTaskDB[0].BaseID, 8);  // the server's order
  // Stops the test here if the entry is missing, because the next line dereferences it. Vitality
  // entries are numbered from 1.
  ASSERT_EQ(VitalityManager_getModule().getVitalityDataNum(), 1);
  EXPECT_EQ(VitalityManager_getModule().getVitalityData(1)->BaseID, 50);
  EXPECT_EQ(ChangeIconManager_getModule().getIconIndex(), 7);
  EXPECT_EQ(AntiAddictionManager_getModule().AntiAddictionState, 1);
  // The completed id 0 is dropped as an empty entry, while 999 is kept although the table has no
  // record for it.
  EXPECT_EQ(a.model().completeAchievement, (std::vector<int>{101, 999}));
  EXPECT_EQ(a.model().getAchievementValue(10), 25);
  // Mark 0 came with value 5, but it is not stored.
  EXPECT_EQ(a.model().getAchievementValue(0), 0);
  // Nothing is counted until the home screen asks.
  EXPECT_EQ(a.model().getAchievementNum(), std::nullopt);
  a.model().refreshRecvNum();
  EXPECT_EQ(a.model().getAchievementCurSubMark(10), 102);
  EXPECT_EQ(a.model().getAchievementNum(), 1);  // 25 reaches level 2's 20
  EXPECT_EQ(a.screen("PanelLayout.achievementButton.promptBG.numText")->getText(), "1");
  EXPECT_EQ(MainMenu_getModule().achievementBadge(), 1);
}

// The completed ids count only when the message also carries values. With none, both marks stay at
// their first level although 101 and 102 were sent.
TEST(AchievementManager, LoginDataWithoutValuesTakesNoCompletedList) {
  Achievements a;
  a.login({}, {101, 102});
  a.model().refreshRecvNum();
  EXPECT_TRUE(a.model().completeAchievement.empty());
  EXPECT_EQ(a.model().getAchievementCurSubMark(10), 101);
  EXPECT_EQ(a.model().getAchievementCurSubMark(20), 201);
}

TEST(AchievementManager, AValueUpdateRedrawsTheMarksRowOnlyWhenListedAndRecounts) {
  Achievements a;
  a.login({{.Mark = 10, .Value = 0}}, {});
  a.model().refreshRecvNum();
  EXPECT_EQ(a.model().getAchievementNum(), 0);
  // The screen drew rows for marks 10, 20 and 40; now it lists mark 10 alone.
  a.model().achievementMarkData = {10};
  // Value 10 reaches mark 20's level 1, so the count rises to 1 even though the mark is not
  // listed. Its old row, cell 1, must stay undrawn, without a claim button.
  a.answer(Msg_Resp_achievement_updata{.Mark = 20, .Value = 10});
  EXPECT_EQ(a.model().getAchievementNum(), 1);
  EXPECT_FALSE(a.screen("PanelLayout.achievementListView.cell[1].BGImageView.rewardButton")->isVisible());
  a.answer(Msg_Resp_achievement_updata{.Mark = 10, .Value = 10});
  EXPECT_EQ(a.model().getAchievementNum(), 2);
  EXPECT_TRUE(a.screen("PanelLayout.achievementListView.cell[0].BGImageView.rewardButton")->isVisible());
  EXPECT_EQ(a.screen("PanelLayout.achievementButton.promptBG.numText")->getText(), "2");
}

TEST(AchievementManager, SortingPutsReachingThenInProgressThenFinishedMarks) {
  Achievements a;
  a.login({{.Mark = 10, .Value = 10}, {.Mark = 20, .Value = 0}}, {});
  a.model().achievementMarkData.clear();
  a.model().sortAchieveMentMark();  // nothing listed: nothing to sort
  EXPECT_TRUE(a.model().achievementMarkData.empty());
  // The reverse of the expected order. Mark 10 has reached its level, mark 20 is at 0 of 10, and
  // mark 40 counts as finished because it has no level 1.
  a.model().achievementMarkData = {40, 20, 10};
  a.model().sortAchieveMentMark();
  EXPECT_EQ(a.model().achievementMarkData, (std::vector<int>{10, 20, 40}));
  // The list is drawn again in the new order: mark 10's level 1 is reached.
  EXPECT_TRUE(a.screen("PanelLayout.achievementListView.cell[0].BGImageView.rewardButton")->isVisible());
}

TEST(AchievementManager, AShortLoginMessageIsLoggedAndChangesNothing) {
  Achievements a;
  a.login({{.Mark = 10, .Value = 25}}, {101});
  // Three bytes cannot hold even the message's fixed fields. The values and completed ids of the
  // earlier login must survive, so nothing may be stored from a message that fails to read.
  a.h.deliver(_MSG_RESP_PLAYER_DATA_ACHIEVEMENT, {3, 10, 0});
  EXPECT_TRUE(a.h.logged("short Msg_Resp_play_data_achievement"));
  EXPECT_EQ(a.model().getAchievementValue(10), 25);
  EXPECT_EQ(a.model().completeAchievement, std::vector<int>{101});
}
