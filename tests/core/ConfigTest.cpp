/*
 * These tests set up a headless host, load the settings module into it and check what that load
 * leaves in config(), in the director and behind the getters registered in globals(). The host's
 * fields act as inputs, so platform, language, channel and window size have to be in place before
 * the load that reads them. Table-driven cases build a new Harness per row, while tests that load
 * twice keep one Harness and change it in between.
 */
#include <gtest/gtest.h>

#include "host/HostConstants.h"
#include "src/Config.h"
#include "src/SettingData.h"
#include "support/Harness.h"

namespace {

// Discarding first makes the load run the module again, so a second call within one test picks up
// host fields changed since the first. Anything else the settings depend on must be set before
// this call.
void loadSettings(Harness& h, int platform, int language) {
  h.host().application().platform = platform;
  h.host().game().language = language;
  ModuleTable::instance().discard("src/Config");
  ModuleTable::instance().load("src/Config");
}

}  // namespace

// The ratio is width divided by height. 1024x768 gives 1.33 and 1340x1000 gives 1.34, which still
// fixes the width, so the bound is inclusive; 1341x1000 gives 1.341 and fixes the height.
TEST(Config, DesignResolutionFixesTheWidthUpToRatio134) {
  struct Case {
    float width, height;
    ResolutionPolicy policy;
  };
  for (Case c : {Case{1024, 768, ResolutionPolicy::FixedWidth},
                 Case{1920, 1080, ResolutionPolicy::FixedHeight},
                 Case{1340, 1000, ResolutionPolicy::FixedWidth},
                 Case{1341, 1000, ResolutionPolicy::FixedHeight}}) {
    Harness h;
    h.host().director().visibleSize = {c.width, c.height};
    loadSettings(h, PLATFORM_OS_WINDOWS, E_Language_CN);
    EXPECT_EQ(h.host().director().designPolicy, c.policy) << c.width << "x" << c.height;
    // The design size stays 960 by 640 in each row; only the policy follows the window.
    EXPECT_EQ(h.host().director().designSize.width, 960);
    EXPECT_EQ(h.host().director().designSize.height, 640);
  }
}

// In these rows the analytics switch is on just for Android in Chinese, CN or TW. CN on Android
// also has a list file of its own, and TW its own folder and update file.
TEST(Config, AddressesAndAnalyticsByPlatformAndLanguage) {
  struct Case {
    int platform, language;
    const char* listSuffix;
    const char* updateSuffix;
    bool analyticsSwitchedOn;
  };
  for (Case c : {Case{PLATFORM_OS_WINDOWS, E_Language_CN, "qx_server/list.xml", "update.xml", false},
                 Case{PLATFORM_OS_ANDROID, E_Language_TW, "qx_server_tw/list.xml", "update_tw.xml", true},
                 Case{PLATFORM_OS_ANDROID, E_Language_CN, "qx_server/list2.xml", "update.xml", true},
                 Case{PLATFORM_OS_IPHONE, E_Language_EN, "qx_server/list.xml", "update.xml", false},
                 Case{PLATFORM_OS_ANDROID, E_Language_Rus, "qx_server/list.xml", "update.xml", false},
                 Case{PLATFORM_OS_ANDROID, E_Language_Per, "qx_server/list.xml", "qx_server/update.xml", false}}) {
    Harness h;
    loadSettings(h, c.platform, c.language);
    const Config& settings = config();
    // Only the tail is compared, so the rows don't depend on the server part of the address. The
    // size test must come first: with a shorter s the unsigned subtraction would wrap and compare
    // would throw.
    auto endsWith = [](const std::string& s, const std::string& tail) {
      return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(endsWith(settings.List_XML_URL, c.listSuffix)) << settings.List_XML_URL;
    EXPECT_TRUE(endsWith(settings.UPDATE_XML_URL, c.updateSuffix)) << settings.UPDATE_XML_URL;
    EXPECT_EQ(settings.isNeedAnalytics, c.analyticsSwitchedOn) << c.platform << "/" << c.language;
    EXPECT_EQ(settings.isPhonePlatform, c.platform != PLATFORM_OS_WINDOWS);
  }
  // On Windows the TW folder is not used: the list stays under qx_server.
  Harness h;
  loadSettings(h, PLATFORM_OS_WINDOWS, E_Language_TW);
  EXPECT_EQ(config().List_XML_URL, "http://127.0.0.1:8080/qx_server/list.xml");
  EXPECT_EQ(config().Shop_XML_URL, "http://127.0.0.1:8080/qx_server/shop.xml");
  // On Windows the platform's own setting decides.
  h.host().platform().needAnalytics = true;
  // The flag is read during the load, so setting it on the host shows only after loading again.
  loadSettings(h, PLATFORM_OS_WINDOWS, E_Language_EN);
  EXPECT_TRUE(config().isNeedAnalytics);
}

TEST(Config, ChannelLinksAndLogoByPlatform) {
  Harness h;
  h.host().platform().appChannel = "uc_platform";
  loadSettings(h, PLATFORM_OS_MAC, E_Language_CN);
  EXPECT_FALSE(config().Website_URL.empty());
  EXPECT_FALSE(config().BBS_URL.empty());
  EXPECT_FALSE(config().isShowLogo);
  h.host().platform().appChannel = "other";
  loadSettings(h, PLATFORM_OS_ANDROID, E_Language_CN);
  EXPECT_TRUE(config().Website_URL.empty());
  EXPECT_TRUE(config().isShowLogo);
}

// The getters are found by a string and a signature written out at the call, so a renamed or
// retyped getter shows up when the test runs, not when it compiles.
TEST(Config, GettersTheHostCallsByName) {
  Harness h;
  loadSettings(h, PLATFORM_OS_WINDOWS, E_Language_CN);
  ModuleTable::instance().load("src/SettingData");
  auto speed = [](int index) { return globals().call<std::optional<double>(int)>("getHierarchySpeed", index); };
  EXPECT_EQ(speed(1), 0.15);
  EXPECT_EQ(speed(4), 0.45);
  // The speeds don't rise steadily with the index: 4 gives 0.45, less than 3.
  EXPECT_LT(*speed(4), *speed(3));
  EXPECT_EQ(speed(8), 1.11);
  EXPECT_EQ(speed(0), std::nullopt);
  EXPECT_EQ(speed(9), std::nullopt);
  EXPECT_EQ(globals().call<double()>("getShaderColorRedFactory"), 0.2);
  EXPECT_EQ(globals().call<double()>("getShaderColorBlueBrightFactory"), 1.0);
  EXPECT_EQ(globals().call<double()>("getShaderBrightnessFactory"), 0.5);
  EXPECT_EQ(globals().call<double()>("getShaderBrightnessDeepFactory"), 0.2);
  EXPECT_EQ(globals().call<int()>("IsPvp_SendPos_Sync"), 0);
  EXPECT_EQ(globals().call<int()>("IsPvp_TowerHp_Sync"), 1);
  // The getter reads the field at the time of the call, so a change made after loading is seen at
  // once. PAY_URL below works the same way.
  settingData().Pvp_ObjectHp_Sync = 0;
  EXPECT_EQ(globals().call<int()>("IsPvp_ObjectHp_Sync"), 0);
  config().PAY_URL = "http://pay.invalid/";
  EXPECT_EQ(globals().call<std::string()>("getPayUrl"), "http://pay.invalid/");
}
