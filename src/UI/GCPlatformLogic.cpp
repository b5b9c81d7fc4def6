/*
 * Decides which account the player logs in with and keeps the platform account bound to the player
 * in step with the server. The platform's answer arrives in logicCallback, which sends a bind
 * check when the account differs from the bound one. The check's reply leads either to a bind
 * request, if the platform account is free, or to a dialog offering to switch to the game account
 * it belongs to. Confirming that dialog stores a switch target and reopens the login panel, and
 * initInfo later clears the target.
 */
#include "src/UI/GCPlatformLogic.h"

#include <optional>

#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "host/PlatformImpl.h"
#include "host/Texts.h"
#include "src/BuildSettings.h"
#include "src/Config.h"
#include "src/Msg/LoginMessages.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/LoginPanel.h"

namespace {

constexpr const char* kPath = "src/UI/GCPlatformLogic";
CLIENT_MODULE(GCPlatformLogic, kPath);

constexpr const char* kNetCallback = "GCPlatformLogic_NetCallback";
constexpr int kSwitchQuestionText = 51184;
constexpr int kNoOtherAccountText = 51190;

void log(const std::string& text) { GameHost::instance().cclog(text); }

// The toast of a refused bind, by the reply's code.
std::optional<int> bindRefusalText(uint8_t ret) {
  // Code 0 means success and is handled by onAccountBind before it asks here. A code not listed
  // yields no text, so that refusal shows no toast.
  switch (ret) {
    case 1: return 51185;    // the game account already has a platform account
    case 2: return 51186;    // the platform account belongs to another game account
    case 255: return 51187;  // failed without a reason
    default: return std::nullopt;
  }
}

}  // namespace

GCPlatformLogic& GCPlatformLogic_getModule() { return ModuleTable::instance().access<GCPlatformLogic>(kPath); }

void offerDeviceSwitch(const std::string& deviceAccount) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  // The account name is captured by value because the button is pressed after this function has
  // returned, when the caller's string may be gone.
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, [deviceAccount](const DialogParam&) {
    GCPlatformLogic_getModule().changeDevice(deviceAccount);
  });
  dialog.showByContentId(kSwitchQuestionText);
}

bool GCPlatformLogic::initialise() {
  const int platform = config().targetPlatform;
  // The result also gates isNeedInitGCPlatform, so on other platforms the need flag can be set
  // without a platform login being reported as needed.
  gcPlatformType_ = platform == PLATFORM_OS_IPHONE || platform == PLATFORM_OS_IPAD || platform == PLATFORM_OS_MAC;
  NetWorker& net = NetWorker::instance();
  net.RegisterMsgHandler(_MSG_RESP_PLATFORM_BIND_CHECK, kNetCallback);
  net.RegisterMsgHandler(_MSG_RESP_ACCOUNT_BIND, kNetCallback);
  return true;
}

void GCPlatformLogic::defineGlobals() {
  auto& g = globals();
  g.define<void(const std::string&)>("GCPlatformLogic_LogicCallback", [](const std::string& platformAccount) {
    GCPlatformLogic_getModule().logicCallback(platformAccount);
  });
  g.define<bool()>("GCPlatformLogic_IsCallGCPlatformIng", [] { return GCPlatformLogic_getModule().callGCPlatformIng; });
  g.define<void(bool)>("GCPlatformLogic_setCallGCPlatformIng",
                       [](bool flag) { GCPlatformLogic_getModule().callGCPlatformIng = flag; });
  g.define<std::string()>("GCPlatformLogic_getPCDeivce", [] { return std::string(CLIENT_PC_TEST_DEVICE); });
  g.define<std::string()>("GCPlatformLogic_getPCPlatformDevice",
                          [] { return std::string(CLIENT_PC_TEST_PLATFORM_DEVICE); });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    GCPlatformLogic_getModule().netCallback(msgId, message);
  });
}

