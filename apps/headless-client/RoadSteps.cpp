#include "apps/headless-client/RoadSteps.h"

std::string_view RoadSteps::lastStep() const { return taken_ == 0 ? std::string_view{} : steps_[taken_ - 1].name; }

void RoadSteps::afterFrame() {
  while (!finished() && failure_.empty()) {
    Step& step = steps_[next_];
    const bool first = taken_ <= next_;
    // A repeated step is over once it has acted and what it waits for holds.
    if (step.over && !first && step.over()) {
      ++next_;
      continue;
    }
    if (!step.ready()) return;
    if (first) {
      log_(prefix_ + std::string(step.name));
      taken_ = next_ + 1;
    }
    if (auto refusal = step.act()) {
      failure_ = std::string(step.name) + ": " + *refusal;
      log_(prefix_ + "refused: " + failure_);
      return;
    }
    if (step.over) return;  // acts again when next ready
    next_ += 1;
  }
}
