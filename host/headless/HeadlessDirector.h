/*
 * An in-memory director: pause and resume only flip a flag, which the host's frame reads to decide
 * whether timers and panels advance. Setting the design resolution records it and leaves
 * visibleSize as it was.
 */
#pragma once

#include "host/Engine.h"

class HeadlessDirector final : public Director {
 public:
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) override {
    designSize = {width, height};
    designPolicy = policy;
  }
  Size getVisibleSize() const override { return visibleSize; }
  bool hasRunningScene() const override { return runningScene; }
  void pause() override { paused_ = true; }
  void resume() override { paused_ = false; }
  bool isPaused() const override { return paused_; }
  Size visibleSize{960, 640};
  bool runningScene = true;
  Size designSize{};
  ResolutionPolicy designPolicy = ResolutionPolicy::FixedHeight;

 private:
  bool paused_ = false;
};
