/*
 * Edits one line-up by turning taps into card moves between a list and eight slots. Widget tags
 * carry the card identity: painting writes them, and the touch handler decodes them to choose what
 * to select, show or place. Pressing use stores the list tag in prepareCardId, which switches slot
 * taps from selecting to placing. A placement passes through the line-up model, then the server
 * message, then the repaint of the slot and list. The line-up type has to be set before the panel
 * is refreshed, since without it slots and list come out empty.
 */
#include "src/UI/BattleChosePanel.h"

#include <algorithm>
#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/Codec.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/SoldierInfoPanel.h"

CLIENT_MODULE(BattleChosePanel, "src/UI/BattleChosePanel");

namespace {

// Used both as the owner given to the net worker and as the name of the global handler, so the two
// must stay equal.
constexpr const char* kOwner = "BattleChosePanel_NetCallback";
// The name under which the copied card is attached to the mask and later removed from it.
constexpr const char* kClone = "clone";

void log(const std::string& line) { GameHost::instance().cclog("BattleChosePanel: " + line); }

// Slot tags are card keys (id × 1000 + kind); list tags also carry the row (id × 1000 + row × 10
// + kind). Kinds are single digits, so both decode alike.
int tagId(int tag) { return tag / 1000; }
int tagKind(int tag) { return tag % 10; }
// List tag 12032 is card 12, row 3, kind 2; slot tag 12002 is the same card with row 0. The row
// has two digits, so the format holds rows 0 to 99.
int tagRow(int tag) { return (tag % 1000) / 10; }

// Tag 0, given to empty buttons, decodes to id 0 and so counts as no card.
bool isCard(int kind, int id) { return id > 0 && kind != E_CardType_None; }

// Slot 1 gets 90 and slot 8 gets 20. The gap of ten leaves room for the selection frame: at 89 it
// lies under slot 1 but above slot 2.
int slotZOrder(int number) { return 100 - 10 * number; }
// Upper rows are drawn over lower ones: row 0 gets 1000, row 3 gets 970.
int rowZOrder(int row) { return 1000 - 10 * row; }

std::string levelText(int level) { return "Level " + std::to_string(level); }

// An unlisted kind leaves the icon as it was.
void paintIcon(int kind, int id, const WidgetRef& icon) {
  IconManager& icons = IconManager_getModule();
  switch (kind) {
    case E_CardType_Soldier:
      icons.createIconBySoldierId(id, 0, icon);
      break;
    case E_CardType_Skill:
      icons.createIconBySkillId(id, 0, icon);
      break;
    case E_CardType_Build:
      icons.createIconBySceneBuildId(id, 0, icon);
      break;
    default:
      break;
  }
}

}  // namespace

BattleChosePanel& BattleChosePanel_getModule() {
  return ModuleTable::instance().access<BattleChosePanel>("src/UI/BattleChosePanel");
}

// The panel must exist before any widget is looked up, so a failed creation returns before the
// lookups and handler registrations.
bool BattleChosePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BattleChosePanel", true);
  if (!panel_) return false;
  // The list calls back by name; the string has to match the global defined in defineGlobals.
  right("listViewChooseCard")->registerRefreshCellCallback("BattleChosePanel_RefreshCell");
  for (int number = 1; number <= kSlots; ++number) slot(number)->setLocalZOrder(slotZOrder(number));
  left("panelHaveChoose")->setVisible(false);
  right("panelHaveChoose")->setVisible(false);
  NetWorker& net = NetWorker::instance();
  net.RegisterMsgHandler(_MSG_RESP_SOLDIER_BATTLE, kOwner);
  net.RegisterMsgHandler(_MSG_RESP_HERO_BATTLE, kOwner);
  return true;
}

void BattleChosePanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("BattleChosePanel_RefreshPanel", [] { BattleChosePanel_getModule().refreshPanel(); });
  g.define<void(int)>("BattleChosePanel_RefreshCell", [](int row) { BattleChosePanel_getModule().refreshCell(row); });
  g.define<void(WidgetRef, int)>("BattleChosePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BattleChosePanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(float)>("BattleChosePanel_Update", [](float) {});
  // Neither reply carries anything the editor shows.
  g.define<void(int, const Message&)>(kOwner, [](int, const Message&) {});
}

WidgetRef BattleChosePanel::slot(int number) const {
  return panel_->getQZChildByName("panelAllBG.panelLeft.btnChoose_" + std::to_string(number));
}
WidgetRef BattleChosePanel::left(const char* path) const {
  return panel_->getQZChildByName(std::string("panelAllBG.panelLeft.") + path);
}
WidgetRef BattleChosePanel::right(const char* path) const {
  return panel_->getQZChildByName(std::string("panelAllBG.panelRight.") + path);
}

// Hiding runs the same steps as showing. The mask stops taking touches here, and prepareUseCard
// turns it on again while a card waits for a slot.
void BattleChosePanel::show(bool visible) {
  panel_->show(visible);
  right("maskPanel")->setTouchEnabled(false);
  panel_->playAnimation("normalAnimation", true);
}

// Stores the type and adjusts the fight button, but repaints nothing; slots and list follow at the
// next refreshPanel.
void BattleChosePanel::setFormationType(int type) {
  formationType = type;
  if (type == FormationType::Deffence) right("btnGoBattle")->setVisible(false);
  if (type == FormationType::Attack) right("btnGoBattle")->setVisible(true);
}

void BattleChosePanel::switchToBattlePanel() {
  ConfirmPanel_getModule().show(false);
  // Without a world the dungeon is withheld too, so that the default dungeonId of 0 is not passed
  // on as a choice.
  DungeonOperationPanel_getModule().requestEnterBattle(worldId, worldId ? std::optional<int>(dungeonId) : std::nullopt);
}

// --- Opening and painting -------------------------------------------------------------------

void BattleChosePanel::refreshPanel() {
  CardManager& cards = CardManager_getModule();
  for (int number = 1; number <= kSlots; ++number) {
    const CardId card = formationType ? cards.getBattledCardIdByIndex(*formationType, number) : CardId{};
    initialLeftCard(slot(number), card.kind, card.id);
  }
  // Forced, because the card tab is usually the current one already and the list's row count would
  // otherwise not be set again.
  setTabSelected(tabStateCard, true);
}

// Paints and tags in one step, so that a later tap decodes to the card the button displays. The
// caller picks the tag format: a card key for slots, a tag with the row for list cells.
void BattleChosePanel::paintCard(const WidgetRef& button, int kind, int id, int tag, bool bright, int level, int cost) {
  WidgetRef icon = button->getChildByName("iconHero");
  paintIcon(kind, id, icon);
  icon->setBright(bright);
  button->getChildByName("frameLVBG")->getChildByName("labelLV")->setText(levelText(level));
  button->getChildByName("iconWater")->getChildByName("labelNum")->setText(std::to_string(cost));
  button->setTag(tag);
}

void BattleChosePanel::initialLeftCard(const WidgetRef& slotButton, int kind, int id) {
  CardManager& cards = CardManager_getModule();
  const bool card = isCard(kind, id);
  if (card) {
    paintCard(slotButton, kind, id, static_cast<int>(cardKey(kind, id)), true, cards.getCardLevel(kind, id),
              cards.getCardCost(kind, id));
  } else {
    // Clears the tag of the card that was here before; a tap or a later placement would otherwise
    // still read it.
    slotButton->setTag(0);
  }
  // A slot whose card the card manager does not know keeps its tag but hides its icon, cost and
  // level.
  const bool exists = card && cards.isCardExist(kind, id);
  for (const char* part : {"iconHero", "iconWater", "frameLVBG"}) slotButton->getChildByName(part)->setVisible(exists);
}

