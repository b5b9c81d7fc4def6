/*
 * Runs the settings screen: sound and display toggles, web links, a notice and leaving the
 * account. Labels and optional buttons are set up once in initialise(), while refreshPanel()
 * brings the three toggles in line with the modules that hold the settings. Touches arrive by two
 * routes: the logout button has a callback of its own, and the other buttons are told apart by
 * name in touchCallback(). What the device answers at build time decides both the logout button's
 * label and what the button does.
 */
#include "src/UI/SettingPanel.h"

#include "host/Engine.h"
#include "host/Globals.h"
#include "host/HostServices.h"
#include "host/NativePlayer.h"
#include "host/PlatformImpl.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/CommonUITool.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/ServerAddress.h"
#include "src/UI/FAQpanel.h"
#include "src/UI/GCPlatformLogic.h"
#include "src/UI/GameTips.h"
#include "src/UI/GiftBagPanel.h"
#include "src/UI/RelatedEquipmentPanel.h"
#include "src/main.h"

namespace {

constexpr const char* kPath = "src/UI/SettingPanel";
CLIENT_MODULE(SettingPanel, kPath);

constexpr const char* kButtonCallback = "SettingPanel_ButtonCallback";
// The device answers in text, so the comparison is with a string and not a number.
constexpr const char* kAccountManagerOpen = "1";

constexpr int kToggleOnText = 50279;
constexpr int kToggleOffText = 50280;
constexpr const char* kToggleOnImage = "ui/new_ui/button/btn_7.png";
constexpr const char* kToggleOffImage = "ui/new_ui/button/btn_6.png";
constexpr int kLogoutText = 50351;
constexpr int kAccountManagerText = 55201;
constexpr int kVersionText = 51102;
constexpr int kUserIdText = 50324;
constexpr int kNoticeTitleText = 50283;
constexpr int kLinkUnavailableText = 51106;

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

// The links come from the server files: only a web address goes to the browser.
void openWebLink(const std::string& url) {
  // An address that fails the check raises a toast, so the player sees why no page opens.
  if (!isWebAddress(url)) {
    WindTextPanel::instance().pushString(kLinkUnavailableText);
    return;
  }
  Application::instance().openURL(url);
}

}  // namespace

SettingPanel& SettingPanel_getModule() { return ModuleTable::instance().access<SettingPanel>(kPath); }

bool SettingPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("SettingPanel", false);
  auto child = [this](const std::string& name) { return panel_->getQZChildByName("panelSetting." + name); };
  musicButton_ = child("btnMusic");
  soundButton_ = child("btnSound");
  buildNameButton_ = child("btnIsOpen");
  // The two optional buttons are shown or hidden here and not again in refreshPanel(), so a later
  // change of either condition appears when the screen is next built.
  child("btnConnect")->setVisible(GCPlatformLogic_getModule().isGCPlatformType());
  child("btnGiftBag")->setVisible(IsOpen_GiftBag());

  WidgetRef logoutButton = child("btnOut");
  // Sends this button's touches to buttonCallback(); touchCallback() has no branch for btnOut.
  logoutButton->registerTouchCallback(kButtonCallback);
  // The device is asked on Android alone; elsewhere isOpenManager keeps the value it had. This
  // must come before the label below, which reads the answer, as logout() does later.
  if (config().targetPlatform == PLATFORM_OS_ANDROID) {
    isOpenManager = PlatformImpl::instance().CallDevice("Syn#IsOpenManager");
  }
  logoutButton->getChildByName("labelTitle")
      ->setText(text(isOpenManager == kAccountManagerOpen ? kAccountManagerText : kLogoutText));

  child("versionId")->setText(text(kVersionText) + AutoUpdate::instance().GetCurVersion());
  child("userIdText")->setText(text(kUserIdText) + std::to_string(NativePlayer::instance().getUserId()));
  return true;
}

void SettingPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("SettingPanel_RefreshPanel", [] { SettingPanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("SettingPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    SettingPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(WidgetRef, int)>(kButtonCallback, [](WidgetRef widget, int eventType) {
    SettingPanel_getModule().buttonCallback(widget, eventType);
  });
}

void SettingPanel::show(bool visible) { panel_->show(visible); }
void SettingPanel::close() { panel_->close(); }

void SettingPanel::refreshPanel() {
  showToggle(musicButton_, AudioEngine_getModule().isOpenMusic());
  showToggle(soundButton_, AudioEngine_getModule().isOpenSound());
  // The setting says whether the names are closed, but the toggle shows whether they are on, hence
  // the negation here and in touchCallback().
  showToggle(buildNameButton_, !CommonUITool_getModule().isCloseBuildName());
}

void SettingPanel::showToggle(const WidgetRef& toggle, bool on) {
  toggle->getChildByName("labelTitle")->setText(text(on ? kToggleOnText : kToggleOffText));
  const char* image = on ? kToggleOnImage : kToggleOffImage;
  // Both textures get the same image, so the toggle keeps its look while it is held down.
  toggle->loadTextureNormal(image);
  toggle->loadTexturePressed(image);
}

void SettingPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  const Config& settings = config();
  if (name == "btnMusic") {
    AudioEngine& audio = AudioEngine_getModule();
    audio.setOpenMusic(!audio.isOpenMusic());
    // The state is read back after setting it, so the toggle shows what the audio module holds and
    // not merely what was asked for.
    showToggle(musicButton_, audio.isOpenMusic());
  } else if (name == "btnSound") {
    AudioEngine& audio = AudioEngine_getModule();
    audio.setOpenSound(!audio.isOpenSound());
    showToggle(soundButton_, audio.isOpenSound());
  } else if (name == "btnIsOpen") {
    const CommonUITool& tool = CommonUITool_getModule();
    // With the names closed, true is stored as false, and the toggle then shows !false, which is
    // on.
    tool.setIsCloseBuildName(!tool.isCloseBuildName());
    showToggle(buildNameButton_, !tool.isCloseBuildName());
  } else if (name == "btnHelp") {
    FAQpanel_getModule().show(true);
    show(false);
  } else if (name == "btnServer") {
    openWebLink(settings.SERVER_URL);
  } else if (name == "btnPrivacy") {
    openWebLink(settings.PRIVACY_URL);
  } else if (name == "btnWebsite") {
    openWebLink(settings.Website_URL);
  } else if (name == "btnBBS") {
    openWebLink(settings.BBS_URL);
  } else if (name == "btnFeedback") {
    GameTips& notice = GameTips_getModule();
    // The server list screen uses the same tips window for maintenance, so title and text are both
    // set before it is shown; otherwise those of an earlier notice could remain.
    notice.setTitleById(kNoticeTitleText);
    notice.setTips(settings.noticeStr);
    notice.show(true);
  } else if (name == "btnGiftBag") {
    show(false);
    GiftBagPanel_getModule().show(true);
  } else if (name == "btnConnect") {
    // The settings screen stays shown here, unlike in the help and gift bag branches, which close
    // it.
    RelatedEquipmentPanel_getModule().show(true);
  } else if (name == "closeButton") {
    show(false);
  }
}

void SettingPanel::buttonCallback(const WidgetRef& widget, int eventType) {
  // One touch can report several event types; acting on the ended one alone makes one tap one
  // logout.
  if (eventType != TouchEventType::ended || widget->getName() != "btnOut") return;
  logout();
}

void SettingPanel::logout() {
  if (isOpenManager == kAccountManagerOpen) {
    // The channel's own account manager takes over, and logs out itself if the player asks.
    PlatformImpl::instance().CallDevice("Asyn#OpenManager");
    return;
  }
  // Reached for an answer other than "1", an empty one included, so a device without an account
  // manager gets the plain logout its label promises.
  LogoutApp();
}
