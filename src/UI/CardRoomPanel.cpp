/*
 * Runs a card room: a scrolling card list, the current deck's slots, a popup over the chosen card
 * and a replace mode for when the deck has no free slot. Touches arrive twice, in touchCallback
 * for widgets and in observeTouch for the screen, and the two share flags that decide whether the
 * end of a touch still counts. Deck edits go to CardDataMng at once, then the list, slots and
 * average cost are painted again. refreshByShowFalse later makes the requests for the changed
 * decks. initialise has to come first, since the painting and touch methods use the widgets it
 * looks up.
 */
#include "src/UI/CardRoomPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/EffectsManager.h"
#include "host/Globals.h"
#include "host/NativeCardManager.h"
#include "host/NodeActions.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/TextFormat.h"
#include "src/UI/CardFaqPanel.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/Hero/ChooseHeroPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/SoldierInfoPanel.h"

CLIENT_MODULE(CardRoomPanel, "src/UI/CardRoomPanel");

namespace {

constexpr const char* kPath = "src/UI/CardRoomPanel";
constexpr Color kGreen{0, 255, 0};
constexpr int kNewCardEffect = 2141;
// The popup stays between these heights; the list scrolls by what it was moved.
constexpr float kPopupLowest = 220, kPopupHighest = 480;
// A vertical drag longer than this that began on the popup closes it.
constexpr float kPopupDragDistance = 10;

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

// The number behind a widget name's prefix ("btnFormation_2" gives 2); 0 for another name.
int suffixNumber(const std::string& name, const std::string& prefix) {
  // A name that is just the prefix stops here, so stoi below is not handed an empty string.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string digits = name.substr(prefix.size());
  // Four digits at most keep stoi in range: "cardButton_12" gives 12, while "cardButton_1a" and
  // "cardButton_12345" give 0, which callers take as no match.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      digits.size() > 4) {
    return 0;
  }
  return std::stoi(digits);
}

// Tests a scene point against the box spanned by two opposite corners in world space, edges
// included. Sorting each pair of coordinates keeps the test working for a widget mirrored by a
// negative scale.
bool contains(const WidgetRef& widget, Point scene) {
  const Size size = widget->getContentSize();
  const Point low = widget->convertToWorldSpace({0, 0});
  const Point high = widget->convertToWorldSpace({size.width, size.height});
  return scene.x >= std::min(low.x, high.x) && scene.x <= std::max(low.x, high.x) &&
         scene.y >= std::min(low.y, high.y) && scene.y <= std::max(low.y, high.y);
}

CardId cardOf(int64_t key) { return CardManager::getCardTypeAndId(key); }

}  // namespace

CardRoomPanel& CardRoomPanel_getModule() { return ModuleTable::instance().access<CardRoomPanel>(kPath); }

// --- Creation ---

bool CardRoomPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("CardRoomPanel", false);
  if (!panel_) return false;
  lookUpWidgets();
  changed_.fill(false);
  popupCard_->setTouchEnabled(false);
  for (const WidgetRef& frame : slotFrames_) frame->setBtnBounced(false);
  deckArea_->addTouchObserver("CardRoomPanel_TouchObserver");
  // Registered before the setCurFormationIdx call below, because that call sets the row count and
  // the list needs the callback to paint its rows.
  listView_->registerRefreshCellCallback("cardListView_RefreshCell");
  // Forced, because the index passed is already the current one and the call would otherwise
  // return with nothing painted.
  setCurFormationIdx(CardDataMng_getModule().getCurFormationIdx(), true);
  return true;
}

