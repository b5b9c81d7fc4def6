#include "host/headless/HeadlessLayoutTimelines.h"

#include <algorithm>

#include "host/Globals.h"

void HeadlessLayoutTimelines::playTimeline(const PanelRef& panel, const std::string& animation,
                                           std::function<void(const std::string&)> onFrameEvent) {
  panel->playAnimation(animation);
  start(animation, std::move(onFrameEvent));
}

void HeadlessLayoutTimelines::playNodeTimeline(const WidgetRef&, const std::string& animation,
                                               std::function<void(const std::string&)> onFrameEvent) {
  nodeAnimationsPlayed.push_back(animation);
  if (std::find(failingNodeAnimations.begin(), failingNodeAnimations.end(), animation) !=
      failingNodeAnimations.end()) {
    return;
  }
  start(animation, std::move(onFrameEvent));
}

void HeadlessLayoutTimelines::start(const std::string& animation,
                                    std::function<void(const std::string&)> onFrameEvent) {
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
