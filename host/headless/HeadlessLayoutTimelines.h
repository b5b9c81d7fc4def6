#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/LayoutTimelines.h"

// Layout timelines on the virtual clock, advanced by tick once a frame by the frame's time on the
// scaled clock. An animation lasts timelineSeconds and its frame events, by default one named
// like the animation, all arrive at its end.
class HeadlessLayoutTimelines final : public LayoutTimelines {
 public:
  void playTimeline(const PanelRef& panel, const std::string& animation,
                    std::function<void(const std::string&)> onFrameEvent) override;
  void playNodeTimeline(const WidgetRef& node, const std::string& animation,
                        std::function<void(const std::string&)> onFrameEvent) override;

  void tick(float scaledDt);

  float timelineSeconds = 0.5f;
  std::map<std::string, std::vector<std::string>> frameEvents;  // by animation name
  // Node animations that never start (no frame event arrives), by animation name.
  std::vector<std::string> failingNodeAnimations;
  // The node animations played, by name, in order.
  std::vector<std::string> nodeAnimationsPlayed;

 private:
  struct Timeline {
    float left;
    std::vector<std::string> events;
    std::function<void(const std::string&)> onFrameEvent;
  };

  void start(const std::string& animation, std::function<void(const std::string&)> onFrameEvent);

  std::vector<Timeline> timelines_;
};
