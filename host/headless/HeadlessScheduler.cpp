/*
 * Runs timer callbacks from tick, which adds scaled time to the unpaused entries, lists the ids
 * that are due, then looks each one up again before calling it. New entries go to the back with a
 * higher id, which keeps the order findIn's binary search relies on. Callback holders pass from
 * schedule through entries_ to recycle, and back by way of spare_.
 */
#include "host/headless/HeadlessScheduler.h"

#include <algorithm>

#include "host/Globals.h"

Scheduler::TimerId HeadlessScheduler::schedule(std::function<void(float)> callback, float interval,
                                               bool paused) {
  std::shared_ptr<std::function<void(float)>> holder;
  if (spare_.empty()) {
    holder = std::make_shared<std::function<void(float)>>(std::move(callback));
  } else {
    holder = std::move(spare_.back());
    spare_.pop_back();
    *holder = std::move(callback);
  }
  entries_.push_back({nextId_, std::move(holder), std::max(interval, 0.0f), paused});
  return nextId_++;
}

void HeadlessScheduler::recycle(std::shared_ptr<std::function<void(float)>> callback) {
  constexpr size_t kMostSpare = 16;
  // When a timer cancels itself, tick still holds the callback, so unschedule's attempt stops here
  // and tick recycles the holder after the call.
  if (callback.use_count() != 1 || spare_.size() >= kMostSpare) return;
  *callback = nullptr;  // what the timer captured goes now, as it would with its holder
  spare_.push_back(std::move(callback));
}

template <class Entries>
auto HeadlessScheduler::findIn(Entries& entries, TimerId id) {
  auto found = std::lower_bound(entries.begin(), entries.end(), id,
                                [](const Entry& e, TimerId wanted) { return e.id < wanted; });
  return found != entries.end() && found->id == id ? found : entries.end();
}

void HeadlessScheduler::unschedule(TimerId id) {
  if (auto found = findIn(entries_, id); found != entries_.end()) {
    auto callback = std::move(found->callback);
    entries_.erase(found);
    recycle(std::move(callback));
  }
}

bool HeadlessScheduler::isScheduled(TimerId id) const {
  return findIn(entries_, id) != entries_.end();
}

void HeadlessScheduler::tick(float dt) {
  const float scaled = dt * timeScale_;
  // Entries may schedule or cancel entries while they run: walk the ids due at the start. A tick
  // run from inside a timer takes a list of its own.
  std::vector<TimerId> due;
  due.swap(due_);
  due.clear();
  for (Entry& e : entries_) {
    if (e.paused) continue;
    e.elapsed += scaled;
    // The tolerance lets a sum that rounding left just short of the interval fire.
    if (e.interval == 0 || e.elapsed + 1e-6f >= e.interval) due.push_back(e.id);
  }
  for (TimerId id : due) {
    auto found = findIn(entries_, id);
    if (found == entries_.end()) continue;
    // Read out before the call, because a callback that schedules or cancels can invalidate found.
    const float elapsed = found->elapsed;
    found->elapsed = 0;
    auto callback = found->callback;
    globals().runGuarded([&] { (*callback)(elapsed); });
    recycle(std::move(callback));
  }
  due.clear();
  due_.swap(due);
}
