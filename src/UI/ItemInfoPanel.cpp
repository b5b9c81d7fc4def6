/*
 * Fills and places a tip whose three widgets are looked up once, in initialise, and re-used for
 * each showing. A caller sets the texts and the position in either order; only the close button,
 * released, hides the tip from here.
 */
#include "src/UI/ItemInfoPanel.h"

#include "host/Globals.h"
#include "host/Message.h"
#include "src/Enum.h"

CLIENT_MODULE(ItemInfoPanel, "src/UI/ItemInfoPanel");

ItemInfoPanel& ItemInfoPanel_getModule() {
  return ModuleTable::instance().access<ItemInfoPanel>("src/UI/ItemInfoPanel");
}

bool ItemInfoPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("ItemInfoPanel", false, true);
  // Leaves the widget members empty, so the setters must not be called after a failure.
  if (!panel_) return false;
  panel_->setLocalZOrder(kZOrder);
  panel_->showMask(false);
  // The layout anchors the background at its bottom centre, so the tip stands above its point.
  background_ = panel_->getQZChildByName("itemInfoBGSprite");
  name_ = panel_->getQZChildByName("itemInfoBGSprite.itemNameTextBMFont");
  desc_ = panel_->getQZChildByName("itemInfoBGSprite.itemInfoTextBMFont");
  return true;
}

void ItemInfoPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void(WidgetRef, int)>("ItemInfoPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    ItemInfoPanel_getModule().onTouch(widget, eventType);
  });
  // These three are defined but do nothing: the tip changes only when a caller sets it.
  g.define<void()>("ItemInfoPanel_RefreshPanel", [] {});
  g.define<void(float)>("ItemInfoPanel_Update", [](float) {});
  g.define<void(int, const Message&)>("ItemInfoPanel_NetCallback", [](int, const Message&) {});
}

void ItemInfoPanel::showByString(const std::string& name, const std::string& desc) {
  setName(name);
  setDesc(desc);
  show(true);
}

void ItemInfoPanel::setPosition(float x, float y, const WidgetRef& parent) {
  // Only remembered for converting coordinates; the tip is not attached to it. A later call
  // without a parent is still read in this one's space.
  if (parent) parent_ = parent;
  Point at{x, y};
  if (parent_) at = parent_->convertToWorldSpace(at);
  background_->setPosition(at.x, at.y);
}

void ItemInfoPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  if (widget->getName() == "closeButton") show(false);
}
