/*
 * Runs one shared confirmation dialog for plain questions, diamond prices, resource costs and
 * building or card upgrades. Each mode shows the panel in a state, fills in title, text and price,
 * and stores an action that the confirm button takes out and runs once. Upgrade modes first work
 * out what resources are lacking into lack_, price that lack in diamonds, and then pick the
 * wording and the action; an upgrade that needs no payment skips the question. Since every show
 * call hides the resource row, a mode that wants the row makes it visible after showing the panel.
 */
#include "src/UI/PopupWindowPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/ItemManager.h"
#include "host/Message.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "host/TimePriceManager.h"
#include "src/Enum.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/SoldierInfoPanel.h"

CLIENT_MODULE(PopupWindowPanel, "src/UI/PopupWindowPanel");

namespace {

constexpr Color kAffordable{255, 255, 255};
constexpr Color kUnaffordable{255, 0, 0};
// The clear removes children numbered 1 to this count, so a row must not hold more entries than
// this if the next fill is to start empty.
constexpr int kRowEntriesCleared = 5;
constexpr float kRowIconGap = 10, kRowEntryGap = 20;

constexpr int kFillInTitleId = 30019, kFillInTextId = 55151;
constexpr int kDiamondsShortTextId = 55054, kResourcesShortTextId = 30004;
constexpr int kInstantTitleId = 50061, kBuildingTitleId = 30107;
constexpr int kSoldierTitleId = 51198, kHeroTitleId = 51199;
constexpr int kInstantBuildingTextId = 30110, kShortTextId = 30114;
constexpr int kBusyShortTextId = 30112, kBusyTextId = 30113;
constexpr int kInstantCardShortTextId = 30118, kInstantCardTextId = 30117;

std::string text(int textId) {
  return MapResumeManager::instance().getContent(textId);
}

std::string slotPath(int slot) {
  return "itemLayout.itemBGSprite_" + std::to_string(slot);
}

std::string diamondIcon(const std::string& suffix) {
  return CardInfoRefresh_getModule().getItemIcon(ItemType::credit, 0, suffix);
}

// The modes whose actions take no parameter.
DialogAction ignoringParameter(std::function<void()> action) {
  // An empty action stays empty. Wrapped in the lambda it would count as set, pass the checks
  // before the call and throw std::bad_function_call when run.
  if (!action) return nullptr;
  return [action = std::move(action)](const DialogParam&) { action(); };
}

}  // namespace

// What an upgrade asks of the player. Without `ask` the upgrade needs no payment and its
// action runs at once.
struct PopupWindowPanel::UpgradeCase {
  bool ask = true;
  int titleId{};
  int textId{};
  std::vector<FormatArg> args;
  int price{};
  DialogParam parameter;
  DialogAction action;
};

PopupWindowPanel& PopupWindowPanel_getModule() {
  return ModuleTable::instance().access<PopupWindowPanel>("src/UI/PopupWindowPanel");
}

bool PopupWindowPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("PopupWindowPanel", false);
  title_ = panel_->getQZChildByName("titleTextBMFont");
  info_ = panel_->getQZChildByName("infoTextBMFont");
  confirmButton_ = panel_->getQZChildByName("determineButton");
  priceLabel_ = panel_->getQZChildByName("determineButton.btnTextBMFont");
  priceIcon_ = panel_->getQZChildByName("determineButton.iconSprite");
  resourceNode_ = panel_->getQZChildByName("resourceNode");
  itemLayout_ = panel_->getQZChildByName("itemLayout");
  WidgetRef firstSlot = panel_->getQZChildByName(slotPath(1));
  // These measures are taken from the layout once, before setItems moves any slot, and setItems
  // computes its positions from them.
  itemRowWidth_ = itemLayout_->getContentSize().width;
  slotWidth_ = firstSlot->getContentSize().width;
  firstSlot_ = {firstSlot->getPositionX(), firstSlot->getPositionY()};
  return true;
}

