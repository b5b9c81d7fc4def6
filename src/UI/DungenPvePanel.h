#pragma once

#include "src/Runtime/ModuleTable.h"

// The chapter panel of the world map. Until the map is built this is a seam: it keeps the
// current chapter (0: none) and whether it is shown.
class DungenPvePanel final : public Module {
 public:
  void show(bool visible) { shown = visible; }

  int chapterId = 0;
  bool shown = false;
};

DungenPvePanel& DungenPvePanel_getModule();
