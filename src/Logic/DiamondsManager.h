#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Engine.h"
#include "host/Http.h"
#include "host/Message.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Runtime/ModuleTable.h"
#include "src/Tools.h"

// Shop pictures of the catalogue are plain file names inside this folder.
inline constexpr const char* kShopImageFolder = "res/icon/shop/";

// One product of the shop file, sold for real money. Every field is the attribute's text; the
// two platform prices are there only when the product gives both (then the one of this
// platform), and `PngPath` is a file under kShopImageFolder, or "" for none.
struct RechargeProduct {
  std::string ID;            // the id of a pay order and of the payment message's GoodsID
  std::string ProductID;     // the store's id on Apple platforms
  std::string GG_ProductID;  // the store's id elsewhere
  std::string Platform;
  std::optional<std::string> AdCurPrice;   // Android
  std::optional<std::string> IosCurPrice;  // the other platforms
  std::string CurPrice;                    // charged, and shown when no platform price applies
  std::string Point;                       // diamonds given
  std::string GivingPoint;                 // bonus diamonds; "0" for none
  std::string MonthCard, GivingMonthCard, RepeatPurchase;
  int Hot = 0;
  int FirstChargeDouble = 0;
  std::string Name;
  std::string PngPath;
  std::string Desc;
  friend bool operator==(const RechargeProduct&, const RechargeProduct&) = default;
};

// iPhone, iPad and Mac.
bool isApplePlatform();
// The store's id of the product on this platform.
const std::string& storeProductId(const RechargeProduct& product);
// The price shown: the Android price on Android, the Apple price on Apple platforms, when the
// product has one; else CurPrice.
const std::string& shownPrice(const RechargeProduct& product);

// The shop's server-fed catalogues: the recharge products of the shop file (registered with
// the phone's store) and the mystery shop; the first-recharge flags; and the 30-second check
// of pending payment orders. It keeps its state across a return to login.
class DiamondsManager final : public Module {
 public:
  static constexpr float kPayOrderCheckInterval = 30;

  ~DiamondsManager() override;
  bool initialise() override;
  void defineGlobals() override;

  // Fetches the shop file (Shop_XML_URL). A 200 answer with a body that parses replaces the
  // products with the current country's group and runs the completion once, when one was given;
  // anything else is logged and changes nothing. A new fetch replaces one still running.
  void onHttpRequestShopXml(std::function<void()> completion);
  // Re-reads the first-recharge flags from the achievement value.
  void initFirstCharge();
  // True when the product at that 1-based position shows the double badge.
  bool isFirstCharge(int position) const;
  // The product at a 1-based position; none past the list.
  const RechargeProduct* product(int position) const;
  // The product of that id (the month cards are "7" and "8"); none when the catalogue lacks it.
  const RechargeProduct* productWithId(const std::string& id) const;

  std::optional<int64_t> getMysteryShopRefreshTime() const { return mysteryShopRefreshTime; }
  std::optional<uint32_t> getMusteryShopRefreshCredit() const { return mysteryShopRefreshPrice; }
  void requestMysteryShopInfo() const;
  void requestRefreshMysteryShop() const;

  // Starts the check with one at once; a running check keeps its one timer.
  void startCheckPayOrders();
  void stopCheckPayOrders();
  bool isCheckingPayOrders() const { return checkTimer_.has_value(); }

  void onMessage(int msgId, const Message& message);

  std::vector<RechargeProduct> shopData;
  BitArray firstChargeTable{};  // most significant bit first
  std::vector<Msg_MysteryShop_DB> mysteryShopInfo;
  std::optional<int64_t> mysteryShopRefreshTime;
  std::optional<uint32_t> mysteryShopRefreshPrice;

 private:
  void onShopXml();
  void checkPayOrders() const;

  std::shared_ptr<HttpRequest> shopRequest_;
  std::function<void()> downCallFunc_;
  bool mysteryAnswered_ = false;
  Msg_Resp_Mysteryshop_Info mysteryAnswer_;  // the last answer read, its storage kept
  std::optional<Scheduler::TimerId> checkTimer_;
};

DiamondsManager& DiamondsManager_getModule();