void PopupWindowPanel::defineGlobals() {
  auto& g = globals();
  g.define<void(WidgetRef, int)>("PopupWindowPanel_TouchCallback",
                                 [](WidgetRef widget, int eventType) {
                                   PopupWindowPanel_getModule().onTouch(widget, eventType);
                                 });
  g.define<void()>("PopupWindowPanel_RefreshPanel", [] {});
  g.define<void()>("PopupWindowPanel_RefreshByShowFalse", [] {});
  g.define<void(int, const Message&)>("PopupWindowPanel_NetCallback", [](int, const Message&) {});
}

void PopupWindowPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "determineButton") {
    DialogAction action = std::exchange(confirmAction_, nullptr);
    // A copy, because the action may open the dialog again and so replace confirmParam_ while it
    // is still reading its parameter.
    const DialogParam parameter = confirmParam_;
    // Hidden first, so that an action which opens the dialog again keeps it open; nothing of
    // this record is touched after the action.
    show(false);
    if (action) action(parameter);
  } else if (name == "closeButton") {
    show(false);
  }
}

// Hiding drops the pending action, so an action from a dismissed dialog cannot run in a later one.
// Showing keeps it. The resource row is hidden either way, so its visibility must be set after
// this call.
void PopupWindowPanel::show(bool visible) {
  if (!visible) confirmAction_ = nullptr;
  resourceNode_->setVisible(false);
  panel_->show(visible);
}

void PopupWindowPanel::showByState(const std::string& state) {
  show(true);
  panel_->playAnimation(state);
}

void PopupWindowPanel::setTitle(const std::string& text) {
  title_->setText(text);
}
void PopupWindowPanel::setContent(const std::string& text) {
  info_->setText(text);
}
void PopupWindowPanel::setConfirmButtonText(const std::string& text) {
  priceLabel_->setText(text);
}
void PopupWindowPanel::registerConfirmCallback(DialogAction action) {
  storeConfirm(std::move(action));
}
void PopupWindowPanel::close() {
  panel_->close();
}

void PopupWindowPanel::diamondIsNotEnough() const {
  WindTextPanel::instance().pushString(kDiamondsShortTextId);
}
void PopupWindowPanel::resIsNotEnough() const {
  WindTextPanel::instance().pushString(kResourcesShortTextId);
}

void PopupWindowPanel::setPrice(int price, const std::string& icon, bool inDiamonds) {
  priceLabel_->setText(std::to_string(price));
  // Just diamond prices are compared with the player's balance; prices in other resources stay
  // white. With 30 diamonds, a price of 50 turns red, while a price of 30 stays white.
  const bool unaffordable = inDiamonds && NativePlayer::instance().getCredit() < price;
  priceLabel_->setColor(unaffordable ? kUnaffordable : kAffordable);
  priceIcon_->loadTexture(icon);
}

void PopupWindowPanel::showWithoutDiamondArgs(int titleId, int textId, std::function<void()> action,
                                              const std::vector<FormatArg>& args) {
  panel_->setCallbackPanelName("");
  showByState(stateNone);
  setTitle(text(titleId));
  setContent(formatTextArgs(text(textId), args));
  storeConfirm(ignoringParameter(std::move(action)));
}

void PopupWindowPanel::showCommon(int titleId, int textId, int price,
                                  std::function<void()> action) {
  panel_->setCallbackPanelName("");
  showByState(stateResource);
  setTitle(text(titleId));
  setContent(formatText(text(textId), price));
  // Common prices are in diamonds: the icon says so, whatever an earlier mode showed.
  setPrice(price, diamondIcon(""), true);
  storeConfirm(ignoringParameter(std::move(action)));
}

