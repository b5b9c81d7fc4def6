#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/LayoutTimelines.h"

// Layout timelines on the virtual clock, advanced by tick once a frame by the frame's time on the
// scaled clock. An animation lasts timelineSeconds. A node animation reports "begin" on the first
// tick after it starts and "actionEnd" at its end; a panel animation reports one event named like
// the animation at its end. An animation named in frameEvents reports those instead, all at its
// end. A looping one starts again at once and reports its end events again every round.
class HeadlessLayoutTimelines final : public LayoutTimelines {
 public:
  void playTimeline(const PanelRef& panel, const std::string& animation,
                    std::function<void(const std::string&)> onFrameEvent) override;
  void playNodeTimeline(const WidgetRef& node, const std::string& animation,
                        std::function<void(const std::string&)> onFrameEvent) override;
  void loopTimeline(const PanelRef& panel, const std::string& animation,
                    std::function<void(const std::string&)> onFrameEvent) override;
  void loopNodeTimeline(const WidgetRef& node, const std::string& animation) override;
  void stopLoop(const PanelRef& panel) override { stopLoopsOf(panel, {}); }
  void stopNodeLoop(const WidgetRef& node) override { stopLoopsOf({}, node); }

  void tick(float scaledDt);

  // Whether a looping animation of that name still runs.
  bool isLooping(const std::string& animation) const;

  float timelineSeconds = 0.5f;
  std::map<std::string, std::vector<std::string>> frameEvents;  // by animation name, at the end
  // Node animations that never start (no frame event arrives), by animation name.
  std::vector<std::string> failingNodeAnimations;
  // The node animations played, by name, in order.
  std::vector<std::string> nodeAnimationsPlayed;

 private:
  struct Timeline {
    std::string animation;
    float left = 0;
    std::vector<std::string> startEvents;  // reported on the first tick
    std::vector<std::string> events;       // at the end of each round
    std::function<void(const std::string&)> onFrameEvent;
    bool loop = false;
    PanelRef panel;  // the owner of a looping animation: one of the two
    WidgetRef node;
  };

  enum class Owner { Panel, Node };
  Timeline& start(const std::string& animation, Owner owner, std::function<void(const std::string&)> onFrameEvent);
  // A new animation of a panel or node ends the round of its looping one.
  void stopLoopsOf(const PanelRef& panel, const WidgetRef& node);

  std::vector<Timeline> timelines_;
};
