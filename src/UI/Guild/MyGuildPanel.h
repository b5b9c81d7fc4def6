#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The own-guild placeholder of the earlier guild screens. It builds no panel, so showing and
// closing do nothing until one is given.
class MyGuildPanel final : public Module {
 public:
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  void touchCallback(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
};

MyGuildPanel& MyGuildPanel_getModule();
