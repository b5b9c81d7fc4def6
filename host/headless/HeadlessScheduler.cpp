#include "host/headless/HeadlessScheduler.h"

#include <algorithm>

#include "host/Globals.h"

Scheduler::TimerId HeadlessScheduler::schedule(std::function<void(float)> callback, float interval,
                                               bool paused) {
  entries_.push_back({nextId_, std::move(callback), std::max(interval, 0.0f), paused});
  return nextId_++;
}

void HeadlessScheduler::unschedule(TimerId id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool HeadlessScheduler::isScheduled(TimerId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

void HeadlessScheduler::tick(float dt) {
  const float scaled = dt * timeScale_;
  // Entries may schedule or cancel entries while they run: walk the ids due at the start.
  std::vector<TimerId> due;
  for (Entry& e : entries_) {
    if (e.paused) continue;
    e.elapsed += scaled;
    if (e.interval == 0 || e.elapsed + 1e-6f >= e.interval) due.push_back(e.id);
  }
  for (TimerId id : due) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (found == entries_.end()) continue;
    const float elapsed = found->elapsed;
    found->elapsed = 0;
    auto callback = found->callback;
    globals().runGuarded([&] { callback(elapsed); });
  }
}
