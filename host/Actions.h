#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// One step of a timed action sequence on a widget. All steps follow the scheduler's scaled
// clock.
struct ActionStep {
  enum class Kind { MoveTo, Delay, Call };
  Kind kind = Kind::Delay;
  float seconds = 0;
  Point to{};                  // MoveTo: the position reached at the end
  std::function<void()> call;  // Call: runs once, taking no time

  static ActionStep moveTo(float seconds, Point to) { return {Kind::MoveTo, seconds, to, {}}; }
  static ActionStep delay(float seconds) { return {Kind::Delay, seconds, {}, {}}; }
  static ActionStep callFunc(std::function<void()> fn) { return {Kind::Call, 0, {}, std::move(fn)}; }
};

// The engine's running actions and layout timelines.
class ActionManager : public HostSingleton<ActionManager> {
 public:
  virtual ~ActionManager() = default;
  // Runs the steps one after another on the widget, beside any actions it already runs.
  virtual void runSequence(const WidgetRef& node, std::vector<ActionStep> steps) = 0;
  // Stops every action of the widget; their remaining steps never run.
  virtual void stopAllActions(const WidgetRef& node) = 0;
  // Plays a layout animation of the panel and calls onFrameEvent(name) for each frame event of
  // its timeline as the animation reaches it.
  virtual void playTimeline(const PanelRef& panel, const std::string& animation,
                            std::function<void(const std::string& frameEvent)> onFrameEvent) = 0;
};
