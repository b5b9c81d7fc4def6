/*
 * Runs the shop screen: its tabs, the counters at the top, the list of goods and the premium
 * purchase. Choosing a tab sets curShopType, the counters and the list's cell callback with its
 * count; the list then calls back by cell index, and each cell stores a tag that onTouch later
 * hands to the goods detail or to startPurchase. A premium purchase goes from an HTTP order
 * request through the order answer to the platform's payment, while the payment's result arrives
 * separately as a network message. The host reaches all of this through global names, so each
 * registered name must match one bound in defineGlobals.
 */
#include "src/UI/StoreMainPanel.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "host/Analytics.h"
#include "host/BroadCastManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/PlatformImpl.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/WebHttpManager.h"
#include "src/CommonUITool.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Logic/MonthCardMng.h"
#include "src/Msg/ReadAnswer.h"
#include "src/ServerCalendar.h"
#include "src/TextFormat.h"
#include "src/Tools.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/MainMenu.h"
#include "src/UI/ShopGoods.h"
#include "src/UI/StoreGoodsInfoPanel.h"

namespace {

using shop_goods::cardKindOf;
using shop_goods::firstItem;
using shop_goods::Item;
using shop_goods::ownedOf;

constexpr const char* kPath = "src/UI/StoreMainPanel";
constexpr const char* kLayout = "StoreMainPanel";
constexpr const char* kNetCallback = "StoreMainPanel_NetCallback";
constexpr const char* kOrderCallback = "StoreMainPanel_on_http_RespOrder";
constexpr const char* kGoodsCell = "StoreMainPanel_RefreshGoodsCell";
constexpr const char* kCreditCell = "StoreMainPanel_RefreshCreditCell";
// Serves twice: initialise builds the names btnTab_1 to btnTab_5 from it, and onTouch recognises a
// tab button by it.
constexpr const char* kTabPrefix = "btnTab_";

constexpr int kArenaLevelText = 50392;
constexpr int kCurrencyHaveText = 51179;
constexpr int kAppleCostNameText = 55213;
constexpr int kCostNameText = 50343;
constexpr int kRefreshNeedsCreditText = 55106;
constexpr int kOrderRefusedText = 51168;
constexpr int kOrderFailedText = 51170;
constexpr int kPaymentFailedText = 30134;
constexpr int kPaymentDoneText = 51169;
// For a chest reward with this id, refreshGoodsCell leaves the arena level label hidden whatever
// level the goods record names.
constexpr int kNoLevelChestKind = 9;
// This and the next constant are compared with the GoodsID of the pay answer, to update the month
// card state after a purchase.
constexpr int kGeneralMonthCard = 7;
constexpr int kForeverMonthCard = 8;

constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};

struct Tab {
  int shopType;
  int titleText;
};
// Row i belongs to the widget btnTab_(i + 1). kMysteryTab and kHomePageTab are indexes into this
// table, so reordering the rows means changing them too.
constexpr std::array<Tab, StoreMainPanel::kTabCount> kTabs{{{ShopType::Box, 50636},
                                                            {ShopType::Resources, 50637},
                                                            {ShopType::Credit, 50638},
                                                            {ShopType::Mystery, 50639},
                                                            {ShopType::HomePage, 50635}}};
constexpr size_t kMysteryTab = 3;
constexpr size_t kHomePageTab = 4;

// Runs in step with kFrameIcons: entry i of both names the widgets of slot i. The names only find
// the widgets and don't fix what a slot shows; on the Box tab the slot of frameGold shows the
// credit.
constexpr std::array<const char*, StoreMainPanel::kCounterSlots> kFrames{
    "frameGold", "frameWood", "frameHero", "frameDiamond"};
constexpr std::array<const char*, StoreMainPanel::kCounterSlots> kFrameIcons{
    "btnGold", "btnWood", "btnHero", "btnDiamond"};