void PopupWindowPanel::showBySignFillType(const DialogParam& fillInfo, int day,
                                          std::function<void()> action) {
  panel_->setCallbackPanelName("");
  // The day's own price when the table gives one, the month's formula price otherwise: the
  // same price the fill-in request checks.
  const T_CostInfo* cost = std::any_cast<T_CostInfo>(&fillInfo);
  const int diamonds = LastLoginRewardMng_getModule().getSignFillPrice(cost ? *cost : T_CostInfo{});
  showByState(stateResource);
  storeConfirm(ignoringParameter(std::move(action)));
  setTitle(text(kFillInTitleId));
  setContent(formatText(text(kFillInTextId), diamonds, day));
  setPrice(diamonds, diamondIcon(""), true);
}

// Asks to pay a cost in its own resource, or, when the player has too little of it, to pay
// diamonds for the missing part. The first argument has no effect. The action gets `parameter` on
// confirmation in both cases.
void PopupWindowPanel::showByCostType(int, DialogParam parameter, ResourceCost cost,
                                      DialogAction action, int titleId, int textId,
                                      int shortfallTextId) {
  panel_->setCallbackPanelName("");
  const int diamonds = NativePlayer::instance().getCredit();
  // Checked before the panel is shown: a diamond cost above the balance gives just a message, and
  // the dialog and its stored action stay as they were. A cost equal to the balance passes.
  if (cost.resourceType == ItemType::credit && cost.nums > diamonds) {
    diamondIsNotEnough();
    return;
  }
  showByState(stateResource);
  setTitle(text(titleId));
  confirmParam_ = std::move(parameter);
  CardInfoRefresh& cards = CardInfoRefresh_getModule();
  // What is still missing after the player's usable stock: a cost of 500 with 320 usable gives
  // 180, and 600 usable gives -100, which counts as covered. Diamond costs were already checked
  // above, so they have no shortfall here.
  const int shortfall =
      cost.resourceType == ItemType::credit
          ? 0
          : cost.nums - cards.getNeedResCanCostNums(cost.resourceType, cost.subType);
  if (shortfall <= 0) {
    setContent(formatText(text(textId), cost.nums));
    setPrice(cost.nums, cards.getItemIcon(cost.resourceType, cost.subType, ""),
             cost.resourceType == ItemType::credit);
    storeConfirm(std::move(action));
    return;
  }
  // Just the missing part is turned into diamonds, not the whole cost; the player's own stock
  // covers the rest.
  const int price = cards.getLeftCostToDiamondNeed(cost.resourceType, cost.subType, shortfall);
  setContent(formatText(text(shortfallTextId), price));
  fillResourceRow({{cost.resourceType, shortfall}});
  // Has to follow showByState, which hides the row through show.
  resourceNode_->setVisible(true);
  setPrice(price, diamondIcon(""), true);
  // The dialog still opens with the price in red, but confirming then shows the shortage message
  // instead of running the caller's action.
  if (diamonds < price) {
    storeConfirm([](const DialogParam&) { PopupWindowPanel_getModule().resIsNotEnough(); });
  } else {
    storeConfirm(std::move(action));
  }
}

