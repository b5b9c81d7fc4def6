/*
 * Lists the heroes, each row painted by its hero's state: locked, for sale, ready to pick, dead or
 * upgrading. refreshPanel empties rowStates_ and sets the cell count; refreshCell paints a row and
 * records the state it showed, and update uses those records to run countdowns and repaint rows
 * whose time is up. Buttons carry the hero id in their tag, which onTouch passes to the buy, pick
 * and revive actions. Revival answers come back to onMessage, while buy answers go to
 * HeroInfoPanel. Cells count from 0, rows in rowStates_ and CardManager from 1.
 */
#include "src/UI/Hero/ChooseHeroPanel.h"

#include <cstdint>
#include <limits>
#include <string>

#include "host/BroadCastManager.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/TimePriceManager.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/CalTimePriceManager.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ReadAnswer.h"
#include "src/ServerCalendar.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/CardRoomPanel.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/PopupWindowPanel.h"
#include "src/UI/StoreMainPanel.h"

CLIENT_MODULE(ChooseHeroPanel, "src/UI/Hero/ChooseHeroPanel");

namespace {

constexpr const char* kOwner = "ChooseHeroPanel_NetCallback";
constexpr int kHero = E_CardType_Hero;
// update steps through ids 55093, 55094 and 55095.
constexpr int kDeadText = 55093;  // and the two texts after it, cycled
constexpr int kPickedText = 55082;
constexpr int kBuyTitle = 55157, kBuyText = 55159, kBuyImmText = 55158, kShortfallText = 30114;
constexpr int kReviveText = 55070, kReviveWithDiamondsText = 55149, kReviveUnaffordableText = 55069;
constexpr int kRevivedText = 55067, kReviveRefusedText = 55068;
constexpr Color kGreen{0, 255, 0}, kRed{255, 0, 0}, kWhite{255, 255, 255};

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

void log(const std::string& line) { GameHost::instance().cclog("ChooseHeroPanel: " + line); }

int64_t serverTime() { return NativePlayer::instance().getServerTime(); }

// A hero that died while upgrading counts as dead too, so both states get the countdown in update.
bool dead(int state) { return state == HeroState::Die || state == HeroState::DieAndLvUp; }

// The hero id as the requests carry it; none for an id their 16 bits cannot hold.
std::optional<uint16_t> requestId(int heroId) {
  // Without the range check the cast would wrap: 65537 would become 1 and the request would name a
  // different hero. 0 is refused as well; in the revival answer a BaseID of 0 marks a refusal.
  if (heroId <= 0 || heroId > std::numeric_limits<uint16_t>::max()) {
    log("hero id " + std::to_string(heroId) + " cannot be asked for");
    return std::nullopt;
  }
  return static_cast<uint16_t>(heroId);
}

}  // namespace

ChooseHeroPanel& ChooseHeroPanel_getModule() {
  return ModuleTable::instance().access<ChooseHeroPanel>("src/UI/Hero/ChooseHeroPanel");
}

bool ChooseHeroPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("ChooseHeroPanel", false);
  if (!panel_) return false;
  list_ = panel_->getQZChildByName("panelChooseHero.listViewHero");
  list_->registerRefreshCellCallback("ChooseHeroPanel_RefreshCell");
  // A hero update from the host repaints the whole list through the same function as a normal
  // refresh.
  BroadCastManager::instance().registerBroadCastEvent(EBroadCastType_HeroUpdate, "ChooseHeroPanel_RefreshPanel");
  // The answer is delivered by name, so kOwner must also be the name under which defineGlobals
  // registers the callback.
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_HERO_REVIVETIME_IMM, kOwner);
  // The hero detail answers the buys sent from this list: it binds their replies when it is built,
  // so it is built with the list, whether or not the player ever opens a hero's detail.
  HeroInfoPanel_getModule();
  return true;
}

void ChooseHeroPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("ChooseHeroPanel_RefreshPanel", [] { ChooseHeroPanel_getModule().refreshPanel(); });
  g.define<void()>("ChooseHeroPanel_RefreshByShowFalse", [] {});
  g.define<void(int)>("ChooseHeroPanel_RefreshCell", [](int cell) { ChooseHeroPanel_getModule().refreshCell(cell); });
  // The accessor builds a module that is not there yet, so the tick first asks whether this one is
  // loaded; otherwise a mere update would create the panel.
  g.define<void(float)>("ChooseHeroPanel_Update", [](float) {
    if (ModuleTable::instance().isLoaded("src/UI/Hero/ChooseHeroPanel")) ChooseHeroPanel_getModule().update();
  });
  g.define<void(WidgetRef, int)>("ChooseHeroPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    ChooseHeroPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(int, const Message&)>(kOwner, [](int msgId, const Message& message) {
    ChooseHeroPanel_getModule().onMessage(msgId, message);
  });
}

void ChooseHeroPanel::show(bool visible) { panel_->show(visible); }

void ChooseHeroPanel::close() { panel_->close(); }

// --- Painting ---

void ChooseHeroPanel::refreshPanel() {
  // The old records go first, so update cannot act on rows of the previous list. Rows are recorded
  // again as their cells are painted.
  rowStates_.clear();
  refreshAllHeroInfo();
}

void ChooseHeroPanel::refreshAllHeroInfo() { list_->setCellNums(CardManager_getModule().getHeroCardNums()); }

void ChooseHeroPanel::refreshCell(int cellIndex) {
  WidgetRef cell = list_->getCell(cellIndex);
  if (!cell) return;
  // Cell 0 is row 1; code that starts from a row subtracts 1 to get back to the cell.
  const int row = cellIndex + 1;
  CardManager& cards = CardManager_getModule();
  const int heroId = cards.getHeroCardIdByIndex(row).id;
  StaticRecordPtr record = StaticDataManager::instance().getHeroInfo(heroId);
  auto hero = NativeHeroManager::instance().getHero(heroId);
  if (!record || !hero) {
    log("row " + std::to_string(row) + ": hero " + std::to_string(heroId) + " has no record or no host hero");
    return;
  }
  const bool inDeck = CardDataMng_getModule().isHeroInFormation(static_cast<uint32_t>(heroId));
  WidgetRef button = cell->getChildByName("heroButton");
  // The row as a whole takes no touches. Its picture and inner buttons do, each tagged with the
  // hero id for onTouch.
  button->setTouchEnabled(false);
  button->setBtnBounced(false);
  button->getChildByName("frameHaveChoose")->setVisible(inDeck);
  WidgetRef picture = button->getChildByName("imageViewHero");
  picture->setTag(heroId);
  picture->setTouchEnabled(true);
  CardInfoRefresh_getModule().refreshCardInfo(kHero, heroId, picture, false, hero->getLevel(), 0, 0);
  button->getChildByName("panelUpGrade")->setVisible(false);
  button->getChildByName("panelSkill")->setVisible(false);
  button->getChildByName("labelName")->setText(text(static_cast<int>(record->getInt("nameId"))));

  const int state = cards.getHeroState(heroId);
  WidgetRef lock = button->getChildByName("labelLock"), buyButton = button->getChildByName("btnBuy");
  WidgetRef unlock = button->getChildByName("panelUnlock"), pickButton = button->getChildByName("btnGoBattle");
  WidgetRef levelFrame = picture->getChildByName("frameLVBG"), deadCover = picture->getChildByName("panelDie");
  WidgetRef revive = button->getChildByName("panelDie");
  // A cell may have been painted for another hero or state, so each state's widgets are hidden
  // first and the cases below show only what they need. A state without a case shows none of them.
  for (const WidgetRef& w : {lock, buyButton, unlock, pickButton, levelFrame, deadCover, revive}) w->setVisible(false);
  switch (state) {
    case HeroState::NoOpen:
      lock->setVisible(true);
      // A hero not yet open cannot be tapped for its details either.
      picture->setTouchEnabled(false);
      break;
    case HeroState::None:
      paintPrice(button, heroId);
      break;
    case HeroState::Skill: {
      levelFrame->setVisible(true);
      pickButton->setVisible(true);
      pickButton->setTag(heroId);
      // A hero already in a deck keeps the button, but dimmed, untouchable and with the chosen
      // mark in place of its title, so it cannot be picked again from here.
      pickButton->setBright(!inDeck);
      pickButton->setTouchEnabled(!inDeck);
      pickButton->getChildByName("labelTitle")->setVisible(!inDeck);
      pickButton->getChildByName("imageViewChoose")->setVisible(inDeck);
      break;
    }
    case HeroState::Die:
    case HeroState::DieAndLvUp:
      deadLabelPhase_ = 0;
      deadCover->setVisible(true);
      deadCover->getChildByName("labelDie")->setText(text(kDeadText));
      levelFrame->setVisible(true);
      revive->setVisible(true);
      paintRevive(button, heroId);
      break;
    case HeroState::LvUp:
      levelFrame->setVisible(true);
      break;
    default:
      break;
  }
  // Records what the row now shows, not what the hero may become later; update relies on this to
  // notice rows that have run out of time.
  rowStates_[row] = state;
}

