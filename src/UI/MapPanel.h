#pragma once

#include "src/Runtime/ModuleTable.h"

// The world map. Until the map is built this is a seam: it keeps whether it is shown.
class MapPanel final : public Module {
 public:
  void show(bool visible, bool = false) { shown = visible; }
  bool shown = false;
};

MapPanel& MapPanel_getModule();
