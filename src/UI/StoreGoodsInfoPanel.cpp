/*
 * Shows one good of the shop, such as a chest, a card or a resource, and buys it. chooseGoods
 * copies the good into the module's fields, and the layout and price methods work from that copy.
 * For the mystery shop goodsID is an index into DiamondsManager's entries and prices rise with
 * each purchase; otherwise it is the id of a static record. buyGoods sends the request, opening
 * the chest reveal first if a static good is a chest. Answers return through onMessage, which
 * updates the screens and passes static shop answers on to the analytics.
 */
#include "src/UI/StoreGoodsInfoPanel.h"

#include <algorithm>
#include <optional>

#include "host/EffectsManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/AnalyticsManager.h"
#include "src/Logic/DiamondsManager.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/Codec.h"
#include "src/Msg/ReadAnswer.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Chest/GetRewardPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/ShopGoods.h"
#include "src/UI/SoldierInfoPanel.h"
#include "src/UI/StoreMainPanel.h"

namespace {

using shop_goods::cardKindOf;
using shop_goods::ownedOf;

constexpr const char* kPath = "src/UI/StoreGoodsInfoPanel";
constexpr const char* kLayout = "StoreGoodsInfoPanel";
constexpr const char* kNetCallback = "StoreGoodsInfoPanel_NetCallback";
constexpr const char* kAnalyticsCallback = "AnalyticsManager_NetCallback";

constexpr int kBuyQuestionText = 50331;
constexpr int kBuyCountText = 50332;
constexpr int kBuyTimesText = 50511;
constexpr int kBoughtText = 30133;
constexpr int kRefusedText = 50333;
constexpr int kNoLevelChestKind = 9;
constexpr int kUpgradeEffect = 133;
constexpr int kUpgradeProgressEffect = 145;

constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};

std::string text(int id) {
  return MapResumeManager::instance().getContent(id);
}
void toast(int id, std::optional<Color> colour = std::nullopt) {
  WindTextPanel::instance().pushString(id, colour);
}
void log(const std::string& line) {
  GameHost::instance().cclog("StoreGoodsInfoPanel: " + line);
}

// The text telling the player that too little of the cost kind is left.
int shortfallText(int costType) {
  switch (costType) {
    case E_CostType_Gold:
      return 51114;
    case E_CostType_Credit:
      return 51113;
    case E_CostType_Wood:
      return 51176;
    case E_CostType_Stone:
      return 51177;
    case E_CostType_Currency:
      return 55073;
    default:
      return 30004;
  }
}

// The unit named after the amount of a resource good.
int unitText(int rewardType) {
  switch (rewardType) {
    case E_RewardType_Gold:
      return 16001;
    case E_RewardType_Wood:
      return 16002;
    case E_RewardType_Stone:
      return 51110;
    case E_RewardType_Credit:
      return 16003;
    default:
      return 0;
  }
}

// The chest kind a static good gives, when its first item is a chest.
std::optional<int> chestOfGoods(int goodsId) {
  // Three things give no chest: an id without a record, a record without a first item, and a first
  // item of another type. buyGoods asks this before sending and onShopBuy on the answer, so both
  // come to the same view of a good.
  const StaticRecordPtr goods = StaticDataManager::instance().getGoodsInfo(goodsId);
  if (!goods) return std::nullopt;
  const std::optional<shop_goods::Item> item = shop_goods::firstItem(*goods, "goodsInfo");
  if (!item || item->type != ItemType::chest) return std::nullopt;
  return item->id;
}

}  // namespace

CLIENT_MODULE(StoreGoodsInfoPanel, kPath);

StoreGoodsInfoPanel& StoreGoodsInfoPanel_getModule() {
  return ModuleTable::instance().access<StoreGoodsInfoPanel>(kPath);
}

bool StoreGoodsInfoPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel(kLayout, false);
  goodsInfo_ = panel_->getQZChildByName("panelGoodsInfo");
  cardInfo_ = panel_->getQZChildByName("panelCardInfo");
  closeButton_ = panel_->getQZChildByName("btnClose");
  closeButton_->setLocalZOrder(10);
  // The analytics binds the shop-buy answer when it is made; it is made first so that this
  // screen's binding, which passes every answer on to it, is the one that holds.
  AnalyticsManager_getModule();
  NetWorker& worker = NetWorker::instance();
  worker.RegisterMsgRawHandler(_MSG_RESP_SHOP_BUY, kNetCallback);
  worker.RegisterMsgRawHandler(_MSG_RESP_MYSTERYSHOP_BUY, kNetCallback);
  return true;
}

void StoreGoodsInfoPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("StoreGoodsInfoPanel_RefreshPanel", [] {});
  g.define<void(WidgetRef, int)>("StoreGoodsInfoPanel_TouchCallback",
                                 [](WidgetRef widget, int eventType) {
                                   StoreGoodsInfoPanel_getModule().onTouch(widget, eventType);
                                 });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    StoreGoodsInfoPanel_getModule().onMessage(msgId, message);
  });
}

// Choosing and showing.

void StoreGoodsInfoPanel::showGoodsInfo(int type, int id) {
  // A choice that fails stops here, so a panel already open keeps showing the earlier good. The
  // layout is filled before the panel is shown.
  if (!chooseGoods(type, id)) return;
  refreshGoodsInfo();
  show(true);
}

bool StoreGoodsInfoPanel::chooseGoods(int type, int id) {
  if (type == ShopType::Mystery) {
    const std::vector<Msg_MysteryShop_DB>& entries = DiamondsManager_getModule().mysteryShopInfo;
    // The sign is tested before the cast, so a negative index cannot turn into a huge size_t.
    // Nothing has been assigned at this point, so after a failure the fields still describe the
    // earlier good as a whole.
    if (id < 0 || static_cast<size_t>(id) >= entries.size()) {
      log("no mystery entry at index " + std::to_string(id) + "; nothing shown");
      return false;
    }
    const Msg_MysteryShop_DB& entry = entries[static_cast<size_t>(id)];
    shopType = type;
    goodsID = id;
    arena_Lvl = 0;
    goodsName.clear();
    goodsPng.clear();
    goodsType = entry.RewardInfo.Type;
    goodsSubType = static_cast<int>(entry.RewardInfo.BaseID);
    goodsNums = entry.RewardInfo.Num;
    vecConsumeType = entry.CostInfo.Type;
    vecConsumeSubType = static_cast<int>(entry.CostInfo.BaseID);
    vecConsumeNums = entry.CostInfo.Num;
    buyTimes = entry.BuyTimes;
    maxBuyTimes = entry.MaxBuyTimes;
    return true;
  }
  const StaticRecordPtr goods = StaticDataManager::instance().getGoodsInfo(id);
  // The first item of each list counts. Both are needed, one for what is bought and one for its
  // price, so a missing one rejects the choice before a field is changed.
  const std::optional<shop_goods::Item> reward =
      goods ? shop_goods::firstItem(*goods, "goodsInfo") : std::nullopt;
  const std::optional<shop_goods::Item> cost =
      goods ? shop_goods::firstItem(*goods, "vecConsume") : std::nullopt;
  if (!reward || !cost) {
    log("goods " + std::to_string(id) + " has no record, item or cost; nothing shown");
    return false;
  }
  shopType = type;
  goodsID = id;
  arena_Lvl = static_cast<int>(goods->getInt("arena_Lvl"));
  goodsName = text(static_cast<int>(goods->getInt("goodsName")));
  goodsPng = goods->getString("goodsPng");
  goodsType = reward->type;
  goodsSubType = reward->id;
  goodsNums = reward->nums;
  vecConsumeType = cost->type;
  vecConsumeSubType = cost->id;
  vecConsumeNums = cost->nums;
  // A static good has no purchase counts: its card layout offers nothing, whatever entry of
  // the mystery shop was shown before.
  buyTimes = 0;
  maxBuyTimes = 0;
  return true;
}

void StoreGoodsInfoPanel::show(bool visible) {
  panel_->show(visible);
  if (visible) Guide_getModule().nextGuide(E_Guide_Step_Shop, E_Guide_Sub_Step_Shop_ClickGoods);
}

void StoreGoodsInfoPanel::close() {
  panel_->close();
}