// With the unlock conditions met there is one price, on the buy button. Otherwise there are two:
// the unlock panel shows the conditions with the normal price, and the button shows the price for
// buying at once without them. buy makes the same choice, so the button's price matches the
// request it leads to.
void ChooseHeroPanel::paintPrice(const WidgetRef& button, int heroId) {
  const CardInfoRefresh& painter = CardInfoRefresh_getModule();
  const CardInfoRefresh::NeedRes buyCost = painter.getHeroBuyNeedRes(heroId);
  const bool conditionsMet = CardManager_getModule().isCardUnlockByRule(kHero, heroId);
  auto paint = [&painter](const WidgetRef& icon, const WidgetRef& amount, const CardInfoRefresh::NeedRes& cost) {
    icon->loadTexture(painter.getItemIcon(cost.resourceType, cost.subType, ""));
    amount->setText(std::to_string(cost.nums));
    // Holding exactly the price is enough: for a cost of 500, holding 500 paints it white and 499
    // red.
    amount->setColor(cost.nums <= painter.getNeedResCanCostNums(cost.resourceType, cost.subType) ? kWhite : kRed);
  };
  WidgetRef buyButton = button->getChildByName("btnBuy");
  buyButton->setVisible(true);
  buyButton->setTag(heroId);
  WidgetRef unlock = button->getChildByName("panelUnlock");
  unlock->setVisible(!conditionsMet);
  if (conditionsMet) {
    paint(buyButton->getChildByName("iconCost"), buyButton->getChildByName("labelNum"), buyCost);
    return;
  }
  unlock->getChildByName("labelUnlock_1")->setText(CardManager_getModule().getHeroUnlockResume(heroId));
  paint(unlock->getChildByName("iconCost"), unlock->getChildByName("labelNum"), buyCost);
  paint(buyButton->getChildByName("iconCost"), buyButton->getChildByName("labelNum"), painter.getHeroBuyImmNeedRes(heroId));
}

// Used for the first paint of a dead row and again on each update, so it touches only the parts
// that change with time, plus the button's tag.
void ChooseHeroPanel::paintRevive(const WidgetRef& button, int heroId) {
  auto hero = NativeHeroManager::instance().getHero(heroId);
  if (!hero) return;
  const int64_t left = shownSeconds(secondsUntil(hero->getReviveTime()));
  StaticRecordPtr level = StaticDataManager::instance().getHeroLvlInfo(heroId, hero->getLevel());
  // reviveTime is in minutes, the time left in seconds. With a reviveTime of 10 the total is 600,
  // so 150 seconds left put the bar at 25 percent; it empties as the revival nears.
  const int64_t total = level ? level->getInt("reviveTime") * 60 : 0;
  WidgetRef revive = button->getChildByName("panelDie");
  WidgetRef bar = revive->getChildByName("progressBG");
  bar->getChildByName("labelNum")->setText(CommonUITool_getModule().getSubTimeShow(left));
  // A level without a revive time shows the bar full.
  bar->getChildByName("progressHero")->setPercent(total > 0 ? static_cast<float>(left) * 100 / static_cast<float>(total) : 100);
  revive->getChildByName("btnSpeedDie")->setTag(heroId);
}

void ChooseHeroPanel::repaintRecordedRows() {
  // refreshCell writes rowStates_, so the loop walks a copy. Only rows painted since the last
  // refreshPanel are in it.
  const std::map<int, int> rows = rowStates_;
  for (const auto& [row, state] : rows) refreshCell(row - 1);
}

