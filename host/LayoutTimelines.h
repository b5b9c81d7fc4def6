#pragma once

#include <functional>
#include <string>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// The layout timelines of panels: animations made in the layout editor, with named frame events.
class LayoutTimelines : public HostSingleton<LayoutTimelines> {
 public:
  virtual ~LayoutTimelines() = default;
  // Plays a layout animation of the panel and calls onFrameEvent(name) for each frame event of
  // its timeline as the animation reaches it. An empty name plays the panel's whole timeline.
  virtual void playTimeline(const PanelRef& panel, const std::string& animation,
                            std::function<void(const std::string& frameEvent)> onFrameEvent) = 0;
  // The same for an animation of one node of a panel.
  virtual void playNodeTimeline(const WidgetRef& node, const std::string& animation,
                                std::function<void(const std::string& frameEvent)> onFrameEvent) = 0;
};
