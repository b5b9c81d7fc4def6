/*
 * Fills a page view with one page for each arena id in the static data. Setup stores the ids,
 * registers callbacks by global name and then sets the page count, so the order matters: a page
 * may be painted as soon as the count is known. Painting leaves the card key or the arena level in
 * widget tags, and the touch handler reads those tags back to choose what to open. Page turns go
 * through a second callback that updates the counter and the paging buttons.
 */
#include "src/UI/ArenaInfoPanel.h"

#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/UI/ArenaCanGetPanel.h"
#include "src/UI/ArenaCards.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/IconManager.h"

namespace {

constexpr const char* kPath = "src/UI/ArenaInfoPanel";
constexpr const char* kPageCallback = "ArenaInfoPanel_RefreshArenaCell";
constexpr const char* kPageChange = "ArenaInfoPanel_PageViewNumChange";
CLIENT_MODULE(ArenaInfoPanel, kPath);

constexpr float kScrollThreshold = 100;
constexpr int kArenaLevelText = 50221;
constexpr const char* kLegendLock = "icon/cardquality/cardLock.png";
// A row's buttons are looked up until a name is missing; no layout holds more.
constexpr int kMaxRowButtons = 16;

// Pages may be drawn while the list is first built: they reach the record without initialising
// it again.
ArenaInfoPanel& self() { return ModuleTable::instance().record<ArenaInfoPanel>(kPath); }

std::string text(long long textId) {
  return MapResumeManager::instance().getContent(static_cast<int>(textId));
}

std::string levelName(int level) {
  const std::string word = text(kArenaLevelText);
  // No space is put between word and number, so any gap has to come from the text itself. Level 3
  // gives the word followed by "3" for E_Language_Per and "3" followed by the word otherwise.
  return GameHost::instance().getLanguage() == E_Language_Per ? word + std::to_string(level)
                                                             : std::to_string(level) + word;
}

void paintCard(const WidgetRef& button, const CardId& card) {
  CardInfoRefresh_getModule().refreshCardInfo(card.kind, card.id, button, false, 1);
  button->setBtnBounced(false);
  // The tag is what a tap has to identify the card: touchCallback passes it unchanged to
  // openArenaCardDetail.
  button->setTag(static_cast<int>(cardKey(card.kind, card.id)));
  // The answer is an optional, and having a value at all is what counts as unlocked; the value
  // itself is not looked at.
  const bool unlocked = CardManager_getModule().isCardUnlock(card.kind, card.id).has_value();
  button->getChildByName("panelUnlock")->setVisible(!unlocked);
  for (const char* mark : {"labelCardName", "frameCostBg", "frameTips"}) {
    button->getChildByName(mark)->setVisible(unlocked);
  }
  if (!unlocked && CardInfoRefresh_getModule().getCardQuality(card.kind, card.id) == eCardQuality_Legend) {
    button->getChildByName("frameBtnBG")->loadTexture(kLegendLock);
  }
}

}  // namespace

ArenaInfoPanel& ArenaInfoPanel_getModule() { return ModuleTable::instance().access<ArenaInfoPanel>(kPath); }

bool ArenaInfoPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("ArenaInfoPanel", false);
  // Stops before the lookups below, which all go through panel_.
  if (!panel_) return false;
  arenaLevels_ = StaticDataManager::instance().getArenaAllId();
  // The order of this list is the order of the pages: page index i shows arenaLevels_[i].
  maxPage = static_cast<int>(arenaLevels_.size());
  pageNum_ = panel_->getQZChildByName("panelArena.pageNumText");
  lastButton_ = panel_->getQZChildByName("panelArena.lastNode.lastButton");
  nextButton_ = panel_->getQZChildByName("panelArena.nextNode.nextButton");
  pages_ = panel_->getQZChildByName("panelArena.arenaPageView");
  pages_->registerRefreshCellCallback(kPageCallback);
  pages_->registerPageChangeCallback(kPageChange);
  pages_->setCustomScrollThreshold(kScrollThreshold);
  // Set after both callbacks, the ids and pages_ are in place, because refreshArenaCell needs them
  // if the view paints a page during this call.
  pages_->setCellNums(maxPage);
  return true;
}

void ArenaInfoPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("ArenaInfoPanel_RefreshPanel", [] {});
  g.define<void(float)>("ArenaInfoPanel_Update", [](float) {});
  g.define<void(int)>(kPageCallback, [](int index) { self().refreshArenaCell(index); });
  g.define<void(int, int)>(kPageChange, [](int current, int total) {
    ArenaInfoPanel_getModule().pageViewNumChange(current, total);
  });
  g.define<void(WidgetRef, int)>("ArenaInfoPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    ArenaInfoPanel_getModule().touchCallback(widget, eventType);
  });
}

void ArenaInfoPanel::show(bool on) { panel_->show(on); }
void ArenaInfoPanel::close() { panel_->close(); }