void CardRoomPanel::lookUpWidgets() {
  auto at = [this](const std::string& path) { return panel_->getQZChildByName("CardRoomPanel." + path); };
  listView_ = at("cardListView");
  popup_ = at("panelChoose");
  popupCard_ = at("panelChoose.cardButton");
  btnInfo_ = at("panelChoose.btnInfo");
  btnInfoTitle_ = at("panelChoose.btnInfo.labelTitle");
  deckArea_ = at("panelLeft.panelCard");
  manaCost_ = at("panelLeft.panelCost.labelCostNum");
  moveButton_ = at("moveButton");
  heroButton_ = at("panelLeft.heroButton");
  // Widget names count from 1 and the arrays from 0, so slotCards_[0] is btnCardChoose_1. Decks
  // and tabs are shifted the same way.
  for (int i = 0; i < m_FormationCardNum; ++i) {
    const std::string n = std::to_string(i + 1);
    slotCards_[static_cast<size_t>(i)] = at("panelLeft.panelCard.btnCardChoose_" + n);
    slotFrames_[static_cast<size_t>(i)] = at("panelLeft.panelCard.imageCardOther_" + n);
  }
  for (int i = 0; i < MAX_FORMATION_NUM; ++i) {
    deckButtons_[static_cast<size_t>(i)] = at("panelLeft.panelFormation.btnFormation_" + std::to_string(i + 1));
    deckMarks_[static_cast<size_t>(i)] = deckButtons_[static_cast<size_t>(i)]->getChildByName("iconChoose");
  }
  for (int i = 0; i < 2; ++i) tabs_[static_cast<size_t>(i)] = at("panelTabBtn.btnTab_" + std::to_string(i + 1));
}

void CardRoomPanel::defineGlobals() {
  // The names of the list callback and the touch observer have to match the strings that
  // initialise registers.
  GlobalTable& g = globals();
  g.define<void()>("CardRoomPanel_RefreshPanel", [] { CardRoomPanel_getModule().refreshPanel(false); });
  g.define<void()>("CardRoomPanel_RefreshByShowFalse", [] { CardRoomPanel_getModule().refreshByShowFalse(); });
  g.define<void(WidgetRef, int)>("CardRoomPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    CardRoomPanel_getModule().touchCallback(widget, eventType);
  });
  // The list paints its first rows while the room is being built: the record, not the accessor.
  g.define<void(int)>("cardListView_RefreshCell",
                      [](int row) { ModuleTable::instance().record<CardRoomPanel>(kPath).refreshCell(row); });
  g.define<void(int, float, float)>("CardRoomPanel_TouchObserver", [](int eventType, float x, float y) {
    CardRoomPanel_getModule().observeTouch(eventType, {x, y});
  });
}

int CardRoomPanel::current() const { return CardDataMng_getModule().getCurFormationIdx(); }

// --- Showing and hiding ---

void CardRoomPanel::refreshPanel(bool inPlace) {
  // With inPlace the rows are repainted where they stand and rememberedIdx_ is kept, so a deck
  // switch made since the last full refresh is still noticed by refreshByShowFalse. Replace mode
  // and the popup are closed either way.
  setCardShowType(filter_, true, !inPlace);
  refreshMenuBtnInfo();
  refreshFormationCard();
  refreshHeroCard();
  if (!inPlace) rememberedIdx_ = current();
  setFormationWaitPanelShow(false);
  showPopup(false);
  Guide& guide = Guide_getModule();
  if (!guide.nextGuide(E_Guide_Step_CardUp, E_Guide_Sub_Step_CardUp_Into)) {
    guide.nextGuide(E_Guide_Step_OpenFreeBox, E_Guide_Sub_Step_OpenFreeBox_GotoCardRoom);
  }
}

void CardRoomPanel::refreshMenuBtnInfo() {
  const CardManager::CardNumInfo counts = CardManager_getModule().getCardNumInfo();
  tabs_[0]->getChildByName("labelCardNum")->setText(std::to_string(counts.owned) + "/" + std::to_string(counts.total));
  tabs_[1]->getChildByName("labelCardNum")->setText(std::to_string(counts.owned));
}

// Makes one request per changed deck but shows a single message however many there were. Each mark
// is cleared with its request, so a second call without new edits repeats nothing. The current
// index is compared and requested separately, because switching decks does not mark a deck as
// changed.
void CardRoomPanel::refreshByShowFalse() {
  CardDataMng& decks = CardDataMng_getModule();
  bool sent = false;
  for (int deck = 1; deck <= MAX_FORMATION_NUM; ++deck) {
    if (!changed_[static_cast<size_t>(deck - 1)]) continue;
    decks.requestSetForamtion(deck);
    changed_[static_cast<size_t>(deck - 1)] = false;
    sent = true;
  }
  if (sent) WindTextPanel::instance().pushString(text(55098), kGreen);
  if (current() != rememberedIdx_) {
    rememberedIdx_ = current();
    decks.requestSetFormationIdx();
  }
  MainMenu_getModule().isHaveGuide();
}