// Settles an upgrade of a building or a card: asks first when the case requires payment, otherwise
// starts it directly. For a building, objectId is the building id and cardType is not used; for a
// card, objectId is the card id within cardType. Other kinds are logged and leave the dialog
// alone.
void PopupWindowPanel::showByUpgradeType(int kind, int objectId, bool instant, int cardType,
                                         bool showDialog) {
  if (kind != UpgradeType::buildingLvlUp && kind != UpgradeType::cardLvlUp) {
    GameHost::instance().cclog("PopupWindowPanel: no upgrade dialog for kind " +
                               std::to_string(kind));
    return;
  }
  panel_->setCallbackPanelName("");
  // Shown before the rest is filled in, because showing hides the resource row that may be turned
  // on further down.
  if (showDialog) showByState(stateResource);
  const bool building = kind == UpgradeType::buildingLvlUp;
  if (building) {
    // Called for its effect on lack_, which the shortage flag, the price and the resource row
    // below are all read from.
    getBuildingUpgradeLackResource(objectId);
  } else {
    getSoldierUpgradeLackResource(cardType, objectId);
  }
  const bool isShort = !lack_.empty();
  const int price = lackPrice();
  UpgradeCase upgrade = building ? buildingCase(objectId, instant, isShort, price)
                                 : cardCase(cardType, objectId, instant, isShort, price);
  if (!upgrade.ask) {
    // Hiding clears the stored action, but the one run here belongs to the local case and is not
    // affected. Hiding first also lets the action open a dialog of its own.
    show(false);
    upgrade.action(upgrade.parameter);
    return;
  }
  confirmParam_ = upgrade.parameter;
  storeConfirm(upgrade.action);
  setTitle(text(upgrade.titleId));
  setContent(formatTextArgs(text(upgrade.textId), upgrade.args));
  // The row lists the missing resources for a normal upgrade only. An instant upgrade hides it
  // even when something is lacking.
  if (!instant && isShort) {
    fillResourceRow({lack_.begin(), lack_.end()});
    resourceNode_->setVisible(true);
  } else {
    clearResourceRow();
    resourceNode_->setVisible(false);
  }
  setPrice(upgrade.price, diamondIcon("_small"), true);
  // Without a dialog the confirmation is taken as given. The action is removed from the member
  // before it runs, so it cannot be run a second time by a later tap.
  if (!showDialog && confirmAction_) {
    DialogAction action = std::exchange(confirmAction_, nullptr);
    action(confirmParam_);
  }
}

// Chooses among three building cases: finish at once, free a busy builder first, or start a normal
// upgrade. `isShort` and `price` describe the lacking resources; the instant case takes its price
// from elsewhere and does not use them.
PopupWindowPanel::UpgradeCase PopupWindowPanel::buildingCase(int buildingId, bool instant,
                                                             bool isShort, int price) const {
  BuildManager& city = BuildManager::instance();
  TimePriceManager& prices = TimePriceManager::instance();
  const int first = city.getMinLeftTimeBuildingId();
  const std::string name = city.getBuildingName(buildingId);
  UpgradeCase upgrade;
  upgrade.parameter = buildingId;
  upgrade.action = [](const DialogParam& p) {
    // any_cast<int> throws unless the parameter holds exactly an int, so the type stored in
    // `parameter` and the casts in these actions must change together.
    BuildUpgradePanel_getModule().requestUpgrade(std::any_cast<int>(p));
  };
  if (instant) {
    upgrade.titleId = kInstantTitleId;
    upgrade.textId = kInstantBuildingTextId;
    // The price the upgrade dialog shows for the same building, and what that price buys: the
    // rest of a running upgrade, whichever ends first, or else the whole next level.
    upgrade.price = BuildUpgradePanel::getInstantFinishPrice(buildingId);
    // Time left means an upgrade is already running, so the request speeds it up; with none left,
    // the request buys the whole next level.
    if (city.getBuildingUpgradeLeftTime(buildingId) > 0) {
      upgrade.action = [](const DialogParam& p) {
        BuildUpgradePanel_getModule().requestUpgradeSpeedUp(std::any_cast<int>(p));
      };
    } else {
      upgrade.action = [](const DialogParam& p) {
        BuildUpgradePanel_getModule().requestUpgradeIMM(std::any_cast<int>(p));
      };
    }
    upgrade.args = {toFormatArg(upgrade.price), toFormatArg(name)};
    return upgrade;
  }
  upgrade.titleId = kBuildingTitleId;
  const bool buildersBusy = city.getUpgradingNums() >= city.getFarmers();
  // Applies when no builder is free and a different building is the next to finish. If this
  // building is itself that one, or there is no such building, the normal case below is used.
  if (buildersBusy && first != 0 && first != buildingId) {
    // The player pays for the missing resources and for the rest of the other building's upgrade:
    // a lack worth 20 and a remaining time worth 35 give 55. `ask` stays true, so he is asked even
    // when no resources are lacking.
    upgrade.price = price + prices.CalcTime_Credit(city.getBuildingUpgradeLeftTime(first));
    upgrade.textId = isShort ? kBusyShortTextId : kBusyTextId;
    upgrade.args = {toFormatArg(city.getBuildingName(first)), toFormatArg(name)};
    return upgrade;
  }
  // With enough resources nothing has to be paid, so the caller starts the upgrade without asking.
  upgrade.ask = isShort;
  upgrade.price = price;
  upgrade.textId = kShortTextId;
  upgrade.args = {toFormatArg(price)};
  return upgrade;
}