// One counter kind: its broadcast handler, its icon and how much the player has.
struct Counter {
  int kind;
  const char* handler;
  const char* icon;
};
// Each handler name is registered for its broadcast in initialise and bound to a function in
// defineGlobals, both by looping over this table. A new row also needs a case in counterAmount, or
// its counter shows 0.
constexpr std::array<Counter, 7> kCounters{{
    {EBroadCastType_KeySilver, "StoreMainPanel_refreshKeySilverText",
     "icon/resource/currency_1_small.png"},
    {EBroadCastType_KeyGold, "StoreMainPanel_refreshKeyGoldText",
     "icon/resource/currency_2_small.png"},
    {EBroadCastType_Credit, "StoreMainPanel_refreshCreditText", "icon/resource/3_small.png"},
    {EBroadCastType_Gold, "StoreMainPanel_refreshGoldText", "icon/resource/1.png"},
    {EBroadCastType_Wood, "StoreMainPanel_refreshWoodText", "icon/resource/2.png"},
    {EBroadCastType_Stone, "StoreMainPanel_refreshBlackWaterText", "icon/resource/9.png"},
    {EBroadCastType_Dust, "StoreMainPanel_refreshDustText", "icon/resource/10.png"},
}};

// A null result means the kind has no counter; setCounterKinds uses that to hide a slot.
const Counter* counter(int kind) {
  for (const Counter& c : kCounters) {
    if (c.kind == kind) return &c;
  }
  return nullptr;
}

long long counterAmount(int kind) {
  NativePlayer& player = NativePlayer::instance();
  switch (kind) {
    case EBroadCastType_KeySilver:
      return player.getCurrencyValue(E_Currency_Type_Key_Silver);
    case EBroadCastType_KeyGold:
      return player.getCurrencyValue(E_Currency_Type_Key_Gold);
    case EBroadCastType_Credit:
      return player.getCredit();
    case EBroadCastType_Gold:
      return player.getGold();
    case EBroadCastType_Wood:
      return player.getWood();
    case EBroadCastType_Stone:
      return player.getBlackWater();
    case EBroadCastType_Dust:
      return player.geDust();
    default:
      return 0;
  }
}

// Gives the counter kind for each slot in slot order, with 0 filling the slots a tab doesn't use.
// A shop type not listed here shows no counters.
std::array<int, StoreMainPanel::kCounterSlots> counterKinds(int shopType) {
  switch (shopType) {
    case ShopType::Box:
      return {EBroadCastType_Credit, EBroadCastType_KeyGold, EBroadCastType_KeySilver, 0};
    case ShopType::Resources:
      return {EBroadCastType_Credit, EBroadCastType_Stone, EBroadCastType_Wood,
              EBroadCastType_Gold};
    case ShopType::Credit:
      return {EBroadCastType_Credit, 0, 0, 0};
    case ShopType::Mystery:
      return {EBroadCastType_Dust, 0, 0, 0};
    default:
      return {0, 0, 0, 0};
  }
}

std::string text(int id) {
  return MapResumeManager::instance().getContent(id);
}
void toast(int id, std::optional<Color> colour = std::nullopt) {
  WindTextPanel::instance().pushString(id, colour);
}
void log(const std::string& line) {
  GameHost::instance().cclog("StoreMainPanel: " + line);
}

