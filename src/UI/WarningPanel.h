#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The warning overlay of the battle screen: four frames along the screen's edges. It shows no
// mask and lets touches through to the battle below.
class WarningPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible);
  void close();

 private:
  PanelRef panel_;
};

WarningPanel& WarningPanel_getModule();