std::string GCPlatformLogic::getLoginUser() {
  // The switch target has to come before the stored name. Otherwise "lastUserName" would win and a
  // confirmed switch would log in to the old account again.
  if (!switchTarget_.empty()) return switchTarget_;
  const std::string last = KeyValueStore::instance().getStringForKey("lastUserName");
  if (!last.empty()) return last;
  // A first login on this device: its platform account is bound after loading.
  setIsNeedInitGCPlatform(true);
  return PlatformImpl::instance().GetMacAddress();
}

void GCPlatformLogic::initInfo(const std::string& platformAccount) {
  boundPlatformAccount_ = platformAccount;
  // Dropping the target ends the switch, so the next getLoginUser goes back to "lastUserName".
  switchTarget_.clear();
}

void GCPlatformLogic::changeDevice(const std::string& deviceAccount) {
  // The target is stored before the login panel reopens, so that a getLoginUser call made from
  // there on already returns it.
  switchTarget_ = deviceAccount;
  LoginPanel_getModule().reopen();
}

void GCPlatformLogic::logicCallback(const std::string& answered) {
  // On Windows the answer passed in is ignored and the test account from the build settings takes
  // its place.
  const std::string platformAccount =
      config().targetPlatform == PLATFORM_OS_WINDOWS ? std::string(CLIENT_PC_TEST_PLATFORM_DEVICE) : answered;
  callGCPlatformIng = false;
  // An empty answer, or the account already bound, needs no check. With "A" bound and "A"
  // answered, the player sees text 51190 if a change was asked for, and nothing otherwise.
  if (!platformAccount.empty() && platformAccount != boundPlatformAccount_) {
    msg::write_buffer(Msg_Request_Platform_Bind_Check{.PlatForm_Device = platformAccount});
  } else if (wantToChange_) {
    WindTextPanel::instance().pushString(kNoOtherAccountText);
  }
  // The wish is cleared on every path, so a later answer that was not asked for does not raise the
  // toast.
  wantToChange_ = false;
}

void GCPlatformLogic::netCallback(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_PLATFORM_BIND_CHECK) onBindCheck(message);
  if (msgId == _MSG_RESP_ACCOUNT_BIND) onAccountBind(message);
}

void GCPlatformLogic::onBindCheck(const Message& message) {
  const auto reply = msg::read_buffer<Msg_Resp_Platform_Bind_Check>(message);
  if (!reply.complete) {
    log("account binding: a short bind-check reply was ignored");
    return;
  }
  const std::string& device = reply.value.Device;
  // An empty Device means that no game account holds this platform account yet.
  if (device.empty()) {
    // A player bound to one platform account is not bound again.
    if (!boundPlatformAccount_.empty()) return;
    // The account stays pending until the bind reply, from which only the result code is used.
    // Code 0 makes it the bound one, and a refusal leaves the bound account as it was.
    pendingPlatformAccount_ = reply.value.PlatForm_Device;
    msg::write_buffer(Msg_Request_Account_Bind{.PlatForm_Device = pendingPlatformAccount_});
    return;
  }
  // The server names the bound game account as "<prefix>-<device account>".
  const size_t dash = device.find('-');
  if (dash == std::string::npos) {
    log("account binding: the bound account names no device account; nothing to switch to");
    return;
  }
  // The cut is at the first dash, so later dashes stay in the name: "ab-cd-ef" gives "cd-ef".
  const std::string deviceAccount = device.substr(dash + 1);
  // The bound game account is the one last logged in on this device, so there is nothing to offer.
  if (deviceAccount == KeyValueStore::instance().getStringForKey("lastUserName")) return;
  offerDeviceSwitch(deviceAccount);
}

void GCPlatformLogic::onAccountBind(const Message& message) {
  const auto reply = msg::read_buffer<Msg_Resp_Account_Bind>(message);
  if (!reply.complete) {
    log("account binding: a short bind reply was ignored");
    return;
  }
  if (reply.value.Ret == 0) {
    boundPlatformAccount_ = pendingPlatformAccount_;
    return;
  }
  if (const auto text = bindRefusalText(reply.value.Ret)) WindTextPanel::instance().pushString(*text);
}
