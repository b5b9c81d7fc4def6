#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/Runtime/ModuleTable.h"

// The one owner of the engine's time scale, which is also the battle speed. Each writer (the
// battle intro, the replay speed, the level-up result ...) sets its scale under its own name and
// gives it back when it ends or hides; the scale in force is that of the writer that set it
// last among those still holding one, and 1 when none does.
class TimeScale final : public Module {
 public:
  void set(std::string_view writer, float scale);
  void release(std::string_view writer);
  // Every writer gives its scale back (the return to login, a stop of the game).
  void clearAll();
  float current() const { return writers_.empty() ? 1.0f : writers_.back().second; }

 private:
  void apply() const;
  std::vector<std::pair<std::string, float>> writers_;  // in the order of their latest set
};

TimeScale& TimeScale_getModule();