// --- The list ---

void CardRoomPanel::fetchList() {
  const CardManager& catalogue = CardManager_getModule();
  switch (filter_) {
    case All:
      list_ = catalogue.getAllCardNoFormation();
      break;
    case Own:
      list_ = catalogue.getOwnCardNoFormationTable();
      break;
    case NoOwn:
      list_ = catalogue.getNoOwnCardTable();
      break;
  }
}

// Fetches the filter's cards and repaints the list. Only an explicit false in reset keeps the rows
// where they stand: an empty optional does not equal false, so leaving it out rebuilds the list
// just as true does. forced is for the case where the filter is the same but its cards may not be,
// as after a deck change.
void CardRoomPanel::setCardShowType(Filter filter, bool forced, std::optional<bool> reset) {
  if (filter == filter_ && !forced) return;
  filter_ = filter;
  fetchList();
  if (reset == false) {
    refreshCurCell();
  } else {
    // One empty row always follows the cards.
    cardBtnTable_.clear();
    // The division rounds up: if a row held 4 cards, 9 cards would take (9 + 3) / 4 = 3 rows plus
    // the empty one, and no cards would leave the empty row alone. The button table is cleared
    // first so that painting can fill it again.
    listView_->setCellNums(static_cast<int>((list_.size() + kCardsPerRow - 1) / kCardsPerRow) + 1);
  }
  // The highlight compares the tab number with the filter's numeric value, so renumbering the
  // Filter enumerators would move it.
  for (int tab = 1; tab <= 2; ++tab) tabs_[static_cast<size_t>(tab - 1)]->getChildByName("frameChoose")->setVisible(tab == filter_);
}

// The list calls back with nothing but a row number, so inPlacePaint_ carries the kind of repaint.
// refreshCurCell raises it just for the rows painted during its own call.
void CardRoomPanel::refreshCell(int row) { paintRow(row, inPlacePaint_); }

// The painted rows again where they stand, keeping the scroll position and the row count.
void CardRoomPanel::refreshCurCell() {
  inPlacePaint_ = true;
  listView_->refreshListView();
  inPlacePaint_ = false;
}

