#pragma once

#include "src/Runtime/ModuleTable.h"

// The help and FAQ screen. Until it is built this is a seam that keeps whether it is shown.
class FAQpanel final : public Module {
 public:
  void show(bool visible) { shown = visible; }

  bool shown = false;
};

FAQpanel& FAQpanel_getModule();
