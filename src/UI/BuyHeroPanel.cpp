/*
 * Carries a hero purchase from the choice of payment to the server's answer. A refresh clears the
 * choice and paints the prices, the check boxes set buyWay, and the buy button checks price and
 * balance before sending the request. The answer arrives later through a registered message
 * handler, which closes the dialog on success and refreshes the hero panel. These steps share
 * heroId and buyWay, so the hero has to be set before the refresh.
 */
#include "src/UI/BuyHeroPanel.h"

#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/UI/HeroPanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/ShopGoods.h"

CLIENT_MODULE(BuyHeroPanel, "src/UI/BuyHeroPanel");

namespace {

constexpr const char* kOwner = "BuyHeroPanel_NetCallback";
constexpr const char* kSelected = "BuyHeroPanel_SelectedCallBack";
constexpr int kChooseWayText = 30137, kTooFewDiamondsText = 30135, kNoPowderText = 30136, kBoughtText = 30133,
              kRefusedText = 30134;
constexpr int kDiamondResource = ItemType::credit, kPowderResource = 11;
constexpr Color kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0};

void log(const std::string& line) { GameHost::instance().cclog("BuyHeroPanel: " + line); }

struct Price {
  int resourceType = 0;
  long long amount = 0;
};

// A price of the hero shop record ("diamondPrice" or "powderPrice", each a {resourceType,
// subType, nums} entry); none without a record or that price.
std::optional<Price> price(int heroId, const std::string& field) {
  // Looked up on each call, so the price painted and the price checked before buying come from the
  // same record field.
  StaticRecordPtr record = StaticDataManager::instance().getHeroShopInfo(heroId);
  if (!record) return std::nullopt;
  const std::optional<shop_goods::Item> entry = shop_goods::firstItem(*record, field.c_str());
  if (!entry) return std::nullopt;
  return Price{entry->type, entry->nums};
}

}  // namespace

BuyHeroPanel& BuyHeroPanel_getModule() { return ModuleTable::instance().access<BuyHeroPanel>("src/UI/BuyHeroPanel"); }

bool BuyHeroPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BuyHeroPanel", false);
  if (!panel_) return false;
  diamondBox_ = panel_->getQZChildByName("diamondCheckBox");
  powderBox_ = panel_->getQZChildByName("powderCheckBox");
  diamondCost_ = panel_->getQZChildByName("labelCostDiamondNum");
  powderCost_ = panel_->getQZChildByName("labelCostPowderNum");
  heroIcon_ = panel_->getQZChildByName("heroIconSprite");
  // Both boxes report to one callback, which tells them apart by widget name.
  for (const WidgetRef& box : {diamondBox_, powderBox_}) box->addEventListenerCheckBox(kSelected);
  // The handler is given by name; defineGlobals registers the function under the same constant.
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_HEROSHOP_BUY, kOwner);
  return true;
}

void BuyHeroPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("BuyHeroPanel_RefreshPanel", [] { BuyHeroPanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("BuyHeroPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BuyHeroPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(WidgetRef, int)>(kSelected, [](WidgetRef box, int state) { BuyHeroPanel_getModule().onSelected(box, state); });
  g.define<void(float)>("BuyHeroPanel_Update", [](float) {});
  g.define<void(int, const Message&)>(kOwner, [](int msgId, const Message& message) {
    BuyHeroPanel_getModule().onMessage(msgId, message);
  });
}

void BuyHeroPanel::refreshPanel() {
  // Drops an earlier choice, so the player has to choose again for the hero now shown.
  setBuyWay(kWayNone);
  // The amount is compared with the player's credit, which makes sense only if the price is in
  // that resource.
  if (auto diamonds = price(heroId, "diamondPrice"); diamonds && diamonds->resourceType == kDiamondResource) {
    diamondCost_->setText(std::to_string(diamonds->amount));
    // Having exactly the price is enough: 100 against 100 stays white, 99 turns red.
    // requestBuyHero uses the same comparison.
    diamondCost_->setColor(NativePlayer::instance().getCredit() < diamonds->amount ? kRed : kWhite);
  }
  if (auto powder = price(heroId, "powderPrice"); powder && powder->resourceType == kPowderResource) {
    powderCost_->setText(std::to_string(powder->amount));
    // Red whatever the player owns, because requestBuyHero sends nothing for powder.
    powderCost_->setColor(kRed);
  }
  IconManager_getModule().createIconByHeroId(heroId, 0, heroIcon_, iconSizeType::big);
}

// Comparing both boxes with the one value keeps them exclusive: setting diamonds selects the first
// and clears the second in the same call.
void BuyHeroPanel::setBuyWay(int way) {
  buyWay = way;
  diamondBox_->setSelectedState(way == kWayDiamonds);
  powderBox_->setSelectedState(way == kWayPowder);
}

void BuyHeroPanel::onSelected(const WidgetRef& checkBox, int state) {
  const bool selected = state == CheckBoxState::selected;
  const std::string name = checkBox->getName();
  // Clearing a selected box goes back to no choice, and selecting one clears the other through
  // setBuyWay.
  if (name == "diamondCheckBox") setBuyWay(selected ? kWayDiamonds : kWayNone);
  if (name == "powderCheckBox") setBuyWay(selected ? kWayPowder : kWayNone);
}

// Ends at the first check that fails. Sending changes neither heroId nor buyWay and leaves the
// dialog open; what happens next is decided in onMessage.
void BuyHeroPanel::requestBuyHero() {
  WindTextPanel& toasts = WindTextPanel::instance();
  if (buyWay == kWayNone) {
    toasts.pushString(kChooseWayText, kRed);
    return;
  }
  if (buyWay == kWayDiamonds) {
    auto diamonds = price(heroId, "diamondPrice");
    // A missing price, or one in another resource, ends the request without a message to the
    // player.
    if (!diamonds || diamonds->resourceType != kDiamondResource) return;
    if (NativePlayer::instance().getCredit() < diamonds->amount) {
      toasts.pushString(kTooFewDiamondsText, kRed);
      return;
    }
    // The request holds the id in 16 bits, and the cast below would wrap a larger one: 65537 would
    // arrive as 1, a different hero. Zero, the value left after a purchase, is refused too.
    if (heroId <= 0 || heroId > 0xFFFF) {
      log("a hero id the request cannot carry");
      return;
    }
    NetManager_getModule().sendMsg(
        MSG_REQUEST_HEROSHOP_BUY{.ID = static_cast<uint16_t>(heroId), .Type = static_cast<uint8_t>(kWayDiamonds)});
    return;
  }
  // Paying with hero powder is not open: the player is told so and nothing is sent.
  auto powder = price(heroId, "powderPrice");
  if (powder && powder->resourceType == kPowderResource) toasts.pushString(kNoPowderText, kRed);
}

void BuyHeroPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") show(false);
  if (name == "buyButton") requestBuyHero();
}

void BuyHeroPanel::onMessage(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_HEROSHOP_BUY) return;
  const auto* answer = message.as<MSG_RESP_HEROSHOP_BUY>();
  if (!answer) {
    log("a hero purchase answer that cannot be read");
    return;
  }
  switch (answer->Ret) {
    case 0:
      WindTextPanel::instance().pushString(kBoughtText, kGreen);
      // Forgets the hero just bought; a new id has to be set before the next purchase.
      heroId = 0;
      show(false);
      HeroPanel_getModule().forceRefreshPanel();
      break;
    // A refusal leaves the dialog open with its hero and choice intact, so the player can try
    // again.
    case 1: WindTextPanel::instance().pushString(kRefusedText, kRed); break;
    default: log("a hero purchase answer with the unknown result " + std::to_string(answer->Ret));
  }
}
