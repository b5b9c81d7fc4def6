/*
 * Lets the player pick one of his own common or rare cards and ask the guild for more of it.
 * refreshPanel rebuilds cardData and sizes the page view, whose cell callback paints the buttons
 * and tags each with its card's position in that list, counted from 1. A touch carries the tag to
 * askFor, the confirm dialog carries it on to requestGuildGivingAid, and that sends the request
 * through the aid model. Since all these steps share positions in cardData, the list must be
 * rebuilt before the pages are counted or painted.
 */
#include "src/UI/Guild/GuildSendCard.h"

#include <any>
#include <string>
#include <string_view>

#include "host/EffectsManager.h"
#include "host/Globals.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/GuildAidManager.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/ConfirmPanel.h"

CLIENT_MODULE(GuildSendCard, "src/UI/Guild/GuildSendCard");

GuildSendCard& GuildSendCard_getModule() {
  return ModuleTable::instance().access<GuildSendCard>("src/UI/Guild/GuildSendCard");
}

namespace {

constexpr const char* kCardCell = "GuildSendCard_RefreshCardCell";
constexpr const char* kPageChange = "GuildSendCard_PageViewNumChange";
constexpr const char* kCardButtonPrefix = "cardButton_";
constexpr float kScrollThreshold = 100;

constexpr int kTipsText = 50415;
constexpr int kConfirmTextBase = 55101;  // + the card's quality

constexpr int kUpgradeEffect = 133;
constexpr int kUpgradeProgressEffect = 145;
constexpr const char* kUpgradeEffectName = "upgradeEffect";
constexpr const char* kUpgradeProgressEffectName = "upgradeProgressEffect";
constexpr const char* kPainterBarEffect = "LvUpBgEffect";
constexpr const char* kPainterIconEffect = "LvUpIconEffect";
constexpr const char* kFullBar = "common/cardProgress_full.png";
constexpr const char* kBar = "common/cardProgress.png";

std::string text(int textId) {
  return MapResumeManager::instance().getContent(textId);
}

// Rounds up so that a partly filled page counts: if kCardsPerPage were 8, 17 cards would give (17
// + 7) / 8 = 3 pages and no cards 0.
int pageCountFor(size_t cards) {
  return static_cast<int>((cards + GuildSendCard::kCardsPerPage - 1) /
                          GuildSendCard::kCardsPerPage);
}

// "50415" then, for each quality the arena record lets the player ask for, the count and the
// quality's text.
std::string tipsLine() {
  std::string line = text(kTipsText);
  const StaticRecordPtr arena =
      StaticDataManager::instance().getArenaInfo(NativePlayer::instance().getArenaLvl());
  // Without an arena record or its count list the line is just the introductory text.
  if (!arena) return line;
  const auto counts = arena->getList("requestCardNums");
  if (!counts) return line;
  const CommonUITool& tool = CommonUITool_getModule();
  for (int i = 0; i < counts->getSize(); ++i) {
    // Entry i belongs to quality i + 1, and zero counts are skipped: a list of 10, 0, 2 names
    // qualities 1 and 3.
    const long long count = counts->numberAt(i);
    if (count > 0)
      line += std::to_string(count) + tool.getCardQualityResumeByQuality(i + 1, true, true) + " ";
  }
  return line;
}

// The effect node under `parent`, made and started on the first paint.
WidgetRef effectUnder(const WidgetRef& parent, int effectId, const char* name,
                      const WidgetRef& at) {
  // Cells are painted again and again; finding the effect by its name keeps a repaint from
  // stacking a second one on the first.
  if (WidgetRef effect = parent->findChild(name)) return effect;
  EffectsManager& effects = EffectsManager::instance();
  WidgetRef effect = effects.createEffect(effectId, name);
  if (!effect) return {};
  // The position is copied once, in the coordinates of at's own parent, so `at` must be a direct
  // child of `parent`. Both calls in paintCard keep to this.
  effect->setPosition(at->getPositionX(), at->getPositionY());
  parent->addChild(effect);
  effects.play(effect);
  return effect;
}

}  // namespace

