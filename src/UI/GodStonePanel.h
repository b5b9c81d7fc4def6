#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// A placeholder for a god-stone dialog whose panel and contents nothing defines: it acts on a
// panel it never creates, so its operations are harmless no-ops on the empty handle.
class GodStonePanel final : public Module {
 public:
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }

 private:
  PanelRef panel_;
};

GodStonePanel& GodStonePanel_getModule();