// Accepts a text only if all of it is one int: "12" gives 12, while "", "12a", " 12" and a value
// too large for int give nullopt.
std::optional<int> number(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The answer's result for the log: a short text or a number as it stands, anything else only by
// its kind, so that nothing else of the answer reaches the log.
std::string describeResult(const nlohmann::json& answer) {
  // Counted in bytes, since it is compared with std::string::size().
  constexpr size_t kShownLength = 16;
  const auto ret = answer.find("ret");
  if (ret == answer.end()) return "absent";
  if (ret->is_number() ||
      (ret->is_string() && ret->get_ref<const std::string&>().size() <= kShownLength)) {
    // The replace handler puts a substitute character for invalid UTF-8, where the default handler
    // would throw, so a malformed answer can't break the logging.
    return ret->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return std::string("of kind ") + ret->type_name();
}

// The world position of a cell's picture, where a fly-in starts.
Point worldPositionOf(const WidgetRef& widget) {
  // A widget's position is relative to its parent, so the parent does the conversion.
  return widget->getParent()->convertToWorldSpace({widget->getPositionX(), widget->getPositionY()});
}

}  // namespace

CLIENT_MODULE(StoreMainPanel, kPath);

StoreMainPanel& StoreMainPanel_getModule() {
  return ModuleTable::instance().access<StoreMainPanel>(kPath);
}

namespace {
// Only the two cell callbacks use this; the other globals go through the accessor.
StoreMainPanel& shopRecord() {
  return ModuleTable::instance().record<StoreMainPanel>(kPath);
}
}  // namespace

// Sends the raw pay answer to the global kNetCallback, which defineGlobals binds to onMessage.
void StoreMainPanel::bindPayAnswer() {
  NetWorker::instance().RegisterMsgRawHandler(_MSG_RESP_PAY, kNetCallback);
}

// Looks up the widgets, registers the callbacks and only then selects the Box tab, because
// selectShopTab needs the slots, tab buttons, list and refresh bar to be in place.
bool StoreMainPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel(kLayout, false);
  auto child = [this](const std::string& path) {
    return panel_->getQZChildByName("panelStore." + path);
  };
  for (size_t i = 0; i < kCounterSlots; ++i) {
    CounterSlot& slot = slots_[i];
    const std::string frame = std::string("resourceInfoLayout.") + kFrames[i];
    slot.frame = child(frame);
    slot.icon = child(frame + "." + kFrameIcons[i]);
    slot.amount = child(frame + ".labelNum");
    // The designed position is recorded before anything moves the frame; setCounterKinds later
    // places frames at these recorded positions, not at their current ones.
    slot.x = slot.frame->getPositionX();
  }
  goodsListView_ = child("panelGoodsInfo.listViewGoods");
  for (size_t i = 0; i < kTabCount; ++i) {
    const WidgetRef button = child("panelTab." + std::string(kTabPrefix) + std::to_string(i + 1));
    // The tag carries the shop type: onTouch reads it back to choose the shop, and selectShopTab
    // compares it to mark the chosen tab.
    button->setTag(kTabs[i].shopType);
    button->getChildByName("labelTitle")->setText(text(kTabs[i].titleText));
    tabBtnTable_[i] = button;
  }
  tabBtnTable_[kHomePageTab]->setVisible(false);
  refreshBar_ = child("panelRefresh");
  refreshCost_ = child("panelRefresh.btnRefresh.labelCost");
  goodsListView_->registerRefreshCellCallback(kGoodsCell);
  BroadCastManager& broadcasts = BroadCastManager::instance();
  for (const Counter& c : kCounters) broadcasts.registerBroadCastEvent(c.kind, c.handler);
  bindPayAnswer();
  selectShopTab(ShopType::Box, 1);
  return true;
}