// Fills one row from list_. Buttons may have shown another card before, so the badge, effect and
// unlock panel are set both ways, on and off, for each card painted.
void CardRoomPanel::paintRow(int row, bool inPlace) {
  const WidgetRef cell = listView_->getCell(row);
  if (!cell) return;
  const CardManager& catalogue = CardManager_getModule();
  NativeCardManager& store = NativeCardManager::instance();
  for (int i = 1; i <= kCardsPerRow; ++i) {
    const WidgetRef button = cell->getChildByName("cardButton_" + std::to_string(i));
    // Rows count from 0 but entries from 1: with 4 cards to a row, button 3 of row 2 is entry 2 *
    // 4 + 3 = 11 and reads list_[10]. Entries past the end are hidden, which also blanks the empty
    // last row.
    const size_t entry = static_cast<size_t>(row) * kCardsPerRow + static_cast<size_t>(i);
    if (entry > list_.size()) {
      button->setVisible(false);
      continue;
    }
    const int64_t key = list_[entry - 1];
    const CardId card = cardOf(key);
    // Touch handlers get the card back from this tag through cardOf, so a key has to fit in an
    // int.
    button->setTag(static_cast<int>(key));
    cardBtnTable_[key] = button;
    CardInfoRefresh_getModule().refreshCardInfo(card.kind, card.id, button, true);
    const WidgetRef fresh = button->getChildByName("imageNew");
    fresh->setVisible(false);
    const WidgetRef effects = button->getChildByName("panelEffects");
    const WidgetRef unlockPanel = button->getChildByName("panelUnlock");
    if (catalogue.isCardOwned(card.kind, card.id)) {
      unlockPanel->setVisible(false);
      if (store.isCardNoLook(card.kind, card.id)) {
        // A repaint may find the effect still there from the last one; this check keeps a second
        // from being stacked on it.
        if (!effects->findChild("eftBack")) {
          if (WidgetRef effect = EffectsManager::instance().createEffect(kNewCardEffect, "eftBack")) {
            const Size size = effects->getContentSize();
            effect->setPosition(size.width / 2, size.height / 2);
            effect->setScale(1);
            effects->addChild(effect);
            EffectsManager::instance().play(effect);
          }
        }
        fresh->setVisible(true);
      } else {
        effects->removeChildByName("eftBack");
      }
    } else {
      effects->removeChildByName("eftBack");
      const WidgetRef condition = button->getChildByName("labelUnlock_1");
      const WidgetRef label = button->getChildByName("labelUnlock");
      // A card can be unlocked and still not owned. The condition line is then hidden, and the
      // panel stays up with a different text.
      if (catalogue.isCardUnlock(card.kind, card.id)) {
        condition->setVisible(false);
        label->setText(text(55097));
      } else {
        CardInfoRefresh_getModule().refreshCardUnlockResume(card.kind, card.id, condition);
        condition->setVisible(true);
        label->setText(text(50429));
        if (inPlace && CardDataMng_getModule().getCardQuality(card.kind, card.id) == E_CardQuality_Orange) {
          button->getChildByName("frameBtnBG")->loadTexture("res/icon/cardquality/cardLock.png");
        }
      }
      unlockPanel->setVisible(true);
    }
    button->setVisible(true);
  }
}

// --- The popup ---

void CardRoomPanel::setCurCardIdx(const WidgetRef& button) {
  const int64_t key = button->getTag();
  const CardId card = cardOf(key);
  // The popup's card is repainted only when another one is picked. selected_ is then what btnInfo,
  // btnUse and replace mode act on.
  if (key != selected_) CardInfoRefresh_getModule().refreshCardInfo(card.kind, card.id, popupCard_, true);
  selected_ = key;

  const CardManager::LevelUpNeed need = CardManager_getModule().getCardLevelUpNeed(card.kind, card.id);
  // Without the first test a card whose need is 0 would count as ready, since any amount held
  // reaches 0. Holding 10 of 10 is enough.
  const bool canLevelUp = need.need > 0 && need.have >= need.need;
  btnInfoTitle_->setText(text(canLevelUp ? 50071 : 50067));
  btnInfo_->loadTextureNormal(canLevelUp ? "res/ui/new_ui/button/btn_4.png" : "res/ui/new_ui/button/btn_1.png");

  // The button and the popup may have different parents, so the position is carried over through
  // world space. It is read before the list is moved below.
  const Point scene = button->getParent()->convertToWorldSpace({button->getPositionX(), button->getPositionY()});
  Point place = popup_->getParent()->convertToNodeSpace(scene);
  const Point content = listView_->getInnerContainerPosition();
  // The list moves by as much as the popup is held back, which keeps the popup on its card: a y of
  // 150 becomes 220 and the content's y grows by 70, while 500 becomes 480 and the content's y
  // drops by 20.
  if (place.y < kPopupLowest) {
    listView_->setInnerContainerPosition({content.x, content.y + (kPopupLowest - place.y)});
    place.y = kPopupLowest;
  } else if (place.y > kPopupHighest) {
    listView_->setInnerContainerPosition({content.x, content.y - (place.y - kPopupHighest)});
    place.y = kPopupHighest;
  }
  popup_->setPosition(place.x, place.y);
  showPopup(true);

  delNewIconInfo(key);
  Guide_getModule().nextGuide(E_Guide_Step_OpenFreeBox, E_Guide_Sub_Step_OpenFreeBox_CardBtn);
}

