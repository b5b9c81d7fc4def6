#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The world map screen. Until it is built this is a seam: it keeps whether it was asked to be
// shown and the cloud areas it was asked to uncover; it sends nothing.
class MapPanel final : public Module {
 public:
  void show(bool on, bool = false) { shown = on; }
  bool isShowNow() const { return shown; }
  void requestUnlockArea(int areaId) { askedAreas.push_back(areaId); }

  bool shown = false;
  std::vector<int> askedAreas;
};

MapPanel& MapPanel_getModule();
