#include <gtest/gtest.h>

#include <stdexcept>

#include "host/HostConstants.h"
#include "host/HostServices.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/UI/LoginPanel.h"
#include "src/main.h"
#include "support/Harness.h"

TEST(StartFile, LogoBuildsOpenTheSplashOthersTheVersionCheck) {
  struct Case {
    int platform;
    bool splash;
  };
  for (Case c : {Case{PLATFORM_OS_WINDOWS, true}, Case{PLATFORM_OS_ANDROID, true},
                 Case{PLATFORM_OS_IPHONE, false}, Case{PLATFORM_OS_IPAD, false},
                 Case{PLATFORM_OS_MAC, false}}) {
    Harness h;
    h.host().application().platform = c.platform;
    runStartFile();
    const auto splash = h.panel("SplashScreen");
    const auto versionCheck = h.panel("VersionDetection");
    EXPECT_EQ(splash && splash->isVisible(), c.splash) << c.platform;
    EXPECT_EQ(versionCheck && versionCheck->isVisible(), !c.splash) << c.platform;
    EXPECT_EQ(h.host().files().searchPaths, (std::vector<std::string>{"src/"}));
    EXPECT_TRUE(h.host().files().popupNotify);
    EXPECT_EQ(h.host().texts().initCount, 1);
    EXPECT_EQ(h.host().autoUpdate().initWith, "res/project.manifest|" + config().UPDATE_XML_URL);
    EXPECT_EQ(h.host().platform().deviceCommands.back(), "Syn#RemoveSplashImgView");
    EXPECT_TRUE(h.host().staticData().tipsLoaded);
    for (const char* name : {"ExitApp", "LogoutApp", "SetShadeLayerState", "__G__TRACKBACK__"}) {
      EXPECT_TRUE(globals().has(name)) << name;
    }
  }
}

TEST(StartFile, AnalyticsStartsWithTheIdOfTheLanguage) {
  std::vector<std::string> ids;
  for (int language : {E_Language_TW, E_Language_CN}) {
    Harness h;
    h.host().application().platform = PLATFORM_OS_ANDROID;
    h.host().game().language = language;
    h.host().platform().appChannel = "store";
    runStartFile();
    const std::string& started = h.host().analytics().startedWith;
    ASSERT_EQ(started.size(), 32u + 1 + 5);
    const std::string appId = started.substr(0, 32);
    EXPECT_FALSE(h.host().analytics().verbose);
    EXPECT_EQ(h.host().platform().deviceCommands.front(), "Syn#BeaconInitFinish#" + appId + "#store");
    ids.push_back(appId);
  }
  EXPECT_NE(ids[0], ids[1]);
}

TEST(StartFile, ModelTestStartsTheHostsDisplayAndNothingElse) {
  Harness h;
  ModuleTable::instance().load("src/Config");
  config().bTestModel = true;
  // The start file loads the settings itself; keep the switch by loading it already.
  runStartFile();
  EXPECT_EQ(h.host().logic().initCount, 1);
  EXPECT_EQ(h.host().game().battleStaticCalls, 1);
  EXPECT_EQ(h.host().game().gameStates, (std::vector<int>{GameStateType::TestModelDisplay}));
  EXPECT_EQ(h.host().game().battleEventsRegistered, 1);
  EXPECT_EQ(h.host().texts().initCount, 0);
  EXPECT_TRUE(h.host().autoUpdate().initWith.empty());
  EXPECT_EQ(h.panel("SplashScreen"), nullptr);
  EXPECT_EQ(h.panel("VersionDetection"), nullptr);
}

TEST(StartFile, LogoutEndsThePlatformLoginOnlyWhenCalledWithoutArgument) {
  for (bool withArgument : {false, true}) {
    Harness h;
    runStartFile();
    h.host().store().setStringForKey("lastUserName", "someone");
    if (withArgument) {
      globals().call<void(std::optional<bool>)>("LogoutApp", std::optional<bool>(false));
    } else {
      LogoutApp();
    }
    // The return to login ran first: the fresh login screen still shows the account logged out.
    EXPECT_TRUE(h.panel("LoginPanel")->isVisible());
    EXPECT_EQ(h.panel("LoginPanel")->widget("setAccountPanel.setAccountTextField")->getText(), "someone");
    EXPECT_EQ(h.host().store().getStringForKey("lastUserName", "?"), "");
    EXPECT_EQ(h.host().platform().deviceCommands.back(), "ModifyLoginState#0");
    EXPECT_EQ(h.host().platform().logoutCount, withArgument ? 0 : 1);
  }
}

TEST(StartFile, ExitAppReportsTheEndToAnalyticsWhenOn) {
  for (bool analytics : {false, true}) {
    Harness h;
    h.host().platform().needAnalytics = analytics;
    runStartFile();
    globals().call<void()>("ExitApp");
    EXPECT_TRUE(h.host().application().ended);
    EXPECT_EQ(h.host().analytics().gameEnds, analytics ? 1 : 0);
    globals().call<void(bool)>("SetShadeLayerState", true);
    EXPECT_TRUE(h.host().game().waitingShown);
  }
}

TEST(StartFile, AFailingStartFunctionIsTracedAndGoesNoFurther) {
  struct ThrowingUpdater final : AutoUpdate {
    void Init(const std::string&, const std::string&) override { throw std::runtime_error("no manifest"); }
    void DownloadUpdateXml() override {}
    void SureUpdate() override {}
    void DownloadFailedAssets() override {}
    void UpdateFinished() override {}
    std::string GetCurVersion() override { return {}; }
  } updater;
  Harness h;
  AutoUpdate::install(&updater);
  testing::internal::CaptureStdout();
  runStartFile();
  const std::string printed = testing::internal::GetCapturedStdout();
  AutoUpdate::install(&h.host().autoUpdate());
  EXPECT_TRUE(h.logged("error: no manifest\nstack traceback:"));
  EXPECT_NE(printed.find("====\nerror: no manifest"), std::string::npos);
  EXPECT_EQ(h.panel("SplashScreen"), nullptr);
  // The globals of step 8 are defined all the same.
  EXPECT_TRUE(globals().has("LogoutApp"));
}
