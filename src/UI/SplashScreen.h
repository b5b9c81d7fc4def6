#pragma once

#include <memory>
#include <optional>

#include "host/Engine.h"
#include "host/Panels.h"
#include "host/VideoPlayer.h"
#include "src/Runtime/ModuleTable.h"

// The splash screen: plays the start video (on Windows it shows one second without one) while
// the server-list file is prefetched, then hands over to the version check. With the platform
// kit's login it waits, hidden, until the kit is ready.
class SplashScreen final : public Module {
 public:
  static constexpr float kSdkPollInterval = 0.02f;
  static constexpr float kWindowsShowTime = 1;

  ~SplashScreen() override;
  bool initialise() override;
  void defineGlobals() override;

  void initSplashScreen();
  // On true, off Windows, starts the video the first time.
  void show(bool visible);
  // Forgets the module's initialisation (the next access builds a new panel), cancels its
  // timers and closes the panel with its video.
  void close();

  void onSdkPoll();
  void onWindowsClose();
  void onVideoEvent(int eventType);

 private:
  void showSplash();
  void startVideo();
  void cancelTimers();
  void cancelVideoTimeout();

  PanelRef panel_;
  std::optional<Scheduler::TimerId> timer_;  // the SDK poll or the Windows close
  std::optional<Scheduler::TimerId> videoTimeout_;
  std::shared_ptr<VideoPlayer> video_;
};

SplashScreen& SplashScreen_getModule();
// Called once by the start file.
void initSplashScreen();
