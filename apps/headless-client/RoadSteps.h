#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/HeadlessPanels.h"

// A road a player takes as a table of steps, which the program and the end-to-end tests drive
// alike: a step waits until its screen is up, then the player acts (a touch through the host's
// hit path, a text typed into a field). Each step taken is written to the log behind the road's
// prefix ("play: "); a refused action ends the road.
class RoadSteps {
 public:
  struct Step {
    std::string_view name;
    std::function<bool()> ready;
    std::function<Refusal()> act;
    // A repeated step acts each time it is ready until this holds; empty: it acts once.
    std::function<bool()> over;
  };
  using Log = std::function<void(const std::string&)>;

  RoadSteps(std::string prefix, Log log) : prefix_(std::move(prefix)), log_(std::move(log)) {}
  void setSteps(std::vector<Step> steps) { steps_ = std::move(steps); }

  // Takes the steps whose screens are up; after each frame.
  void afterFrame();

  bool finished() const { return next_ >= steps_.size(); }
  // The action that a shown screen refused, which ends the road.
  const std::string& failure() const { return failure_; }
  // The name of the step taken last; empty before the first.
  std::string_view lastStep() const;

 private:
  std::string prefix_;
  Log log_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  size_t taken_ = 0;  // steps taken or passed over
  std::string failure_;
};