void ChooseHeroPanel::update() {
  if (!isShown()) return;
  // Read once, so the end checks of the rows in one pass compare with the same moment.
  const int64_t now = serverTime();
  const std::map<int, int> rows = rowStates_;
  for (const auto& [row, state] : rows) {
    WidgetRef cell = list_->getCell(row - 1);
    if (!cell) continue;
    const int heroId = CardManager_getModule().getHeroCardIdByIndex(row).id;
    if (dead(state)) {
      auto hero = NativeHeroManager::instance().getHero(heroId);
      if (!hero || hero->getReviveTime() <= now) {
        // The time is up, or the host hero is gone: refreshCell asks for the state anew and
        // records it, so a revived hero's row leaves the countdown.
        refreshCell(row - 1);
        continue;
      }
      WidgetRef button = cell->getChildByName("heroButton");
      paintRevive(button, heroId);
      // Painting a dead row starts the phase at 0, so with one dead hero the updates show 55094,
      // 55095, 55093 and so on.
      deadLabelPhase_ = (deadLabelPhase_ + 1) % 3;
      button->getChildByName("imageViewHero")->getChildByName("panelDie")->getChildByName("labelDie")->setText(
          text(kDeadText + deadLabelPhase_));
    } else if (state == HeroState::LvUp && NativeHeroManager::instance().getUpgradeEndTime() <= now) {
      // Upgrading rows show no countdown, so they need repainting only once the upgrade has ended.
      // The end time belongs to the hero manager as a whole, not to one hero.
      refreshCell(row - 1);
    }
  }
}

// --- Actions ---

void ChooseHeroPanel::buy(int heroId) {
  if (heroId == 0) return;
  const CardInfoRefresh& painter = CardInfoRefresh_getModule();
  // This one answer selects the cost, the request and the text together, so the popup cannot name
  // one price and send the request for the other.
  const bool conditionsMet = CardManager_getModule().isCardUnlockByRule(kHero, heroId);
  const CardInfoRefresh::NeedRes cost = conditionsMet ? painter.getHeroBuyNeedRes(heroId) : painter.getHeroBuyImmNeedRes(heroId);
  // The callbacks unpack their parameter with any_cast<int>, which throws for another type, so the
  // id passed along must remain an int.
  DialogAction action = conditionsMet
                            ? DialogAction([](const DialogParam& p) { ChooseHeroPanel_getModule().buyHero(std::any_cast<int>(p)); })
                            : DialogAction([](const DialogParam& p) { ChooseHeroPanel_getModule().buyImmHero(std::any_cast<int>(p)); });
  PopupWindowPanel_getModule().showByCostType(UpgradeType::buyHero, heroId, {cost.resourceType, cost.subType, cost.nums},
                                              std::move(action), kBuyTitle, conditionsMet ? kBuyText : kBuyImmText,
                                              kShortfallText);
}

void ChooseHeroPanel::buyHero(int heroId) {
  const std::optional<uint16_t> id = requestId(heroId);
  // An id that cannot be sent stops here, before MainHomePanel is touched.
  if (!id) return;
  MainHomePanel_getModule().isRefreshExp(false);
  msg::write_buffer(Msg_Request_HeroUnlock{.BaseID = *id});
}

void ChooseHeroPanel::buyImmHero(int heroId) {
  const std::optional<uint16_t> id = requestId(heroId);
  if (!id) return;
  MainHomePanel_getModule().isRefreshExp(false);
  msg::write_buffer(Msg_Request_HeroUnlockImm{.BaseID = *id});
}

// Sends only the hero id, not the price shown in the dialog. The result arrives in onMessage.
void ChooseHeroPanel::requestHeroReviveImm(int heroId) {
  if (const std::optional<uint16_t> id = requestId(heroId)) msg::write_buffer(Msg_Request_HeroReviveTimeImm{.BaseID = *id});
}

