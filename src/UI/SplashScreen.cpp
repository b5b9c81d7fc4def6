/*
 * Runs the start sequence up to the call of detection. initSplashScreen either shows the splash at
 * once or polls the SDK state first; showSplash then starts a video, or on Windows a timer. The
 * video's events, its time limit and the Windows timer all end in close followed by detection. The
 * members timer_ and video_ tell which step is under way, and close clears both.
 */
#include "src/UI/SplashScreen.h"

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/PlatformImpl.h"
#include "src/Config.h"
#include "src/UI/VersionDetectionPanel.h"

namespace {

constexpr const char* kPath = "src/UI/SplashScreen";
constexpr const char* kVideoFile = "video/game_start.mp4";
constexpr const char* kVideoCallback = "SplashScreen_OnVideoEventCallback";

// Callbacks reach the record without initialising it: a late one must not build a new panel.
SplashScreen& splash() { return ModuleTable::instance().record<SplashScreen>(kPath); }

bool onWindows() { return config().targetPlatform == PLATFORM_OS_WINDOWS; }

}  // namespace

CLIENT_MODULE(SplashScreen, kPath);

SplashScreen& SplashScreen_getModule() { return ModuleTable::instance().access<SplashScreen>(kPath); }

void initSplashScreen() { SplashScreen_getModule().initSplashScreen(); }

SplashScreen::~SplashScreen() {
  // The scheduler may already be gone when the module is destroyed, so it is asked for only while
  // installed.
  if (Scheduler::isInstalled()) cancelTimers();
}

bool SplashScreen::initialise() {
  panel_ = PanelsManager::instance().createPanel("SplashScreen", false);
  panel_->showMask(false);
  return true;
}

void SplashScreen::defineGlobals() {
  auto& g = globals();
  g.define<void()>("SplashScreen_RefreshPanel",
                   [] { VersionDetectionPanel_getModule().onHttpRequestListXml(nullptr); });
  g.define<void(WidgetRef, int)>("SplashScreen_TouchCallback", [](WidgetRef, int) {});
  g.define<VideoEventCallback>(kVideoCallback,
                               [](VideoPlayer&, int eventType) { splash().onVideoEvent(eventType); });
}

void SplashScreen::initSplashScreen() {
  // A pending timer means the poll or the Windows close is already under way; a second call must
  // not overwrite its id, or it could no longer be cancelled.
  if (timer_) return;
  if (PlatformImpl::instance().GetLoginType() != kLoginTypeSDK) {
    showSplash();
    return;
  }
  show(false);
  timer_ = Scheduler::instance().schedule([](float) { splash().onSdkPoll(); }, kSdkPollInterval);
}

void SplashScreen::onSdkPoll() {
  // Any state other than 1 keeps the poll running, with no limit on the number of tries.
  if (PlatformImpl::instance().GetSDKInitState() != 1) return;
  // Cancel first: on Windows showSplash stores the close timer in the same timer_, and cancelling
  // afterwards would stop that one instead of the poll.
  cancelTimers();
  showSplash();
}

void SplashScreen::showSplash() {
  if (onWindows()) {
    timer_ = Scheduler::instance().schedule([](float) { splash().onWindowsClose(); }, kWindowsShowTime);
  }
  show(true);
}

void SplashScreen::show(bool visible) {
  panel_->show(visible);
  if (visible && !onWindows() && !video_) startVideo();
}

void SplashScreen::startVideo() {
  const Size screen = Director::instance().getVisibleSize();
  video_ = VideoPlayers::instance().createVideoPlayer(panel_);
  video_->setPosition(screen.width / 2, screen.height / 2);
  video_->setContentSize(screen);
  video_->setFullScreenEnabled(true);
  video_->setKeepAspectRatioEnabled(false);
  video_->setFileName(kVideoFile);
  video_->addEventListener(kVideoCallback);
  video_->play();
  // A configured value of zero or less means no time limit.
  const float timeout = config().splashVideoTimeout;
  if (timeout > 0) {
    videoTimeout_ = Scheduler::instance().schedule(
        [](float) {
          GameHost::instance().cclog("splash video: no end reported, going on");
          // Running out of time is treated as a completed video, so it takes the same way out as a
          // real end.
          splash().onVideoEvent(kVideoCompleted);
        },
        timeout);
  }
}

void SplashScreen::onWindowsClose() {
  close();
  detection();
}

void SplashScreen::onVideoEvent(int eventType) {
  // Without a video the splash has ended: a late event changes nothing.
  if (!video_) return;
  if (eventType == kVideoPlaying) {
    // A video that plays has no time limit: only its own end goes on.
    cancelVideoTimeout();
    return;
  }
  // A pause also ends the splash. Event types not named here are ignored.
  if (eventType != kVideoPaused && eventType != kVideoStopped && eventType != kVideoCompleted) return;
  if (eventType != kVideoPaused) video_->setVisible(false);
  // close drops video_, so when a stop is followed by a completed event, the second one returns
  // early and detection is not started twice.
  close();
  detection();
}

void SplashScreen::cancelTimers() {
  if (timer_) Scheduler::instance().unschedule(*timer_);
  timer_.reset();
  cancelVideoTimeout();
}

void SplashScreen::cancelVideoTimeout() {
  if (videoTimeout_) Scheduler::instance().unschedule(*videoTimeout_);
  videoTimeout_.reset();
}

void SplashScreen::close() {
  initialised = false;
  cancelTimers();
  panel_->close();
  video_.reset();
}
