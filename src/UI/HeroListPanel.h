#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The older hero list: the held heroes of the host's hero store, two to a row; a hero opens its
// attributes.
class HeroListPanel final : public Module {
 public:
  static constexpr int kColumns = 2;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  void refreshListView();
  void refreshCell(int row);
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
  WidgetRef list_;
};

HeroListPanel& HeroListPanel_getModule();
