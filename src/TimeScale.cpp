/*
 * Keeps a list of named scales whose last entry is in force, and hands the result to the scheduler
 * after every change.
 */
#include "src/TimeScale.h"

#include <algorithm>

#include "host/Engine.h"

CLIENT_MODULE(TimeScale, "src/TimeScale");

TimeScale& TimeScale_getModule() {
  return ModuleTable::instance().access<TimeScale>("src/TimeScale");
}

void TimeScale::set(std::string_view writer, float scale) {
  // Dropping the old entry first moves a repeated writer to the end.
  std::erase_if(writers_, [writer](const auto& entry) { return entry.first == writer; });
  writers_.emplace_back(writer, scale);
  apply();
}

void TimeScale::release(std::string_view writer) {
  std::erase_if(writers_, [writer](const auto& entry) { return entry.first == writer; });
  apply();
}

void TimeScale::clearAll() {
  writers_.clear();
  apply();
}

void TimeScale::apply() const {
  Scheduler::instance().setTimeScale(current());
}
