/*
 * Stands in for animation playback with countdowns: each started timeline lasts timelineSeconds
 * and reports its events by name to a handler. The play and loop methods first stop loops on the
 * same panel or node, then add an entry through start(). tick() advances the entries, removes or
 * restarts those that ran out, and only then calls the handlers.
 */
#include "host/headless/HeadlessLayoutTimelines.h"

#include <algorithm>
#include <utility>

#include "host/Globals.h"

void HeadlessLayoutTimelines::playTimeline(const PanelRef& panel, const std::string& animation,
                                           std::function<void(const std::string&)> onFrameEvent) {
  stopLoopsOf(panel, {});
  panel->playAnimation(animation);
  start(animation, Owner::Panel, std::move(onFrameEvent));
}

void HeadlessLayoutTimelines::playNodeTimeline(const WidgetRef& node, const std::string& animation,
                                               std::function<void(const std::string&)> onFrameEvent) {
  stopLoopsOf({}, node);
  nodeAnimationsPlayed.push_back(animation);
  if (std::find(failingNodeAnimations.begin(), failingNodeAnimations.end(), animation) !=
      failingNodeAnimations.end()) {
    // A failing animation is recorded and has stopped the node's loops, but no timeline starts, so
    // its handler gets no event.
    return;
  }
  start(animation, Owner::Node, std::move(onFrameEvent));
}

void HeadlessLayoutTimelines::loopTimeline(const PanelRef& panel, const std::string& animation,
                                           std::function<void(const std::string&)> onFrameEvent) {
  if (!panel) return;
  stopLoopsOf(panel, {});
  panel->playAnimation(animation, true);
  // The reference points into timelines_, so it must be used before anything else is added or
  // erased.
  Timeline& timeline = start(animation, Owner::Panel, std::move(onFrameEvent));
  timeline.loop = true;
  timeline.panel = panel;
}

void HeadlessLayoutTimelines::loopNodeTimeline(const WidgetRef& node, const std::string& animation) {
  if (!node) return;
  stopLoopsOf({}, node);
  nodeAnimationsPlayed.push_back(animation);
  // tick() calls handlers without testing them, and calling an empty std::function throws, so this
  // loop gets one that does nothing.
  Timeline& timeline = start(animation, Owner::Node, [](const std::string&) {});
  timeline.loop = true;
  timeline.node = node;
}

bool HeadlessLayoutTimelines::isLooping(const std::string& animation) const {
  return std::any_of(timelines_.begin(), timelines_.end(),
                     [&](const Timeline& t) { return t.loop && t.animation == animation; });
}

void HeadlessLayoutTimelines::stopLoopsOf(const PanelRef& panel, const WidgetRef& node) {
  std::erase_if(timelines_, [&](const Timeline& t) {
    // Callers pass one empty reference. Without the null tests it would equal the unset field of
    // other loops and stop those too.
    return t.loop && ((panel && t.panel == panel) || (node && t.node == node));
  });
}

HeadlessLayoutTimelines::Timeline& HeadlessLayoutTimelines::start(
    const std::string& animation, Owner owner, std::function<void(const std::string&)> onFrameEvent) {
  Timeline& timeline = timelines_.emplace_back(Timeline{.animation = animation, .left = timelineSeconds});
  timeline.onFrameEvent = std::move(onFrameEvent);
  // Events listed for the animation replace the defaults entirely, including a node's "begin".
  if (auto events = frameEvents.find(animation); events != frameEvents.end()) {
    timeline.events = events->second;
  } else if (owner == Owner::Node) {
    timeline.startEvents = {"begin"};
    timeline.events = {"actionEnd"};
  } else {
    timeline.events = {animation};
  }
  return timeline;
}

void HeadlessLayoutTimelines::tick(float scaledDt) {
  // Rounds that ended are taken out (or started again) before their events run: an event may
  // play another timeline.
  std::vector<Timeline> started, ended;
  for (auto it = timelines_.begin(); it != timelines_.end();) {
    if (it->loop && !it->panel && !it->node) {
      it = timelines_.erase(it);  // its owner went away
      continue;
    }
    if (!it->startEvents.empty()) {
      // The exchange empties the list so that "begin" is sent once, while the handler is copied
      // because the timeline still needs it.
      started.push_back({.startEvents = std::exchange(it->startEvents, {}), .onFrameEvent = it->onFrameEvent});
    }
    it->left -= scaledDt;
    // The small tolerance lets a remainder left by float subtraction count as finished.
    if (it->left > 1e-6f) {
      ++it;
    } else if (it->loop) {
      ended.push_back(*it);
      // Overshoot carries into the next round: with rounds of 1 s, -0.02 left becomes 0.98. After
      // a step longer than a round the floor of 0.001 applies, so a loop ends at most one round
      // per tick.
      it->left = std::max(it->left + timelineSeconds, 1e-3f);
      ++it;
    } else {
      ended.push_back(std::move(*it));
      it = timelines_.erase(it);
    }
  }
  // Start events go first, so a timeline that begins and ends in one tick still reports them in
  // order.
  for (Timeline& timeline : started) {
    for (const std::string& event : timeline.startEvents) {
      globals().runGuarded([&] { timeline.onFrameEvent(event); });
    }
  }
  for (Timeline& timeline : ended) {
    for (const std::string& event : timeline.events) {
      globals().runGuarded([&] { timeline.onFrameEvent(event); });
    }
  }
}