void CardRoomPanel::delNewIconInfo(int64_t key) {
  const CardId card = cardOf(key);
  NativeCardManager& store = NativeCardManager::instance();
  if (!store.isCardNoLook(card.kind, card.id)) return;
  store.eraseCardNoLook(card.kind, card.id);
  // The store is already updated by now. A card whose button was not painted since the last
  // rebuild has no entry here, and there is no icon to take down.
  auto found = cardBtnTable_.find(key);
  if (found == cardBtnTable_.end()) return;
  found->second->getChildByName("imageNew")->setVisible(false);
  found->second->getChildByName("panelEffects")->removeChildByName("eftBack");
}

void CardRoomPanel::useSelectedCard() {
  CardDataMng& decks = CardDataMng_getModule();
  const int filled = decks.getCardNumInFormation(current());
  // The total is capped at the slots this panel has. With 6 usable and 5 filled, the card goes
  // into slot 6; with all 6 filled, replace mode starts and waits for a slot to be touched.
  const int usable = std::min(decks.getFormationNumTotal(), m_FormationCardNum);
  if (filled >= usable) {
    showPopup(false);
    setFormationWaitPanelShow(true);
  } else {
    const CardId card = cardOf(selected_);
    // The deck changes first, because the list, slots and cost below are read afresh and have to
    // see the new card.
    decks.changeFormationCard(current(), filled + 1, card.kind, static_cast<uint32_t>(card.id));
    setCardShowType(filter_, true, false);
    refreshFormationCard();
    refreshManaCost();
    markChanged();
    showPopup(false);
  }
  Guide_getModule().nextGuide(E_Guide_Step_OpenFreeBox, E_Guide_Sub_Step_OpenFreeBox_Formation);
}

// --- Replace mode ---

void CardRoomPanel::setFormationWaitPanelShow(bool on) {
  // The list gives way to moveButton_, which shows the waiting card. The deck buttons are switched
  // off meanwhile, so the deck cannot be changed by them before the card has its place.
  listView_->setVisible(!on);
  formationCardAction(on);
  if (on) {
    const CardId card = cardOf(selected_);
    CardInfoRefresh_getModule().refreshCardInfo(card.kind, card.id, moveButton_, true);
  }
  moveButton_->setVisible(on);
  for (const WidgetRef& button : deckButtons_) {
    button->setTouchEnabled(!on);
    button->setBright(!on);
  }
}

// The filled slots light up and wobble while a card waits for a place.
void CardRoomPanel::formationCardAction(bool on) {
  namespace na = node_action;
  constexpr float kStep = 0.05f, kTilt = 2;
  NodeActions& actions = NodeActions::instance();
  const int filledSlots = CardDataMng_getModule().getCardNumInFormation(current());
  for (int i = 0; i < m_FormationCardNum; ++i) {
    const WidgetRef& card = slotCards_[static_cast<size_t>(i)];
    // Ends the endless wobble before anything else runs on the card. It can stop in mid-tilt,
    // which is why the off case below turns the card back to 0.
    actions.stopAllActions(card);
    const bool filled = i < filledSlots;
    card->getChildByName("imageLight")->setVisible(on && filled);
    if (!filled) continue;
    if (on) {
      // One round is four steps of 0.05 seconds, 0.2 in all, tilting 2 degrees to each side.
      actions.runAction(card, na::forever(na::sequence({na::rotateTo(kStep, -kTilt), na::rotateTo(kStep, 0),
                                                        na::rotateTo(kStep, kTilt), na::rotateTo(kStep, 0)})));
    } else {
      actions.runAction(card, na::rotateTo(kStep, 0));
    }
  }
}

// Puts the waiting card into a slot and leaves replace mode. With 3 cards in the deck, a touch on
// slot 6 fills slot 4, while a touch on slot 2 replaces the card there.
void CardRoomPanel::replaceSlot(int slot) {
  CardDataMng& decks = CardDataMng_getModule();
  // An open slot takes the card at the end of the filled ones: decks have no gaps.
  const int target = std::min(slot, decks.getCardNumInFormation(current()) + 1);
  const CardId card = cardOf(selected_);
  decks.changeFormationCard(current(), target, card.kind, static_cast<uint32_t>(card.id));
  // Comes before the repaints, because refreshFormationCard asks the store whether to show
  // imageNew on the slot.
  delNewIconInfo(selected_);
  setCardShowType(filter_, true, false);
  refreshFormationCard();
  refreshManaCost();
  markChanged();
  setFormationWaitPanelShow(false);
}

