/*
 * Checks how the main task screen draws the current step and what its one button does. A test
 * describes tasks, puts one of them in as the current main task, shows the screen and reads its
 * widgets; the button then either claims the reward or leads to the task's target, depending on
 * whether the player's level meets the need. Data goes in before the screen is shown or refreshed,
 * because drawing reads the current task.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskScreens.h"
#include "src/Enum.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/TaskMainPanel.h"

namespace {

constexpr const char* kScreen = "TaskMainPanel";
// `kShort` colours the progress of an unmet need, while the state label beside it uses `kRed`.
constexpr Color kGreen{0, 255, 0}, kRed{255, 0, 0}, kShort{237, 110, 139};

// Main tasks on the player's level: 1 (level 10) with gold and wood, 2 (level 12) with a soldier
// card and a go-to target that needs level 12, 3 (level 10) with no reward, 4 (level 12) with a
// target open from level 11. The player is at level 11.
struct MainTaskScreen : TaskScreens {
  MainTaskScreen() {
    describe(
        {{.id = 1,
          .type = E_TaskType_Main,
          .conditionId = E_TaskCondition_PlayerLvl,
          .need = 10,
          .rewards = "1,0,500;2,0,50",
          .icon = "task1.png"},
         {.id = 2,
          .type = E_TaskType_Main,
          .conditionId = E_TaskCondition_PlayerLvl,
          .need = 12,
          .rewards = "4,1001,2",
          .gotoType = S_WantToGo::CityUp,
          .playerLvl = 12},
         {.id = 3, .type = E_TaskType_Main, .conditionId = E_TaskCondition_PlayerLvl, .need = 10},
         {.id = 4,
          .type = E_TaskType_Main,
          .conditionId = E_TaskCondition_PlayerLvl,
          .need = 12,
          .rewards = "1,0,5",
          .gotoType = S_WantToGo::CityUp,
          .playerLvl = 11}});
    // Level 11 lies between the two needs used above: it meets 10 and falls short of 12.
    server_sends::sendTotals(h, {.level = 11});
  }
  // Flag 0 is a step still to be done or claimed; flag 1 marks the chain as finished.
  void open(int taskId, int flag = 0) {
    // The casts are needed because braces do not allow an `int` variable to narrow to these
    // smaller fields.
    tasks().initMainTaskDB({.BaseID = uint16_t(taskId), .Flag = uint8_t(flag), .Value = 0});
    TaskMainPanel_getModule().show(true);
  }
  std::shared_ptr<HeadlessWidget> w(const std::string& path) {
    // Paths are relative to the screen's root panel; taps go through the harness and need the full
    // path.
    return h.widget(kScreen, "panelTaskMain." + path);
  }
  std::string text(const std::string& path) { return w(path)->getText(); }
};

}  // namespace

TEST(TaskMainPanel, TheStepShowsItsProgressStateAndButton) {
  struct Case {
    int taskId, flag;
    std::string progress;
    Color progressColour;
    std::string state;
    Color stateColour;
    bool button;
    std::string buttonText, buttonImage;
  };
  // Progress is capped at the need: level 11 against a need of 10 reads "10/10", not "11/10".
  // Against 12 it reads "11/12".
  const std::vector<Case> cases = {
      // Done, not yet claimed: need/need in green and the claim button.
      {1, 0, "10/10", kGreen, "#50612", kGreen, true, "#50422", "res/ui/new_ui/button/btn_1.png"},
      // Short of its need: the go-to button.
      {2, 0, "11/12", kShort, "#50611", kRed, true, "#51178", "res/ui/new_ui/button/btn_2.png"},
      // The chain is finished: no button.
      {1, 1, "10/10", kGreen, "#50612", kGreen, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "task " << c.taskId << " flag " << c.flag);
    MainTaskScreen s;
    s.open(c.taskId, c.flag);
    EXPECT_EQ(s.text("panelTaskDec.labelTaskName"), "Task " + std::to_string(c.taskId));
    EXPECT_EQ(s.text("panelTaskDec.labelTaskDec"), "About " + std::to_string(c.taskId));
    EXPECT_EQ(s.text("panelTaskDec.labelTaskTips"), "Hint " + std::to_string(c.taskId));
    EXPECT_TRUE(s.w("panelTaskReward")->isVisible());
    EXPECT_EQ(s.text("panelTaskReward.labelPro"), c.progress);
    EXPECT_EQ(s.w("panelTaskReward.labelPro")->getColor(), c.progressColour);
    EXPECT_EQ(s.text("panelTaskDec.labelDoing"), c.state);
    EXPECT_EQ(s.w("panelTaskDec.labelDoing")->getColor(), c.stateColour);
    EXPECT_EQ(s.w("panelTaskReward.btnReard")->isVisible(), c.button);
    // The last case has no button, so its empty text and image are not compared.
    if (c.button) {
      EXPECT_EQ(s.text("panelTaskReward.btnReard.labelTabName"), c.buttonText);
      EXPECT_EQ(s.w("panelTaskReward.btnReard")->normalTexture(), c.buttonImage);
    }
  }
}

TEST(TaskMainPanel, TheRewardCardShowsTheFirstRewardAndHidesTheGroupWithout) {
  MainTaskScreen s;
  s.open(2);
  // A card reward: the picture behind the frame.
  EXPECT_TRUE(s.w("panelTaskReward.frameReward")->isVisible());
  EXPECT_FALSE(s.w("panelTaskReward.frameReward")->touchEnabled());
  // A lower z-order is drawn first, so the card's picture lies beneath the frame. Gold reverses
  // the two, which is checked at the end of this test.
  EXPECT_LT(s.w("panelTaskReward.frameReward.iconCard")->getLocalZOrder(),
            s.w("panelTaskReward.frameReward.frameBtnBG")->getLocalZOrder());
  // No reward: the whole group goes, the progress with it; the next step brings it back.
  s.tasks().initMainTaskDB({.BaseID = 3, .Flag = 0, .Value = 0});
  // Replacing the data is followed by an explicit refresh, as the screen stays open throughout.
  TaskMainPanel_getModule().refreshMainTaskInfo();
  EXPECT_FALSE(s.w("panelTaskReward")->isVisible());
  s.tasks().initMainTaskDB({.BaseID = 1, .Flag = 0, .Value = 0});
  TaskMainPanel_getModule().refreshMainTaskInfo();
  EXPECT_TRUE(s.w("panelTaskReward")->isVisible());
  // Gold: the icon in front.
  EXPECT_GT(s.w("panelTaskReward.frameReward.iconCard")->getLocalZOrder(),
            s.w("panelTaskReward.frameReward.frameBtnBG")->getLocalZOrder());
}

TEST(TaskMainPanel, ThePictureIsAnArmatureAnImageOrNothing) {
  struct Case {
    std::string icon, armature, movement;
    bool picture;
    int played;
  };
  // `played` counts started movements, not armatures: one without a movement is still a picture,
  // but adds nothing to the count.
  const std::vector<Case> cases = {
      {"", "build_castle", "work", true, 1},
      {"", "build_castle", "", true, 0},  // stands still
      {"task.png", "", "", true, 0},
      {"", "", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon + "|" + c.armature + "|" + c.movement);
    MainTaskScreen s;
    s.describe({{.id = 5,
                 .type = E_TaskType_Main,
                 .conditionId = E_TaskCondition_PlayerLvl,
                 .need = 1,
                 .icon = c.icon,
                 .armature = c.armature,
                 .movement = c.movement}});
    s.open(5);
    // Counted before the refresh below, so the number belongs to a single drawing.
    EXPECT_EQ(static_cast<int>(s.h.host().armatures().played.size()), c.played);
    TaskMainPanel_getModule().refreshMainTaskInfo();  // drawn again: still one picture
    const WidgetRef picture =
        s.w("panelTaskDec.nodeTask")->getChildByTag(TaskMainPanel::kPictureTag);
    EXPECT_EQ(static_cast<bool>(picture), c.picture);
    // After two drawings there must be one child, so the refresh has to replace the old picture
    // rather than add to it. With no icon and no armature the node stays empty.
    EXPECT_EQ(s.w("panelTaskDec.nodeTask")->childCount(), c.picture ? 1u : 0u);
    if (picture) {
      // Scale and position are the same for an image and an armature; the texture is compared just
      // for the image.
      EXPECT_FLOAT_EQ(picture->getScaleX(), 0.5f);
      EXPECT_EQ(picture->getPositionX(), 10);
      if (!c.icon.empty()) {
        EXPECT_EQ(picture->getTexture(), c.icon);
      }
    }
  }
}

TEST(TaskMainPanel, TheGoButtonHidesTheScreenAndTheDispatcherRefusesALockedTarget) {
  MainTaskScreen s;
  // Task 2 needs level 12 and so does its target. The player, at 11, gets the go-to button, but
  // the target is refused with a toast naming the missing level. The screen has closed by then all
  // the same.
  s.open(2);
  s.h.tap(kScreen, "panelTaskMain.panelTaskReward.btnReard");
  EXPECT_FALSE(s.h.shown(kScreen));
  ASSERT_EQ(s.h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(s.h.host().toasts().toasts[0].text, "Level 12");
  EXPECT_EQ(s.h.host().toasts().toasts[0].colour, kRed);
  EXPECT_FALSE(BuildUpgradePanel_getModule().isVisible());
  // The same button claims when a step is done, so this makes sure that an unfinished step sends
  // no claim.
  EXPECT_TRUE(s.sent<Msg_Request_Task_Complete>().empty());
  // A target open at the player's level opens, from the home screen's side; the task has no
  // city position, so the view stays.
  s.open(4);
  s.h.tap(kScreen, "panelTaskMain.panelTaskReward.btnReard");
  EXPECT_FALSE(s.h.shown(kScreen));
  EXPECT_TRUE(s.h.shown("MainPanel"));
  EXPECT_TRUE(s.h.shown("MainMenu"));
  EXPECT_TRUE(BuildUpgradePanel_getModule().isVisible());
  EXPECT_EQ(BuildUpgradePanel_getModule().buildingId, 7);
  EXPECT_TRUE(s.h.host().game().mainPanelPercents.empty());
}

TEST(TaskMainPanel, AClaimFromTheScreenFliesTheRewardAndShowsTheNextStep) {
  MainTaskScreen s;
  s.open(1);
  s.h.tap(kScreen, "panelTaskMain.panelTaskReward.btnReard");
  // The second tap comes before any answer and must not send another request.
  s.h.tap(kScreen, "panelTaskMain.panelTaskReward.btnReard");  // waits for the first
  EXPECT_EQ(s.sent<Msg_Request_Task_Complete>().size(), 1u);
  s.answer(
      Msg_Resp_Task_Complete{.CompleteTaskID = 1, .TaskDB = {.BaseID = 2, .Flag = 0, .Value = 0}});
  // The claimed step's first reward (gold) flies from the reward card's icon.
  const Point icon = s.worldPosition(s.w("panelTaskReward.frameReward.iconCard"));
  // By now the card shows task 2's soldier card, yet gold must fly: the reward type belongs to the
  // claimed step, and just the place is taken from the card.
  EXPECT_EQ(s.flights(), (std::vector<MainMenu::Collection>{{icon, ItemType::gold}}));
  EXPECT_EQ(s.text("panelTaskDec.labelTaskName"), "Task 2");
  // Task 2 is short at 11 of 12, so the button has changed from claim to go-to.
  EXPECT_EQ(s.text("panelTaskReward.btnReard.labelTabName"), "#51178");
}

TEST(TaskMainPanel, OpeningTheScreenFreesAClaimLeftWithoutAnswer) {
  MainTaskScreen s;
  s.open(1);
  s.h.tap(kScreen, "panelTaskMain.panelTaskReward.btnReard");
  // No answer is delivered between the two taps. Without the reopening the second tap would be
  // dropped, as in the test above, and the count would stay at 1.
  TaskMainPanel_getModule().show(false);
  TaskMainPanel_getModule().show(true);
  s.h.tap(kScreen, "panelTaskMain.panelTaskReward.btnReard");
  EXPECT_EQ(s.sent<Msg_Request_Task_Complete>().size(), 2u);
}
