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

  bool countersFollow = true;
  bool shown = false;
};

MainHomePanel& MainHomePanel_getModule();
