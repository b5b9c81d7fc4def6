/*
 * Advances widget sequences and layout timelines from `tick`, with dt multiplied by the
 * scheduler's time scale. A sequence is addressed by its id and looked up again on each pass,
 * because a client call may grow or shrink `running_` in the middle of a frame. Timelines only
 * count down, and their events go out after the sequences have moved.
 */
#include "host/headless/HeadlessActions.h"

#include <algorithm>

#include "host/Globals.h"

// Sequences on one widget run side by side; a new one does not replace those already running.
void HeadlessActions::runSequence(const WidgetRef& node, std::vector<ActionStep> steps) {
  if (!node || steps.empty()) return;
  running_.push_back({nextId_++, node, std::deque<ActionStep>(steps.begin(), steps.end())});
}

void HeadlessActions::stopAllActions(const WidgetRef& node) {
  std::erase_if(running_, [&](const Running& r) { return r.node == node; });
}

void HeadlessActions::playTimeline(const PanelRef& panel, const std::string& animation,
                                   std::function<void(const std::string&)> onFrameEvent) {
  panel->playAnimation(animation);
  auto events = frameEvents.find(animation);
  timelines_.push_back({timelineSeconds,
                        events == frameEvents.end() ? std::vector<std::string>{animation} : events->second,
                        std::move(onFrameEvent)});
}

int HeadlessActions::runningCount(const WidgetRef& node) const {
  return static_cast<int>(std::count_if(running_.begin(), running_.end(),
                                        [&](const Running& r) { return r.node == node; }));
}

bool HeadlessActions::advance(long id, float dt) {
  auto find = [&] {
    return std::find_if(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id; });
  };
  for (auto it = find(); it != running_.end(); it = find()) {
    if (!it->node || it->steps.empty()) return false;
    ActionStep& step = it->steps.front();
    if (step.kind == ActionStep::Kind::Call) {
      // Moved out and popped before it runs, since the call may change `running_` and leave `it`
      // and `step` dangling.
      auto call = std::move(step.call);
      it->steps.pop_front();
      // The call may stop or start actions, so the sequence is looked up again afterwards.
      if (call) globals().runGuarded(call);
      continue;
    }
    if (!it->started) {
      it->started = true;
      it->elapsed = 0;
      // The start point is read when the move begins, not when it was queued, so it follows on
      // from the steps before it.
      it->from = {it->node->getPositionX(), it->node->getPositionY()};
    }
    // A step takes only the time it still needs and leaves the rest to the next: with dt 0.5 and
    // 0.3 s to go, 0.2 s passes on.
    const float used = std::min(dt, step.seconds - it->elapsed);
    it->elapsed += used;
    dt -= used;
    const bool done = it->elapsed >= step.seconds - 1e-6f;
    if (step.kind == ActionStep::Kind::MoveTo) {
      // A step of no length goes straight to its target, which also avoids dividing by zero.
      const float t = step.seconds <= 0 || done ? 1.0f : it->elapsed / step.seconds;
      it->node->setPosition(it->from.x + (step.to.x - it->from.x) * t,
                            it->from.y + (step.to.y - it->from.y) * t);
    }
    if (!done) return true;
    it->steps.pop_front();
    it->started = false;
  }
  return false;
}

void HeadlessActions::tick(float dt) {
  const float scaled = dt * scheduler_.getTimeScale();
  // The ids are taken first, so a sequence started by a call in this tick waits for the next one.
  std::vector<long> ids;
  for (const Running& r : running_) ids.push_back(r.id);
  for (long id : ids) {
    if (!advance(id, scaled)) {
      std::erase_if(running_, [id](const Running& r) { return r.id == id; });
    }
  }
  std::vector<Timeline> ended;
  for (auto it = timelines_.begin(); it != timelines_.end();) {
    it->left -= scaled;
    if (it->left <= 1e-6f) {
      ended.push_back(std::move(*it));
      it = timelines_.erase(it);
    } else {
      ++it;
    }
  }
  // The ended timelines have left `timelines_` by now, so a callback may start another one without
  // upsetting the loop above.
  for (Timeline& timeline : ended) {
    for (const std::string& event : timeline.events) {
      globals().runGuarded([&] { timeline.onFrameEvent(event); });
    }
  }
}