// --- The deck ---

void CardRoomPanel::refreshFormationCard() {
  CardDataMng& decks = CardDataMng_getModule();
  const int filled = decks.getCardNumInFormation(current());
  const int usable = decks.getFormationNumTotal();
  NativeCardManager& store = NativeCardManager::instance();
  // The usable count is tested before the filled count, so a slot beyond it is painted as locked
  // whatever the deck holds. An open slot shows only its frame and a filled one only its card
  // button.
  for (int i = 1; i <= m_FormationCardNum; ++i) {
    const WidgetRef& button = slotCards_[static_cast<size_t>(i - 1)];
    const WidgetRef& frame = slotFrames_[static_cast<size_t>(i - 1)];
    const WidgetRef tips = frame->getChildByName("labelTips");
    const WidgetRef unlock = frame->getChildByName("labelUnlock");
    if (i > usable) {
      frame->loadTexture("res/icon/cardquality/frame_card_lock.png");
      frame->setVisible(true);
      tips->setVisible(true);
      unlock->setVisible(true);
      // A slot that no barracks level opens names no level.
      const std::optional<int> level = decks.getCardSlotUnlockNeedBarrackLvl(i);
      unlock->setText(level ? formatText(text(55165), *level) : "");
      button->setVisible(false);
    } else if (i > filled) {
      frame->setTag(i);
      frame->loadTexture("res/icon/cardquality/frame_card_open.png");
      frame->setVisible(true);
      tips->setVisible(false);
      unlock->setVisible(false);
      button->setVisible(false);
    } else {
      const CardId card = decks.getFormationSlotCard(current(), i);
      // The tag here is the slot number, not a card key as in the list, so cardOf does not apply
      // to it.
      button->setTag(i);
      CardInfoRefresh_getModule().refreshCardInfo(card.kind, card.id, button, true, 0, 0, 0);
      button->setVisible(true);
      frame->setVisible(false);
      button->getChildByName("imageNew")->setVisible(store.isCardNoLook(card.kind, card.id));
    }
  }
}

void CardRoomPanel::refreshManaCost() {
  const CardDataMng& decks = CardDataMng_getModule();
  const auto& cards = decks.getFormationInfos(current());
  double sum = 0;
  for (const CardDataMng::FormationCard& card : cards) {
    sum += CardManager_getModule().getCardCost(card.cardType, static_cast<int>(card.cardId));
  }
  // Costs of 3, 4 and 5 average to 12 / 3 = 4. An empty deck gives 0 instead of a division by
  // zero.
  const double average = cards.empty() ? 0 : sum / static_cast<double>(cards.size());
  manaCost_->setText(formatText(text(55154), average));
}

// Unlike refreshHeroCard alone, this also marks the deck, so that the next refreshByShowFalse
// makes a request for it.
void CardRoomPanel::refreshHeroInfo() {
  refreshHeroCard();
  markChanged();
}

