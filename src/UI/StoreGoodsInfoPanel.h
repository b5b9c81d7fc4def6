#pragma once

#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The goods detail: what a good of the shop gives and costs, and its purchase. A static good is
// bought one at a time with the shop-buy request; a mystery entry, chosen by its 0-based place in
// the mystery list, one or all of its remaining purchases at once, each further purchase costing
// one base price more than the one before. Buying a chest opens the chest reveal in its waiting
// mode; a refusal or a missing answer closes that wait again.
//
// The screen owns the shop-buy answer and passes each one on to the analytics afterwards.
class StoreGoodsInfoPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  // id: the static goods id, or the mystery entry's 0-based index for ShopType::Mystery.
  void showGoodsInfo(int shopType, int id);
  void show(bool visible);
  void close();
  bool isShown() const { return panel_ && panel_->isVisible(); }

  // The cost of n further purchases of the chosen good at base price `base` each.
  long long getSeriesPrice(long long base, int n) const;
  void buyGoods(int goodsId, int count);

  // Host hooks.
  void onTouch(const WidgetRef& widget, int eventType);
  void onMessage(int msgId, const Message& message);

  int shopType = 0;
  int goodsID = 0;
  int arena_Lvl = 0;
  std::string goodsName;
  std::string goodsPng;
  int goodsType = 0, goodsSubType = 0;
  long long goodsNums = 0;
  int vecConsumeType = 0, vecConsumeSubType = 0;
  long long vecConsumeNums = 0;
  int buyTimes = 0, maxBuyTimes = 0;
  bool buyAll = false;

 private:
  bool chooseGoods(int shopType, int id);
  void refreshGoodsInfo();
  void refreshBuyButton();
  void refreshBoxInfo();
  void refreshNormalInfo();
  void refreshCardInfo(int cardKind);
  void refreshCardProgress(int cardKind);
  void paintBuyOption(const WidgetRef& button, int count, long long price, bool offered);
  void onShopBuy(const Message& message);
  void onMysteryBuy(const Message& message);
  void leaveChestWait();

  PanelRef panel_;
  WidgetRef goodsInfo_, cardInfo_, closeButton_;
  AnswerWait chestWait_;  // a bought chest's reveal waits for the answer
};

StoreGoodsInfoPanel& StoreGoodsInfoPanel_getModule();
