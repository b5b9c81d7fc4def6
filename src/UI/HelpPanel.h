#pragma once

#include "src/Runtime/ModuleTable.h"

// The help screen. Until it is built this is a seam that counts how often its topic list was
// set up.
class HelpPanel final : public Module {
 public:
  void initHelpKeyInfos() { ++topicListSetups; }

  int topicListSetups = 0;
};

HelpPanel& HelpPanel_getModule();
