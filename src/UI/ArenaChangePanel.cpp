/*
 * Announces a change of arena level with one of three layouts: a fall, a rise that unlocks cards,
 * or a rise without any. showArenaLv compares the new level with backArenaLv, the last level
 * announced, picks and fills the layout, then stores the new level for the next comparison. For a
 * rise with cards it sets the list's cell count, and the cells are drawn through the global
 * registered by name. A tap on a card opens its detail with the key kept in the button's tag.
 */
#include "src/UI/ArenaChangePanel.h"

#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/UI/ArenaCards.h"
#include "src/UI/CardInfoRefresh.h"

namespace {

constexpr const char* kPath = "src/UI/ArenaChangePanel";
constexpr const char* kCardCell = "ArenaChangePanel_RefreshArenaChangeCell";
CLIENT_MODULE(ArenaChangePanel, kPath);

constexpr int kArenaLevelText = 50221;
constexpr int kDemotedText = 51191;
constexpr int kDemotedTipText = 51202;
constexpr int kPromotedText = 50509;
constexpr int kNewCardsTipText = 51201;
constexpr Color kRed{255, 0, 0};
constexpr Color kPale{255, 255, 153};
constexpr Color kGreen{0, 255, 0};
constexpr int kCardsAtRest = 3;  // the card list's own width holds three cards

ArenaChangePanel& self() { return ModuleTable::instance().record<ArenaChangePanel>(kPath); }

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }
std::string levelName(int level) { return std::to_string(level) + text(kArenaLevelText); }

// A level without a static record counts as one that unlocks no cards, so a rise to it takes the
// layout without a card list.
std::vector<CardId> cardsOf(int level) {
  StaticRecordPtr arena = StaticDataManager::instance().getArenaInfo(level);
  return arena ? arenaCards(*arena) : std::vector<CardId>{};
}

}  // namespace

ArenaChangePanel& ArenaChangePanel_getModule() {
  return ModuleTable::instance().access<ArenaChangePanel>(kPath);
}

bool ArenaChangePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("ArenaChangePanel", false);
  if (!panel_) return false;
  // Starts from the player's present level, so the first showArenaLv reacts only to a level that
  // differs from it.
  backArenaLv = NativePlayer::instance().getArenaLvl();
  upWithCards_ = panel_->getQZChildByName("panelChange.panelUpHaveCard");
  upWithoutCards_ = panel_->getQZChildByName("panelChange.panelUpNotCard");
  down_ = panel_->getQZChildByName("panelChange.panelDown");
  cardList_ = panel_->getQZChildByName("panelChange.panelUpHaveCard.listViewCard");
  cardList_->registerRefreshCellCallback(kCardCell);
  // Kept before any widening, as showArenaLv overwrites the list's size.
  cardListWidth_ = cardList_->getContentSize().width;
  return true;
}

void ArenaChangePanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("ArenaChangePanel_RefreshPanel", [] {});
  g.define<void(int)>(kCardCell, [](int index) { self().refreshArenaChangeCell(index); });
  g.define<void(WidgetRef, int)>("ArenaChangePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    ArenaChangePanel_getModule().touchCallback(widget, eventType);
  });
}

void ArenaChangePanel::show(bool on) { panel_->show(on); }
void ArenaChangePanel::close() { panel_->close(); }

void ArenaChangePanel::showArenaLv(int arenaLevel) {
  // A repeated call with the level already announced shows nothing.
  if (arenaLevel == backArenaLv) return;
  // All three are hidden first because an earlier announcement may have left another one visible.
  for (const WidgetRef& variant : {upWithCards_, upWithoutCards_, down_}) variant->setVisible(false);
  const std::vector<CardId> cards = cardsOf(arenaLevel);
  // The fall is tested first, so a lower level never reaches the card check: from 5 to 4 gives
  // down_, from 5 to 6 gives one of the two up layouts, depending on the cards.
  const WidgetRef& variant = arenaLevel < backArenaLv ? down_ : cards.empty() ? upWithoutCards_ : upWithCards_;
  variant->setVisible(true);
  variant->getChildByName("lvButton")->getChildByName("labelNum")->setText(std::to_string(arenaLevel));
  variant->getChildByName("labelName")->setText(levelName(arenaLevel));
  const WidgetRef tips = variant->getChildByName("frameTop")->getChildByName("labelTips");
  if (variant == down_) {
    tips->setText(text(kDemotedText));
    tips->setColor(kRed);
    const WidgetRef araneTips = variant->getChildByName("araneTips");
    araneTips->setText(text(kDemotedTipText));
    araneTips->setColor(kRed);
  } else if (variant == upWithoutCards_) {
    tips->setText(levelName(arenaLevel));
  } else {
    tips->setText(text(kPromotedText));
    tips->setColor(kPale);
    const WidgetRef araneTips = variant->getChildByName("araneTips");
    araneTips->setText(text(kNewCardsTipText));
    araneTips->setColor(kGreen);
    // Measured from the layout's width, so that one widening never adds to the last.
    const int count = static_cast<int>(cards.size());
    // Each card gets a third of the layout's width: at 300 wide, 5 cards need 300 / 3 * 5 = 500,
    // while 2 cards keep 300.
    const float width = count > kCardsAtRest ? cardListWidth_ / kCardsAtRest * static_cast<float>(count)
                                             : cardListWidth_;
    cardList_->setContentSize({width, cardList_->getContentSize().height});
    cardList_->setCellNums(count);
  }
  backArenaLv = arenaLevel;
  show(true);
}

void ArenaChangePanel::refreshArenaChangeCell(int index) {
  const std::vector<CardId> cards = cardsOf(NativePlayer::instance().getArenaLvl());
  const WidgetRef cell = cardList_->getCell(index);
  // The cards are looked up anew by the player's current level, so an index beyond that level's
  // list, like a missing cell, is skipped.
  if (index < 0 || index >= static_cast<int>(cards.size()) || !cell) return;
  const CardId& card = cards[static_cast<size_t>(index)];
  const WidgetRef button = cell->getChildByName("moveButton");
  CardInfoRefresh_getModule().refreshCardInfo(card.kind, card.id, button, false, 1);
  button->setTag(static_cast<int>(cardKey(card.kind, card.id)));
  button->setBtnBounced(false);
}

void ArenaChangePanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "moveButton") {
    openArenaCardDetail(widget->getTag());
  } else if (name == "btnClose") {
    show(false);
  }
}