// Binds the names the host calls. The lambdas look the module up at each call and hold no
// reference to it.
void StoreMainPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("StoreMainPanel_RefreshPanel",
                   [] { StoreMainPanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("StoreMainPanel_TouchCallback",
                                 [](WidgetRef widget, int eventType) {
                                   StoreMainPanel_getModule().onTouch(widget, eventType);
                                 });
  // The list paints its cells while the screen is being built: the cells reach the record as it
  // stands, not the accessor that is building it.
  g.define<void(int)>(kGoodsCell, [](int index) { shopRecord().refreshGoodsCell(index); });
  g.define<void(int)>(kCreditCell, [](int index) { shopRecord().refreshCreditCell(index); });
  for (const Counter& c : kCounters) {
    // The broadcast's own argument is ignored; refreshResourceText reads the current amount from
    // the player. The kind is captured by value, so each handler keeps its own row's kind.
    g.define<void(int)>(
        c.handler, [kind = c.kind](int) { StoreMainPanel_getModule().refreshResourceText(kind); });
  }
  g.define<WebHttpCallback>(kOrderCallback, [](const std::string& answer) {
    StoreMainPanel_getModule().onOrderAnswer(answer);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    StoreMainPanel_getModule().onMessage(msgId, message);
  });
}

// Showing.

void StoreMainPanel::show(bool visible) {
  if (!visible) {
    panel_->show(false);
    return;
  }
  // Checked at every opening, so a player who has reached the unlock level since the last time
  // finds the tab.
  tabBtnTable_[kMysteryTab]->setVisible(NativePlayer::instance().getPlayerLevel() >=
                                        kMysteryUnlockLevel);
  panel_->show(true);
  Guide_getModule().nextGuide(E_Guide_Step_Shop, E_Guide_Sub_Step_Shop_Start);
}

// Opens the shop at a given tab, with the goods whose first item has preferredItemType listed
// first. The preference has no effect on the Credit and Mystery tabs, which don't sort.
void StoreMainPanel::openShop(int shopType, int preferredItemType) {
  show(true);
  selectShopTab(shopType, preferredItemType);
}

void StoreMainPanel::close() {
  panel_->close();
}

// Updates the counters at once, then asks for the shop data. When that is done the callback goes
// through refreshShopPanel, which repaints only if the Credit tab is the current one by then.
void StoreMainPanel::refreshPanel() {
  for (int kind :
       {EBroadCastType_Gold, EBroadCastType_Wood, EBroadCastType_Credit, EBroadCastType_Stone}) {
    refreshResourceText(kind);
  }
  DiamondsManager_getModule().onHttpRequestShopXml(
      [] { StoreMainPanel_getModule().refreshShopPanel(); });
}

// Selecting the tab again rebuilds its cell count from the current shopData. On any other tab
// nothing is done, so the player isn't moved to another tab.
void StoreMainPanel::refreshShopPanel() {
  if (curShopType != ShopType::Credit) return;
  selectShopTab(ShopType::Credit, 1);
}

// Tabs.

void StoreMainPanel::setCellFunction(const char* name, size_t count) {
  goodsListView_->registerRefreshCellCallback(name);
  goodsListView_->setCellNums(static_cast<int>(count));
}

// Sets curShopType first, because the list may paint cells while its count is being set and
// refreshGoodsCell reads curShopType to pick its data source. preferredItemType affects only the
// order of the static goods.
void StoreMainPanel::selectShopTab(int shopType, int preferredItemType) {
  curShopType = shopType;
  setCounterKinds(counterKinds(shopType));
  DiamondsManager& diamonds = DiamondsManager_getModule();
  if (shopType == ShopType::Credit) {
    diamonds.initFirstCharge();
    // With game payment switched off the tab still opens, but its list is empty.
    setCellFunction(kCreditCell, config().isGamePay ? diamonds.shopData.size() : 0);
  } else if (shopType == ShopType::Mystery) {
    setCellFunction(kGoodsCell, diamonds.mysteryShopInfo.size());
  } else {
    StaticDataManager& data = StaticDataManager::instance();
    const int arenaLevel = NativePlayer::instance().getArenaLvl();
    std::vector<int> preferred, others;
    for (int id : data.getShopGoodsId(shopType)) {
      const StaticRecordPtr goods = data.getGoodsInfo(id);
      if (!goods) continue;
      const long long level = goods->getInt("arena_Lvl");
      // Level 0 marks goods sold at every arena level; any other level must equal the player's
      // own, so lower-level goods drop out as well.
      if (level != 0 && level != arenaLevel) continue;
      // Splits the goods in two, keeping the data's order inside each group. With preferred type 1
      // and goods 11 (type 2), 12 (type 1) and 13 (type 1), the list becomes 12, 13, 11. Goods
      // without a readable first item go to the second group.
      const std::optional<Item> item = firstItem(*goods, "goodsInfo");
      (item && item->type == preferredItemType ? preferred : others).push_back(id);
    }
    preferred.insert(preferred.end(), others.begin(), others.end());
    // Must be filled before the cell count is set, since refreshGoodsCell uses the cell index to
    // look up the goods id here.
    curAllGoodsId = std::move(preferred);
    setCellFunction(kGoodsCell, curAllGoodsId.size());
  }
  for (const WidgetRef& button : tabBtnTable_) {
    button->getChildByName("iconChoose")->setVisible(button->getTag() == curShopType);
  }
  refreshBar_->setVisible(shopType == ShopType::Mystery);
  if (shopType == ShopType::Mystery) refreshMysteryNeedCredit();
}

// Assigns a kind to every slot and hides those without a counter. The shown frames take the first
// recorded positions in turn: if only slots 0 and 2 were shown, slot 2 would move to the place of
// slot 1, leaving no gap.
void StoreMainPanel::setCounterKinds(const std::array<int, kCounterSlots>& kinds) {
  size_t packed = 0;
  for (size_t i = 0; i < kCounterSlots; ++i) {
    CounterSlot& slot = slots_[i];
    slot.kind = kinds[i];
    const Counter* shown = counter(slot.kind);
    slot.frame->setVisible(shown != nullptr);
    if (!shown) continue;
    slot.icon->loadTextureNormal(shown->icon);
    slot.amount->setText(getResNumShow(counterAmount(slot.kind)));
    slot.frame->setPosition(slots_[packed++].x, slot.frame->getPositionY());
  }
}

// Does nothing when the current tab doesn't show this kind. It stops at the first match, as
// counterKinds gives no kind to two slots of a tab.
void StoreMainPanel::refreshResourceText(int kind) {
  for (CounterSlot& slot : slots_) {
    if (slot.kind != kind) continue;
    slot.amount->setText(getResNumShow(counterAmount(kind)));
    return;
  }
}

void StoreMainPanel::refreshMysteryNeedCredit() {
  // Before the first mystery-shop answer no price is known: the bar shows none.
  const std::optional<uint32_t> price = DiamondsManager_getModule().getMusteryShopRefreshCredit();
  if (!price) {
    refreshCost_->setText("");
    return;
  }
  // The price is widened to long long before the comparison, as it is unsigned and the credit need
  // not be. Credit equal to the price is enough and shows white.
  refreshCost_->setText(getResNumShow(*price));
  refreshCost_->setColor(
      NativePlayer::instance().getCredit() >= static_cast<long long>(*price) ? kWhite : kRed);
}

// Cells.

void StoreMainPanel::refreshGoodsCell(int index) {
  if (!goodsListView_ || index < 0) return;
  const WidgetRef cell = goodsListView_->getCell(index);
  if (!cell) return;
  const WidgetRef button = cell->getChildByName("btnGoods");
  button->setVisible(true);
  // A cell holds both buttons and serves every tab, so each painter shows its own and hides the
  // other's.
  cell->getChildByName("btnCredit")->setVisible(false);

  Item reward, cost;
  int tag = 0, arenaLevel = 0;
  std::string title, picture;
  if (curShopType == ShopType::Mystery) {
    const std::vector<Msg_MysteryShop_DB>& entries = DiamondsManager_getModule().mysteryShopInfo;
    if (static_cast<size_t>(index) >= entries.size()) return;
    const Msg_MysteryShop_DB& entry = entries[static_cast<size_t>(index)];
    // For a mystery entry the tag is its 0-based index, for static goods the goods id;
    // showGoodsInfo expects exactly this pair of meanings.
    tag = index;
    reward = {entry.RewardInfo.Type, entry.RewardInfo.BaseID, entry.RewardInfo.Num};
    // Each earlier purchase adds one base price: with a base of 50 and 2 purchases made, the next
    // costs 50 * 3 = 150. Both factors are widened first, so neither the + 1 nor the product
    // overflows an int.
    cost = {
        entry.CostInfo.Type, entry.CostInfo.BaseID,
        static_cast<long long>(entry.CostInfo.Num) * (static_cast<long long>(entry.BuyTimes) + 1)};
  } else {
    if (static_cast<size_t>(index) >= curAllGoodsId.size()) return;
    tag = curAllGoodsId[static_cast<size_t>(index)];
    const StaticRecordPtr goods = StaticDataManager::instance().getGoodsInfo(tag);
    if (!goods) return;
    reward = firstItem(*goods, "goodsInfo").value_or(Item{});
    cost = firstItem(*goods, "vecConsume").value_or(Item{});
    title = text(static_cast<int>(goods->getInt("goodsName")));
    picture = goods->getString("goodsPng");
    if (!(reward.type == ItemType::chest && reward.id == kNoLevelChestKind)) {
      arenaLevel = static_cast<int>(goods->getInt("arena_Lvl"));
    }
  }
  button->setTag(tag);
  const WidgetRef levelLabel = button->getChildByName("labelLV");
  levelLabel->setVisible(arenaLevel > 0);
  if (arenaLevel > 0) levelLabel->setText(formatText(text(kArenaLevelText), arenaLevel));
  button->getChildByName("numBMFont")->setText("x" + std::to_string(reward.nums));
  // Comes before the title is set, because for cards it replaces the title with the card's name. A
  // mystery entry has no title of its own, so its title stays empty unless the reward is a card.
  paintReward(button, reward.type, reward.id, picture, tag, title);
  button->getChildByName("labelTitle")->setText(title);
  paintCost(button, cost.type, cost.id, cost.nums);
}

// Shows either the card widget or the frame with an icon, never both. title is changed only for a
// card. picture is used only for gold, wood and stone; when it is empty, as for mystery entries,
// the icon for the type stands in.
void StoreMainPanel::paintReward(const WidgetRef& button, int type, int id,
                                 const std::string& picture, int tag, std::string& title) const {
  const WidgetRef frame = button->getChildByName("frameGoods");
  const WidgetRef icon = button->getChildByName("iconGoods");
  const WidgetRef card = button->getChildByName("cardButton");
  const std::optional<int> cardKind = cardKindOf(type);
  frame->setVisible(!cardKind);
  icon->setVisible(!cardKind);
  card->setVisible(cardKind.has_value());
  if (cardKind) {
    // The card can be touched in place of btnGoods, and onTouch treats both alike, so it needs the
    // same tag.
    card->setTag(tag);
    const CardInfoRefresh& painter = CardInfoRefresh_getModule();
    painter.refreshCardInfo(*cardKind, id, card, false, 1);
    title = painter.getCardName(*cardKind, id);
  } else if (type == E_RewardType_Gold || type == E_RewardType_Wood || type == E_RewardType_Stone) {
    icon->setSpriteFrame(picture.empty() ? IconManager_getModule().getIconPathByItemType(type)
                                         : picture);
  } else if (type == E_RewardType_Treasure) {
    CommonUITool_getModule().refreshTreasureIconByType(id, icon, false);
  } else {
    IconManager_getModule().createIcon(type, id, 0, icon);
  }
}

// The cost turns red when the player owns less than the price; owning exactly the price counts as
// enough. The owned amount is written out only for currency costs.
void StoreMainPanel::paintCost(const WidgetRef& button, int type, int id, long long price) const {
  const bool currency = type == E_CostType_Currency;
  IconManager_getModule().createIcon(type, id, 0, button->getChildByName("iconCost"),
                                     currency ? iconSizeType::keysmall : 0);
  button->getChildByName("labelCostName")->setVisible(false);
  const long long owned = ownedOf(type, id);
  const WidgetRef have = button->getChildByName("labelHave");
  have->setVisible(currency);
  if (currency) have->setText(formatText(text(kCurrencyHaveText), owned));
  const WidgetRef label = button->getChildByName("labelCost");
  label->setText(std::to_string(price));
  label->setColor(price <= owned ? kWhite : kRed);
}

void StoreMainPanel::refreshCreditCell(int index) {
  if (!goodsListView_ || index < 0) return;
  // Products are addressed by a 1-based position, cells by a 0-based index: cell 0 shows product
  // 1. The position also becomes the button's tag, which startPurchase receives.
  const RechargeProduct* product = DiamondsManager_getModule().product(index + 1);
  const WidgetRef cell = goodsListView_->getCell(index);
  if (!product || !cell) return;
  const int position = index + 1;
  cell->getChildByName("btnGoods")->setVisible(false);
  const WidgetRef button = cell->getChildByName("btnCredit");
  button->setVisible(true);
  button->setTag(position);
  button->getChildByName("labelTitle")->setText(product->Name);
  button->getChildByName("numBMFont")->setText(product->Point);
  button->getChildByName("iconGoods")->loadTexture(product->PngPath);
  const WidgetRef costName = button->getChildByName("labelCostName");
  costName->setVisible(true);
  costName->setText(text(isApplePlatform() ? kAppleCostNameText : kCostNameText));
  const WidgetRef cost = button->getChildByName("labelCost");
  cost->setText(shownPrice(*product));
  cost->setColor(kWhite);
  button->getChildByName("promptBg")->setVisible(product->Hot == 1);
  button->getChildByName("doubleBg")
      ->setVisible(DiamondsManager_getModule().isFirstCharge(position));
  // GivingPoint is text, and exactly "0" means no bonus; the three bonus widgets are shown or
  // hidden together.
  const bool bonus = product->GivingPoint != "0";
  const WidgetRef givingLabel = button->getChildByName("givingLabel");
  const WidgetRef givingNum = button->getChildByName("givingLabelNum");
  const WidgetRef creditLabel = button->getChildByName("creditLabel");
  for (const WidgetRef& w : {givingLabel, givingNum, creditLabel}) w->setVisible(bonus);
  if (!bonus) return;
  givingNum->setText(product->GivingPoint);
  // Puts the unit label right after the bonus number, whose drawn width depends on its digits and
  // scale: at x 200 with scale 0.5 and content width 120, the label goes to 260. The number's text
  // must be set first, or the width would be that of the old text.
  creditLabel->setPosition(
      givingNum->getPositionX() + givingNum->getScaleX() * givingNum->getContentSize().width,
      creditLabel->getPositionY());
}

// Touches.

void StoreMainPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "btnAddDiamond") {
    selectShopTab(ShopType::Credit, 1);
  } else if (name.starts_with(kTabPrefix)) {
    const int shopType = widget->getTag();
    selectShopTab(shopType, 1);
    Guide_getModule().nextGuide(E_Guide_Step_Shop, E_Guide_Sub_Step_Shop_ClickCard);
    if (shopType == ShopType::Mystery)
      GuideManager_getModule().noticeGuideFinish(E_Guide_Step_Shop);
  } else if (name == "btnGoods" || name == "cardButton") {
    // On the Credit tab products are bought through btnCredit, and the goods detail has no entry
    // for them.
    if (curShopType != ShopType::Credit)
      StoreGoodsInfoPanel_getModule().showGoodsInfo(curShopType, widget->getTag());
  } else if (name == "btnCredit") {
    startPurchase(widget->getTag());
  } else if (name == "btnRefresh") {
    const std::optional<uint32_t> price = DiamondsManager_getModule().getMusteryShopRefreshCredit();
    if (!price) {
      log("no refresh price is known before the mystery shop's first answer; no refresh asked");
    } else if (NativePlayer::instance().getCredit() >= static_cast<long long>(*price)) {
      DiamondsManager_getModule().requestRefreshMysteryShop();
    } else {
      ConfirmPanel& confirm = ConfirmPanel_getModule();
      // Too little credit starts no refresh; confirming the dialog takes the player to the Credit
      // tab instead.
      confirm.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, [](const DialogParam&) {
        StoreMainPanel_getModule().openShop(ShopType::Credit, 1);
      });
      confirm.showByContentId(kRefreshNeedsCreditText);
    }
  }
}

