#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The backpack screen: a tab per item kind, the held items of the chosen kind in rows of four
// icons, and a pane with the details of the chosen item. It reads the host's item store.
class BackpackGridPanel final : public Module {
 public:
  static constexpr int kColumns = 4;
  static constexpr int kIconTag = 1000;  // the icon a paint adds to a grid button

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  // Hides the detail pane and lists the items of the host item kind (EItemType_*).
  void refreshListView(int kind);
  // Fills the detail pane with the item; id 0 does nothing.
  void showItemInfoPanel(int itemId);
  void refreshCell(int row);
  void onTouch(const WidgetRef& widget, int eventType);

  int currentItemType = 1;

 private:
  PanelRef panel_;
  WidgetRef list_, details_, icon_, name_, count_, description_;
};

BackpackGridPanel& BackpackGridPanel_getModule();
