/*
 * Builds the stops in which the headless client spends money: a hero, a good of the resources tab,
 * a chest, a mystery good and a refresh of the mystery shop. Each stop carries an action whose
 * presses end in a purchase request, and a check the tour polls for the change the player sees.
 * The checks read live state (the last toast, the mystery entry's purchase count, the reveal
 * panel) and give nullopt until it matches. The order of the stops matters, since they spend from
 * one purse and the refresh undoes the mystery purchase before it.
 */
#include "apps/headless-client/ShopTourStops.h"

#include <optional>
#include <string>

#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Logic/DiamondsManager.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/UI/Chest/GetRewardPanel.h"
#include "src/UI/MainPanel.h"

namespace tour {

// Recharge and mystery goods come from DiamondsManager, so those tabs list nothing until its data
// is filled; the other tabs are counted from the static tables.
int shopGoods(int shopType) {
  const DiamondsManager& diamonds = DiamondsManager_getModule();
  if (shopType == ShopType::Credit) return config().isGamePay ? static_cast<int>(diamonds.shopData.size()) : 0;
  if (shopType == ShopType::Mystery) return static_cast<int>(diamonds.mysteryShopInfo.size());
  StaticDataManager& data = StaticDataManager::instance();
  int goods = 0;
  for (int id : data.getShopGoodsId(shopType)) {
    const StaticRecordPtr record = data.getGoodsInfo(id);
    // An id without a record gets -1, which the test for level 0 does not count. For a player of
    // arena level 3, goods of levels 0, 3 and 5 count as 2.
    const long long level = record ? record->getInt("arena_Lvl") : -1;
    if (level == 0 || level == NativePlayer::instance().getArenaLvl()) ++goods;
  }
  return goods;
}

// The count is taken when the tour calls the function, not when the stop is built, so it follows
// purchases and shop data that arrive in between.
List goodsOf(int shopType) {
  return {kShopGoodsList, [shopType] { return std::optional<int>(shopGoods(shopType)); }};
}

}  // namespace tour

using namespace tour;

namespace {

constexpr int kBoughtText = 30133;
// Virtual seconds a chest's reveal has to land all it gave.
constexpr double kRevealPatience = 20;

std::string goodsCell(int row) { return std::string(kShopGoodsList) + ".cell[" + std::to_string(row) + "]"; }

// A purchase's toast, with the amounts the player then holds.
std::optional<std::string> boughtToastShown(HeadlessHost& host) {
  // Only the newest toast counts, so a toast raised after the purchase's hides it. The empty test
  // must come first, as back() needs an element.
  const auto& toasts = host.toasts().toasts;
  if (toasts.empty() || toasts.back().text != host.texts().getContent(kBoughtText)) return std::nullopt;
  return "toast " + std::to_string(kBoughtText) + ", gold " + std::to_string(NativePlayer::instance().getGold()) +
         ", diamonds " + std::to_string(NativePlayer::instance().getCredit());
}

// The hero shop of the city's hero altar: its first hero not owned bought with diamonds.
std::optional<Stop> heroPurchase(HeadlessHost& host) {
  // The first hero altar found decides the stop; a city without one gives nullopt, and the tour
  // then has no hero purchase.
  for (const auto& [id, entry] : host.buildings().buildings) {
    if (entry.type != BuildingType::heroAltar) continue;
    Stop stop{"hero shop: buy a hero", {building(id), {"MainPanel", std::string(kMenu) + "pubButton"}}, "HeroPanel",
              {}, {"HeroPanel", "closeButton"}};
    // The buying presses cross two panels: the hero's button in the list opens BuyHeroPanel, where
    // the diamond box is ticked before the button that sends the request.
    stop.action = ScreenTour::Action{"MSG_REQUEST_HEROSHOP_BUY", _MSG_REQUEST_HEROSHOP_BUY, "MSG_RESP_HEROSHOP_BUY",
                                     _MSG_RESP_HEROSHOP_BUY,
                                     {{"HeroPanel", "heroLayout.heroListView.cell[0].heroImageLayout_1.buyButton"},
                                      {"BuyHeroPanel", "diamondCheckBox"},
                                      {"BuyHeroPanel", "buyButton"}},
                                     [&host] { return boughtToastShown(host); }};
    return stop;
  }
  return std::nullopt;
}

// The purchases of the mystery shop's entry `index`, once they are `times`.
std::optional<std::string> mysteryBought(size_t index, int times) {
  const auto& entries = DiamondsManager_getModule().mysteryShopInfo;
  // The count must match exactly: with `times` 1, an entry at 0 or at 2 gives nullopt. The index
  // is tested first because the list may be shorter than expected.
  if (index >= entries.size() || entries[index].BuyTimes != times) return std::nullopt;
  return "mystery entry " + std::to_string(index) + " bought " + std::to_string(times) + " times";
}

// The chest reveal once all of it has landed: the cards and amounts the chest gave.
std::optional<std::string> revealLanded(HeadlessHost& host) {
  const GetRewardPanel& reveal = GetRewardPanel_getModule();
  // Waiting until the panel can be closed keeps the check from reporting only the first few
  // rewards while the others are still landing.
  if (!reveal.isShown() || !reveal.isClosable()) return std::nullopt;
  std::string shown;
  int rewards = 0;
  // The button names count from 1, so the loop includes kSlotCount itself.
  for (int slot = 1; slot <= GetRewardPanel::kSlotCount; ++slot) {
    const std::string reward = "panelReward.btnReward_" + std::to_string(slot);
    const auto name = shownText(host, "GetRewardPanel", reward + ".labelCardName");
    // A slot counts only when both its name and its button show; an unused slot is passed over
    // without ending the loop.
    if (!name || !shownWidget(host, "GetRewardPanel", reward)) continue;
    // The increment also picks the separator: the first reward gets none and later ones a comma,
    // so two rewards A and B read "A, B" with `rewards` at 2.
    shown += (rewards++ == 0 ? "" : ", ") + *name;
  }
  if (rewards == 0) return std::nullopt;
  return "the reveal shows " + std::to_string(rewards) + " rewards: " + shown;
}

}  // namespace

