/*
 * Action sequences and panel timelines advance only as the harness plays frames, so each test
 * starts them through ActionManager, steps the clock by chosen amounts and looks at the node's
 * position or the recorded calls. The fixture's panel is never shown; its node runs actions all
 * the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Actions.h"
#include "support/Harness.h"

namespace {

struct ActionsFixture {
  ActionsFixture() {
    h.defineLayout("Strip", {{"layer", WidgetKind::Node}});
    panel = PanelsManager::instance().createPanel("Strip", false);
    node = panel->getQZChildByName("layer");
  }
  Harness h;
  PanelRef panel;
  WidgetRef node;
};

TEST(HeadlessActions, StepsRunInOrderOnTheScaledClockAndAStopEndsTheRest) {
  ActionsFixture f;
  std::vector<std::string> calls;
  ActionManager::instance().runSequence(f.node, {ActionStep::moveTo(1, {100, 0}), ActionStep::delay(0.5f),
                                                 ActionStep::callFunc([&] { calls.push_back("done"); })});
  f.h.frame(0.25f);
  EXPECT_FLOAT_EQ(f.node->getPositionX(), 25);
  // At scale 2 a frame of 0.25 counts as 0.5 s, moving the node from 25 to 75. Left at 2, the 0.45
  // frame below would count as 0.9 s and end the pause too early.
  Scheduler::instance().setTimeScale(2);
  f.h.frame(0.25f);
  EXPECT_FLOAT_EQ(f.node->getPositionX(), 75);
  Scheduler::instance().setTimeScale(1);
  f.h.frame(0.45f);  // the move ends and the pause takes the rest of the frame
  EXPECT_FLOAT_EQ(f.node->getPositionX(), 100);
  EXPECT_TRUE(calls.empty());
  // The move used 0.25 of the last frame and the pause 0.2, so 0.3 of the pause is left and the
  // call runs in this frame.
  f.h.frame(0.3f);
  EXPECT_EQ(calls, std::vector<std::string>{"done"});
  EXPECT_EQ(f.h.host().actions().runningCount(f.node), 0);

  ActionManager::instance().runSequence(f.node, {ActionStep::delay(1), ActionStep::callFunc([&] { calls.push_back("late"); })});
  ActionManager::instance().stopAllActions(f.node);
  f.h.frame(2);
  EXPECT_EQ(calls.size(), 1u);
}

TEST(HeadlessActions, ACallMayStopItsOwnWidgetOrStartANewSequence) {
  ActionsFixture f;
  int chained = 0;
  ActionManager& actions = ActionManager::instance();
  actions.runSequence(f.node, {ActionStep::callFunc([&] {
                                 // This also ends the sequence now running, so its second call
                                 // must not add 100; the sequence started next must survive and
                                 // add 1.
                                 actions.stopAllActions(f.node);
                                 actions.runSequence(f.node, {ActionStep::callFunc([&] { ++chained; })});
                               }),
                               ActionStep::callFunc([&] { chained += 100; })});
  f.h.frame(0.1f);
  f.h.frame(0.1f);
  EXPECT_EQ(chained, 1);
}

TEST(HeadlessActions, TimelinesPlayTheAnimationAndReportTheirFrameEventsAtTheEnd) {
  ActionsFixture f;
  std::vector<std::string> events;
  // "showDown" is given no events here and reports its own name; "in" reports these two in order.
  f.h.host().actions().frameEvents["in"] = {"half", "in"};
  ActionManager::instance().playTimeline(f.panel, "showDown", [&](const std::string& e) { events.push_back(e); });
  ActionManager::instance().playTimeline(f.panel, "in", [&](const std::string& e) { events.push_back(e); });
  EXPECT_EQ(f.h.panel("Strip")->animations(), (std::vector<std::string>{"showDown", "in"}));
  f.h.frame(0.4f);
  EXPECT_TRUE(events.empty());
  f.h.frame(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"showDown", "half", "in"}));
}

}  // namespace