void CardRoomPanel::refreshHeroCard() {
  const CardDataMng& decks = CardDataMng_getModule();
  const uint32_t hero = decks.getCurHeroId();
  const WidgetRef level = heroButton_->getChildByName("frameLVBG");
  const WidgetRef name = heroButton_->getChildByName("labelCardName");
  const WidgetRef kind = heroButton_->getChildByName("frameTips");
  const WidgetRef none = heroButton_->getChildByName("labelNotCard");
  const WidgetRef die = heroButton_->getChildByName("panelDie");
  // Id 0 means no hero is set. Returning early keeps that id away from the card and revive lookups
  // below.
  if (hero == 0) {
    heroButton_->getChildByName("iconCard")->loadTexture("res/icon/cardquality/heroDie.jpg");
    for (const WidgetRef& w : {level, name, kind, die}) w->setVisible(false);
    none->setVisible(true);
    return;
  }
  CardInfoRefresh_getModule().refreshCardInfo(E_CardType_Hero, static_cast<int>(hero), heroButton_, true, 0, 0, 0);
  // Shown again explicitly, since the branch for no hero may have hidden them earlier.
  for (const WidgetRef& w : {level, name, kind}) w->setVisible(true);
  none->setVisible(false);
  if (!decks.isHeroDie(hero)) {
    die->setVisible(false);
    return;
  }
  const CardDataMng::ReviveTime time = decks.getHeroReviveTime(hero);
  die->getChildByName("labelDie")->setText(text(55093));
  const WidgetRef progress = die->getChildByName("imageViewProgress");
  progress->getChildByName("labelTime")->setText(CommonUITool_getModule().getSubTimeShow(time.secondsLeft));
  // A level record without a revive time leaves the bar empty.
  const double full = static_cast<double>(time.fullMinutes) * 60;
  // The bar stands for the time still left: with 30 full minutes and 450 seconds to go it is 450 *
  // 100 / 1800 = 25 percent, and it falls towards 0 as the revival nears.
  progress->getChildByName("progressTime")
      ->setPercent(full > 0 ? static_cast<float>(static_cast<double>(time.secondsLeft) * 100 / full) : 0);
  die->setVisible(true);
}

// Switches decks and repaints what depends on the choice. forced lets the current index through,
// as initialise needs, but an index out of range is still turned away.
void CardRoomPanel::setCurFormationIdx(int index, bool forced) {
  if (index == current() && !forced) return;
  if (index < 1 || index > MAX_FORMATION_NUM) return;
  // Has to be compared before the new index is stored below. A forced call for the deck already in
  // use shows no message.
  if (index != current()) {
    WindTextPanel::instance().pushString(formatText(text(55099), index), kGreen);
  }
  CardDataMng_getModule().setCurFormationIdx(index);
  for (int i = 0; i < MAX_FORMATION_NUM; ++i) deckMarks_[static_cast<size_t>(i)]->setVisible(i + 1 == index);
  refreshFormationCard();
  setCardShowType(filter_, true, true);
  refreshManaCost();
  refreshHeroCard();
}

// --- Touches ---

void CardRoomPanel::openCardDetail(int kind, int id) {
  SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
  detail.setCardTypeAndId(kind, id);
  detail.showSoldierInfo();
}

void CardRoomPanel::cardButtonEnded(const WidgetRef& button) {
  const CardId card = cardOf(button->getTag());
  // The popup is for owned cards; any other card goes straight to the detail panel.
  if (CardManager_getModule().isCardOwned(card.kind, card.id)) {
    setCurCardIdx(button);
  } else {
    openCardDetail(card.kind, card.id);
  }
}

