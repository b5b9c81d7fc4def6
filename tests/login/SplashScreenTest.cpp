/*
 * Checks the start splash: when it shows, what ends it, and that it hands over to the version
 * check once. Splash prepares a platform and login type, then a test calls initSplashScreen() and
 * moves time on with frames or scripted video events. On Windows a one-second timer ends the
 * splash, on Android the events of the start video or its time-out do, and with the SDK login type
 * a poll first waits for the kit. Counts of requests, update calls, panels and running timers show
 * whether a step ran twice or left something behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/HostConstants.h"
#include "host/VideoPlayer.h"
#include "src/Config.h"
#include "src/UI/SplashScreen.h"
#include "src/UI/VersionDetectionPanel.h"
#include "support/Harness.h"

namespace {

// The client at the start file's call of the splash, on one platform and login type.
struct Splash {
  explicit Splash(int platform, int loginType = kLoginTypeCustom) {
    h.host().application().platform = platform;
    h.host().platform().loginType = loginType;
    ModuleTable::instance().load("src/Config");
    ModuleTable::instance().load("src/SettingData");
    ModuleTable::instance().load("src/UI/SplashScreen");
    // Scripted before a splash is shown, because showing it already fetches this file; the address
    // in it is what the version check reports later.
    h.host().http().script(config().List_XML_URL,
                           {200, R"(<list><Server><s IP="10.0.0.1" Port="9100"/></Server></list>)"});
  }

  bool splashShown() {
    auto panel = h.panel("SplashScreen");
    return panel && panel->isVisible();
  }
  bool splashClosed() {
    auto panel = h.panel("SplashScreen");
    // False as well when there is no panel, so a test expecting the close cannot pass on a splash
    // that was never built.
    return panel && panel->closed();
  }
  bool versionCheckShown() {
    auto panel = h.panel("VersionDetection");
    return panel && panel->isVisible();
  }
  int requests() { return static_cast<int>(h.host().http().requestedUrls().size()); }
  // Each hand-over to the version check makes one such call, so a count of 1 proves that it
  // happened once.
  int updates() {
    const auto& calls = h.host().autoUpdate().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), "DownloadUpdateXml"));
  }
  void seconds(float total, float step = 0.1f) {
    // Half a step of slack absorbs float rounding: for 0.9 in steps of 0.1 the sum after nine
    // frames may be slightly below 0.9, and a plain comparison could then run a tenth.
    for (float t = 0; t + step / 2 < total; t += step) h.frame(step);
  }

  Harness h;
};

}  // namespace

TEST(SplashScreen, OnWindowsItShowsOneSecondWithoutVideoThenTheVersionCheck) {
  Splash s(PLATFORM_OS_WINDOWS);
  initSplashScreen();
  EXPECT_TRUE(s.splashShown());
  EXPECT_FALSE(s.h.panel("SplashScreen")->maskShown());
  EXPECT_EQ(s.h.host().video().createdCount(), 0);
  // Shown: the server-list file is prefetched.
  EXPECT_EQ(s.requests(), 1);
  // Nine frames stay just short of the second; the single frame below completes it.
  s.seconds(0.9f);
  EXPECT_TRUE(s.splashShown());
  EXPECT_FALSE(s.versionCheckShown());
  s.seconds(0.1f);
  EXPECT_TRUE(s.splashClosed());
  EXPECT_TRUE(s.versionCheckShown());
  // The prefetch had answered: the check reads it without a second fetch.
  EXPECT_EQ(s.requests(), 1);
  EXPECT_EQ(VersionDetectionPanel_getModule().listServerIP, "10.0.0.1");
  EXPECT_EQ(s.h.host().scheduler().activeCount(), 0);
}

TEST(SplashScreen, OnAPhoneTheStartVideoPlaysFullScreen) {
  Splash s(PLATFORM_OS_ANDROID);
  // Set before the splash starts, as the video takes its size from it and is centred: 1136 / 2 =
  // 568 and 640 / 2 = 320.
  s.h.host().director().visibleSize = {1136, 640};
  initSplashScreen();
  EXPECT_TRUE(s.splashShown());
  EXPECT_EQ(s.requests(), 1);
  const auto video = s.h.host().video().latest();
  ASSERT_TRUE(video);
  EXPECT_EQ(video->parent, "SplashScreen");
  EXPECT_EQ(video->file, "video/game_start.mp4");
  EXPECT_FLOAT_EQ(video->x, 568);
  EXPECT_FLOAT_EQ(video->y, 320);
  EXPECT_FLOAT_EQ(video->size.width, 1136);
  EXPECT_FLOAT_EQ(video->size.height, 640);
  EXPECT_TRUE(video->fullScreen);
  EXPECT_FALSE(video->keepAspectRatio);
  EXPECT_TRUE(video->playing);
  EXPECT_EQ(video->listener, "SplashScreen_OnVideoEventCallback");
  // Showing again keeps the one video.
  SplashScreen_getModule().show(true);
  EXPECT_EQ(s.h.host().video().createdCount(), 1);
}

TEST(SplashScreen, PauseStopAndCompletionEndTheSplashPlayingDoesNot) {
  struct Case {
    int event;
    bool ends;
    bool hidesVideo;
  };
  // A pause ends the splash too but leaves the video visible, whereas stop and completion also
  // hide it.
  for (Case c : {Case{kVideoPlaying, false, false}, Case{kVideoPaused, true, false},
                 Case{kVideoStopped, true, true}, Case{kVideoCompleted, true, true}}) {
    Splash s(PLATFORM_OS_ANDROID);
    initSplashScreen();
    // Holding the player lets the test read its visibility after the splash has closed and let go
    // of it.
    const auto video = s.h.host().video().latest();
    s.h.host().video().script(c.event);
    s.h.frame(0.1f);
    EXPECT_EQ(s.splashClosed(), c.ends) << c.event;
    EXPECT_EQ(s.versionCheckShown(), c.ends) << c.event;
    EXPECT_EQ(video->visible, !c.hidesVideo) << c.event;
  }
}

TEST(SplashScreen, OnlyTheFirstEndEventHandsOver) {
  Splash s(PLATFORM_OS_ANDROID);
  initSplashScreen();
  // Kept alive here, the player goes on reporting after the splash has closed.
  const auto video = s.h.host().video().latest();
  s.h.host().video().script(kVideoStopped);
  s.h.host().video().script(kVideoCompleted);
  s.seconds(1);
  EXPECT_EQ(s.updates(), 1);
  // Reaching for the closed splash through SplashScreen_getModule() would build a second panel, so
  // a late event must not do that either.
  EXPECT_EQ(s.h.host().panels().createdCount("SplashScreen"), 1);
}

// The time-out is for a video that never reports: one that plays runs to its own end.
TEST(SplashScreen, APlayingVideoHasNoTimeLimit) {
  Splash s(PLATFORM_OS_ANDROID);
  initSplashScreen();
  // One report of playing is enough to lift the time-out for good.
  s.h.host().video().script(kVideoPlaying);
  s.seconds(60, 1);
  EXPECT_TRUE(s.splashShown());
  EXPECT_FALSE(s.versionCheckShown());
  s.h.host().video().script(kVideoCompleted);
  s.h.frame(0.1f);
  EXPECT_TRUE(s.splashClosed());
  EXPECT_TRUE(s.versionCheckShown());
  EXPECT_EQ(s.updates(), 1);
}

TEST(SplashScreen, AVideoThatNeverReportsEndsAfterTheTimeOutUnlessItIsOff) {
  // A time-out of 0 turns the limit off, so the splash then stays for as long as the video says
  // nothing.
  for (float timeout : {10.0f, 0.0f}) {
    Splash s(PLATFORM_OS_ANDROID);
    config().splashVideoTimeout = timeout;
    initSplashScreen();
    s.seconds(9.9f);
    EXPECT_TRUE(s.splashShown()) << timeout;
    s.seconds(0.1f);
    EXPECT_EQ(s.splashClosed(), timeout > 0) << timeout;
    EXPECT_EQ(s.versionCheckShown(), timeout > 0) << timeout;
    if (timeout > 0) {
      // Closing releases the player; with nobody else holding it, none is left to find.
      EXPECT_FALSE(s.h.host().video().latest());
    } else {
      s.seconds(60, 1);
      EXPECT_TRUE(s.splashShown());
    }
  }
}

TEST(SplashScreen, WithThePlatformKitItWaitsHiddenUntilTheKitIsReady) {
  // The login type decides about the waiting, not the platform, so both must behave alike until
  // the kit is ready.
  for (int platform : {PLATFORM_OS_ANDROID, PLATFORM_OS_WINDOWS}) {
    Splash s(platform, kLoginTypeSDK);
    initSplashScreen();
    s.seconds(1, 0.02f);
    EXPECT_FALSE(s.splashShown()) << platform;
    EXPECT_EQ(s.requests(), 0) << platform;
    EXPECT_EQ(s.h.host().video().createdCount(), 0) << platform;
    // This value reports the kit as ready; the next poll shows the splash and starts the prefetch.
    s.h.host().platform().sdkInitState = 1;
    s.h.frame(0.02f);
    EXPECT_TRUE(s.splashShown()) << platform;
    EXPECT_EQ(s.requests(), 1) << platform;
    EXPECT_EQ(s.h.host().video().createdCount(), platform == PLATFORM_OS_WINDOWS ? 0 : 1) << platform;
    // The poll has ended: only the splash's own timer runs (Windows close or video time-out).
    EXPECT_EQ(s.h.host().scheduler().activeCount(), 1) << platform;
  }
}

TEST(SplashScreen, AStartWhileItsTimerRunsDoesNothing) {
  Splash s(PLATFORM_OS_WINDOWS);
  initSplashScreen();
  initSplashScreen();
  // A second timer would close the splash twice and start the version check twice.
  EXPECT_EQ(s.h.host().scheduler().activeCount(), 1);
  s.seconds(1);
  EXPECT_EQ(s.updates(), 1);
}

TEST(SplashScreen, AfterCloseTheNextAccessBuildsANewPanel) {
  Splash s(PLATFORM_OS_ANDROID);
  initSplashScreen();
  SplashScreen_getModule().close();
  EXPECT_TRUE(s.splashClosed());
  EXPECT_FALSE(s.h.host().video().latest());
  EXPECT_EQ(s.h.host().scheduler().activeCount(), 0);
  // The access alone builds the new panel, so even code that merely wants to look at a closed
  // splash creates one.
  SplashScreen_getModule();
  EXPECT_EQ(s.h.host().panels().createdCount("SplashScreen"), 2);
}
