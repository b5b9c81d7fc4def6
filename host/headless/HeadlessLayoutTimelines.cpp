#include "host/headless/HeadlessLayoutTimelines.h"

#include "host/Globals.h"

void HeadlessLayoutTimelines::playTimeline(const PanelRef& panel, const std::string& animation,
                                           std::function<void(const std::string&)> onFrameEvent) {
  panel->playAnimation(animation);
  auto events = frameEvents.find(animation);
  timelines_.push_back({timelineSeconds,
                        events == frameEvents.end() ? std::vector<std::string>{animation} : events->second,
                        std::move(onFrameEvent)});
}

void HeadlessLayoutTimelines::tick(float scaledDt) {
  // Ended timelines leave the list before their events run: an event may play another timeline.
  std::vector<Timeline> ended;
  for (auto it = timelines_.begin(); it != timelines_.end();) {
    it->left -= scaledDt;
    if (it->left <= 1e-6f) {
      ended.push_back(std::move(*it));
      it = timelines_.erase(it);
    } else {
      ++it;
    }
  }
  for (Timeline& timeline : ended) {
    for (const std::string& event : timeline.events) {
      globals().runGuarded([&] { timeline.onFrameEvent(event); });
    }
  }
}
