/*
 * Collects reset functions in a list built on first use and runs them in the order they were
 * registered.
 */
#include "src/Runtime/ProcessValues.h"

#include <vector>

namespace {

std::vector<ProcessValueReset>& resets() {
  static std::vector<ProcessValueReset> registered;
  return registered;
}

}  // namespace

void registerProcessValueReset(ProcessValueReset reset) {
  resets().push_back(reset);
}

void resetProcessValues() {
  for (ProcessValueReset reset : resets()) reset();
}
