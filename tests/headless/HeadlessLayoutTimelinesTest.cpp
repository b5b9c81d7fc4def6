/*
 * Plays and loops layout animations through LayoutTimelines, steps time with the Harness and
 * compares the events that reach the callbacks. Event names come from the host's frameEvents
 * table, filled before the animation plays. Events arrive during a later frame, not inside the
 * call that starts the animation, and the end of an animation falls 0.5 seconds after its start in
 * these tests. A panel and each of its nodes own their loops separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/LayoutTimelines.h"
#include "support/Harness.h"

namespace {

// "showDown" has no entry in frameEvents and reports its own name, while "in" reports the listed
// events in their order. At 0.4 s neither has ended; the further 0.1 s ends both, and they report
// in the order they were played.
TEST(HeadlessLayoutTimelines, TimelinesPlayTheAnimationAndReportTheirFrameEventsAtTheEnd) {
  Harness h;
  h.defineLayout("Strip", {{"layer", WidgetKind::Node}});
  const PanelRef panel = PanelsManager::instance().createPanel("Strip", false);
  std::vector<std::string> events;
  h.host().timelines().frameEvents["in"] = {"half", "in"};
  LayoutTimelines::instance().playTimeline(panel, "showDown", [&](const std::string& e) { events.push_back(e); });
  LayoutTimelines::instance().playTimeline(panel, "in", [&](const std::string& e) { events.push_back(e); });
  EXPECT_EQ(h.panel("Strip")->animations(), (std::vector<std::string>{"showDown", "in"}));
  h.frame(0.4f);
  EXPECT_TRUE(events.empty());
  h.frame(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"showDown", "half", "in"}));
}

// The banner's animation has no frameEvents entry, so it gets begin on the first frame and
// actionEnd at 0.5 s. The flag's entry takes the place of both: its two names come together at the
// end.
TEST(HeadlessLayoutTimelines, ANodeAnimationReportsBeginAsItStartsAndActionEndAtItsEnd) {
  Harness h;
  h.defineLayout("Strip", {{"banner", WidgetKind::Node}, {"flag", WidgetKind::Node}});
  const PanelRef panel = PanelsManager::instance().createPanel("Strip", false);
  std::vector<std::string> banner, flag;
  h.host().timelines().frameEvents["wave"] = {"half", "done"};
  LayoutTimelines& timelines = LayoutTimelines::instance();
  timelines.playNodeTimeline(panel->getQZChildByName("banner"), "begin", [&](const std::string& e) { banner.push_back(e); });
  timelines.playNodeTimeline(panel->getQZChildByName("flag"), "wave", [&](const std::string& e) { flag.push_back(e); });
  EXPECT_TRUE(banner.empty()) << "nothing is reported inside the call that plays it";
  h.frame(0.1f);
  EXPECT_EQ(banner, std::vector<std::string>{"begin"});
  EXPECT_TRUE(flag.empty()) << "named events come at the end";
  h.frame(0.4f);
  EXPECT_EQ(banner, (std::vector<std::string>{"begin", "actionEnd"}));
  EXPECT_EQ(flag, (std::vector<std::string>{"half", "done"}));
}

}  // namespace

namespace {

TEST(HeadlessLayoutTimelines, ALoopRepeatsItsEventsUntilAnotherAnimationOfItsOwnerStarts) {
  Harness h;
  h.defineLayout("Strip", {{"layer", WidgetKind::Node}, {"other", WidgetKind::Node}});
  const PanelRef panel = PanelsManager::instance().createPanel("Strip", false);
  std::vector<std::string> events;
  auto record = [&](const std::string& e) { events.push_back(e); };
  LayoutTimelines& timelines = LayoutTimelines::instance();
  timelines.loopTimeline(panel, "search", record);
  timelines.loopNodeTimeline(panel->getQZChildByName("layer"), "spin");
  timelines.loopNodeTimeline(panel->getQZChildByName("other"), "glow");
  // Each frame is one full round of 0.5 s, so two frames give two reports.
  h.frame(0.5f);
  h.frame(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"search", "search"}));
  // Starting "out" on the panel ends the panel's loop, and "stop" on layer ends that node's. After
  // the next 0.5 s there is one "out" and no third "search".
  timelines.playTimeline(panel, "out", record);
  timelines.playNodeTimeline(panel->getQZChildByName("layer"), "stop", [](const std::string&) {});
  EXPECT_FALSE(h.host().timelines().isLooping("search"));
  EXPECT_FALSE(h.host().timelines().isLooping("spin"));
  EXPECT_TRUE(h.host().timelines().isLooping("glow"));  // another node's loop goes on
  h.frame(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"search", "search", "out"}));
}

TEST(HeadlessLayoutTimelines, ALoopEndsWithItsPanel) {
  Harness h;
  h.defineLayout("Strip", {{"layer", WidgetKind::Node}});
  PanelRef panel = PanelsManager::instance().createPanel("Strip", false);
  int rounds = 0;
  LayoutTimelines::instance().loopTimeline(panel, "search", [&](const std::string&) { ++rounds; });
  // The test still holds its PanelRef, so it is the deletion that ends the loop, not the loss of
  // the last handle. The round under way is dropped without a report.
  PanelsManager::instance().deleteAllPanels();
  h.frame(0.5f);
  EXPECT_EQ(rounds, 0);
  EXPECT_FALSE(h.host().timelines().isLooping("search"));
}

}  // namespace
