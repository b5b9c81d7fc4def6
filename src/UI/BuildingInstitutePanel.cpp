/*
 * Draws a soldier list into the panel and list widget of BuildingUpPanel instead of creating a
 * panel of its own. Creation borrows both and registers the cell callback; a refresh sets the cell
 * count, and cells are then filled one at a time by index. Since the shell is shared, showing the
 * dialog claims the shell's callbacks again.
 */
#include "src/UI/BuildingInstitutePanel.h"

#include "host/Globals.h"
#include "host/NativeSoldierManager.h"
#include "src/Enum.h"
#include "src/UI/BuildingUpPanel.h"

CLIENT_MODULE(BuildingInstitutePanel, "src/UI/BuildingInstitutePanel");

BuildingInstitutePanel& BuildingInstitutePanel_getModule() {
  return ModuleTable::instance().access<BuildingInstitutePanel>("src/UI/BuildingInstitutePanel");
}

bool BuildingInstitutePanel::initialise() {
  BuildingUpPanel& shell = BuildingUpPanel_getModule();
  panel_ = shell.getObject();
  // Without the shell's panel there is nothing to draw into, so creation fails before the list is
  // touched.
  if (!panel_) return false;
  panel_->setCallbackPanelName(callbackPanelName);
  shell.widgets().list->registerRefreshCellCallback("BuildingInstitutePanel_RefreshCell");
  return true;
}

void BuildingInstitutePanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("BuildingInstitutePanel_RefreshPanel", [] { BuildingInstitutePanel_getModule().refreshPanel(); });
  g.define<void(int)>("BuildingInstitutePanel_RefreshCell",
                      [](int index) { BuildingInstitutePanel_getModule().refreshCell(index); });
  g.define<void(WidgetRef, int)>("BuildingInstitutePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BuildingInstitutePanel_getModule().onTouch(widget, eventType);
  });
}

void BuildingInstitutePanel::show(bool visible) {
  // Whichever dialog showed the shell last receives its callbacks.
  panel_->setCallbackPanelName(callbackPanelName);
  BuildingUpPanel& shell = BuildingUpPanel_getModule();
  shell.show(visible);
  shell.switchFuncPanel("");
}

void BuildingInstitutePanel::close() { BuildingUpPanel_getModule().close(); }

void BuildingInstitutePanel::refreshPanel() {
  // The count comes from the same store that refreshCell reads by index, which keeps cells and
  // soldiers in step.
  BuildingUpPanel_getModule().widgets().list->setCellNums(NativeSoldierManager::instance().getAllSoldierNums());
}

void BuildingInstitutePanel::refreshCell(int index) {
  WidgetRef cell = BuildingUpPanel_getModule().widgets().list->getCell(index);
  // A cell that the list does not supply for this index is skipped.
  if (!cell) return;
  const auto soldier = NativeSoldierManager::instance().getSoldierInfoByIndex(index);
  if (!soldier) return;
  WidgetRef layout = cell->getChildByName("buildingLayout");
  if (!layout) return;
  // The tag carries the soldier's id, because the cell index is merely a position in the store.
  layout->getChildByName("equipButton_1")->setTag(soldier->getSoldierId());
}

void BuildingInstitutePanel::onTouch(const WidgetRef& widget, int eventType) {
  // What the soldiers' buttons lead to is not settled: they do nothing yet.
  if (eventType == TouchEventType::ended && widget->getName() == "closeButton") BuildingUpPanel_getModule().show(false);
}
