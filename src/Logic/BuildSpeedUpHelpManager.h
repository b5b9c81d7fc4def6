#pragma once

#include "src/Runtime/ModuleTable.h"

// Guild help with building upgrades. Until it is built this is a seam: its first access binds
// the help answers to BuildSpeedUpHelpManager_NetCallback, which comes with it.
class BuildSpeedUpHelpManager final : public Module {
 public:
  bool initialise() override;
};

BuildSpeedUpHelpManager& BuildSpeedUpHelpManager_getModule();
