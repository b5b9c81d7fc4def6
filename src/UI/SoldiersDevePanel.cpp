/*
 * Shows one soldier on two pages that exclude each other. setSoldierId fetches the record, show
 * refuses to open without one, and the refresh methods do nothing while the panel is hidden, so
 * the working order is set the id, show, then refresh. Touches on the two page buttons go through
 * switchPanel to the same refresh methods that the global functions call.
 */
#include "src/UI/SoldiersDevePanel.h"

#include <string>

#include "host/Globals.h"
#include "host/Message.h"
#include "src/Enum.h"

CLIENT_MODULE(SoldiersDevePanel, "src/UI/SoldiersDevePanel");

SoldiersDevePanel& SoldiersDevePanel_getModule() {
  return ModuleTable::instance().access<SoldiersDevePanel>("src/UI/SoldiersDevePanel");
}

bool SoldiersDevePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("SoldiersDevePanel", true);
  if (!panel_) return false;
  auto at = [this](const std::string& path) { return panel_->getQZChildByName("soldiersLayout." + path); };
  name_ = at("nameText");
  level_ = at("leftLayout.lvNumText");
  attributePage_ = at("soldAttriLayout");
  nameNow_ = at("soldAttriLayout.soldierNameText1");
  nameNext_ = at("soldAttriLayout.soldierNameText2");
  costLayout_ = at("soldiersUpLayout.xiaohaoLayout");
  timeLayout_ = at("soldiersUpLayout.timeLayout");
  introductionPage_ = at("soldBackgLayout");
  return true;
}

void SoldiersDevePanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("SoldiersDevePanel_RefreshPanel", [] { SoldiersDevePanel_getModule().refreshAttributePanel(); });
  g.define<void()>("SoldiersDevePanel_RefreshAttributePanel",
                   [] { SoldiersDevePanel_getModule().refreshAttributePanel(); });
  g.define<void()>("SoldiersDevePanel_RefreshIntroducePanel",
                   [] { SoldiersDevePanel_getModule().refreshIntroducePanel(); });
  g.define<void(WidgetRef, int)>("SoldiersDevePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    SoldiersDevePanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(float)>("SoldiersDevePanel_Update", [](float) {});
  g.define<void(int, const Message&)>("SoldiersDevePanel_NetCallback", [](int, const Message&) {});
}

// Hiding works without a soldier; a refused show returns before any widget is touched. Of the cost
// and time layouts exactly one is made visible, chosen by isInUpgrading.
void SoldiersDevePanel::show(bool visible) {
  if (visible && !soldierInfo) return;
  panel_->show(visible);
  costLayout_->setVisible(!isInUpgrading);
  timeLayout_->setVisible(isInUpgrading);
}

// The record is fetched here alone. The refresh methods read the kept pointer, so a new id shows
// up on the page with the next refresh.
void SoldiersDevePanel::setSoldierId(int id) {
  soldierId = id;
  soldierInfo = NativeSoldierManager::instance().getSoldier(id);
}

void SoldiersDevePanel::switchPanel(int pageType) {
  if (pageType == panelTypeAttribute) refreshAttributePanel();
  if (pageType == panelTypeIntroduction) refreshIntroducePanel();
}

// The name goes to three labels, the level to one. show does not call this, so a caller that opens
// the panel has to refresh it afterwards.
void SoldiersDevePanel::refreshAttributePanel() {
  if (!panel_->isVisible() || !soldierInfo) return;
  introductionPage_->setVisible(false);
  attributePage_->setVisible(true);
  const std::string name = soldierInfo->getSoldierName();
  for (const WidgetRef& label : {name_, nameNow_, nameNext_}) label->setText(name);
  level_->setText(std::to_string(soldierInfo->getSoldierLevel()));
}

// Just swaps the pages and reads no soldier data, hence no test of soldierInfo.
void SoldiersDevePanel::refreshIntroducePanel() {
  if (!panel_->isVisible()) return;
  attributePage_->setVisible(false);
  introductionPage_->setVisible(true);
}

void SoldiersDevePanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "soldAttrButton") switchPanel(panelTypeAttribute);
  if (name == "soldDecButton") switchPanel(panelTypeIntroduction);
}