// Fly-ins.

void StoreMainPanel::buySuccessEffect(int goodsId) {
  const auto found = std::find(curAllGoodsId.begin(), curAllGoodsId.end(), goodsId);
  if (found == curAllGoodsId.end()) return;
  const StaticRecordPtr goods = StaticDataManager::instance().getGoodsInfo(goodsId);
  const WidgetRef cell = goodsListView_->getCell(static_cast<int>(found - curAllGoodsId.begin()));
  if (!goods || !cell) return;
  const std::optional<Item> item = firstItem(*goods, "goodsInfo");
  if (!item) return;
  const Point at = worldPositionOf(cell->getChildByName("btnGoods")->getChildByName("iconGoods"));
  MainMenu_getModule().playCollectionActionByRewardType(at.x, at.y, item->type);
}

void StoreMainPanel::buySuccessEffectByCredit(int goodsId) {
  const std::vector<RechargeProduct>& products = DiamondsManager_getModule().shopData;
  for (size_t i = 0; i < products.size(); ++i) {
    // The product ID is text. One that isn't a whole number gives nullopt, which differs from
    // every goodsId, so that product is passed over.
    if (number(products[i].ID) != goodsId) continue;
    const WidgetRef cell = goodsListView_->getCell(static_cast<int>(i));
    if (!cell) return;
    const Point at =
        worldPositionOf(cell->getChildByName("btnCredit")->getChildByName("iconGoods"));
    MainMenu_getModule().playCollectionActionByRewardType(at.x, at.y, E_RewardType_Credit);
    return;
  }
}

