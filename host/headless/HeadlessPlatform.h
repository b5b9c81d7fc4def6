#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/PlatformImpl.h"

class HeadlessPlatform final : public PlatformImpl {
 public:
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
  void initProductOrderInfosFromApp() override { calls.push_back("initProductOrderInfosFromApp"); }
  void initLocalNotifications() override { calls.push_back("initLocalNotifications"); }
  void registerPushNotification(const std::string& title, const std::string& body, int kind,
                                const std::string& sound, int64_t fireTime, bool repeat) override {
    calls.push_back("registerPushNotification");
    notifications.push_back({title, body, kind, sound, fireTime, repeat});
  }

  // Gives the answers of the logins called since the last poll; called once a frame.
  void poll();
  int getDeviceMarkType() override { return deviceMarkType; }
  std::string getClipText() override { return clipText; }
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
    calls.push_back("CallPlatSubmitExtendData");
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
  // The store, notification and role calls, by name, in the order they came.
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

  // The store calls with their arguments, in the order they came (their names also go to
  // `calls`).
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
  std::string clipText;  // the clipboard

 private:
  void store(const std::string& name, std::vector<std::string> args) {
    calls.push_back(name);
    storeCalls.push_back({name, std::move(args)});
  }
  std::vector<std::function<void()>> answers_;
};