void CardRoomPanel::touchCallback(const WidgetRef& widget, int eventType) {
  const std::string name = widget->getName();
  if (eventType == TouchEventType::began) {
    if (replaceCancelled_) swallowEnd_ = true;
    // While one of these is held, observeTouch does not close the popup for a finger that drifts.
    if (name == "btnInfo" || name == "btnUse") popupButtonHeld_ = true;
    const GuideManager& guide = GuideManager_getModule();
    // In this guide step the card reacts to the start of the touch. Doing so may move the guide
    // on, so tutorialActed_, and not the step, tells the end of the same touch that the card was
    // already handled.
    if (suffixNumber(name, "cardButton_") > 0 && guide.getGuideStep() == E_Guide_Step_OpenFreeBox &&
        guide.getGuideSubStep() == E_Guide_Sub_Step_OpenFreeBox_CardBtn) {
      cardButtonEnded(widget);
      tutorialActed_ = true;
    }
    return;
  }
  if (eventType != TouchEventType::ended) return;
  // Checked before any name, so whichever widget was touched does nothing, and cleared at once so
  // that just one end is lost.
  if (swallowEnd_) {
    swallowEnd_ = false;
    return;
  }
  if (name == "returnButton") {
    show(false);
  } else if (name == "btnTab_1" || name == "btnTab_2") {
    setCardShowType(name == "btnTab_1" ? All : Own, false, true);
    showPopup(false);
  } else if (name == "btnTab_3") {
    setCardShowType(NoOwn, false, true);
  } else if (suffixNumber(name, "cardButton_") > 0) {
    if (!tutorialActed_) cardButtonEnded(widget);
    tutorialActed_ = false;
  } else if (name == "btnInfo") {
    const CardId card = cardOf(selected_);
    openCardDetail(card.kind, card.id);
  } else if (name == "btnUse") {
    useSelectedCard();
  } else if (const int deck = suffixNumber(name, "btnFormation_"); deck > 0) {
    setCurFormationIdx(deck);
    showPopup(false);
  } else if (name == "heroButton") {
    ChooseHeroPanel& heroes = ChooseHeroPanel_getModule();
    heroes.setPanelState(HeroPanelState::Formation);
    heroes.show(true);
  } else if (name == "btnFaq") {
    CardFaqPanel_getModule().show(true);
  } else if (const int slot = suffixNumber(name, "btnCardChoose_"); slot > 0) {
    // In replace mode the touched slot takes the waiting card. Otherwise the slot's own card is
    // opened in the detail panel and loses its new mark.
    if (replaceMode()) {
      replaceSlot(slot);
      return;
    }
    const CardId card = CardDataMng_getModule().getFormationSlotCard(current(), slot);
    openCardDetail(card.kind, card.id);
    NativeCardManager& store = NativeCardManager::instance();
    if (store.isCardNoLook(card.kind, card.id)) store.eraseCardNoLook(card.kind, card.id);
    widget->getChildByName("imageNew")->setVisible(false);
  } else if (const int frame = suffixNumber(name, "imageCardOther_"); frame > 0) {
    // These frames belong to slots without a card, so they matter only in replace mode. With 6
    // usable slots frame 7 is ignored, while frame 6 is passed on and replaceSlot moves it down to
    // the first empty place if need be.
    if (replaceMode() && frame <= CardDataMng_getModule().getFormationNumTotal()) replaceSlot(frame);
  }
}

// The end of a touch that ended replace mode is swallowed, whichever of the observer and the
// widget hears the touch first: the observer marks it when it ends the mode, and the next touch's
// start clears the mark.
void CardRoomPanel::observeTouch(int eventType, Point scene) {
  if (!panel_ || !panel_->isVisible()) return;
  switch (eventType) {
    case TouchEventType::began:
      beganInPopup_ = false;
      // popupButtonHeld_ is not reset along with these, because the widget may have heard this
      // touch first and set it already.
      swallowEnd_ = false;
      touchStart_ = scene;
      if (popup_->isVisible()) {
        if (contains(popup_, scene)) {
          beganInPopup_ = true;
        } else {
          showPopup(false);
        }
      }
      // Touches on the deck area or the waiting card leave replace mode on, since a slot may be
      // the target; a touch elsewhere cancels it.
      if (replaceMode() && !contains(moveButton_, scene) && !contains(deckArea_, scene)) {
        replaceCancelled_ = true;
        swallowEnd_ = true;
        setFormationWaitPanelShow(false);
      }
      break;
    case TouchEventType::moved:
      // Only vertical movement counts: from a start at y 300, reaching 311 closes the popup and
      // 310 does not. Clearing beganInPopup_ makes this happen once per touch.
      if (beganInPopup_ && !popupButtonHeld_ && std::abs(scene.y - touchStart_.y) > kPopupDragDistance) {
        showPopup(false);
        beganInPopup_ = false;
      }
      break;
    default:
      // swallowEnd_ stays set here, because the widget may hear the end of this touch after the
      // observer does.
      replaceCancelled_ = false;
      popupButtonHeld_ = false;
      break;
  }
}

void CardRoomPanel_RefreshPanel(bool inPlace) {
  // Before the room was ever built there is nothing to repaint.
  if (!ModuleTable::instance().isLoaded(kPath)) return;
  CardRoomPanel& room = ModuleTable::instance().record<CardRoomPanel>(kPath);
  // A loaded record may not have been initialised yet, and refreshPanel needs the widgets that
  // initialise looks up.
  if (!room.initialised) return;
  room.refreshPanel(inPlace);
}