bool GuildSendCard::initialise() {
  panel_ = PanelsManager::instance().createPanel("GuildSendCard", false);
  const WidgetRef background = panel_->getQZChildByName("panelBG");
  nextButton_ = background->getChildByName("btnNext");
  returnButton_ = background->getChildByName("btnReturn");
  pageView_ = background->getChildByName("cardPageView");
  tips_ = background->getChildByName("panelDown")->getChildByName("labelTips");
  // Both callbacks are registered by name, so the names must match those in defineGlobals.
  pageView_->registerRefreshCellCallback(kCardCell);
  pageView_->registerPageChangeCallback(kPageChange);
  pageView_->setCustomScrollThreshold(kScrollThreshold);
  return true;
}

void GuildSendCard::defineGlobals() {
  auto& g = globals();
  g.define<void()>("GuildSendCard_RefreshPanel", [] { GuildSendCard_getModule().refreshPanel(); });
  g.define<void(int)>(kCardCell, [](int page) { GuildSendCard_getModule().refreshCardCell(page); });
  g.define<void(int, int)>(kPageChange, [](int page, int pageCount) {
    GuildSendCard_getModule().pageViewNumChange(page, pageCount);
  });
  g.define<void(WidgetRef, int)>("GuildSendCard_TouchCallback",
                                 [](WidgetRef widget, int eventType) {
                                   GuildSendCard_getModule().touchCallback(widget, eventType);
                                 });
  // This global rebuilds the list alone; the pages and buttons are not redrawn by it.
  g.define<void()>("_refresh_CardOwned", [] { GuildSendCard_getModule().refreshCardOwned(); });
}

void GuildSendCard::show(bool visible) {
  panel_->show(visible);
}

void GuildSendCard::refreshCardOwned() {
  cardData.clear();
  const CardManager& cards = CardManager_getModule();
  // The card manager's index counts from 1, so the loop includes the total itself.
  for (int i = 1; i <= cards.getAllCardNums(); ++i) {
    const CardId card = cards.getCardIdByIndex(i, eCardQuality_All);
    if (!cards.isCardOwned(card.kind, card.id)) continue;
    // The quality can be missing; such a card equals neither value below and is left out.
    const auto quality = cards.getCardQuality(card.kind, card.id, true);
    if (quality == eCardQuality_Common || quality == eCardQuality_Rare)
      cardData.push_back({card.id, card.kind});
  }
}

void GuildSendCard::refreshPanel() {
  refreshCardOwned();
  const int pages = pageCountFor(cardData.size());
  // The page count comes from the list just rebuilt, and refreshCardCell reads that same list when
  // the page view asks for its cells.
  pageView_->setCellNums(pages);
  tips_->setText(tipsLine());
  // The page view reports only changes of its page: the arrows start from the page it shows.
  pageViewNumChange(pageView_->getCurPageIndex() + 1, pages);
}

// Here pages count from 1: of 3 pages, page 1 hides the return arrow and page 3 the next arrow.
// With no cards, page 1 of 0 hides both.
void GuildSendCard::pageViewNumChange(int page, int pageCount) {
  returnButton_->setVisible(page > 1);
  nextButton_->setVisible(page < pageCount);
}

// Here pages count from 0, unlike in pageViewNumChange.
void GuildSendCard::refreshCardCell(int page) {
  const WidgetRef cell = pageView_->getCell(page);
  if (!cell) return;
  // The cell's layout decides how many buttons there are: the loop ends at the first missing
  // number, so the buttons must be numbered from 1 without gaps and match kCardsPerPage.
  for (int k = 1;; ++k) {
    const WidgetRef button = cell->findChild(kCardButtonPrefix + std::to_string(k));
    if (!button) break;
    // If kCardsPerPage were 8, button 3 of page 2 would show card 8 * 2 + 3 = 19, which is
    // cardData[18].
    const int position = kCardsPerPage * page + k;
    const bool listed = position <= static_cast<int>(cardData.size());
    button->setVisible(listed);
    // The loop goes on after a position past the end, so that the remaining buttons of a reused
    // cell are hidden too.
    if (!listed) continue;
    button->setTag(position);
    paintCard(button, cardData[static_cast<size_t>(position - 1)]);
  }
}

