#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/PlatformImpl.h"

class HeadlessPlatform final : public PlatformImpl {
 public:
  // The calls are kept up to this many, the oldest giving way, in room made up front, so a long
  // run stays small and recording a call allocates nothing.
  static constexpr size_t kKeptCalls = 256;
  HeadlessPlatform() {
    calls.reserve(kKeptCalls);
    storeCalls.reserve(kKeptCalls);
  }
  bool isNeedAnalytics() override { return needAnalytics; }
  void setNeedAnalytics(bool need) override { needAnalytics = need; }
  std::string GetAppChannel() override { return appChannel; }
  std::string CallDevice(const std::string& command) override;
  void CallPlatLogout() override { ++logoutCount; }
  int GetLoginType() override { return loginType; }
  int GetSDKInitState() override { return sdkInitState; }
  int GetLoginState() override { return loginState; }
  void CallPlatLogin() override;
  std::string GetChannel() override { return channel; }
  int GetPlatformType() override { return platformType; }
  std::string GetLoginUser() override { return loginUser; }
  std::string GetAccountId() override { return accountId; }
  void SetAccountId(const std::string& id) override { accountId = id; }
  std::string GetToken() override { return token; }
  std::string GetMacAddress() override { return macAddress; }
  void initGCPlatformLogin() override;
  void initProductOrderInfosFromApp() override { keep(calls, "initProductOrderInfosFromApp"); }
  void initLocalNotifications() override { keep(calls, "initLocalNotifications"); }
  void registerPushNotification(const std::string& title, const std::string& body, int kind,
                                const std::string& sound, int64_t fireTime, bool repeat) override {
    keep(calls, "registerPushNotification");
    notifications.push_back({title, body, kind, sound, fireTime, repeat});
  }

  // Gives the answers of the logins called since the last poll; called once a frame.
  void poll();
  int getDeviceMarkType() override { return deviceMarkType; }
  std::string getClipText() override { return clipboard_; }
  // The player copies text on the phone, outside the game (a code from a message): the clipboard
  // holds it until the next copy.
  void copyToClipboard(std::string text) { clipboard_ = std::move(text); }
  void clearRequestProductsFromApp() override { store("clearRequestProductsFromApp", {}); }
  void registerProductFromApp(const std::string& storeProductId) override {
    store("registerProductFromApp", {storeProductId});
  }
  void registerProduct(const std::string& id, const std::string& storeProductId, const std::string& price,
                       const std::string& name, const std::string& description) override {
    store("registerProduct", {id, storeProductId, price, name, description});
  }
  void requestProductsFromApp() override { store("requestProductsFromApp", {}); }
  void CheckPayOrders() override { store("CheckPayOrders", {}); }
  void CallPlatPay(const std::string& orderId, const std::string& productId, const std::string& price,
                   const std::string& name, const std::string& name2, const std::string& storeProductId) override;
  void CallPlatSubmitExtendData() override {
    ++extendDataSubmits;
    keep(calls, "CallPlatSubmitExtendData");
  }

  bool needAnalytics = false;
  std::string appChannel = "dev";
  std::vector<std::string> deviceCommands;
  std::map<std::string, std::string> deviceAnswers;  // answers of "Syn#..." commands
  int logoutCount = 0;
  int loginType = 0;  // kLoginTypeCustom
  int sdkInitState = 0;
  int loginState = 0;
  std::string channel = "dev";
  int platformType = 0;
  std::string loginUser, accountId, token, macAddress = "02:00:00:00:00:01";
  // How each platform login answers, on the next frame: true succeeds (the platform is logged
  // in from then on), false fails; none: it never answers.
  std::optional<bool> platLoginSucceeds;
  // The platform account each game-centre login answers with, on the next frame; none: it never
  // answers.
  std::optional<std::string> gcLoginAccount;
  int platLoginCalls = 0, gcLoginCalls = 0;
  // The latest store, notification and role calls, by name, in the order they came.
  std::vector<std::string> calls;
  struct Notification {
    std::string title, body;
    int kind;
    std::string sound;
    int64_t fireTime;
    bool repeat;
    friend bool operator==(const Notification&, const Notification&) = default;
  };
  std::vector<Notification> notifications;  // every one scheduled, also those withdrawn later
  // Withdraws the notification scheduled index-th (from 0), as the phone would cancel it by id.
  void cancelPushNotification(size_t index) { cancelledNotifications.insert(index); }
  // The notifications still to fire at `now` or later, in the order they were scheduled.
  std::vector<Notification> pendingNotifications(int64_t now) const {
    std::vector<Notification> pending;
    for (size_t i = 0; i < notifications.size(); ++i) {
      if (!cancelledNotifications.contains(i) && notifications[i].fireTime >= now) pending.push_back(notifications[i]);
    }
    return pending;
  }
  std::set<size_t> cancelledNotifications;

  // The latest store calls with their arguments, in the order they came (their names also go
  // to `calls`).
  struct StoreCall {
    std::string name;
    std::vector<std::string> args;
    friend bool operator==(const StoreCall&, const StoreCall&) = default;
  };
  std::vector<StoreCall> storeCalls;
  // Plays the store's part of a payment, on the next frame after CallPlatPay; none: the payment
  // stays pending, as a player who never confirms it.
  std::function<void(const StoreCall& payment)> payment;

  int deviceMarkType = 0;  // kDeviceMarkTypeNormal
  int extendDataSubmits = 0;

 private:
  void store(const std::string& name, std::vector<std::string> args) {
    keep(calls, name);
    keep(storeCalls, StoreCall{name, std::move(args)});
  }
  template <class Call>
  static void keep(std::vector<Call>& kept, std::type_identity_t<Call> call) {
    if (kept.size() == kKeptCalls) kept.erase(kept.begin());
    kept.push_back(std::move(call));
  }
  std::vector<std::function<void()>> answers_;
  std::string clipboard_;
};