// The card counterpart of buildingCase, without a builder check. Its actions ignore the parameter
// and call the soldier or hero panel without naming a card, so the card meant is the one that
// panel works with.
PopupWindowPanel::UpgradeCase PopupWindowPanel::cardCase(int cardType, int cardId, bool instant,
                                                         bool isShort, int price) const {
  UpgradeCase upgrade;
  upgrade.parameter = static_cast<int>(cardKey(cardType, cardId));
  if (instant) {
    const auto running = CardManager_getModule().getCardLevelupInfo(cardType, cardId);
    upgrade.titleId = kInstantTitleId;
    // The lack price and the price of the remaining upgrade time are added: 20 and 35 give 55.
    // `ask` keeps its default, so an instant upgrade is always put to the player.
    upgrade.price = price + TimePriceManager::instance().CalcTime_Credit(running.upgradeLeftTime);
    upgrade.textId = isShort ? kInstantCardShortTextId : kInstantCardTextId;
    upgrade.args = {toFormatArg(upgrade.price),
                    toFormatArg(CardInfoRefresh_getModule().getCardName(cardType, cardId))};
    upgrade.action = [](const DialogParam&) { SoldierInfoPanel_getModule().requestUpgradeIMM(); };
    return upgrade;
  }
  const bool hero = cardType == E_CardType_Hero;
  upgrade.ask = isShort;
  upgrade.titleId = hero ? kHeroTitleId : kSoldierTitleId;
  upgrade.price = price;
  upgrade.textId = kShortTextId;
  upgrade.args = {toFormatArg(price)};
  if (hero) {
    upgrade.action = [](const DialogParam&) { HeroInfoPanel_getModule().requestHeroLvlUp(); };
  } else {
    upgrade.action = [](const DialogParam&) { SoldierInfoPanel_getModule().requestUpgrade(); };
  }
  return upgrade;
}

// Replaces lack_ and returns a reference to it, so the result changes with the next upgrade looked
// at; copy it to keep it. An unknown building is treated as having an empty cost list.
const LackTable& PopupWindowPanel::getBuildingUpgradeLackResource(
    int buildingId) {
  auto building = BuildManager::instance().getBuilding(buildingId);
  lack_ = lackOf(building ? readCostList(building->getBuildingLvlRecord(), "vecConsume")
                            : std::vector<ResourceCost>{});
  return lack_;
}

const LackTable& PopupWindowPanel::getSoldierUpgradeLackResource(int cardType,
                                                                                   int cardId) {
  auto info = CardManager_getModule().getCardLevelupInfo(cardType, cardId);
  // A card without costs is handled as one with an empty cost list.
  lack_ = lackOf(info.costs.value_or(std::vector<ResourceCost>{}));
  return lack_;
}

int PopupWindowPanel::lackPrice() const {
  CardInfoRefresh& cards = CardInfoRefresh_getModule();
  int price = 0;
  // Each kind is converted on its own and the diamond amounts are added: kinds worth 12 and 30
  // give 42. An empty lack table gives 0.
  for (const auto& [kind, shortfall] : lack_) {
    price += cards.getLeftCostToDiamondNeed(kind, 0, shortfall);
  }
  return price;
}

void PopupWindowPanel::clearResourceRow() {
  for (int k = 1; k <= kRowEntriesCleared; ++k) {
    // Finds the children by the names fillResourceRow gives them, so the two must keep the same
    // prefixes and count from 1.
    resourceNode_->removeChildByName("icon" + std::to_string(k));
    resourceNode_->removeChildByName("value" + std::to_string(k));
  }
}