void ArenaInfoPanel::showArenaLv(bool on, int arenaLevel) {
  show(on);
  // Levels count from 1 and pages from 0, so level 3 turns to page 2. This assumes the static ids
  // run 1, 2, 3 and so on in page order. The scroll is done even when the panel is being hidden.
  pages_->scrollToPage(arenaLevel - 1);
  // The counter follows the page even when the list was already on it and turned no page.
  if (maxPage > 0) pageViewNumChange(pages_->getCurPageIndex() + 1, maxPage);
}

// Walks btnCard_1, btnCard_2 and so on until a name is missing. Hidden buttons are counted too,
// because the caller uses the result as the index of the next row's first card: with 4 buttons and
// 6 cards, row 1 takes cards 0 to 3 and returns 4, and row 2 then starts at card 4.
int ArenaInfoPanel::fillRow(const WidgetRef& row, const std::vector<CardId>& cards, int first) {
  int buttons = 0;
  float lastShownX = 0;
  for (int k = 1; k <= kMaxRowButtons; ++k) {
    WidgetRef button = row->findChild("btnCard_" + std::to_string(k));
    if (!button) break;
    buttons = k;
    const int card = first + k - 1;
    const bool shown = card < static_cast<int>(cards.size());
    button->setVisible(shown);
    // Goes on rather than stopping, so that the remaining buttons are hidden and counted as well.
    if (!shown) continue;
    paintCard(button, cards[static_cast<size_t>(card)]);
    lastShownX = button->getPositionX();
  }
  // The row ends at the x of its last shown button, or has width 0 when none is shown. The caller
  // centres the title on this width.
  row->setContentSize({lastShownX, row->getContentSize().height});
  return buttons;
}

void ArenaInfoPanel::refreshArenaCell(int index) {
  if (index < 0 || index >= static_cast<int>(arenaLevels_.size())) return;
  const WidgetRef page = pages_->getCell(index);
  const int level = arenaLevels_[static_cast<size_t>(index)];
  StaticRecordPtr arena = StaticDataManager::instance().getArenaInfo(level);
  if (!page || !arena) return;
  page->getChildByName("frameName")->getChildByName("labelName")->setText(text(arena->getInt("nameId")));
  // Keeps the level for the btnFaq tap, which hands it to ArenaCanGetPanel.
  page->getChildByName("frameName")->getChildByName("btnFaq")->setTag(level);
  page->getChildByName("iconCard")->getChildByName("labelName")->setText(std::to_string(arena->getInt("upGrade")) + "+");
  const WidgetRef frame = page->getChildByName("iconLv");
  IconManager_getModule().createArenaFrame(level, frame);
  frame->getChildByName("labelName")->setText(levelName(level));

  const WidgetRef cardInfo = page->getChildByName("panelCardInfo");
  const WidgetRef row1 = cardInfo->getChildByName("panelCard_1");
  const WidgetRef row2 = cardInfo->getChildByName("panelCard_2");
  // Read once, before the code below can move a row to kSingleRowY. Reading it from a row already
  // moved would make 145 the height for two-row pages too.
  if (!firstRowY_) firstRowY_ = row1->getPositionY();
  const std::vector<CardId> cards = arenaCards(*arena);
  if (cards.empty()) {
    row1->setVisible(false);
    row2->setVisible(false);
    return;
  }
  // An earlier refresh for an arena without cards may have hidden this row.
  row1->setVisible(true);
  const int row1Buttons = fillRow(row1, cards, 0);
  const WidgetRef title = row1->getChildByName("labelName");
  title->setPosition(row1->getContentSize().width / 2, title->getPositionY());
  // With 4 buttons, 4 cards stay in one row and a fifth opens the second. Both branches set the
  // height of row 1 and the visibility of row 2, so nothing is left from an earlier refresh.
  if (row1Buttons < static_cast<int>(cards.size())) {
    row1->setPosition(row1->getPositionX(), *firstRowY_);
    row2->setVisible(true);
    fillRow(row2, cards, row1Buttons);
  } else {
    row2->setVisible(false);
    row1->setPosition(row1->getPositionX(), kSingleRowY);
  }
}

void ArenaInfoPanel::pageViewNumChange(int current, int total) {
  pageNum_->setText(std::to_string(current) + "/" + std::to_string(total));
  // Here current counts from 1. Of 8 pages, page 1 hides lastButton and page 8 hides nextButton,
  // which keeps the taps from asking for a page outside the list.
  lastButton_->setVisible(current > 1);
  nextButton_->setVisible(current < total);
}

void ArenaInfoPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnClose") {
    show(false);
  } else if (name == "lastButton") {
    pages_->scrollToPage(pages_->getCurPageIndex() - 1);
  } else if (name == "nextButton") {
    pages_->scrollToPage(pages_->getCurPageIndex() + 1);
  } else if (name.size() >= 2 && name.substr(0, name.size() - 2) == "btnCard") {
    // The test drops the last two characters of the name, so "btnCard_3" becomes "btnCard" and
    // matches.
    openArenaCardDetail(widget->getTag());
  } else if (name == "btnFaq") {
    ArenaCanGetPanel_getModule().Refresh(widget->getTag());
  }
}