long long StoreGoodsInfoPanel::getSeriesPrice(long long base, int n) const {
  // The next purchase costs base times one more than the purchases made, so n of them sum to base
  // * (buyTimes * n + n * (n + 1) / 2). With base 10, 2 bought and n = 3 that is 30 + 40 + 50 =
  // 120, and the formula gives 10 * (6 + 6). Other shops charge base each time. Since n is widened
  // first, the products are worked out in 64 bits.
  if (shopType != ShopType::Mystery) return base * n;
  const long long count = n;
  return base * (static_cast<long long>(buyTimes) * count + count * (count + 1) / 2);
}

// Laying out.

void StoreGoodsInfoPanel::refreshGoodsInfo() {
  // This also runs again after a mystery purchase, so it starts from a known state: the goods part
  // is on, the card part and the inner panels are off, and one branch turns on what it needs. A
  // card hides the goods part again, as its purchases have their own two buttons.
  goodsInfo_->setVisible(true);
  cardInfo_->setVisible(false);
  refreshBuyButton();
  goodsInfo_->getChildByName("boxPanel")->setVisible(false);
  goodsInfo_->getChildByName("normalPanel")->setVisible(false);
  goodsInfo_->getChildByName("labelLV")->setVisible(false);
  if (goodsType == E_RewardType_Treasure) {
    refreshBoxInfo();
  } else if (const std::optional<int> cardKind = cardKindOf(goodsType)) {
    goodsInfo_->getChildByName("btnCost")->setVisible(false);
    goodsInfo_->setVisible(false);
    refreshCardInfo(*cardKind);
  } else {
    refreshNormalInfo();
  }
}

void StoreGoodsInfoPanel::refreshBuyButton() {
  const WidgetRef button = goodsInfo_->getChildByName("btnCost");
  button->setVisible(true);
  button->setTag(goodsID);
  const WidgetRef tips = goodsInfo_->getChildByName("labelTips");
  tips->setVisible(false);
  const WidgetRef icon = goodsInfo_->getChildByName("iconGoods");
  if (goodsType == E_RewardType_Gold || goodsType == E_RewardType_Wood ||
      goodsType == E_RewardType_Stone) {
    icon->setSpriteFrame(goodsPng);
  } else if (goodsType == E_RewardType_Treasure) {
    CommonUITool_getModule().refreshTreasureIconByType(goodsSubType, icon, false);
    tips->setVisible(goodsSubType == kNoLevelChestKind);
  }
  IconManager_getModule().createIcon(
      vecConsumeType, vecConsumeSubType, 0, button->getChildByName("iconCost"),
      vecConsumeType == E_CostType_Currency ? iconSizeType::keysmall : 0);
  // This equals getSeriesPrice for one: base 10 with 2 bought gives 10 * 3 = 30. The label turns
  // red when the player owns less, but this method leaves the button touchable, and buyGoods
  // answers with the shortfall text.
  const long long price = shopType == ShopType::Mystery
                              ? vecConsumeNums * (static_cast<long long>(buyTimes) + 1)
                              : vecConsumeNums;
  const WidgetRef label = button->getChildByName("labelNum");
  label->setText(std::to_string(price));
  label->setColor(price <= ownedOf(vecConsumeType, vecConsumeSubType) ? kWhite : kRed);
}

