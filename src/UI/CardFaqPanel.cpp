/*
 * Shows a list with one cell per occupation record. The number of cells is set at creation, and
 * each cell is painted by its index when the list asks for it through the registered callback.
 */
#include "src/UI/CardFaqPanel.h"

#include <string>

#include "host/Globals.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"

CLIENT_MODULE(CardFaqPanel, "src/UI/CardFaqPanel");

CardFaqPanel& CardFaqPanel_getModule() {
  return ModuleTable::instance().access<CardFaqPanel>("src/UI/CardFaqPanel");
}

bool CardFaqPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("CardFaqPanel", false);
  listView_ = panel_->getQZChildByName("panelQuestion.listViewQusetion");
  // Has to come before initFaqInfos: setting the count can paint the first cells at once, and they
  // need the callback by then.
  listView_->registerRefreshCellCallback("CardFaqPanel_RefreshCell");
  initFaqInfos();
  return true;
}

void CardFaqPanel::defineGlobals() {
  GlobalTable& g = globals();
  // The list fills itself through its cells.
  g.define<void()>("CardFaqPanel_RefreshPanel", [] {});
  // The list paints its first cells while the guide is being built: the record, not the accessor.
  g.define<void(int)>("CardFaqPanel_RefreshCell", [](int cell) {
    ModuleTable::instance().record<CardFaqPanel>("src/UI/CardFaqPanel").refreshCell(cell);
  });
  g.define<void(WidgetRef, int)>("CardFaqPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    CardFaqPanel_getModule().touchCallback(widget, eventType);
  });
}

void CardFaqPanel::initFaqInfos() {
  listView_->setCellNums(StaticDataManager::instance().getOccupationInfosNum());
}

void CardFaqPanel::refreshCell(int cell) {
  // Cells count from 0 and records from 1, so cell 0 shows record 1. The button's tag holds the
  // record number, not the cell index.
  const StaticRecordPtr record = StaticDataManager::instance().getOccupationInfo(cell + 1);
  const WidgetRef row = listView_->getCell(cell);
  if (!record || !row) return;
  const WidgetRef button = row->getChildByName("btnDungeon");
  button->setTag(cell + 1);
  // The rows are for reading, so their buttons take no touches.
  button->setTouchEnabled(false);
  // The picture follows the record's own occupationId, which need not equal the record number.
  button->getChildByName("iconTips")
      ->loadTexture("res/icon/cardquality/cardProperty_" + std::to_string(record->getInt("occupationId")) + ".png");
  button->getChildByName("labelName")
      ->setText(MapResumeManager::instance().getContent(static_cast<int>(record->getInt("resumeId"))));
}

void CardFaqPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  if (widget->getName() == "btnCloseAll") show(false);
}