// The premium purchase.

void StoreMainPanel::startPurchase(int position) {
  if (config().PAY_URL.empty()) return;
  if (order_ || (intervalTime && secondsSince(*intervalTime) <= 1)) {
    toast(kOrderRefusedText);
    return;
  }
  requestPayOrder(position);
}

void StoreMainPanel::requestPayOrder(int position) {
  const RechargeProduct* product = DiamondsManager_getModule().product(position);
  if (!product) {
    log("no product at position " + std::to_string(position) + "; no order asked");
    return;
  }
  intervalTime = NativePlayer::instance().getServerTime();
  curGoodsIdx = position;
  // Set before the request goes out, since onOrderAnswer starts a payment only if it finds an
  // order here. The store id is worked out now and passed to the platform with the answer.
  order_ = PayOrder{*product, storeProductId(*product)};
  GameHost::instance().showWaittingPanel(true);
  PlatformImpl& platform = PlatformImpl::instance();
  const nlohmann::json body = {{"server_id", NativePlayer::instance().getDBServerID()},
                               {"role_id", NativePlayer::instance().getUserId()},
                               {"uid", "0"},
                               {"urs", "0"},
                               {"bid", product->ID},
                               {"app_channel", platform.GetAppChannel()},
                               {"platform", platform.GetPlatformType()}};
  // The replace handler keeps dump from throwing should one of the texts hold invalid UTF-8.
  WebHttpManager::instance().CallHttp(
      config().PAY_URL + kPayOrderPath,
      body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kOrderCallback);
  // Ends the wait if no answer comes, so that the waiting panel and order_ don't block further
  // purchases for good. onOrderAnswer stops it.
  orderWait_.start([] { StoreMainPanel_getModule().orderTimedOut(); }, kOrderFailedText);
}

