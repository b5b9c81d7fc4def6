#pragma once

#include <cstdint>
#include <string>

#include "host/HostSingleton.h"

// The phone platform bridge.
class PlatformImpl : public HostSingleton<PlatformImpl> {
 public:
  virtual ~PlatformImpl() = default;
  virtual bool isNeedAnalytics() = 0;
  virtual void setNeedAnalytics(bool need) = 0;
  virtual std::string GetAppChannel() = 0;
  // A '#'-separated command to the phone side; "Syn#..." commands return an answer.
  virtual std::string CallDevice(const std::string& command) = 0;
  virtual void CallPlatLogout() = 0;
  virtual int GetLoginType() = 0;     // kLoginTypeCustom, kLoginTypeMAC or kLoginTypeSDK
  virtual int GetSDKInitState() = 0;  // 1 once the platform kit is ready

  // The platform login. The host answers a CallPlatLogin later by calling the global
  // LoginPanel_RespSDKLoginSuccee() or LoginPanel_RespSDKLoginFail().
  virtual int GetLoginState() = 0;  // 0: logged out
  virtual void CallPlatLogin() = 0;
  virtual std::string GetChannel() = 0;  // the login channel
  virtual int GetPlatformType() = 0;     // the phone platform's type number
  virtual std::string GetLoginUser() = 0;
  virtual std::string GetAccountId() = 0;
  virtual void SetAccountId(const std::string& id) = 0;
  virtual std::string GetToken() = 0;  // a secret: never stored or logged
  // This device's account text.
  virtual std::string GetMacAddress() = 0;
  // The game-centre login; the host answers later through the global
  // GCPlatformLogic_LogicCallback(platformAccount).
  virtual void initGCPlatformLogin() = 0;
  // The device class: kDeviceMarkTypeLow for devices that skip costly effects.
  virtual int getDeviceMarkType() = 0;

  // The store's order records, set up by the login load.
  virtual void initProductOrderInfosFromApp() = 0;
  // Prepares the local push notifications; called before any is scheduled at a login.
  virtual void initLocalNotifications() = 0;
  // A local push notification at `fireTime` (server time, seconds); `kind`, `sound` and `repeat`
  // are the phone side's own (the client passes 3, "" and false).
  virtual void registerPushNotification(const std::string& title, const std::string& body, int kind,
                                        const std::string& sound, int64_t fireTime, bool repeat) = 0;
  // Gives the phone platform the player's role data: when the player data are in, and again
  // after a naming.
  virtual void CallPlatSubmitExtendData() = 0;
  // The clipboard's text; empty when it holds none.
  virtual std::string getClipText() = 0;

  // The store. Products are registered by store id after the registrations are cleared, then
  // asked for; none of these calls answers the client.
  virtual void clearRequestProductsFromApp() = 0;
  virtual void registerProductFromApp(const std::string& storeProductId) = 0;
  virtual void registerProduct(const std::string& id, const std::string& storeProductId, const std::string& price,
                               const std::string& name, const std::string& description) = 0;
  virtual void requestProductsFromApp() = 0;
  // Looks at payments left pending again; a completed one reaches the client only as the game
  // server's payment message.
  virtual void CheckPayOrders() = 0;
  // Starts the store payment of an order; the order id is a secret of the payment: never logged.
  virtual void CallPlatPay(const std::string& orderId, const std::string& productId, const std::string& price,
                           const std::string& name, const std::string& name2,
                           const std::string& storeProductId) = 0;
};
