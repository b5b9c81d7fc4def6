/*
 * Exercises the link between the game account and a platform account: which user name the client
 * logs in with, how platform and server answers are handled, and how a switch to another account
 * is offered and carried out. A test builds a LoginRoad, picks the platform, stores a last user
 * name and then plays the platform's or the server's part through global callbacks and encoded
 * replies. Results are read from sent requests, toasts, the confirm dialog and the login panel.
 * The order matters: platform and saved name are set before the step that reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoginRoad.h"
#include "src/Enum.h"
#include "src/UI/GCPlatformLogic.h"
#include "src/UI/RelatedEquipmentPanel.h"

namespace {

// Compared with the account the client derives from the device itself, so it has to equal the
// address the test host reports.
constexpr const char* kMac = "02:00:00:00:00:01";

// An empty device stands for a platform account that isn't bound yet. Otherwise the text is a
// prefix, a dash and the game account it is bound to.
void deliverBindCheck(LoginRoad& r, const std::string& platformAccount, const std::string& device) {
  r.h.deliver(login_replies::bindCheck(platformAccount, device));
}

void deliverBind(LoginRoad& r, uint8_t ret) { r.h.deliver(login_replies::accountBind(ret)); }

// The confirm panel serves other questions too, so being visible isn't enough and its text is
// compared as well. Before its first use the panel doesn't exist, hence the null check.
bool switchOffered(LoginRoad& r) {
  auto dialog = r.h.panel("ConfirmPanel");
  return dialog && dialog->isVisible() && dialog->widget("buildingText")->getText() == "Switch account?";
}

// A run on an iPhone: the account binding is a game-centre one, its replies bound.
LoginRoad& onIPhone(LoginRoad& r) {
  r.setTargetPlatform(PLATFORM_OS_IPHONE);
  // Called for its effect: the first use loads the module, and without that the server's replies
  // would find no handler. The platform is chosen before it.
  GCPlatformLogic_getModule();
  return r;
}

}  // namespace

TEST(GCPlatformLogic, LoginUserIsTheSwitchTargetThenTheSavedAccountThenTheDevice) {
  struct Case {
    const char* name;
    std::string switchTarget, lastUserName;
    int os;
    std::string expected;
    bool needInit;
  };
  // The rows go down the order of precedence. An initialisation of the platform account is wanted
  // in one case, an Apple device with neither a switch target nor a saved name; the same situation
  // on Android asks for none.
  const std::vector<Case> cases = {
      {"switch target", "bound-device", "saved", PLATFORM_OS_IPHONE, "bound-device", false},
      {"saved account", "", "saved", PLATFORM_OS_IPHONE, "saved", false},
      {"first login on an Apple device", "", "", PLATFORM_OS_IPHONE, kMac, true},
      {"first login elsewhere", "", "", PLATFORM_OS_ANDROID, kMac, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginRoad r;
    r.setTargetPlatform(c.os);
    r.store().values["lastUserName"] = c.lastUserName;
    GCPlatformLogic& binding = GCPlatformLogic_getModule();
    if (!c.switchTarget.empty()) {
      binding.changeDevice(c.switchTarget);
      r.h.host().game().gameStates.clear();
    }
    EXPECT_EQ(binding.getLoginUser(), c.expected);
    EXPECT_EQ(binding.isNeedInitGCPlatform(), c.needInit);
    EXPECT_EQ(binding.isGCPlatformType(), c.os == PLATFORM_OS_IPHONE);
  }
}

TEST(GCPlatformLogic, LoadingClearsTheSwitchTarget) {
  LoginRoad r;
  r.store().values["lastUserName"] = "saved";
  GCPlatformLogic& binding = GCPlatformLogic_getModule();
  binding.changeDevice("bound-device");
  // Besides storing the bound platform account, this drops the switch target. Had it stayed, the
  // next check would get "bound-device", since the target comes before the saved name.
  binding.initInfo("gc-account");
  EXPECT_EQ(binding.getLoginUser(), "saved");
  EXPECT_EQ(binding.getPlatformDevice(), "gc-account");
}

TEST(GCPlatformLogic, PlatformLoginAnswerAsksTheServerAboutANewAccount) {
  struct Case {
    const char* name;
    std::string bound, answered;
    bool wantsToChange;
    bool checkSent;
    bool noOtherAccountToast;
  };
  // The server is asked when the answered account is neither empty nor the bound one. If the
  // player wanted another account and got the bound one or none, a toast says so; without that
  // wish the same answer passes silently.
  const std::vector<Case> cases = {
      {"a new account", "", "gc-1", false, true, false},
      {"another account than the bound one", "gc-0", "gc-1", true, true, false},
      {"the bound account", "gc-1", "gc-1", false, false, false},
      {"the bound account when another was wanted", "gc-1", "gc-1", true, false, true},
      {"no account when another was wanted", "", "", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginRoad r;
    onIPhone(r);
    GCPlatformLogic& binding = GCPlatformLogic_getModule();
    binding.initInfo(c.bound);
    binding.setWantToChange(c.wantsToChange);
    // Marks a platform call as running, so that the check after the callback can see the flag
    // being cleared.
    globals().call<void(bool)>("GCPlatformLogic_setCallGCPlatformIng", true);
    globals().call<void(const std::string&)>("GCPlatformLogic_LogicCallback", c.answered);
    EXPECT_FALSE(globals().call<bool()>("GCPlatformLogic_IsCallGCPlatformIng"));
    const auto checks = r.sent<Msg_Request_Platform_Bind_Check>();
    ASSERT_EQ(checks.size(), c.checkSent ? 1u : 0u);
    if (c.checkSent) {
      EXPECT_EQ(checks[0].PlatForm_Device, c.answered);
    }
    EXPECT_EQ(r.toasts(), c.noOtherAccountToast ? std::vector<std::string>{"No other account"}
                                                : std::vector<std::string>{});
    // The wish is spent either way.
    r.h.host().toasts().toasts.clear();
    // A check that was merely sent binds nothing, so answering with the old account is the "same
    // account" case again. It would give the toast if the wish to change were still set.
    globals().call<void(const std::string&)>("GCPlatformLogic_LogicCallback", c.bound);
    EXPECT_TRUE(r.toasts().empty());
  }
}

TEST(GCPlatformLogic, WindowsBuildAnswersWithItsTestIdentity) {
  LoginRoad r;
  GCPlatformLogic_getModule();
  EXPECT_EQ(globals().call<std::string()>("GCPlatformLogic_getPCDeivce"), "pc_device_test_01");
  EXPECT_EQ(globals().call<std::string()>("GCPlatformLogic_getPCPlatformDevice"), "pc_platformdeivce_01");
  // On this build the empty answer is replaced by the test identity, so a check still goes out. On
  // an iPhone an empty answer sends nothing.
  GCPlatformLogic_getModule().logicCallback("");
  const auto checks = r.sent<Msg_Request_Platform_Bind_Check>();
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].PlatForm_Device, "pc_platformdeivce_01");
}

TEST(GCPlatformLogic, BindCheckAnswer) {
  struct Case {
    const char* name;
    std::string bound, device;
    bool bindSent, switchOffered;
  };
  // The account is what follows the first dash, compared with the saved name. "ios-saved-2" yields
  // "saved-2", which differs from "saved"; taking just the piece between the dashes would give
  // "saved" and lose the offer.
  const std::vector<Case> cases = {
      {"free account, none bound yet: bind it", "", "", true, false},
      {"free account, another already bound: nothing", "gc-0", "", false, false},
      {"bound to this very account: nothing", "", "ios-saved", false, false},
      {"bound to another account: offer the switch", "", "ios-other", false, true},
      {"the part after the first dash counts", "", "ios-saved-2", false, true},
      {"no dash names no account: nothing", "", "saved", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginRoad r;
    onIPhone(r);
    r.store().values["lastUserName"] = "saved";
    GCPlatformLogic_getModule().initInfo(c.bound);
    deliverBindCheck(r, "gc-1", c.device);
    const auto binds = r.sent<Msg_Request_Account_Bind>();
    ASSERT_EQ(binds.size(), c.bindSent ? 1u : 0u);
    if (c.bindSent) {
      EXPECT_EQ(binds[0].PlatForm_Device, "gc-1");
      // back() reaches the bind request only while it is the last message sent.
      EXPECT_TRUE(r.h.net().sent().back().flag);
    }
    EXPECT_EQ(switchOffered(r), c.switchOffered);
  }
}

TEST(GCPlatformLogic, ConfirmedSwitchLogsInAsTheBoundAccount) {
  LoginRoad r;
  onIPhone(r);
  r.platform().loginType = kLoginTypeMAC;
  r.store().values["lastUserName"] = "saved";
  LoginPanel_getModule().show(true);
  ASSERT_EQ(LoginPanel_getModule().account, "saved");
  // Cut at the first dash this gives "bound-device", which has a dash of its own. That full name
  // must arrive in the login panel and in the server list request.
  deliverBindCheck(r, "gc-1", "ios-bound-device");
  ASSERT_TRUE(switchOffered(r));
  r.h.tap("ConfirmPanel", "confirmButton");
  EXPECT_EQ(r.h.host().game().gameStates, (std::vector<int>{GameStateType::Login}));
  EXPECT_EQ(LoginPanel_getModule().account, "bound-device");
  // The login panel may have asked for the list before the switch, so the last request is the one
  // that counts.
  EXPECT_EQ(r.sent<Msg_Request_List_ServerInfo_all>().back().AccountID, "bound-device");
}

TEST(GCPlatformLogic, CancelledSwitchOnlyClosesTheDialog) {
  LoginRoad r;
  onIPhone(r);
  r.store().values["lastUserName"] = "saved";
  deliverBindCheck(r, "gc-1", "ios-other");
  r.h.tap("ConfirmPanel", "cancelButton");
  // Closing the dialog must leave no switch target behind. The login user below would otherwise be
  // "other" and not the saved name.
  EXPECT_FALSE(switchOffered(r));
  EXPECT_TRUE(r.h.host().game().gameStates.empty());
  EXPECT_EQ(GCPlatformLogic_getModule().getLoginUser(), "saved");
}

TEST(GCPlatformLogic, BindAnswerCodes) {
  struct Case {
    uint8_t ret;
    std::vector<std::string> toasts;
    std::string bound;
  };
  // Code 0 is the one that records the account as bound. 1, 2 and 255 give a toast of their own,
  // and an unknown code such as 7 passes without a message.
  const std::vector<Case> cases = {
      {0, {}, "gc-1"},
      {1, {"Already bound"}, ""},
      {2, {"Bound elsewhere"}, ""},
      {255, {"Bind failed"}, ""},
      {7, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.ret});
    LoginRoad r;
    onIPhone(r);
    // The bind reply carries nothing but a code. The client has to know from this earlier check
    // that "gc-1" is the account being bound.
    deliverBindCheck(r, "gc-1", "");
    deliverBind(r, c.ret);
    EXPECT_EQ(r.toasts(), c.toasts);
    EXPECT_EQ(GCPlatformLogic_getModule().getPlatformDevice(), c.bound);
  }
}

TEST(GCPlatformLogic, ShortRepliesAreLoggedAndChangeNothing) {
  LoginRoad r;
  onIPhone(r);
  // Two bytes can't hold a bind-check reply, and the bind reply that follows lacks even its code.
  // Both must be logged and then dropped.
  r.h.deliver(_MSG_RESP_PLATFORM_BIND_CHECK, {'g', 'c'});
  r.h.deliver(_MSG_RESP_ACCOUNT_BIND, {});
  EXPECT_TRUE(r.h.logged("short bind-check reply"));
  EXPECT_TRUE(r.h.logged("short bind reply"));
  EXPECT_TRUE(r.h.net().sent().empty());
  EXPECT_TRUE(r.toasts().empty());
}

TEST(GCPlatformLogic, BindingPanelButtons) {
  {
    SCOPED_TRACE("already on this device's own account");
    LoginRoad r;
    // The saved name already equals the device's own account, so there is nothing to switch to and
    // a toast takes the place of the dialog.
    r.store().values["lastUserName"] = kMac;
    RelatedEquipmentPanel_getModule().show(true);
    r.h.tap("RelatedEquipmentPanel", "originalButton");
    EXPECT_EQ(r.toasts(), (std::vector<std::string>{"This is your account"}));
    EXPECT_FALSE(switchOffered(r));
    EXPECT_TRUE(r.h.host().game().gameStates.empty());
  }
  {
    SCOPED_TRACE("back to this device's own account");
    LoginRoad r;
    r.platform().loginType = kLoginTypeMAC;
    r.store().values["lastUserName"] = "bound-device";
    RelatedEquipmentPanel_getModule().show(true);
    r.h.tap("RelatedEquipmentPanel", "originalButton");
    ASSERT_TRUE(switchOffered(r));
    r.h.tap("ConfirmPanel", "confirmButton");
    // The saved name is still "bound-device" at this point; the login panel shows the device's
    // account because the confirmed switch target takes precedence.
    EXPECT_EQ(LoginPanel_getModule().account, kMac);
  }
  {
    SCOPED_TRACE("another platform account");
    LoginRoad r;
    onIPhone(r);
    r.platform().gcLoginAccount = "";
    RelatedEquipmentPanel_getModule().show(true);
    r.h.tap("RelatedEquipmentPanel", "newButton");
    // The tap just starts the platform login. Its answer comes with the next frame, so the toast
    // can't be expected before that.
    EXPECT_EQ(r.platform().gcLoginCalls, 1);
    r.h.frame();  // the platform answers without an account
    EXPECT_EQ(r.toasts(), (std::vector<std::string>{"No other account"}));
    r.h.tap("RelatedEquipmentPanel", "closeButton");
    EXPECT_FALSE(r.h.panel("RelatedEquipmentPanel")->isVisible());
  }
}
