/*
 * Checks the vitality screen, where finished tasks give points and points open five reward tiers.
 * The fixture loads the task and reward tables, tasks() fills the model and works out its points,
 * and tiers() reads what the screen shows for each tier. Server answers then add progress or mark
 * tiers as taken.
 */
#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "src/Msg/TaskMessages.h"
#include "src/UI/MainMenu.h"
#include "src/UI/Vitality/VitalityManager.h"
#include "src/UI/Vitality/VitalityPanel.h"

namespace {

// Tasks 1 to 4 need 5 each and are worth 20, 25, 15 and 40 points; task 9 has no record.
struct VitalityTest : TaskClient, testing::Test {
  VitalityTest() {
    for (int id : {55074, 55153, 16001, 16003}) h.host().texts().texts[id] = "#" + std::to_string(id);
    h.host().texts().texts[55153] = "got %s x%d";
    h.host().texts().texts[16003] = "diamonds";
    setTable(h, "task",
             "id\tnameId\ttaskIcon\tcondition{value}\tactiveValue\tgotoType\n"
             "1\t0\ti.png\t5\t20\t1\n2\t0\ti.png\t5\t25\t0\n3\t0\ti.png\t5\t15\t1\n4\t0\ti.png\t5\t40\t1\n");
    setTable(h, "activityTaskReward",
             "id\trewardType\trewardId\trewardNum\n1020\t1\t0\t100\n1040\t1\t0\t200\n1060\t3\t0\t30\n"
             "2060\t3\t0\t60\n");
  }
  VitalityManager& model() { return VitalityManager_getModule(); }
  // The order matters: the points are worked out from the list that was just stored.
  void tasks(std::vector<TaskProgress> list) {
    model().initVitalityData(std::move(list));
    model().initVitalityValve();
  }
  VitalityPanel& open() {
    VitalityPanel& screen = VitalityPanel_getModule();
    screen.show(true);
    return screen;
  }
  std::shared_ptr<HeadlessWidget> tier(int i, const std::string& child = "") {
    return h.widget("VitalityPanel", "btnReward_" + std::to_string(i) + (child.empty() ? "" : "." + child));
  }
  struct TierState {
    bool claimable, taken;
    friend bool operator==(const TierState&, const TierState&) = default;
  };
  // Reads tiers 1 to 5 into indexes 0 to 4. On the way it also checks that a tier reacts to touch
  // exactly when its prompt is visible.
  std::vector<TierState> tiers() {
    std::vector<TierState> states;
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(tier(i)->touchEnabled(), tier(i, "promptsprite")->isVisible()) << i;
      states.push_back({tier(i, "promptsprite")->isVisible(), tier(i, "iconGet")->isVisible()});
    }
    return states;
  }
};

TEST_F(VitalityTest, FortyFivePointsOpenTheFirstTwoTiers) {
  // Tasks 1 and 2 carry the finished flag and give 20 + 25 = 45. Task 3 is unfinished and task 9
  // has no row, so neither adds points.
  tasks({{1, 1, 5}, {2, 1, 9}, {3, 0, 2}, {9, 1, 1}});
  EXPECT_EQ(model().getVitalityValve(), 45);
  EXPECT_TRUE(h.logged("!!!!!!!!Warning:activity task no exist. id:9"));
  VitalityPanel& screen = open();
  EXPECT_EQ(tiers(), (std::vector<TierState>{{true, false}, {true, false}, {false, false}, {false, false},
                                             {false, false}}));
  EXPECT_EQ(h.widget("VitalityPanel", "barBG.loadingBar")->getPercent(), 45);
  EXPECT_EQ(h.widget("VitalityPanel", "barBG.marker.labelValue")->getText(), "45");
  EXPECT_EQ(screen.getAllCanReceiveNums(), 2);
}

TEST_F(VitalityTest, TakenMaskMarksItsTiers) {
  // The mask holds one bit per tier, lowest first: 5 is binary 101, so tiers 1 and 3 are taken.
  // Tier 3 shows as taken even though 45 points do not reach it.
  model().initRecvInfos(5);
  tasks({{1, 1, 5}, {2, 1, 5}});
  open();
  EXPECT_EQ(tiers(), (std::vector<TierState>{{false, true}, {true, false}, {false, true}, {false, false},
                                             {false, false}}));
}

TEST_F(VitalityTest, ClaimingTheThirdTierFirstLeavesTheLowerOnesOpen) {
  // 20 + 40 gives exactly 60 points, which is enough for tier 3.
  tasks({{1, 1, 5}, {4, 1, 5}});
  open();
  ASSERT_TRUE(h.tap("VitalityPanel", "btnReward_3"));
  ASSERT_EQ(sent<Msg_Request_ActivityRewardReceive>().size(), 1u);
  EXPECT_EQ(sent<Msg_Request_ActivityRewardReceive>()[0].BaseID, 3);
  // Level 2 selects reward row 2060 with 60 diamonds; row 1060 would have given 30.
  server_sends::sendTotals(h, {.level = 2});  // the toast names the reward of the current level
  answer(Msg_Resp_ActivityRewardReceive{.Ret = 0, .ActivityTaskRewardNum = 0b100});
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"got diamonds x60"});
  EXPECT_EQ(tiers(), (std::vector<TierState>{{true, false}, {true, false}, {false, true}, {false, false},
                                             {false, false}}));
  // A Ret other than 0 is a refusal, and the mask that comes with it must not be stored, or tiers
  // 1 and 2 would be lost unclaimed.
  answer(Msg_Resp_ActivityRewardReceive{.Ret = 1, .ActivityTaskRewardNum = 0b111});
  EXPECT_EQ(toastTexts().back(), "#55074");
  EXPECT_FALSE(model().isRewardRecv(1));
}

TEST_F(VitalityTest, ProgressUpdatesAddPointsOnlyWhenATaskIsFinished) {
  tasks({{1, 0, 0}, {2, 1, 5}, {1, 0, 0}});
  open();
  struct Step {
    uint16_t task;
    int32_t value;
    int points;
  };
  // Task 2 gives 25 at the start. A value of 3 is below the need of 5 and adds nothing, 7 finishes
  // task 1 for 20 more, and 9 must not pay again. Task 2 is already finished and task 9 is
  // unknown, so the total stays at 45.
  for (const Step& s : {Step{1, 3, 25}, Step{1, 7, 45}, Step{1, 9, 45}, Step{2, 20, 45}, Step{9, 5, 45}}) {
    SCOPED_TRACE(s.value);
    answer(Msg_Resp_UpdateActivityTask{.BaseID = s.task, .Value = s.value});
    EXPECT_EQ(model().getVitalityValve(), s.points);
  }
  EXPECT_EQ(model().getVitalityData(3)->Flag, 0);  // only the first match is updated
  const std::string row = "taskListView.cell[0].";
  // The label stops at the need, although the values sent went beyond 5.
  EXPECT_EQ(h.widget("VitalityPanel", row + "panelInfo_1.labelNum")->getText(), "5/5");
  EXPECT_TRUE(h.widget("VitalityPanel", row + "labelOver")->isVisible());
  EXPECT_FALSE(h.widget("VitalityPanel", row + "btnGo")->isVisible());
  EXPECT_EQ(tiers()[1], (TierState{true, false}));
  // One redraw for each of the five answers, including those that left the points as they were.
  EXPECT_EQ(MainMenu_getModule().vitalityPromptRedraws, 5);
}

}  // namespace
