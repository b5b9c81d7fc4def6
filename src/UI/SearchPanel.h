#pragma once

#include "src/Runtime/ModuleTable.h"

// The online arena search. Until it is built this is a seam that keeps whether it was opened.
class SearchPanel final : public Module {
 public:
  void show(bool on) { shown = on; }
  bool shown = false;
};

SearchPanel& SearchPanel_getModule();
