#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Logic/DiamondsManager.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The shop: tabs of static goods (chests, resources), the recharge products bought with real
// money, and the mystery shop with its paid refresh; up to four resource counters over one list
// of goods. It also runs the premium purchase: the pay order over HTTP, the store payment and
// the game server's payment message.
//
// One order at a time: the order keeps the product chosen when it was asked for, so a refreshed
// catalogue cannot change what is charged; a tap while it awaits its answer, or within a second
// of the last order, is refused; an answer after the time-out starts no payment. Order ids and
// the answer's other members are never logged.
class StoreMainPanel final : public Module {
 public:
  static constexpr int kCounterSlots = 4;
  static constexpr int kTabCount = 5;
  static constexpr int kMysteryUnlockLevel = 8;  // the shop tutorial step's unlock level
  static constexpr const char* kPayOrderPath = "app.php/Server/Orders/genorderid";

  bool initialise() override;
  void defineGlobals() override;
  // The payment message reaches the shop from the loading on, before the shop is first shown.
  static void bindPayAnswer();

  void show(bool visible);
  // Shows the shop on that tab; a static tab lists goods of `preferredItemType` first.
  void openShop(int shopType, int preferredItemType = 1);
  void refreshShopInfo(int shopType) { selectShopTab(shopType, 1); }
  // Fills the list again when the recharge tab shows.
  void refreshShopPanel();
  void refreshMysteryNeedCredit();
  void buySuccessEffect(int goodsId);
  void buySuccessEffectByCredit(int goodsId);
  void close();
  bool isShown() const { return panel_ && panel_->isVisible(); }
  int getCurShopType() const { return curShopType; }

  // Starts an order for the product at that 1-based position.
  void requestPayOrder(int position);
  bool isOrderAwaited() const { return order_.has_value(); }

  // Host hooks.
  void refreshPanel();
  void onTouch(const WidgetRef& widget, int eventType);
  void refreshGoodsCell(int index);
  void refreshCreditCell(int index);
  void refreshResourceText(int kind);
  void onOrderAnswer(const std::string& answer);
  void onMessage(int msgId, const Message& message);

  int curShopType = 0;
  std::vector<int> curAllGoodsId;
  std::optional<int64_t> intervalTime;  // server time of the last order's start; none after a payment
  int curGoodsIdx = 0;       // position of the product last ordered

 private:
  struct CounterSlot {
    WidgetRef frame, icon, amount;
    float x = 0;   // where the layout puts the frame: the place of this slot when packed
    int kind = 0;  // the EBroadCastType_* shown; 0 hides the slot
  };
  // The product an order was asked for, as it was then.
  struct PayOrder {
    RechargeProduct product;
    std::string storeId;
  };

  void selectShopTab(int shopType, int preferredItemType);
  void setCounterKinds(const std::array<int, kCounterSlots>& kinds);
  void setCellFunction(const char* name, size_t count);
  void startPurchase(int position);
  void orderTimedOut();
  void paintReward(const WidgetRef& button, int type, int id, const std::string& picture, int tag,
                   std::string& title) const;
  void paintCost(const WidgetRef& button, int type, int id, long long price) const;

  PanelRef panel_;
  std::array<WidgetRef, kTabCount> tabBtnTable_{};
  std::array<CounterSlot, kCounterSlots> slots_{};
  WidgetRef goodsListView_;
  WidgetRef refreshBar_, refreshCost_;
  std::optional<PayOrder> order_;
  AnswerWait orderWait_;
};

StoreMainPanel& StoreMainPanel_getModule();
