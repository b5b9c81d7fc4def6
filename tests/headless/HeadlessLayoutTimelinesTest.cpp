#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/LayoutTimelines.h"
#include "support/Harness.h"

namespace {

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

}  // namespace