void BattleChosePanel::setTabSelected(int tab, bool force) {
  const bool cardTab = tab == tabStateCard;
  right("btnTab_2")->setBright(cardTab);
  right("btnTab_1")->setBright(!cardTab);
  // Tapping the current tab again does not rebuild the list; callers that changed its contents
  // pass force.
  if (tab != currentTabState || force) {
    currentTabState = tab;
    // Nine cards outside the line-up give (9 + 3) / 4 + 1 = 4 rows, eight give 3, and none gives
    // 1. The lower bound of 0 guards the division against a negative count.
    const int outside = formationType ? CardManager_getModule().getUnbattledCardNums(*formationType) : 0;
    // One row more than the cards fill; the totem tab lists nothing.
    right("listViewChooseCard")->setCellNums(cardTab ? (std::max(outside, 0) + kCardsPerRow - 1) / kCardsPerRow + 1 : 1);
  }
  refreshProperty();
}

void BattleChosePanel::refreshProperty() {
  CardManager& cards = CardManager_getModule();
  left("labelNum")->setText(formationType ? cards.getBattledCardCostAverage(*formationType) : "0.0");
  right("panelCardNum.labelNum")
      ->setText(formatText(MapResumeManager::instance().getContent(kCardNumText), cards.getOwnedCardNums(), cards.getAllCardNums()));
}

void BattleChosePanel::refreshCell(int row) {
  WidgetRef cell = right("listViewChooseCard")->getCell(row);
  // The list may have no cell for this row, in which case there is nothing to fill.
  if (!cell) return;
  // The frame marks a card of the list by position, and the cell under it may now receive another
  // card.
  right("panelHaveChoose")->setVisible(false);
  cell->setLocalZOrder(rowZOrder(row));
  CardManager& cards = CardManager_getModule();
  StaticDataManager& data = StaticDataManager::instance();
  for (int i = 1; i <= kCardsPerRow; ++i) {
    WidgetRef button = cell->getChildByName("cardButton_" + std::to_string(i));
    // Rows count from 0 and cards from 1: row 2, button 3 asks for card 2 * 4 + 3 = 11. Past the
    // last card, or on the totem tab, the button ends up hidden below.
    const CardId card = currentTabState == tabStateCard && formationType
                            ? cards.getUnbattledCardIdByIndex(*formationType, row * kCardsPerRow + i)
                            : CardId{};
    StaticRecordPtr record;
    if (card.kind == E_CardType_Soldier) record = data.getSoldierInfo(card.id);
    if (card.kind == E_CardType_Skill) record = data.getSkillInfo(card.id);
    if (card.kind == E_CardType_Build) record = data.getSceneBuildInfo(card.id);
    // The static record is required as well, because the cost is read from it further down. Tag 0
    // makes selectRightCard ignore the hidden button.
    if (!isCard(card.kind, card.id) || !record) {
      button->setVisible(false);
      button->setTag(0);
      continue;
    }
    button->setVisible(true);
    // These values stand for a card the player does not own: it is painted dark at level 0, yet
    // can still be tapped for its details.
    int level = 0;
    bool bright = false;
    if (card.kind == E_CardType_Soldier) {
      // A soldier is bright once the store holds its record, copies or not.
      if (auto held = NativeCardManager::instance().getCardInfo(card.kind, card.id)) {
        level = held->Lvl;
        bright = true;
      }
    } else if (cards.isCardOwned(card.kind, card.id)) {
      level = cards.getCardLevel(card.kind, card.id);
      bright = true;
    }
    paintCard(button, card.kind, card.id, card.id * 1000 + row * 10 + card.kind, bright, level,
              static_cast<int>(record->getInt("UseMana")));
  }
}

// --- Choosing and placing -------------------------------------------------------------------