void StoreGoodsInfoPanel::refreshBoxInfo() {
  const WidgetRef box = goodsInfo_->getChildByName("boxPanel");
  box->setVisible(true);
  // The record key joins chest and arena: chest 3 in arena 5 is 305, so the arena has to stay
  // below 100 to keep chests apart. A mystery entry has arena 0, so its chest 3 is looked up under
  // 300.
  const StaticRecordPtr chest =
      StaticDataManager::instance().getGetCardInfo(goodsSubType * 100 + arena_Lvl);
  if (!chest) {
    log("no chest contents for chest " + std::to_string(goodsSubType) + " of arena " +
        std::to_string(arena_Lvl));
    return;
  }
  goodsInfo_->getChildByName("labelTitle")->setText(text(static_cast<int>(chest->getInt("nameId"))));
  const WidgetRef resources = box->getChildByName("panelResInfo");
  const WidgetRef goldRange = resources->getChildByName("panelGoldInfo");
  const WidgetRef cards = resources->getChildByName("panelCardInfo");
  const long long ironMax = chest->getInt("ironMax");
  goldRange->setVisible(ironMax != 0);
  if (ironMax == 0) {
    cards->setPosition(goldRange->getPositionX(), goldRange->getPositionY());
  } else {
    goldRange->getChildByName("labelNum")->setText(std::to_string(chest->getInt("iron")) + "-" +
                                                   std::to_string(ironMax));
  }
  cards->getChildByName("labelNum")->setText("x" + std::to_string(chest->getInt("getCardNum")));

  const WidgetRef include = box->getChildByName("panelCardInclude");
  const std::shared_ptr<const StaticList> guaranteed = chest->getList("getCardMinMun");
  const int entries = guaranteed ? guaranteed->getSize() : 0;
  include->setVisible(entries > 0);
  if (entries == 0) {
    resources->setPosition(resources->getPositionX(), include->getPositionY());
    return;
  }
  // Rows are counted from 1 until a label is not found, so the layout sets how many fit and
  // further entries are not shown. With three rows and two entries, rows 1 and 2 are filled from
  // list positions 0 and 1 and row 3 is hidden, which also covers what an earlier chest left
  // there.
  for (int i = 1; include->findChild("labelName_" + std::to_string(i)); ++i) {
    const std::string row = std::to_string(i);
    const bool listed = i <= entries;
    for (const char* part : {"labelName_", "iconItem_", "labelNum_"}) {
      include->getChildByName(part + row)->setVisible(listed);
    }
    if (listed) {
      include->getChildByName("labelNum_" + row)
          ->setText("x" + std::to_string(guaranteed->numberAt(i - 1)));
    }
  }
}

void StoreGoodsInfoPanel::refreshNormalInfo() {
  const WidgetRef normal = goodsInfo_->getChildByName("normalPanel");
  normal->setVisible(true);
  normal->getChildByName("buyBMFont")->setText(text(kBuyQuestionText) + goodsName + "?");
  normal->getChildByName("goodsInfoBMFont")
      ->setText(text(kBuyCountText) + std::to_string(goodsNums) + text(unitText(goodsType)));
  goodsInfo_->getChildByName("labelTitle")->setText(goodsName);
}

void StoreGoodsInfoPanel::refreshCardInfo(int cardKind) {
  cardInfo_->setVisible(true);
  const CardInfoRefresh& painter = CardInfoRefresh_getModule();
  cardInfo_->getChildByName("labelTitle")->setText(painter.getCardName(cardKind, goodsSubType));
  painter.refreshCardInfo(cardKind, goodsSubType, cardInfo_->getChildByName("cardButton"), false, 1);
  const int remaining = std::max(maxBuyTimes - buyTimes, 0);
  cardInfo_->getChildByName("labelCanBuyNum")->setText("x" + std::to_string(remaining));
  const WidgetRef one = cardInfo_->getChildByName("btnBuyOne");
  const WidgetRef all = cardInfo_->getChildByName("btnBuyAll");
  // Static goods carry no purchase counts, so only a mystery entry offers its purchases here.
  const bool offered = shopType == ShopType::Mystery && buyTimes < maxBuyTimes;
  // With base 10 and 2 of 5 bought, the first button offers 1 for 30 and the second 3 for 120.
  // When nothing is offered, both show count 0 and price 0.
  paintBuyOption(one, offered ? 1 : 0, offered ? vecConsumeNums * (buyTimes + 1LL) : 0, offered);
  paintBuyOption(all, remaining, offered ? getSeriesPrice(vecConsumeNums, remaining) : 0, offered);
  refreshCardProgress(cardKind);
}

void StoreGoodsInfoPanel::paintBuyOption(const WidgetRef& button, int count, long long price,
                                         bool offered) {
  button->getChildByName("labelTitle")->setText(formatText(text(kBuyTimesText), count));
  IconManager_getModule().createIcon(
      vecConsumeType, vecConsumeSubType, 0, button->getChildByName("iconCost"),
      vecConsumeType == E_CostType_Currency ? iconSizeType::keysmall : 0);
  // The offer is tested along with the price: a price of 0 is within reach of an empty purse, so
  // without that test a good with no purchases left would get a live button.
  const bool affordable = offered && price <= ownedOf(vecConsumeType, vecConsumeSubType);
  const WidgetRef label = button->getChildByName("labelNum");
  label->setText(std::to_string(price));
  label->setColor(affordable ? kWhite : kRed);
  button->setBright(affordable);
  button->setTouchEnabled(affordable);
}

