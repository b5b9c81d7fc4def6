#pragma once

#include <memory>
#include <string>

#include "host/Engine.h"
#include "host/HostSingleton.h"
#include "host/Panels.h"

// The engine's full-screen video player.
class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;
  virtual void setPosition(float x, float y) = 0;  // of the player's centre
  virtual void setContentSize(Size size) = 0;
  virtual void setFullScreenEnabled(bool enabled) = 0;
  virtual void setKeepAspectRatioEnabled(bool keep) = 0;
  virtual void setFileName(const std::string& path) = 0;
  // The host calls `name(sender, eventType)` (VideoEventCallback) for each event of the player.
  virtual void addEventListener(const std::string& name) = 0;
  virtual void play() = 0;
  virtual void setVisible(bool visible) = 0;
};

inline constexpr int kVideoPlaying = 0;
inline constexpr int kVideoPaused = 1;
inline constexpr int kVideoStopped = 2;
inline constexpr int kVideoCompleted = 3;
using VideoEventCallback = void(VideoPlayer& sender, int eventType);

class VideoPlayers : public HostSingleton<VideoPlayers> {
 public:
  virtual ~VideoPlayers() = default;
  // A player shown on `parent`; it plays and reports events while the client holds it.
  virtual std::shared_ptr<VideoPlayer> createVideoPlayer(const PanelRef& parent) = 0;
};
