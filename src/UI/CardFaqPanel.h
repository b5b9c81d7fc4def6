#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The card class guide: every card class (occupation) with its icon and its explanation, in
// record order. The deck editor opens it; only its close button reacts.
class CardFaqPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }

  // The cell count, taken once at creation.
  void initFaqInfos();
  void refreshCell(int cell);
  void touchCallback(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
  WidgetRef listView_;
};

CardFaqPanel& CardFaqPanel_getModule();