// The checks keep a reference to `host`, so it must outlive the stops returned here.
std::vector<ScreenTour::Stop> shopStops(HeadlessHost& host) {
  const Press openResources = topBar("resourceInfoLayout.goldSprite");
  const Press openShop = topBar("resourceInfoLayout.diamondsBGSprite");
  const std::string mysteryTab = "panelStore.panelTab.btnTab_4";
  Stop resources = fromHome("shop: buy gold", openResources, "StoreMainPanel", {goodsOf(ShopType::Resources)},
                            "panelStore.closeButton");
  resources.action = action<Msg_Request_Shop_Buy, Msg_Resp_Shop_Buy>(
      {{"StoreMainPanel", goodsCell(0) + ".btnGoods"}, {"StoreGoodsInfoPanel", "panelGoodsInfo.btnCost"}},
      [&host] { return boughtToastShown(host); });
  // A chest opens at once: its reveal is played through until it closes.
  Stop chest = fromHome("shop: buy a chest", topBar("resourceInfoLayout.dustSprite"), "StoreMainPanel",
                        {goodsOf(ShopType::Box)}, "panelStore.closeButton");
  chest.action = action<Msg_Request_Shop_Buy, Msg_Resp_Shop_Buy>(
      {{"StoreMainPanel", goodsCell(0) + ".btnGoods"}, {"StoreGoodsInfoPanel", "panelGoodsInfo.btnCost"}},
      [&host] { return revealLanded(host); });
  chest.action->afterwards = {touchedUntilClosed("GetRewardPanel")};
  // Replaces the default of 3 virtual seconds, which has to cover the request, its answer and the
  // whole reveal.
  chest.action->patience = kRevealPatience;
  Stop mystery = tab("shop: buy a mystery good", openShop, "StoreMainPanel", mysteryTab, {goodsOf(ShopType::Mystery)},
                     "panelStore.closeButton");
  // Expects the first entry to go from no purchases to one, so it must not have been bought before
  // this stop.
  mystery.action = action<Msg_Request_MysteryShop_Buy, Msg_Resp_MysteryShop_Buy>(
      {{"StoreMainPanel", goodsCell(0) + ".btnGoods"}, {"StoreGoodsInfoPanel", "panelCardInfo.btnBuyOne"}},
      [] { return mysteryBought(0, 1); });
  mystery.action->afterwards = {{"StoreGoodsInfoPanel", "btnClose"}};
  // The refresh puts the entry just bought back to no purchases.
  Stop refresh = tab("shop: refresh the mystery shop", openShop, "StoreMainPanel", mysteryTab,
                     {goodsOf(ShopType::Mystery)}, "panelStore.closeButton");
  // Zero purchases is a change only because the mystery stop has just brought the same entry to
  // one; this stop must therefore stay behind it.
  refresh.action = action<Msg_Request_MysteryShopRefresh, Msg_Resp_Mysteryshop_Info>(
      {{"StoreMainPanel", "panelStore.panelRefresh.btnRefresh"}}, [] { return mysteryBought(0, 0); });
  std::vector<Stop> stops;
  // The hero goes first: it costs the most diamonds.
  if (std::optional<Stop> hero = heroPurchase(host)) stops.push_back(std::move(*hero));
  // Moves the stops out through pointers, as a braced list of the stops themselves would copy
  // them. The locals are not to be used after this loop.
  for (Stop* stop : {&resources, &chest, &mystery, &refresh}) stops.push_back(std::move(*stop));
  return stops;
}
