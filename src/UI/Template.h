#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The skeleton every screen module follows: a panel built once, its callbacks by name, a close
// button that hides it.
class TemplatePanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }

 private:
  PanelRef panel_;
};

TemplatePanel& TemplatePanel_getModule();
