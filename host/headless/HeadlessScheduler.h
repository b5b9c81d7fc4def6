#pragma once

#include <functional>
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
    std::function<void(float)> callback;
    float interval;
    bool paused;
    float elapsed = 0;
  };
  std::vector<Entry> entries_;
  TimerId nextId_ = 1;
  float timeScale_ = 1;
};