// Builds the row of icon and amount pairs in two passes: the first creates the widgets and adds up
// their width, the second places them centred on the node's origin. It does not make the row
// visible; the caller does that.
void PopupWindowPanel::fillResourceRow(const std::vector<std::pair<int, int>>& entries) {
  clearResourceRow();
  PanelsManager& panels = PanelsManager::instance();
  struct Entry {
    WidgetRef icon, value;
  };
  std::vector<Entry> placed;
  float width = 0;
  for (size_t k = 1; k <= entries.size(); ++k) {
    const auto& [kind, shortfall] = entries[k - 1];
    WidgetRef icon = panels.createWidget(WidgetKind::Sprite, "icon" + std::to_string(k));
    IconManager_getModule().createIconByItemType(kind, 0, icon, iconSizeType::small);
    WidgetRef value = panels.createWidget(WidgetKind::TextBMFont, "value" + std::to_string(k));
    // The text is set before the width is measured below, as the label's width depends on it. The
    // sign is dropped, so a shortfall shows as a plain amount.
    value->setText(std::to_string(std::abs(shortfall)));
    resourceNode_->addChild(icon);
    resourceNode_->addChild(value);
    width +=
        icon->getContentSize().width + kRowIconGap + value->getContentSize().width + kRowEntryGap;
    placed.push_back({icon, value});
  }
  // The gap counted after the last entry separates nothing, and leaving it in would shift the row
  // to the left.
  if (!placed.empty()) width -= kRowEntryGap;
  // One entry with an icon 30 wide and a value 50 wide gives 30 + 10 + 50 = 90, so x starts at
  // -45. The icon is placed at -30 and the value at 20, and the row ends at 45.
  float x = -width / 2;
  for (const Entry& entry : placed) {
    const float iconWidth = entry.icon->getContentSize().width;
    entry.icon->setPosition(x + iconWidth / 2, 0);
    x += iconWidth + kRowIconGap;
    const float valueWidth = entry.value->getContentSize().width;
    entry.value->setPosition(x + valueWidth / 2, 0);
    x += valueWidth + kRowEntryGap;
  }
}

// Fills the item slots and centres the ones in use. A missing list is logged and leaves the slots
// as they are, while an empty list hides them all. Items beyond kItemSlots are not shown.
void PopupWindowPanel::setItems(const std::optional<std::vector<ResourceCost>>& items) {
  if (!items) {
    GameHost::instance().cclog("PopupWindowPanel: setItems without a list of items");
    return;
  }
  // All slots are hidden first, so that a shorter list leaves none of an earlier, longer list on
  // view.
  for (int slot = 1; slot <= kItemSlots; ++slot) {
    panel_->getQZChildByName(slotPath(slot))->setVisible(false);
  }
  const int shown = std::min(static_cast<int>(items->size()), kItemSlots);
  for (int slot = 1; slot <= shown; ++slot) {
    const ResourceCost& item = (*items)[static_cast<size_t>(slot - 1)];
    const std::string path = slotPath(slot);
    WidgetRef background = panel_->getQZChildByName(path);
    background->setVisible(true);
    IconManager_getModule().createIcon(item.resourceType, item.subType, 0,
                                       panel_->getQZChildByName(path + ".itemSprite"));
    panel_->getQZChildByName(path + ".itemNumTextBMFont")->setText(std::to_string(item.nums));
    panel_->getQZChildByName(path + ".itemNameTextBMFont")
        ->setText(ItemManager::instance().getItemName(item.subType, item.resourceType));
    // Centres the used slots in the row. With slots 100 wide, a row 400 wide and three items, the
    // positions are 100, 200 and 300; a single item lands at 200.
    const float x = slotWidth_ * static_cast<float>(slot - 1) -
                    slotWidth_ * static_cast<float>(shown - 1) / 2 + itemRowWidth_ / 2;
    background->setPosition(x, firstSlot_.y);
  }
}
