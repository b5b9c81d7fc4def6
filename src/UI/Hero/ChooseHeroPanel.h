#pragma once

#include "src/Runtime/ModuleTable.h"

// The hero list. Until it is built this is a seam keeping the state it was opened in and
// whether it is shown.
class ChooseHeroPanel final : public Module {
 public:
  void setPanelState(int state) { panelState = state; }  // a HeroPanelState
  void show(bool visible) { shown = visible; }

  int panelState = 0;
  bool shown = false;
};

ChooseHeroPanel& ChooseHeroPanel_getModule();
