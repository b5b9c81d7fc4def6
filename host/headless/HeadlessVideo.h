#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/VideoPlayer.h"

// Video players of the headless host. Nothing is decoded: a player keeps what the client sets,
// and the events a test scripts are reported by poll(), one per frame, to the newest player that
// still exists and has a listener.
class HeadlessVideoPlayer final : public VideoPlayer {
 public:
  explicit HeadlessVideoPlayer(std::string parent) : parent(std::move(parent)) {}
  void setPosition(float px, float py) override { x = px, y = py; }
  void setContentSize(Size s) override { size = s; }
  void setFullScreenEnabled(bool enabled) override { fullScreen = enabled; }
  void setKeepAspectRatioEnabled(bool keep) override { keepAspectRatio = keep; }
  void setFileName(const std::string& path) override { file = path; }
  void addEventListener(const std::string& name) override { listener = name; }
  void play() override { playing = true; }
  void setVisible(bool v) override { visible = v; }

  std::string parent;  // the layout of the panel it was added to
  float x = 0, y = 0;
  Size size{};
  bool fullScreen = false, keepAspectRatio = true, playing = false, visible = true;
  std::string file, listener;
};

class HeadlessVideo final : public VideoPlayers {
 public:
  std::shared_ptr<VideoPlayer> createVideoPlayer(const PanelRef& parent) override;

  // Reports `eventType` (kVideoPlaying ... kVideoCompleted) on a coming frame.
  void script(int eventType) { due_.push_back(eventType); }
  void poll();
  // The newest player that still exists, or nullptr.
  std::shared_ptr<HeadlessVideoPlayer> latest() const;
  int createdCount() const { return static_cast<int>(players_.size()); }

 private:
  std::vector<std::weak_ptr<HeadlessVideoPlayer>> players_;
  std::deque<int> due_;
};
