/*
 * Runs node actions on one widget and checks its position, scale, opacity and the order of
 * callbacks after frames of chosen length. An action handed to NodeActions does nothing until the
 * Harness runs a frame, and what a frame has left after one part of a sequence goes to the next
 * part. The tests also cover stopping, removal and destruction of a node while its actions run,
 * including from inside a callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/NodeActions.h"
#include "support/Harness.h"

namespace {

namespace na = node_action;

// A node on its own parent, and the host's actions on it.
class HeadlessNodeActionsTest : public testing::Test {
 protected:
  // Puts the node under a parent so that removal can be tested, and at the origin, from which the
  // expected positions are reckoned.
  void SetUp() override {
    parent->addChild(WidgetRef(node));
    node->setPosition(0, 0);
  }
  void run(const NodeAction& action) { NodeActions::instance().runAction(WidgetRef(node), action); }
  // Counts the actions started on the node and not yet over. A sequence counts once, however many
  // parts it has.
  int running() { return h.host().nodeActions().runningOn(WidgetRef(node)); }

  // Declared first, so the host is there before the widgets are made and goes after them.
  Harness h;
  std::shared_ptr<HeadlessWidget> parent = std::make_shared<HeadlessWidget>("parent");
  std::shared_ptr<HeadlessWidget> node = std::make_shared<HeadlessWidget>("node");
  std::vector<std::string> calls;
};

TEST_F(HeadlessNodeActionsTest, IntervalsMoveTheirNodeOverTheirTimeAndSequencesChainThem) {
  run(na::sequence({na::moveTo(1, {100, 50}), na::call([&] { calls.push_back("moved"); }),
                    na::spawn({na::scaleTo(0.5f, 2), na::fadeTo(1, 55)}), na::hide()}));
  // Half of the one-second move to (100, 50), hence (50, 25).
  h.frame(0.5f);
  EXPECT_FLOAT_EQ(node->x(), 50);
  EXPECT_FLOAT_EQ(node->y(), 25);
  EXPECT_TRUE(calls.empty());
  h.frame(0.75f);  // 1.25 s: moved, a quarter into the spawn
  EXPECT_EQ(calls, std::vector<std::string>{"moved"});
  // The spawn has run 0.25 s. That is half of the 0.5 s scaling from 1 to 2, so 1.5, and a quarter
  // of the fade from 255 to 55, so 255 - 50 = 205.
  EXPECT_FLOAT_EQ(node->scale(), 1.5f);
  EXPECT_EQ(node->opacity(), 205);
  EXPECT_TRUE(node->isVisible());
  h.frame(0.75f);  // 2 s: the spawn's longer part decides its end
  EXPECT_EQ(node->opacity(), 55);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(running(), 0);
}

TEST_F(HeadlessNodeActionsTest, ALongFrameRunsEveryInstantEachActionPassedInItsOrder) {
  run(na::repeat(na::sequence({na::delay(0.1f), na::call([&] { calls.push_back("tick"); })}), 3));
  run(na::sequence({na::delay(0.15f), na::call([&] { calls.push_back("between"); })}));
  // One frame covers ticks due at 0.1, 0.2 and 0.3 s and "between" at 0.15 s. Each action is
  // carried through the whole frame before the next one, so the calls are not merged by their due
  // time.
  h.frame(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"tick", "tick", "tick", "between"}));
  EXPECT_EQ(running(), 0);
}

TEST_F(HeadlessNodeActionsTest, TheLastPartOfASequenceEndsWhateverTheRoundingOfItsDurations) {
  // 0.5 + 0.3 + 0.5 less 0.5 + 0.3 is not 0.5 in floats.
  run(na::sequence({na::delay(0.5f), na::delay(0.3f), na::delay(0.5f), na::call([&] { calls.push_back("end"); })}));
  // 1.5 s against a length of about 1.3 s, so a remainder lost to rounding would show as a missing
  // "end".
  for (int i = 0; i < 3; ++i) h.frame(0.5f);
  EXPECT_EQ(calls, std::vector<std::string>{"end"});
  EXPECT_EQ(running(), 0);
}

TEST_F(HeadlessNodeActionsTest, SequencesEndWhateverTheRoundingOfTheirPartsSum) {
  // 0.5 + 0.15 in floats leaves the second part short of its length at the sum.
  for (float delay : {0.25f, 0.5f, 0.75f, 1.0f}) {
    run(na::sequence({na::delay(delay), na::spawn({na::moveTo(0.15f, {1, 1})}),
                      na::call([&] { calls.push_back("done"); })}));
  }
  run(na::repeat(na::sequence({na::delay(0.3f), na::moveTo(0.1f, {2, 2})}), 3));
  // Two seconds outlast the longest sequence, 1.15 s, and the repeat, 3 times 0.4 s. They all run
  // on the node at once.
  for (int i = 0; i < 40; ++i) h.frame(0.05f);
  // One "done" for each of the four delays. The repeat makes no call, so its end shows just in the
  // count of running actions.
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(running(), 0);
}

TEST_F(HeadlessNodeActionsTest, ActionsFollowTheTimeScale) {
  h.host().scheduler().setTimeScale(2);
  run(na::moveTo(1, {100, 0}));
  // 0.25 s at scale 2 is half of the move. The change to 0.5 then affects later time alone: 0.5 s
  // adds another 0.25 s, which makes 75.
  h.frame(0.25f);
  EXPECT_FLOAT_EQ(node->x(), 50);
  h.host().scheduler().setTimeScale(0.5f);
  h.frame(0.5f);
  EXPECT_FLOAT_EQ(node->x(), 75);
}

TEST_F(HeadlessNodeActionsTest, EasingShapesTheProgressButKeepsTheEnds) {
  using E = NodeAction::Easing;
  // Expected x is 100 times the eased progress. SineIn at a quarter is 1 - cos(pi/8) = 0.0761, and
  // OutRate3 is the cube root of 0.25, 0.63. Unbounded, BackInOut would be at about -10 at a
  // quarter and BackOut at about 109 at half; held to the ends they give 0 and 100.
  struct Case {
    E easing;
    float atQuarter, atHalf;
  };
  // A back easing's overshoot stops at the move's ends.
  for (const Case& c : {Case{E::ExponentialInOut, 1.5625f, 50}, Case{E::SineIn, 7.612f, 29.29f},
                        Case{E::OutRate3, 63.0f, 79.37f}, Case{E::BackInOut, 0, 50},
                        Case{E::BackOut, 81.74f, 100}}) {
    SCOPED_TRACE(static_cast<int>(c.easing));
    // A move starts from where the node stands, so without this the second case would go from 100
    // to 100.
    node->setPosition(0, 0);
    run(na::ease(c.easing, na::moveTo(1, {100, 0})));
    h.frame(0.25f);
    EXPECT_NEAR(node->x(), c.atQuarter, 0.01);
    h.frame(0.25f);
    EXPECT_NEAR(node->x(), c.atHalf, 0.01);
    // Brings the time to 1.1 s, past the end, where x must be the target itself and not a value
    // near it.
    h.frame(0.6f);
    EXPECT_FLOAT_EQ(node->x(), 100);
    EXPECT_EQ(running(), 0);
  }
}

// The orbit fills its 0.5 s in the sequence, so the call waits for it, but the position and
// rotation of the node do not change.
TEST_F(HeadlessNodeActionsTest, OrbitOfTheCameraTakesItsTimeAndLeavesTheNode) {
  run(na::sequence({na::orbitCamera(0.5f, {.radius = 1, .deltaRadius = 0.5f, .angleZ = 90, .deltaAngleZ = -90}),
                    na::call([&] { calls.push_back("turned"); })}));
  h.frame(0.4f);
  EXPECT_TRUE(calls.empty());
  h.frame(0.2f);
  EXPECT_EQ(calls, std::vector<std::string>{"turned"});
  EXPECT_FLOAT_EQ(node->x(), 0);
  EXPECT_FLOAT_EQ(node->getRotation(), 0);
}

TEST_F(HeadlessNodeActionsTest, StoppedOrRemovedNodesRunNoMore) {
  run(na::sequence({na::delay(1), na::call([&] { calls.push_back("late"); })}));
  // Stopped before its first frame, the sequence never gets to its call, though two seconds pass.
  NodeActions::instance().stopAllActions(WidgetRef(node));
  h.frame(2);
  EXPECT_TRUE(calls.empty());

  // A node that removes itself part-way, and a call that stops its own node.
  run(na::sequence({na::removeSelf(), na::call([&] { calls.push_back("after removal"); })}));
  // Removal takes the node from its parent, but the fixture still owns it, so the sequence goes on
  // to its next part.
  h.frame(0.1f);
  EXPECT_FALSE(parent->hasChild("node"));
  EXPECT_EQ(calls, std::vector<std::string>{"after removal"}) << "the handle still lives here";
  auto other = std::make_shared<HeadlessWidget>("other");
  NodeActions::instance().runAction(
      WidgetRef(other), na::sequence({na::call([&] {
                                        NodeActions::instance().stopAllActions(WidgetRef(other));
                                      }),
                                      na::delay(1), na::call([&] { calls.push_back("stopped"); })}));
  h.frame(0.1f);
  // Long enough for the one-second delay to end, had the call not stopped the rest of its own
  // sequence.
  h.frame(2);
  EXPECT_EQ(calls.size(), 1u);

  // A node that goes away takes its actions with it.
  NodeActions::instance().runAction(
      WidgetRef(other), na::sequence({na::delay(1), na::call([&] { calls.push_back("gone"); })}));
  // This was the last owner: the callbacks capture other by reference and hold no share in it.
  other.reset();
  h.frame(2);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HeadlessNodeActionsTest, ACallThatStopsItsNodeAndStartsAnotherSequenceEndsItsOwnRemainder) {
  NodeActions& actions = NodeActions::instance();
  run(na::sequence({na::call([&] {
                      // The callback stops the very action that is running it and then still reads
                      // its captures, so stopping must not destroy the callback before it returns.
                      actions.stopAllActions(WidgetRef(node));
                      actions.runAction(WidgetRef(node), na::sequence({na::moveTo(0.2f, {40, 0}),
                                                                       na::call([&] { calls.push_back("next"); })}));
                    }),
                    na::call([&] { calls.push_back("stopped remainder"); }), na::moveTo(1, {-100, 0})}));
  h.frame(0.1f);
  EXPECT_TRUE(calls.empty());
  EXPECT_FLOAT_EQ(node->x(), 0) << "the new sequence begins on the next frame";
  // Just the new sequence counts; the remainder of the old one, with its move to -100, is already
  // gone.
  EXPECT_EQ(running(), 1);
  // The new move starts here, so 0.1 s of its 0.2 s puts x at 20.
  h.frame(0.1f);
  EXPECT_FLOAT_EQ(node->x(), 20);
  h.frame(0.1f);
  EXPECT_EQ(calls, std::vector<std::string>{"next"});
  EXPECT_FLOAT_EQ(node->x(), 40);
  EXPECT_EQ(running(), 0);
}

TEST_F(HeadlessNodeActionsTest, AnActionRunAfterOthersEndedStartsAfreshAndTheirsLetGo) {
  NodeActions& actions = NodeActions::instance();
  auto held = std::make_shared<int>(0);
  // One ends, one is stopped half-way; both hold a capture.
  run(na::sequence({na::moveTo(0.2f, {10, 0}), na::call([held] {})}));
  run(na::sequence({na::delay(5), na::call([this, held] { calls.push_back("stopped"); })}));
  h.frame(1);
  actions.stopAllActions(WidgetRef(node));
  h.frame(1);
  // The count is 1 when the local variable is the last holder, which means both callbacks have
  // been destroyed.
  EXPECT_EQ(held.use_count(), 1) << "an ended or stopped action keeps nothing it captured";

  // Each round begins after the previous action has ended. Time or progress carried over from it
  // would put x somewhere other than 50 after half a second.
  for (int round = 0; round < 3; ++round) {
    node->setPosition(0, 0);
    run(na::sequence({na::moveTo(1, {100, 0}), na::call([&] { calls.push_back("moved"); })}));
    h.frame(0.5f);
    EXPECT_FLOAT_EQ(node->x(), 50) << round;
    EXPECT_EQ(running(), 1) << round;
    h.frame(0.5f);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"moved", "moved", "moved"}));
  EXPECT_EQ(running(), 0);
}

TEST_F(HeadlessNodeActionsTest, LoadingBarsFillTowardsTheirTarget) {
  node->setPercent(20);
  run(na::loadingBarTo(2, 100));
  // Halfway through the two seconds from 20 to 100, so 60. The rotation then runs beside the
  // unfinished bar and is at half of 90 after 0.5 s.
  h.frame(1);
  EXPECT_FLOAT_EQ(node->getPercent(), 60);
  run(na::rotateTo(1, 90));
  h.frame(0.5f);
  EXPECT_FLOAT_EQ(node->getRotation(), 45);
}

}  // namespace
