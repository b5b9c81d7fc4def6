/*
 * Runs the settings screen on a headless host and checks what its buttons save, open, send or
 * hide. Each test picks a platform with runOn(), which loads the configuration, and then builds
 * and shows the screen with open(). Some choices are made when the screen is built, such as the
 * gift button, while the toggles are read from the store again at every showing. Tests that need a
 * second build therefore discard the panel from the module table, and set the platform, switches
 * and phone answers before open().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "src/Config.h"
#include "src/Enum.h"
#include "src/UI/GiftBagPanel.h"
#include "src/UI/SettingPanel.h"
#include "support/Harness.h"
#include "support/ServerSends.h"

namespace {

constexpr const char* kOnImage = "ui/new_ui/button/btn_7.png";
constexpr const char* kOffImage = "ui/new_ui/button/btn_6.png";

class SettingPanelTest : public testing::Test {
 protected:
  SettingPanelTest() {
    auto& texts = h.host().texts().texts;
    texts[50279] = "On";
    texts[50280] = "Off";
    texts[50283] = "Notice";
    texts[50324] = "ID: ";
    texts[50351] = "Log out";
    texts[51102] = "Version ";
    texts[51106] = "Not available";
    texts[55201] = "Account centre";
  }

  // A fresh run's settings on `os`.
  void runOn(int os) {
    // The platform is set before loadConfig(), so the configuration is made for this platform and
    // not for the one before it.
    h.host().application().platform = os;
    ModuleTable::instance().load("src/Config");
    loadConfig();
  }
  // The settings screen built and shown, as the home screen's button opens it.
  SettingPanel& open() {
    // This reuses a panel that already exists. A loop that changes something read at build time
    // has to discard the module first, or it will test the old screen.
    SettingPanel& screen = SettingPanel_getModule();
    screen.show(true);
    return screen;
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& name) {
    return h.panel("SettingPanel")->widget("panelSetting." + name);
  }
  void tap(const std::string& name) { h.tap("SettingPanel", "panelSetting." + name); }
  bool shown() { return h.panel("SettingPanel")->isVisible(); }
  // The look of a toggle: its label and its button images.
  void expectToggle(const std::string& name, bool on) {
    // The trace adds the button's name to a failure, since the same three checks run for several
    // toggles.
    SCOPED_TRACE(name);
    EXPECT_EQ(widget(name + ".labelTitle")->getText(), on ? "On" : "Off");
    EXPECT_EQ(widget(name)->normalTexture(), on ? kOnImage : kOffImage);
    EXPECT_EQ(widget(name)->pressedTexture(), on ? kOnImage : kOffImage);
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }

  Harness h{server_sends::playerFromServer()};
};

}  // namespace

TEST_F(SettingPanelTest, ShowsTheResourceVersionAndTheUserId) {
  runOn(PLATFORM_OS_WINDOWS);
  h.host().autoUpdate().curVersion = "1.4.2";
  // The id is above 4294967295, the largest 32-bit value, so a label that passed it through a
  // 32-bit number would show something else.
  server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.UserID = 9000000123; });
  open();
  EXPECT_EQ(widget("versionId")->getText(), "Version 1.4.2");
  EXPECT_EQ(widget("userIdText")->getText(), "ID: 9000000123");
}

TEST_F(SettingPanelTest, TogglesShowTheSavedStateOnEveryShowing) {
  runOn(PLATFORM_OS_WINDOWS);
  open();
  // Music and sound are on, building names shown, until the player says otherwise.
  expectToggle("btnMusic", true);
  expectToggle("btnSound", true);
  expectToggle("btnIsOpen", true);

  // The store is edited directly while the screen is hidden and no button is tapped, so the new
  // looks can only come from reading the saved values again in show(true).
  SettingPanel_getModule().show(false);
  auto& saved = h.host().store().values;
  saved["isOpenMusic"] = "false";
  saved["isOpenSound"] = "false";
  // This key has the opposite sense of the other two: "true" means the names are closed, so the
  // toggle must show "Off".
  saved["isCloseBuildName"] = "true";
  SettingPanel_getModule().show(true);
  expectToggle("btnMusic", false);
  expectToggle("btnSound", false);
  expectToggle("btnIsOpen", false);
}

TEST_F(SettingPanelTest, EachToggleSwitchesPersistsAndActs) {
  struct Case {
    const char* button;
    const char* key;
    const char* savedWhenOn;  // building names are saved as "closed"
    // What the switch does besides saving; none for building names, which the city reads from
    // the store.
    std::function<float()> volume;
  };
  HeadlessAudio& audio = h.host().audio();
  const std::vector<Case> cases = {
      {"btnMusic", "isOpenMusic", "true", [&] { return audio.musicVolume; }},
      {"btnSound", "isOpenSound", "true", [&] { return audio.effectsVolume; }},
      {"btnIsOpen", "isCloseBuildName", "false", nullptr},
  };
  runOn(PLATFORM_OS_WINDOWS);
  open();
  auto& saved = h.host().store().values;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Every toggle starts on, so the first tap has to switch it off and the second on again.
    // Turning the order round would fail at the first tap.
    for (bool on : {false, true}) {
      // Taken before each tap, so that both directions must write the store out and not just
      // change the value in memory.
      const int flushes = h.host().store().flushCount;
      tap(c.button);
      // Compares two booleans to cover both senses of the keys. After the first tap on btnIsOpen
      // the store holds "true", which differs from its savedWhenOn of "false", so the left side is
      // false, as `on` is.
      EXPECT_EQ(saved[c.key] == c.savedWhenOn, on);
      EXPECT_GT(h.host().store().flushCount, flushes);
      expectToggle(c.button, on);
      // An empty std::function tests false, and calling it would throw, so the row without a
      // volume is skipped here.
      if (c.volume) {
        EXPECT_EQ(c.volume(), on ? 1.0f : 0.0f);
      }
    }
  }
}

TEST_F(SettingPanelTest, TurningMusicOffPausesTheTrackAndOnResumesIt) {
  runOn(PLATFORM_OS_WINDOWS);
  // A track has to be playing before the toggle is used, otherwise there would be nothing to pause
  // or resume.
  h.host().audio().playBackgroundMusic("city.mp3", true);
  open();
  tap("btnMusic");
  EXPECT_TRUE(h.host().audio().musicPaused);
  tap("btnMusic");
  EXPECT_FALSE(h.host().audio().musicPaused);
}

TEST_F(SettingPanelTest, GiftButtonFollowsTheSwitchAsItWasWhenTheScreenWasBuilt) {
  for (bool openAtBuild : {false, true}) {
    SCOPED_TRACE(openAtBuild ? "switch on when built" : "switch off when built");
    runOn(PLATFORM_OS_WINDOWS);
    // Set after runOn(), because loading the configuration could overwrite it, and before open(),
    // because the build is what reads it.
    config().g_GiftBagOpen = openAtBuild;
    open();
    EXPECT_EQ(widget("btnGiftBag")->isVisible(), openAtBuild);
    // The game-server file may turn the switch later; the screen keeps its button.
    config().g_GiftBagOpen = !openAtBuild;
    SettingPanel_getModule().show(false);
    SettingPanel_getModule().show(true);
    EXPECT_EQ(widget("btnGiftBag")->isVisible(), openAtBuild);
    // Makes the next pass build a new screen; the kept one would still show the button state of
    // this pass.
    ModuleTable::instance().discard("src/UI/SettingPanel");
  }
}

TEST_F(SettingPanelTest, BindingButtonOnlyOnGameCentrePlatforms) {
  for (int os : {PLATFORM_OS_WINDOWS, PLATFORM_OS_ANDROID, PLATFORM_OS_IPHONE, PLATFORM_OS_IPAD, PLATFORM_OS_MAC}) {
    SCOPED_TRACE(os);
    // Both modules go, so neither the platform logic nor the screen can carry over what it settled
    // for the previous platform.
    ModuleTable::instance().discard("src/UI/GCPlatformLogic");
    ModuleTable::instance().discard("src/UI/SettingPanel");
    runOn(os);
    open();
    EXPECT_EQ(widget("btnConnect")->isVisible(), os == PLATFORM_OS_IPHONE || os == PLATFORM_OS_IPAD || os == PLATFORM_OS_MAC);
  }
}

TEST_F(SettingPanelTest, LogoutLabelAsksTheAndroidSideForItsAccountManager) {
  struct Case {
    const char* name;
    int os;
    const char* answer;  // the phone side's answer to "Syn#IsOpenManager"
    const char* label;
    bool asked;
  };
  // The iPhone and Windows rows also hold the answer "1", so their "Log out" label shows that the
  // answer is not used there. On Android anything but "1", even an empty answer, counts as no
  // manager.
  const std::vector<Case> cases = {
      {"Android, channel with a manager", PLATFORM_OS_ANDROID, "1", "Account centre", true},
      {"Android, no manager", PLATFORM_OS_ANDROID, "0", "Log out", true},
      {"Android, no answer", PLATFORM_OS_ANDROID, "", "Log out", true},
      {"iPhone", PLATFORM_OS_IPHONE, "1", "Log out", false},
      {"development build", PLATFORM_OS_WINDOWS, "1", "Log out", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModuleTable::instance().discard("src/UI/SettingPanel");
    HeadlessPlatform& platform = h.host().platform();
    // The harness is shared by all cases, so questions from earlier ones would otherwise be
    // counted again below.
    platform.deviceCommands.clear();
    platform.deviceAnswers["Syn#IsOpenManager"] = c.answer;
    runOn(c.os);
    open();
    EXPECT_EQ(widget("btnOut.labelTitle")->getText(), c.label);
    EXPECT_EQ(widget("btnOut")->touchCallback(), "SettingPanel_ButtonCallback");
    const auto& asked = platform.deviceCommands;
    // Exactly one question is allowed on Android and none elsewhere.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "Syn#IsOpenManager"), c.asked ? 1 : 0);
  }
}

TEST_F(SettingPanelTest, AndroidAccountManagerTakesTheLogoutOver) {
  runOn(PLATFORM_OS_ANDROID);
  // The answer has to be ready before open(), which is when the screen asks.
  h.host().platform().deviceAnswers["Syn#IsOpenManager"] = "1";
  h.host().store().values["lastUserName"] = "player-1";
  open();
  tap("btnOut");
  const auto& commands = h.host().platform().deviceCommands;
  EXPECT_EQ(commands.back(), "Asyn#OpenManager");
  // No return to login: the saved account, the platform login and the game state stay.
  EXPECT_EQ(h.host().store().values["lastUserName"], "player-1");
  EXPECT_EQ(h.host().platform().logoutCount, 0);
  EXPECT_TRUE(h.host().game().gameStates.empty());
}

TEST_F(SettingPanelTest, LogoutOtherwiseReturnsToLoginAndEndsThePlatformLogin) {
  for (int os : {PLATFORM_OS_ANDROID, PLATFORM_OS_WINDOWS}) {
    SCOPED_TRACE(os);
    ModuleTable::instance().discard("src/UI/SettingPanel");
    runOn(os);
    // Gives Android the answer that leads to the ordinary logout. Windows does not ask, so both
    // passes must end the same way.
    h.host().platform().deviceAnswers["Syn#IsOpenManager"] = "0";
    h.host().platform().logoutCount = 0;
    h.host().game().gameStates.clear();
    h.host().store().values["lastUserName"] = "player-1";
    open();
    tap("btnOut");
    EXPECT_EQ(h.host().store().values["lastUserName"], "");
    EXPECT_EQ(h.host().platform().logoutCount, 1);
    // Comparing the whole list also catches a second state change, not only a missing one.
    EXPECT_EQ(h.host().game().gameStates, std::vector<int>{GameStateType::Login});
    const auto& commands = h.host().platform().deviceCommands;
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "Asyn#OpenManager"), 0);
  }
}

TEST_F(SettingPanelTest, LinksOpenOnlyWhenTheyAreWebAddresses) {
  struct Case {
    const char* button;
    // A pointer to member lets one loop write each button's address into the configuration through
    // config().*c.link.
    std::string Config::*link;
  };
  struct Link {
    const char* url;
    bool opens;
  };
  const std::vector<Case> buttons = {
      {"btnServer", &Config::SERVER_URL},
      {"btnPrivacy", &Config::PRIVACY_URL},
      {"btnWebsite", &Config::Website_URL},
      {"btnBBS", &Config::BBS_URL},
  };
  const std::vector<Link> links = {
      {"https://game.test/terms", true},
      {"HTTP://game.test/forum", true},
      {"", false},
      {"https://", false},
      {"ftp://game.test/terms", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://game.test/a b", false},
  };
  runOn(PLATFORM_OS_WINDOWS);
  open();
  for (const Case& c : buttons) {
    for (const Link& link : links) {
      SCOPED_TRACE(std::string(c.button) + " " + link.url);
      h.host().application().openedUrls.clear();
      h.host().toasts().toasts.clear();
      // Changed while the screen is open, so the tap must use the current address and not one kept
      // from the build.
      config().*c.link = link.url;
      tap(c.button);
      if (link.opens) {
        EXPECT_EQ(h.host().application().openedUrls, std::vector<std::string>{link.url});
        EXPECT_TRUE(toasts().empty());
      } else {
        EXPECT_TRUE(h.host().application().openedUrls.empty());
        EXPECT_EQ(toasts(), std::vector<std::string>{"Not available"});
      }
      EXPECT_TRUE(shown());
    }
  }
}

TEST_F(SettingPanelTest, ButtonsOpenTheirScreens) {
  // The binding button is visible only on the Apple platforms, and the gift button needs its
  // switch on before the build. Both are arranged here, so one screen serves all the taps.
  runOn(PLATFORM_OS_IPHONE);
  config().g_GiftBagOpen = true;
  open();
  tap("btnHelp");
  EXPECT_TRUE(h.shown("FAQpanel"));
  EXPECT_FALSE(shown());

  // Help has hidden the settings, so they are shown again before the next button. The gift bag
  // hides them too, whereas the binding dialog leaves them open behind it.
  open();
  tap("btnGiftBag");
  EXPECT_TRUE(GiftBagPanel_getModule().isVisible());
  EXPECT_FALSE(shown());

  open();
  tap("btnConnect");
  EXPECT_TRUE(h.panel("RelatedEquipmentPanel")->isVisible());
  EXPECT_TRUE(shown());
  ASSERT_TRUE(h.tap("RelatedEquipmentPanel", "closeButton"));

  tap("closeButton");
  EXPECT_FALSE(shown());
}

TEST_F(SettingPanelTest, FeedbackShowsTheServerNoticeAsPlainText) {
  runOn(PLATFORM_OS_WINDOWS);
  // A formatter would act on "%s" and a rich-text parser on "{r:255}", so finding both unchanged
  // in the label proves that the notice is shown as it is.
  config().noticeStr = "Maintenance at 10:00 %s {r:255}";
  open();
  tap("btnFeedback");
  auto tips = h.panel("GameTips");
  ASSERT_TRUE(tips);
  EXPECT_TRUE(tips->isVisible());
  EXPECT_EQ(tips->widget("panelGameTips.labelName")->getText(), "Notice");
  EXPECT_EQ(tips->widget("panelGameTips.ScrollViewInfo.labelInfo")->getText(), "Maintenance at 10:00 %s {r:255}");
}

TEST_F(SettingPanelTest, OnlyTheEndedPhaseActs) {
  runOn(PLATFORM_OS_WINDOWS);
  open();
  // Closing and logging out both leave a visible trace, a hidden screen or a new game state, so
  // one wrong phase would show up in the checks below.
  for (int phase : {TouchEventType::began, TouchEventType::moved, TouchEventType::canceled}) {
    h.touch("SettingPanel", "panelSetting.closeButton", phase);
    h.touch("SettingPanel", "panelSetting.btnOut", phase);
  }
  EXPECT_TRUE(shown());
  EXPECT_TRUE(h.host().game().gameStates.empty());
}
