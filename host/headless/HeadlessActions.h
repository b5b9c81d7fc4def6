#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/Actions.h"
#include "host/headless/HeadlessScheduler.h"

// Actions and timelines on the virtual clock, advanced by tick(dt) once a frame. A MoveTo moves
// in a straight line at an even pace. A layout animation lasts timelineSeconds and its frame
// events, by default one named like the animation, all arrive at its end.
class HeadlessActions final : public ActionManager {
 public:
  explicit HeadlessActions(const HeadlessScheduler& scheduler) : scheduler_(scheduler) {}
  void runSequence(const WidgetRef& node, std::vector<ActionStep> steps) override;
  void stopAllActions(const WidgetRef& node) override;
  void playTimeline(const PanelRef& panel, const std::string& animation,
                    std::function<void(const std::string&)> onFrameEvent) override;

  void tick(float dt);
  // Sequences still running on the widget.
  int runningCount(const WidgetRef& node) const;

  float timelineSeconds = 0.5f;
  std::map<std::string, std::vector<std::string>> frameEvents;  // by animation name

 private:
  struct Running {
    long id;
    WidgetRef node;
    std::deque<ActionStep> steps;
    float elapsed = 0;
    Point from{};
    bool started = false;
  };
  struct Timeline {
    float left;
    std::vector<std::string> events;
    std::function<void(const std::string&)> onFrameEvent;
  };
  // Advances one sequence by dt; false once it has ended or was stopped.
  bool advance(long id, float dt);

  const HeadlessScheduler& scheduler_;
  std::vector<Running> running_;
  std::vector<Timeline> timelines_;
  long nextId_ = 1;
};
