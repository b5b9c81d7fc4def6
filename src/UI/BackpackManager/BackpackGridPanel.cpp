/*
 * Lists the held items of one kind in a grid and shows the details of one of them. Choosing a tab
 * stores the kind and sets the number of rows; the list then asks for its rows through a named
 * global callback, and each row reads its items from the host's store by position. The item id
 * travels in the button's tag, so a tap needs nothing else to fill the detail pane.
 */
#include "src/UI/BackpackManager/BackpackGridPanel.h"

#include <string>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/ItemManager.h"
#include "host/Message.h"
#include "src/Enum.h"
#include "src/UI/IconManager.h"

CLIENT_MODULE(BackpackGridPanel, "src/UI/BackpackManager/BackpackGridPanel");

namespace {

std::string gridButton(int column) { return "grid_" + std::to_string(column) + "Button"; }

}  // namespace

BackpackGridPanel& BackpackGridPanel_getModule() {
  return ModuleTable::instance().access<BackpackGridPanel>("src/UI/BackpackManager/BackpackGridPanel");
}

bool BackpackGridPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BackpackGridPanel", true);
  if (!panel_) return false;
  list_ = panel_->getQZChildByName("backpackBGLayout.itemGirdListView");
  details_ = panel_->getQZChildByName("itemProperLayout");
  icon_ = panel_->getQZChildByName("itemProperLayout.itemIconSprite");
  name_ = panel_->getQZChildByName("itemProperLayout.nameText");
  count_ = panel_->getQZChildByName("itemProperLayout.numberText");
  description_ = panel_->getQZChildByName("itemProperLayout.itemDecText");
  // This name has to match the one in defineGlobals, since the list is given the name and not a
  // function.
  list_->registerRefreshCellCallback("BackpackGridPanel_RefreshCell");
  return true;
}

void BackpackGridPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("BackpackGridPanel_RefreshPanel",
                   [] { BackpackGridPanel_getModule().refreshListView(EItemType_All); });
  g.define<void(int)>("BackpackGridPanel_RefreshCell", [](int row) { BackpackGridPanel_getModule().refreshCell(row); });
  g.define<void(WidgetRef, int)>("BackpackGridPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BackpackGridPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(float)>("BackpackGridPanel_Update", [](float) {});
  g.define<void(int, const Message&)>("BackpackGridPanel_NetCallback", [](int, const Message&) {});
}

void BackpackGridPanel::refreshListView(int kind) {
  // Hidden first, so it stays hidden when the kind has no items; otherwise painting row 0 shows it
  // again.
  details_->setVisible(false);
  // Stored before the row count is set, because refreshCell reads the kind from here.
  currentItemType = kind;
  const int items = ItemManager::instance().getItemNumsByType(kind);
  // Rounds up to whole rows: 8 items give (8 + 3) / 4 = 2 rows and 9 items give 3.
  list_->setCellNums(items > 0 ? (items + kColumns - 1) / kColumns : 0);
}

void BackpackGridPanel::showItemInfoPanel(int itemId) {
  // An empty grid button carries tag 0, so tapping it ends here.
  if (itemId == 0) return;
  ItemManager& store = ItemManager::instance();
  details_->setVisible(true);
  IconManager_getModule().createIconByItemId(itemId, 0, icon_);
  // The backpack holds prop items, so names are asked for that kind.
  name_->setText(store.getItemName(itemId, ItemType::prop));
  count_->setText(std::to_string(store.getItemNums(itemId)));
  description_->setText(store.getItemIntroduction(itemId));
}

void BackpackGridPanel::refreshCell(int row) {
  WidgetRef cell = list_->getCell(row);
  if (!cell || row < 0) return;
  ItemManager& store = ItemManager::instance();
  const int items = store.getItemNumsByType(currentItemType);
  for (int column = 1; column <= kColumns; ++column) {
    WidgetRef button = cell->getChildByName(gridButton(column));
    // A cell may still hold an earlier paint. Icon and tag are cleared before the position is
    // checked, or the unused buttons of a short last row would keep old items.
    button->removeChildByTag(kIconTag);
    button->setTag(0);
    // Counts from 1 across the rows: row 2, column 3 is 2 * 4 + 3 = 11, which the store knows as
    // index 10.
    const long long position = static_cast<long long>(row) * kColumns + column;
    if (position > items) continue;
    const int itemId = store.getItemId(static_cast<int>(position - 1), currentItemType);
    // Set before the icon is made, so an item without an icon still answers a tap.
    button->setTag(itemId);
    WidgetRef icon = IconManager_getModule().createIconByItemId(itemId);
    if (!icon) continue;
    icon->setTag(kIconTag);
    const Size size = button->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    button->addChild(icon);
    // The very first item fills the detail pane by itself. Any repaint of row 0 does this again
    // and replaces the item the player had chosen.
    if (row == 0 && column == 1) showItemInfoPanel(itemId);
  }
}

void BackpackGridPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "allItemButton") {
    refreshListView(EItemType_All);
  } else if (name == "consumAbleButton") {
    refreshListView(EItemType_Consumables);
  } else if (name == "heroDebrisButton") {
    refreshListView(EItemType_HeroChip);
  } else if (name == "heroEquipButton") {
    refreshListView(EItemType_HeroDegreeMaterial);
  } else if (name.starts_with("grid_") && name.ends_with("Button")) {
    showItemInfoPanel(widget->getTag());
  }
}