// Clearing order_ lets the player order again, and an answer that then finds no order is dropped
// by onOrderAnswer.
void StoreMainPanel::orderTimedOut() {
  GameHost::instance().showWaittingPanel(false);
  order_.reset();
  log("the pay order had no answer in time; a later answer starts no payment");
}

// Releases the wait first and checks the answer afterwards, so that every early return leaves the
// screen ready for another purchase. Payment starts only with an order pending, ret equal to "1"
// and a non-empty order id.
void StoreMainPanel::onOrderAnswer(const std::string& answer) {
  GameHost::instance().showWaittingPanel(false);
  orderWait_.stop();
  // Takes the order out and clears order_ in one step, so a second answer to the same order finds
  // none and can't start a second payment.
  const std::optional<PayOrder> order = std::exchange(order_, std::nullopt);
  if (answer.empty()) {
    GameHost::instance().cclog("Resp OrderInfo is nil");
    return;
  }
  if (!order) {
    log("a pay order answer came with no order awaiting it (after its time-out); no payment "
        "started");
    return;
  }
  // Sorts out answers such as plain text before parsing, and logs only their size.
  if (answer.find('{') == std::string::npos || answer.find('}') == std::string::npos) {
    log("the pay order answer (" + std::to_string(answer.size()) + " bytes) is not JSON; ignored");
    return;
  }
  // With exceptions switched off, a syntax error gives a discarded value, which the next check
  // catches along with arrays and bare values.
  const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    log("the pay order answer (" + std::to_string(answer.size()) +
        " bytes) is not a JSON object; ignored");
    return;
  }
  // Only the result goes to the log: the order id and whatever else the answer carries stay out.
  const auto ret = parsed.find("ret");
  // Only the string "1" counts as success. A numeric 1 is treated as a refusal, and the type check
  // keeps get from throwing on it.
  const bool created = ret != parsed.end() && ret->is_string() && ret->get<std::string>() == "1";
  log("pay order answer: ret " + describeResult(parsed));
  const auto data = parsed.find("data");
  if (!created) {
    toast(kOrderFailedText);
    return;
  }
  if (data == parsed.end() || !data->is_string() || data->get<std::string>().empty()) {
    log("the pay order answer holds no order id; no payment started");
    toast(kOrderFailedText);
    return;
  }
  const std::string orderId = data->get<std::string>();
  const RechargeProduct& product = order->product;
  PlatformImpl& platform = PlatformImpl::instance();
  // Hands over to the platform's payment. Its outcome isn't known here; the success or failure
  // message is shown by onMessage when the pay answer arrives.
  platform.CallPlatPay(orderId, product.ID, product.CurPrice, product.Name, product.Name,
                       order->storeId);
  if (config().isNeedAnalytics) {
    Analytics::instance().chargeRequest(orderId, product.Name, product.CurPrice, "CNY",
                                        product.Point, platform.GetAppChannel());
  }
}

