/*
 * Checks which widgets and listeners hear a touch, and what goes on while the engine is paused.
 * Most tests use Layers, whose buttons and listeners write to one shared list, so the order
 * between them can be compared. touchScreen offers a point to the listeners, while touch and tap
 * aim at a named widget that a listener above it may block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Engine.h"
#include "host/NodeActions.h"
#include "support/Harness.h"

namespace {

// A panel "Layers" with a button low and a button high, and named listeners that record what
// they hear as "name:phase" and claim a began when told to.
class Layers {
 public:
  Layers() {
    h.host().panels().defineLayout("Layers", [](HeadlessPanel& p) {
      p.add("low", WidgetKind::Button)->setContentSize({100, 100});
      auto high = p.add("high", WidgetKind::Button);
      high->setContentSize({100, 100});
      // Puts the button above the listeners of priority 100 that the tests add; the low button
      // keeps its default order and lies below them.
      high->setLocalZOrder(200);
    });
    globals().define<void(WidgetRef, int)>("Layers_TouchCallback", [this](WidgetRef w, int phase) {
      heard.push_back(w->getName() + ":" + std::to_string(phase));
    });
    panel = PanelsManager::instance().createPanel("Layers", false);
    panel->show(true);
  }
  // A listener on a new node of the panel; `claims` decides its answer to a began.
  WidgetRef listen(const std::string& name, int priority, bool swallow, bool claims) {
    // The name is both the global function and the label in heard, so each listener of a test
    // needs its own.
    globals().define<bool(int, float, float)>(name, [this, name, claims](int phase, float, float) {
      heard.push_back(name + ":" + std::to_string(phase));
      return claims;
    });
    WidgetRef node = PanelsManager::instance().createWidget(WidgetKind::Node, name + "Node");
    // Adding the node beside the low button makes it part of the panel, so hiding the panel
    // silences the listener too.
    panel->getQZChildByName("low")->getParent()->addChild(node);
    node->addTouchListener(name, priority, swallow);
    return node;
  }

  Harness h;
  PanelRef panel;
  std::vector<std::string> heard;
};

TEST(HeadlessTouchListeners, ListenersHearTheScreenByPriorityAndASwallowerEndsTheRound) {
  Layers d;
  // Added with priorities 0, 100 and 50, so the order of adding can't explain the result: "over"
  // is asked first, claims the touch and swallows it.
  d.listen("under", 0, false, true);
  d.listen("over", 100, true, true);
  d.listen("middle", 50, false, false);
  d.h.host().touchScreen({10, 10}, 0);
  EXPECT_EQ(d.heard, (std::vector<std::string>{"over:0"}));

  d.heard.clear();
  d.h.host().touchScreen({12, 10}, 1);
  d.h.host().touchScreen({12, 10}, 2);
  EXPECT_EQ(d.heard, (std::vector<std::string>{"over:1", "over:2"}))
      << "later phases reach the claimant only";
}

TEST(HeadlessTouchListeners, ADisabledListenerOrOneOfAHiddenPanelHearsNothing) {
  Layers d;
  WidgetRef node = d.listen("blocker", 100, true, true);
  d.listen("under", 0, false, true);
  // Enabled, the blocker would swallow this touch, so "under" hearing it shows that a disabled
  // listener is passed over.
  node->setTouchListenerEnabled(false);
  d.h.host().touchScreen({10, 10}, 0);
  EXPECT_EQ(d.heard, (std::vector<std::string>{"under:0"}));

  d.heard.clear();
  d.panel->show(false);
  d.h.host().touchScreen({10, 10}, 0);
  EXPECT_TRUE(d.heard.empty());
}

TEST(HeadlessTouchListeners, ASwallowingListenerHidesWidgetsBelowItButNotAbove) {
  Layers d;
  d.listen("blocker", 100, true, true);
  d.listen("under", 0, false, true);
  // The result is the reason the touch did not get through; it tests false when the widget
  // received it, as the high button does below.
  EXPECT_EQ(d.h.host().touch("Layers", "low", 0),
            "Layers: low: swallowed by the touch listener blocker");
  d.heard.clear();
  EXPECT_FALSE(d.h.host().touch("Layers", "high", 0));
  EXPECT_EQ(d.heard, (std::vector<std::string>{"high:0"}))
      << "a widget drawn above takes the touch before every listener below it";
}

TEST(HeadlessTouchListeners, AWidgetTouchNeverReachesAListenerAtOrBelowIt) {
  Layers d;
  d.listen("map", 0, false, true);
  d.h.tap("Layers", "low");
  EXPECT_EQ(d.heard, (std::vector<std::string>{"low:0", "low:2"}));
}

TEST(HeadlessTouchListeners, TheEnginePauseStopsFramesTimersAndActionsButNotTouches) {
  Layers d;
  int timer = 0, updates = 0;
  d.h.host().scheduler().schedule([&](float) { ++timer; }, 0, false);
  globals().define<void(float)>("Layers_Update", [&](float) { ++updates; });
  WidgetRef low = d.panel->getQZChildByName("low");
  NodeActions::instance().runAction(low, node_action::moveTo(1, {100, 0}));
  Director::instance().pause();
  // Ten frames of 0.1 seconds cover the whole one-second move, so an action that ignored the pause
  // would have reached 100.
  for (int i = 0; i < 10; ++i) d.h.frame(0.1f);
  EXPECT_EQ(timer, 0);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(low->getPositionX(), 0);
  EXPECT_TRUE(d.h.tap("Layers", "low"));
  EXPECT_EQ(d.heard.size(), 2u);

  Director::instance().resume();
  // One frame gives one call each: the frames passed during the pause are not made up for.
  d.h.frame(0.1f);
  EXPECT_EQ(timer, 1);
  EXPECT_EQ(updates, 1);
  // Now 0.6 of the move's 1 second has run, so the button must be between start and goal.
  d.h.frame(0.5f);
  EXPECT_GT(low->getPositionX(), 0) << "the action goes on where it stopped";
  EXPECT_LT(low->getPositionX(), 100);
}

TEST(HeadlessTouchListeners, TheRunningSceneKeepsWhatIsAddedToIt) {
  Harness h;
  WidgetRef scene = PanelsManager::instance().getRunningScene();
  EXPECT_EQ(scene->getContentSize().width, 960);
  scene->addChild(PanelsManager::instance().createWidget(WidgetKind::Text, "label"));
  h.frame();
  // Looks the scene up again through the host's panels, so the label must be in the scene itself
  // and still there after a frame.
  EXPECT_TRUE(h.host().panels().runningScene()->hasChild("label"));
}

}  // namespace
