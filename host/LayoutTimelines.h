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
  // Plays a layout animation of the panel round after round, its frame events arriving in each
  // round, until another animation of the panel starts or the panel goes away.
  virtual void loopTimeline(const PanelRef& panel, const std::string& animation,
                            std::function<void(const std::string& frameEvent)> onFrameEvent) = 0;
  // Plays an animation of one node round after round, until another animation of the node
  // starts or the node goes away.
  virtual void loopNodeTimeline(const WidgetRef& node, const std::string& animation) = 0;
  // Ends the looping animation of a panel or of a node, if one runs.
  virtual void stopLoop(const PanelRef& panel) = 0;
  virtual void stopNodeLoop(const WidgetRef& node) = 0;
};
