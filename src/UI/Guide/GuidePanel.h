#pragma once

#include <utility>
#include <vector>

#include "src/Runtime/ModuleTable.h"

// The tutorial overlay. Until it is built this is a seam: no step runs, so no step advances; it
// keeps the (step, sub-step) pairs it was asked to advance.
class Guide final : public Module {
 public:
  // Moves the running step on when it stands at exactly (step, subStep); false otherwise.
  bool nextGuide(int step, int subStep) {
    asked.emplace_back(step, subStep);
    return false;
  }

  std::vector<std::pair<int, int>> asked;
};

Guide& Guide_getModule();
