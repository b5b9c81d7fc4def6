#pragma once

#include "src/Runtime/ModuleTable.h"

// The gift-code screen. Until it is built this is a seam that keeps whether it is shown.
class GiftBagPanel final : public Module {
 public:
  void show(bool visible) { shown = visible; }

  bool shown = false;
};

GiftBagPanel& GiftBagPanel_getModule();