// Handles the payment's result. An unreadable answer changes nothing; a GoodsID of 0 means that
// the payment failed.
void StoreMainPanel::onMessage(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PAY) return;
  const std::optional<Msg_Resp_Pay> pay = msg::read_answer<Msg_Resp_Pay>(message, kNetCallback);
  if (!pay) return;
  // Cleared on failure as well as success, so the player can order again without waiting out the
  // interval.
  intervalTime.reset();
  if (pay->GoodsID == 0) {
    toast(kPaymentFailedText);
    return;
  }
  // The first-charge state is renewed before the cells are repainted, because refreshCreditCell
  // reads it for the double mark.
  DiamondsManager_getModule().initFirstCharge();
  refreshShopPanel();
  // refreshShopPanel does nothing outside the Credit tab, so the list is reloaded here whichever
  // tab is open.
  goodsListView_->reloadListView();
  buySuccessEffectByCredit(pay->GoodsID);
  toast(kPaymentDoneText, kGreen);
  if (pay->GoodsID == kGeneralMonthCard)
    MonthCardMng_getModule().setGeneraMonthCardEndTime(1, pay->MonthCardEnd);
  // The other card takes its end time from the answer; this one passes a fixed 1 and ignores
  // MonthCardEnd.
  if (pay->GoodsID == kForeverMonthCard) MonthCardMng_getModule().setGeneraMonthCardEndTime(2, 1);
}