void StoreGoodsInfoPanel::refreshCardProgress(int cardKind) {
  const WidgetRef progress = cardInfo_->getChildByName("panelProgress");
  const WidgetRef bar = progress->getChildByName("progressLV");
  const WidgetRef upIcon = progress->getChildByName("iconUP");
  const CardManager& cards = CardManager_getModule();
  const CardManager::LevelUpNeed need = cards.getCardLevelUpNeed(cardKind, goodsSubType);
  // A need of 0 would divide by zero and gives an empty bar instead; 30 held of 40 needed gives 75
  // percent.
  bar->setPercent(need.need > 0 ? static_cast<float>(need.have) * 100.0f / need.need : 0.0f);
  progress->getChildByName("labelNum")
      ->setText(std::to_string(need.have) + "/" + std::to_string(need.need));
  WidgetRef upgrade = progress->findChild("upgradeEffect");
  WidgetRef filling = progress->findChild("upgradeProgressEffect");
  EffectsManager& effects = EffectsManager::instance();
  // The effects are looked up by name first, so repeated refreshes reuse them instead of adding
  // more. Creation may give null; the refresh then goes on without the effect and tries again next
  // time.
  if (!upgrade) {
    upgrade = effects.createEffect(kUpgradeEffect, "upgradeEffect");
    if (upgrade) {
      upgrade->setPosition(upIcon->getPositionX(), upIcon->getPositionY());
      progress->addChild(upgrade);
      effects.play(upgrade);
    }
  }
  if (!filling) {
    filling = effects.createEffect(kUpgradeProgressEffect, "upgradeProgressEffect");
    if (filling) {
      filling->setPosition(bar->getPositionX(), bar->getPositionY());
      progress->addChild(filling);
      effects.play(filling);
    }
  }
  // Having enough cards is not sufficient: the card has to be owned as well. While it is ready,
  // the effects take the place of the plain icon.
  const bool ready = need.need <= need.have && cards.isCardOwned(cardKind, goodsSubType);
  upIcon->setVisible(!ready);
  for (const WidgetRef& effect : {upgrade, filling}) {
    if (effect) effect->setVisible(ready);
  }
  bar->loadTexture(ready ? "common/cardProgress_full.png" : "common/cardProgress.png");
}

// Buying.

void StoreGoodsInfoPanel::buyGoods(int goodsId, int count) {
  // Buy-all passes what is left, which can be 0 or less, and that ends here before a price is
  // formed.
  if (count <= 0) return;
  const long long price = getSeriesPrice(vecConsumeNums, count);
  // The balance is checked again because it may have changed since the labels were painted. An
  // amount equal to the price is enough.
  if (price > ownedOf(vecConsumeType, vecConsumeSubType)) {
    toast(shortfallText(vecConsumeType));
    return;
  }
  if (shopType == ShopType::Mystery) {
    msg::write_buffer(Msg_Request_MysteryShop_Buy{.Idx = static_cast<uint8_t>(goodsId),
                                                  .Num = static_cast<uint8_t>(count)});
    return;
  }
  if (const std::optional<int> chest = chestOfGoods(goodsId)) {
    // The reveal and its wait are set up before the request is sent, so the answer finds them in
    // place. If no answer comes in time, leaveChestWait takes the reveal down.
    NativeCardManager::instance().clearNewCardRecord();
    GetRewardPanel& reveal = GetRewardPanel_getModule();
    reveal.setTreasureInfo(*chest);
    reveal.show(true, false);
    chestWait_.start([] { StoreGoodsInfoPanel_getModule().leaveChestWait(); });
  }
  msg::write_buffer(Msg_Request_Shop_Buy{.ID = static_cast<uint16_t>(goodsId)});
}

void StoreGoodsInfoPanel::leaveChestWait() {
  // Both the timeout and a refusal come through here. The waiting test keeps a reveal that is no
  // longer waiting from being closed.
  chestWait_.stop();
  GetRewardPanel& reveal = GetRewardPanel_getModule();
  if (reveal.isWaiting()) reveal.show(false);
}

void StoreGoodsInfoPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnCost") {
    buyGoods(widget->getTag(), 1);
  } else if (name == "btnBuyOne" || name == "btnBuyAll") {
    if (shopType != ShopType::Mystery) return;
    // The choice is remembered for the answer: onMysteryBuy closes the screen after a buy-all and
    // keeps it open after a single purchase.
    buyAll = name == "btnBuyAll";
    buyGoods(goodsID, buyAll ? maxBuyTimes - buyTimes : 1);
  } else if (name == "cardButton") {
    const std::optional<int> cardKind = cardKindOf(goodsType);
    if (!cardKind) return;
    const int level = CardManager_getModule().getCardLevel(*cardKind, goodsSubType);
    if (*cardKind == E_CardType_Hero) {
      HeroInfoPanel& heroes = HeroInfoPanel_getModule();
      heroes.setSelHeroId(goodsSubType, level, true);
      heroes.show(true);
    } else {
      SoldierInfoPanel& cards = SoldierInfoPanel_getModule();
      cards.setCardTypeAndId(*cardKind, goodsSubType);
      cards.showSoldierVideoInfo(level);
    }
  } else if (name == "btnClose") {
    show(false);
  }
}

// Answers.

void StoreGoodsInfoPanel::onMessage(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_SHOP_BUY) {
    onShopBuy(message);
    // The analytics gets the message after this screen has handled it, even when onShopBuy
    // returned early on a refusal or an unreadable reply. Without this call it would miss the
    // answer, as this screen's binding holds the id.
    globals().call<void(int, const Message&)>(kAnalyticsCallback, msgId, message);
  } else if (msgId == _MSG_RESP_MYSTERYSHOP_BUY) {
    onMysteryBuy(message);
  }
}

void StoreGoodsInfoPanel::onShopBuy(const Message& message) {
  // A reply too short to read leaves a chest's reveal waiting for the whole one.
  const auto taken = chestWait_.take<Msg_Resp_Shop_Buy>(message, kNetCallback);
  if (!taken) return;
  const Msg_Resp_Shop_Buy& answer = taken->reply;
  if (answer.Ret != 0) {
    leaveChestWait();
    toast(kRefusedText);
    return;
  }
  StoreMainPanel& shop = StoreMainPanel_getModule();
  shop.refreshShopInfo(shop.getCurShopType());
  // The id comes from the answer and not from goodsID, since the player may have opened another
  // good meanwhile. A chest goes to the reveal with its draws; other goods get the toast and the
  // effect in the shop.
  if (const std::optional<int> chest = chestOfGoods(answer.ID)) {
    GetRewardPanel& reveal = GetRewardPanel_getModule();
    reveal.setTreasureInfo(*chest, answer.Draws);
    reveal.show(true);
  } else {
    toast(kBoughtText, kGreen);
    shop.buySuccessEffect(answer.ID);
  }
  show(false);
}

void StoreGoodsInfoPanel::onMysteryBuy(const Message& message) {
  const std::optional<Msg_Resp_MysteryShop_Buy> answer =
      msg::read_answer<Msg_Resp_MysteryShop_Buy>(message, kNetCallback);
  if (!answer) return;
  if (answer->Ret != 0) {
    toast(kRefusedText);
    return;
  }
  toast(kBoughtText, kGreen);
  std::vector<Msg_MysteryShop_DB>& entries = DiamondsManager_getModule().mysteryShopInfo;
  if (answer->Idx < entries.size()) {
    entries[answer->Idx].BuyTimes = answer->BuyTimes;
  } else {
    log("mystery purchase answer for entry " + std::to_string(answer->Idx) +
        " beyond the list; the list keeps its counts");
  }
  // The fields are copies of an entry, so they have to follow when that entry is the one shown;
  // the redraw then brings the next price. With base 10 and BuyTimes now 3 it is 40. The new count
  // is the server's, not one added up here.
  if (shopType == ShopType::Mystery && answer->Idx == goodsID) {
    buyTimes = answer->BuyTimes;
    refreshGoodsInfo();
  }
  if (buyAll) show(false);
  StoreMainPanel& shop = StoreMainPanel_getModule();
  shop.refreshShopInfo(shop.getCurShopType());
  buyAll = false;
}
