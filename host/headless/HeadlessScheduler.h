#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/Engine.h"

// The scheduler on the virtual clock: `tick(dt)` advances every entry by dt times the scale.
class HeadlessScheduler final : public Scheduler {
 public:
  TimerId schedule(std::function<void(float)> callback, float interval, bool paused) override;
  void unschedule(TimerId id) override;
  void setTimeScale(float scale) override { timeScale_ = scale; }
  float getTimeScale() const override { return timeScale_; }

  void tick(float dt);
  bool isScheduled(TimerId id) const;
  int activeCount() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    TimerId id;
    // Shared, so that a running timer stays alive when it cancels itself, without a copy per run.
    std::shared_ptr<std::function<void(float)>> callback;
    float interval;
    bool paused;
    float elapsed = 0;
  };
  // In the order of their ids (ids only grow), so that an id is found by binary search.
  template <class Entries>
  static auto findIn(Entries& entries, TimerId id);

  // Keeps a callback holder no entry or running call holds any more, emptied, for the next
  // schedule: timers scheduled again and again allocate nothing.
  void recycle(std::shared_ptr<std::function<void(float)>> callback);

  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<std::function<void(float)>>> spare_;
  std::vector<TimerId> due_;  // kept from tick to tick
  TimerId nextId_ = 1;
  float timeScale_ = 1;
};