void GuildSendCard::paintCard(const WidgetRef& button, const Entry& card) const {
  const CardManager& cards = CardManager_getModule();
  // The shared painter runs first, because the steps below remove or overwrite parts of what it
  // draws.
  CardInfoRefresh_getModule().refreshCardInfo(card.cardType, card.cardId, button, false,
                                              cards.getCardLevel(card.cardType, card.cardId), 0, 0);
  const auto [held, needed] = cards.getCardLevelUpNeed(card.cardType, card.cardId);
  const WidgetRef progress = button->getChildByName("panelProgress");
  const WidgetRef bar = progress->getChildByName("progressLV");
  const WidgetRef arrow = progress->getChildByName("iconUP");
  // This popup draws the level-up hint itself, minding the maximum level: the painter's own
  // level-up effects give way to its pair.
  bar->removeChildByName(kPainterBarEffect);
  progress->removeChildByName(kPainterIconEffect);
  // A need of 0 gives an empty bar instead of a division by zero; 5 held of 20 needed gives 25
  // percent.
  bar->setPercent(needed > 0 ? static_cast<float>(held) * 100.0f / static_cast<float>(needed)
                             : 0.0f);
  progress->getChildByName("labelNum")
      ->setText(std::to_string(held) + "/" + std::to_string(needed));
  const WidgetRef upgrade = effectUnder(progress, kUpgradeEffect, kUpgradeEffectName, arrow);
  // The effect hangs beside the bar, not inside it, so the bar's own position fits it.
  const WidgetRef upgradeProgress =
      effectUnder(bar->getParent(), kUpgradeProgressEffect, kUpgradeProgressEffectName, bar);
  // A card at its maximum level keeps the arrow and the plain bar however much is held.
  const bool canLevelUp = held >= needed && !cards.isCardMaxLevel(card.cardType, card.cardId);
  arrow->setVisible(!canLevelUp);
  upgrade->setVisible(canLevelUp);
  upgradeProgress->setVisible(canLevelUp);
  bar->loadTexture(canLevelUp ? kFullBar : kBar);
}

void GuildSendCard::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnClose") {
    show(false);
  } else if (name == "btnReturn") {
    // Relies on pageViewNumChange hiding this arrow on the first page and the other on the last,
    // as the target page is not checked here.
    pageView_->scrollToPage(pageView_->getCurPageIndex() - 1);
  } else if (name == "btnNext") {
    pageView_->scrollToPage(pageView_->getCurPageIndex() + 1);
  } else if (name.starts_with("cardButton") &&
             name.size() == std::string_view("cardButton").size() + 2) {
    // The name must have exactly two characters after "cardButton", as in "cardButton_5";
    // "cardButton_12" does not match, so buttons 1 to 9 can react.
    askFor(widget->getTag());
  }
}

void GuildSendCard::askFor(int index) const {
  // Positions count from 1, so 0, as from an untagged button, is refused along with anything past
  // the end.
  if (index < 1 || index > static_cast<int>(cardData.size())) return;
  const Entry& card = cardData[static_cast<size_t>(index - 1)];
  const CardInfoRefresh& painter = CardInfoRefresh_getModule();
  const int quality = painter.getCardQuality(card.cardType, card.cardId);
  const std::string name = painter.getCardName(card.cardType, card.cardId);
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  // The dialog keeps the position and hands it back on confirmation. It must go in as an int,
  // because std::any_cast<int> throws for any other type.
  dialog.setButtonCallbackFunc(
      ConfirmPanel::callbackTypeConfirm,
      [](const DialogParam& parameter) {
        GuildSendCard_getModule().requestGuildGivingAid(std::any_cast<int>(parameter));
      },
      index);
  // Each quality has its own question: quality 2 takes text 55103, with the card's name filled in.
  dialog.showByContent(formatText(text(kConfirmTextBase + quality), name));
}

void GuildSendCard::requestGuildGivingAid(int index) const {
  // Checked again because cardData may have been rebuilt, and become shorter, while the dialog was
  // open.
  if (index < 1 || index > static_cast<int>(cardData.size())) return;
  const Entry& card = cardData[static_cast<size_t>(index - 1)];
  GuildAidManager& aid = GuildAidManager_getModule();
  // A missing quality is treated as 0 when the amount to ask for is looked up.
  const int quality =
      CardManager_getModule().getCardQuality(card.cardType, card.cardId, true).value_or(0);
  // The request is made in the player's own name, and the amount depends on the card's quality
  // alone.
  aid.requestGuildGivingAid(NativePlayer::instance().getUserId(), card.cardType, card.cardId,
                            aid.getGivingAidNum(quality));
}
