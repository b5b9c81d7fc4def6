#pragma once

#include "src/Runtime/ModuleTable.h"

// The home screen's top bar. Until it is built this is a seam that keeps whether its resource
// counters follow their change broadcasts.
class MainHomePanel final : public Module {
 public:
  // false: the counters keep their shown values while a reward flies to them.
  void setRefreshResInfo(bool follow) { countersFollow = follow; }

  bool countersFollow = true;
};

MainHomePanel& MainHomePanel_getModule();