void ChooseHeroPanel::pick(int heroId) {
  WindTextPanel::instance().pushString(kPickedText, kGreen);
  CardDataMng& decks = CardDataMng_getModule();
  // The deck must hold the new hero before the card room is refreshed or the deck is sent, since
  // both follow from it.
  decks.setFormationHeroId(decks.getCurFormationIdx(), static_cast<uint32_t>(heroId));
  if (panelState_ == HeroPanelState::Formation) {
    CardRoomPanel_getModule().refreshHeroInfo();
  } else {
    // Outside the Formation state the pick is sent to the server straight away; in it, only the
    // card room's hero is refreshed here.
    decks.requestSetForamtion(decks.getCurFormationIdx());
  }
  // A pick changes at least two rows, the new hero's and that of the hero it replaces, so the
  // recorded rows are all repainted.
  repaintRecordedRows();
}

// Prices the remaining time in gold, then takes one of four ways: offer the shop when neither gold
// nor diamonds suffice, confirm with diamonds covering the missing gold, revive at once when the
// price is 0, or confirm the gold price.
void ChooseHeroPanel::reviveBtnEvent(int heroId) {
  auto hero = NativeHeroManager::instance().getHero(heroId);
  if (!hero) {
    log("no host hero " + std::to_string(heroId) + " to revive");
    return;
  }
  // The price is worked out for the moment of the tap and is not updated while the dialog is open.
  const int64_t left = secondsUntil(hero->getReviveTime());
  const int64_t units = CalTimePrice_getModule().CalcReviveTime_Credit(left);
  TimePriceManager& prices = TimePriceManager::instance();
  const int gold = prices.CalcCredit_Gold(units);
  NativePlayer& player = NativePlayer::instance();
  ConfirmPanel& confirm = ConfirmPanel_getModule();
  const DialogAction revive = [](const DialogParam& p) { ChooseHeroPanel_getModule().requestHeroReviveImm(std::any_cast<int>(p)); };
  const DialogAction cancel = [](const DialogParam&) {};
  if (player.getGold() < gold) {
    // Only the shortfall is converted: at a price of 300 with 100 gold held, diamonds are needed
    // for 200.
    const int diamonds = prices.CalcTime_CreditByGold(gold - player.getGold());
    if (player.getCredit() < diamonds) {
      // The confirm panel is shared with other screens, so each branch sets both of its buttons
      // before showing it.
      confirm.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                                    [](const DialogParam&) { StoreMainPanel_getModule().openShop(ShopType::Resources); });
      confirm.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel, cancel);
      confirm.showByContent(formatText(text(kReviveUnaffordableText), gold));
    } else {
      confirm.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, revive, heroId);
      confirm.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel, cancel);
      confirm.showByContent(formatText(text(kReviveWithDiamondsText), gold, diamonds));
    }
  } else if (gold == 0) {
    // Nothing to pay means nothing to confirm.
    requestHeroReviveImm(heroId);
  } else {
    confirm.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, revive, heroId);
    confirm.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel, cancel);
    confirm.showByContent(formatText(text(kReviveText), gold));
  }
}

// --- Touches and answers ---

void ChooseHeroPanel::onTouch(const WidgetRef& widget, int eventType) {
  // Acts on release only; the earlier phases of the same touch would otherwise trigger the action
  // more than once.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeHeroButton") {
    show(false);
  } else if (name == "imageViewHero") {
    HeroInfoPanel& detail = HeroInfoPanel_getModule();
    // The hero is selected before the detail is shown, so it opens on the tapped one.
    detail.setSelHeroId(widget->getTag(), 1, true);
    detail.show(true);
  } else if (name == "btnSpeedDie") {
    reviveBtnEvent(widget->getTag());
  } else if (name == "btnGoBattle") {
    pick(widget->getTag());
  } else if (name == "btnBuy") {
    buy(widget->getTag());
  }
}

void ChooseHeroPanel::onMessage(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_HERO_REVIVETIME_IMM) return;
  auto answer = msg::read_answer<Msg_Resp_HeroReviveTimeImm>(message, kOwner);
  // An answer that cannot be read changes nothing on the screen.
  if (!answer) return;
  // A BaseID of 0 is the server's refusal: the player is told, and the rows keep their countdown.
  if (answer->BaseID == 0) {
    WindTextPanel::instance().pushString(kReviveRefusedText);
    return;
  }
  // The whole list is refreshed, which drops the recorded dead state. The card room shows the hero
  // as well and is refreshed separately below.
  refreshPanel();
  WindTextPanel::instance().pushString(kRevivedText, kGreen);
  CardRoomPanel_getModule().refreshHeroCard();
}