void BattleChosePanel::placeFrame(const WidgetRef& frame, const WidgetRef& target) {
  // Frame and target can have different parents, a list card sitting inside its row, so the
  // position travels through world space into the coordinates of the frame's own parent.
  WidgetRef parent = target->getParent();
  const Point world = parent->convertToWorldSpace({target->getPositionX(), target->getPositionY()});
  const Point local = frame->getParent()->convertToNodeSpace(world);
  frame->setPosition(local.x, local.y);
  frame->setLocalZOrder(target->getLocalZOrder() - 1);
  frame->setVisible(true);
}

// A tap on a card that is not owned opens its details and leaves the present selection untouched.
void BattleChosePanel::selectRightCard(const WidgetRef& button) {
  const int tag = button->getTag();
  const int kind = tagKind(tag), id = tagId(tag);
  if (id == 0) return;
  if (!CardManager_getModule().isCardOwned(kind, id)) {
    showCardProperty(kind, id);
    return;
  }
  prepareCardButton = currentSelectedRightButton = button;
  // The frame stays a child of the right panel, drawn over the card: a row is rebuilt whenever
  // the list is, and would take a frame attached to it along.
  WidgetRef frame = right("panelHaveChoose");
  placeFrame(frame, button);
  frame->getChildByName("labelHeroName")->setText(CardInfoRefresh_getModule().getCardName(kind, id));
  // The frame's two buttons get the list tag, since onTouch learns the card from the pressed
  // button alone.
  frame->getChildByName("btnDec")->setTag(tag);
  frame->getChildByName("btnUse")->setTag(tag);
  // The row is read back from the tag, which yields the same z-order that refreshCell gave this
  // row.
  if (WidgetRef row = button->getParent()) row->setLocalZOrder(rowZOrder(tagRow(tag)));
  // Selecting on one side clears the other, so that one selection frame is shown at a time.
  unselectLeftCard();
}

// Setting prepareCardId to 0 also ends placing, because onTouch tests it on each slot tap. The
// mask and list are not touched here; restoreRightPanel brings those back.
void BattleChosePanel::unselectRightCard() {
  prepareCardId = 0;
  prepareCardButton = {};
  currentSelectedRightButton = {};
  right("panelHaveChoose")->setVisible(false);
}

void BattleChosePanel::selectLeftCard(const WidgetRef& slotButton) {
  const int tag = slotButton->getTag();
  const int kind = tagKind(tag), id = tagId(tag);
  WidgetRef frame = left("panelHaveChoose");
  if (isCard(kind, id)) {
    placeFrame(frame, slotButton);
    frame->getChildByName("labelHeroName")->setText(CardInfoRefresh_getModule().getCardName(kind, id));
    frame->getChildByName("btnDec")->setTag(tag);
  } else {
    // An empty slot has nothing to show, and the frame may still surround the slot tapped before.
    frame->setVisible(false);
  }
  unselectRightCard();
}

void BattleChosePanel::unselectLeftCard() { left("panelHaveChoose")->setVisible(false); }

void BattleChosePanel::prepareUseCard(const WidgetRef& useButton) {
  // From here on a slot tap places this card instead of selecting the slot.
  prepareCardId = useButton->getTag();
  right("listViewChooseCard")->setVisible(false);
  // The frame stands for the list's row, hidden with it; a mask tap brings both back.
  right("panelHaveChoose")->setVisible(false);
  WidgetRef mask = right("maskPanel");
  // Removes the copy of an earlier card first, so that two never lie on the mask together.
  mask->removeChildByName(kClone);
  if (prepareCardButton) {
    // A copy is shown because the button itself belongs to the list, which has just been hidden.
    WidgetRef copy = prepareCardButton->clone(kClone);
    mask->addChild(copy);
    const Size size = mask->getContentSize();
    copy->setPosition(size.width / 2, size.height / 2);
  }
  // Lets a tap on the mask reach onTouch, which then calls restoreRightPanel.
  mask->setTouchEnabled(true);
  panel_->playAnimation("activeAnimation", true);
}

