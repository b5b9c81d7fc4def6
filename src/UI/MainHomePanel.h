#pragma once

#include "src/Runtime/ModuleTable.h"

// The home screen's top bar. Until it is built this is a seam that keeps whether it is shown and
// whether its resource counters follow their change broadcasts.
class MainHomePanel final : public Module {
 public:
  // false: the counters keep their shown values while a reward flies to them.
  void setRefreshResInfo(bool follow) { countersFollow = follow; }
  // Shown above the city and the world map.
  void show(bool on) { shown = on; }

  // false: the experience display skips its next refresh (a reward flies to it first); true
  // lets the next refresh update it.
  void isRefreshExp(bool flag) { expRefreshFollows = flag; }

  bool countersFollow = true;
  bool expRefreshFollows = true;
  bool shown = false;
};

MainHomePanel& MainHomePanel_getModule();
