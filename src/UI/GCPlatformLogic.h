#pragma once

#include <string>

#include "host/Message.h"
#include "src/Runtime/ModuleTable.h"

// The account binding on the Apple platforms: which device account to log in with, the
// platform login after loading when it is needed, the server's bind check, binding a free
// platform account, and the offer to switch to the game account a platform account is bound to.
class GCPlatformLogic final : public Module {
 public:
  bool initialise() override;  // binds the bind-check and bind replies
  void defineGlobals() override;

  bool isGCPlatformType() const { return gcPlatformType_; }
  // The switch target, else "lastUserName", else this device's MAC address (and then the
  // platform login is needed after loading, to bind the platform account).
  std::string getLoginUser();
  // From the player base data: the platform account bound to the player.
  void initInfo(const std::string& platformAccount);
  bool isNeedInitGCPlatform() const { return needInitGCPlatform_ && gcPlatformType_; }
  void setIsNeedInitGCPlatform(bool need) { needInitGCPlatform_ = need; }
  const std::string& getPlatformDevice() const { return boundPlatformAccount_; }
  void setWantToChange(bool want) { wantToChange_ = want; }
  // Logs in again as `deviceAccount`: it is the login user until the next loading.
  void changeDevice(const std::string& deviceAccount);

  // What the host calls by name (GCPlatformLogic_LogicCallback, GCPlatformLogic_NetCallback,
  // GCPlatformLogic_IsCallGCPlatformIng, GCPlatformLogic_setCallGCPlatformIng).
  void logicCallback(const std::string& platformAccount);
  void netCallback(int msgId, const Message& message);
  bool callGCPlatformIng = false;

 private:
  void onBindCheck(const Message& message);
  void onAccountBind(const Message& message);

  bool gcPlatformType_ = false;
  std::string boundPlatformAccount_, pendingPlatformAccount_, switchTarget_;
  bool needInitGCPlatform_ = false, wantToChange_ = false;
};

GCPlatformLogic& GCPlatformLogic_getModule();

// Asks whether to log in as `deviceAccount` (text 51184); confirming switches to it.
void offerDeviceSwitch(const std::string& deviceAccount);
