/*
 * Lets the player leaf through the portraits and mark one. Opening copies the held index into
 * selection_, a tap on a portrait changes selection_ and repaints the page in view, and hiding
 * compares it with the held index and, if they differ, stores it, sends it and shows a notice. The
 * page view asks for painting through callbacks looked up by name, so the names registered in
 * initialise must be the ones defined in defineGlobals.
 */
#include "src/UI/ChangePlayerIcon/ChangeIconPanel.h"

#include <string>

#include "host/Globals.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/UI/ChangePlayerIcon/ChangeIconManager.h"

CLIENT_MODULE(ChangeIconPanel, "src/UI/ChangePlayerIcon/ChangeIconPanel");

ChangeIconPanel& ChangeIconPanel_getModule() {
  return ModuleTable::instance().access<ChangeIconPanel>("src/UI/ChangePlayerIcon/ChangeIconPanel");
}

namespace {
constexpr const char* kPageChange = "ChangeIconPanel_IconViewPageChange";
constexpr const char* kRefreshCell = "ChangeIconPanel_IconViewRefreshCell";
constexpr const char* kIconButtonPrefix = "btnIcon_";
constexpr float kScrollThreshold = 40;
constexpr int kChangedText = 55207;
constexpr Color kGreen{0, 255, 0};
// Portrait 1 belongs to system lines: the picker offers the others.
constexpr int kOfferedIcons = ChangeIconManager::kIconAllNum - 1;
}  // namespace

// Rounds up: 32 offered portraits at 15 a page give (32 + 14) / 15 = 3 pages, the last holding 2.
int ChangeIconPanel::pageCount() { return (kOfferedIcons + kIconsPerPage - 1) / kIconsPerPage; }

bool ChangeIconPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("ChangeIconPanel", false);
  if (!panel_) return false;
  pageView_ = panel_->getQZChildByName("panelChange.pageViewIcon");
  pageUp_ = panel_->getQZChildByName("panelChange.btnPageUp");
  pageDown_ = panel_->getQZChildByName("panelChange.btnPageDown");
  pageLabel_ = panel_->getQZChildByName("panelChange.labelPageNum");
  pageView_->setCustomScrollThreshold(kScrollThreshold);
  pageView_->registerPageChangeCallback(kPageChange);
  pageView_->registerRefreshCellCallback(kRefreshCell);
  pageUp_->setVisible(false);
  pageLabel_->setText("1/" + std::to_string(pageCount()));
  pageDown_->setVisible(pageCount() > 1);
  return true;
}

void ChangeIconPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("ChangeIconPanel_RefreshPanel", [] { ChangeIconPanel_getModule().onRefresh(); });
  g.define<void()>("ChangeIconPanel_RefreshByShowFalse", [] { ChangeIconPanel_getModule().onHidden(); });
  g.define<void(int, int)>(kPageChange, [](int page, int pages) {
    ChangeIconPanel_getModule().iconViewPageChange(page, pages);
  });
  g.define<void(int)>(kRefreshCell, [](int cell) { ChangeIconPanel_getModule().iconViewRefreshCell(cell); });
  g.define<void(WidgetRef, int)>("ChangeIconPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    ChangeIconPanel_getModule().onTouch(widget, eventType);
  });
}

void ChangeIconPanel::onRefresh() {
  selection_ = ChangeIconManager_getModule().getIconIndex();
  // The pages are made at the first opening: painting them calls back into this module, which
  // cannot happen while it is being built. Later openings keep the page the player left.
  if (pageView_->getCellNums() != pageCount()) pageView_->setCellNums(pageCount());
  // Repaints the page in view even when the cells existed already, since the mark on it may belong
  // to an earlier selection.
  iconViewRefreshCell(pageView_->getCurPageIndex());
}

void ChangeIconPanel::onHidden() {
  ChangeIconManager& portrait = ChangeIconManager_getModule();
  // 0 means the picker was never opened, so there is no choice to keep. Testing it first also
  // stops getIconIndex from drawing and sending a portrait here.
  if (selection_ == 0 || selection_ == portrait.getIconIndex()) return;
  portrait.setIconIndex(selection_);
  portrait.requestSetIcon(selection_);
  WindTextPanel::instance().pushString(kChangedText, kGreen);
}

void ChangeIconPanel::iconViewPageChange(int page, int pages) {
  pageLabel_->setText(std::to_string(page) + "/" + std::to_string(pages));
  pageUp_->setVisible(page > 1);
  pageDown_->setVisible(page < pages);
  // Pages count from 1 here and cells from 0: page 3 of 3 hides the down button and paints cell 2.
  iconViewRefreshCell(page - 1);
}

void ChangeIconPanel::iconViewRefreshCell(int cell) {
  const WidgetRef page = pageView_->getCell(cell);
  if (!page) return;
  for (int k = 1; k <= kIconsPerPage; ++k) {
    const WidgetRef button = page->getChildByName(kIconButtonPrefix + std::to_string(k));
    const int n = kIconsPerPage * cell + k;
    // The last page has more buttons than portraits: in cell 2, button 2 is n = 32 and shows
    // portrait 33, while button 3 is n = 33 and is hidden.
    button->setVisible(n <= kOfferedIcons);
    if (n > kOfferedIcons) continue;
    const int index = n + 1;
    button->setBtnBounced(false);
    // onTouch reads the portrait index back from this tag.
    button->setTag(index);
    button->getChildByName("imageIcon")->loadTexture(ChangeIconManager::iconImage(index));
    button->getChildByName("iconHaveChoose")->setVisible(index == selection_);
  }
}

void ChangeIconPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "btnPageUp") {
    // iconViewPageChange hides this button on page 1, where there is no earlier cell to scroll to.
    pageView_->scrollToPage(pageView_->getCurPageIndex() - 1);
  } else if (name == "btnPageDown") {
    pageView_->scrollToPage(pageView_->getCurPageIndex() + 1);
  } else if (name.starts_with(kIconButtonPrefix)) {
    selection_ = widget->getTag();
    iconViewRefreshCell(pageView_->getCurPageIndex());
  }
}
