#pragma once

#include "src/Runtime/ModuleTable.h"

// The activity-ladder panel of an island. Until the map is built this is a seam: it counts the
// times it was opened on its last island.
class DungenNestPanel final : public Module {
 public:
  void openByWorldId() { ++reopened; }

  int reopened = 0;
};

DungenNestPanel& DungenNestPanel_getModule();