void BattleChosePanel::restoreRightPanel() {
  WidgetRef mask = right("maskPanel");
  mask->removeChildByName(kClone);
  mask->setTouchEnabled(false);
  right("listViewChooseCard")->setVisible(true);
  // The frame returns only while a list card is still selected.
  if (prepareCardButton) right("panelHaveChoose")->setVisible(true);
  panel_->playAnimation("normalAnimation", true);
}

void BattleChosePanel::useCard(const WidgetRef& slotButton, int slotNumber) {
  const int kind = tagKind(prepareCardId), id = tagId(prepareCardId);
  if (isCard(kind, id)) {
    const int old = slotButton->getTag();
    // A slot tag has no row digits, so the remainder by 1000 is the kind: 12002 gives kind 2 and
    // id 12. An empty slot gives 0 and 0.
    const int oldKind = old % 1000, oldId = old / 1000;
    // The slot is repainted only after the request succeeds; on a refusal it keeps its old card
    // and tag.
    if (requestCardBattle(slotNumber, kind, id, oldKind, oldId)) initialLeftCard(slotButton, kind, id);
  }
  // This order matters: restoring shows the frame again while prepareCardButton is set, and
  // unselecting then hides it and clears the selection.
  restoreRightPanel();
  unselectRightCard();
  // Forced, since the placed card has left the list and the replaced one may have joined it; this
  // also updates the average cost.
  setTabSelected(currentTabState, true);
}

bool BattleChosePanel::requestCardBattle(int slotNumber, int kind, int id, int oldKind, int oldId) {
  // Both values are turned into zero-based indexes below, so a missing line-up or a slot outside 1
  // to 8 must stop here.
  if (!formationType || slotNumber < 1 || slotNumber > kSlots) {
    log("no line-up or slot " + std::to_string(slotNumber) + ": card not placed");
    return false;
  }
  if (!CardManager_getModule().setCardBattle(*formationType, kind, id, oldKind, oldId)) {
    log("line-up refused card " + std::to_string(id) + ": slot " + std::to_string(slotNumber) + " unchanged");
    return false;
  }
  // The message counts from 0 where the panel counts from 1: line-up 1, slot 8 is sent as 0 and 7.
  // The casts require a type of at least 1 and a card id no greater than 65535.
  msg::write_buffer(Msg_Request_SetLineUpSlot{.FormationIdx = static_cast<uint8_t>(*formationType - 1),
                                              .Pos = static_cast<uint8_t>(slotNumber - 1),
                                              .CardType = static_cast<uint8_t>(kind),
                                              .CardID = static_cast<uint16_t>(id)});
  return true;
}

void BattleChosePanel::showCardProperty(int kind, int id) {
  if (currentTabState != tabStateCard) return;
  SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
  detail.setCardTypeAndId(kind, id);
  detail.show(true);
}

void BattleChosePanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  // Matches the prefix plus exactly two characters, an underscore and one digit in the names used
  // here, such as btnChoose_8.
  auto named = [&name](const std::string& prefix) {
    return name.size() == prefix.size() + 2 && name.compare(0, prefix.size(), prefix) == 0;
  };
  if (name == "closeButton") {
    show(false);
  } else if (name == "btnTab_1") {
    setTabSelected(tabStateTotem);
  } else if (name == "btnTab_2") {
    setTabSelected(tabStateCard);
  } else if (name == "btnDec") {
    showCardProperty(tagKind(widget->getTag()), tagId(widget->getTag()));
  } else if (name == "btnGoBattle") {
    switchToBattlePanel();
  } else if (name == "btnUse") {
    prepareUseCard(widget);
  } else if (named("cardButton")) {
    selectRightCard(widget);
  } else if (named("btnChoose")) {
    if (prepareCardId > 0) {
      // The slot number is the last character of the name, so btnChoose_8 gives 8; this works
      // while slot numbers have one digit.
      useCard(widget, name.back() - '0');
    } else {
      selectLeftCard(widget);
    }
  } else if (name == "maskPanel") {
    restoreRightPanel();
  }
}
