/*
 * Creates players, remembers them weakly so that callers own them, and passes scripted events on.
 */
#include "host/headless/HeadlessVideo.h"

#include "host/Globals.h"

std::shared_ptr<VideoPlayer> HeadlessVideo::createVideoPlayer(const PanelRef& parent) {
  auto player = std::make_shared<HeadlessVideoPlayer>(parent->getLayoutName());
  players_.push_back(player);
  return player;
}

std::shared_ptr<HeadlessVideoPlayer> HeadlessVideo::latest() const {
  for (auto it = players_.rbegin(); it != players_.rend(); ++it) {
    if (auto player = it->lock()) return player;
  }
  return nullptr;
}

void HeadlessVideo::poll() {
  auto player = latest();
  // Without a listening player the event stays queued for a later poll.
  if (due_.empty() || !player || player->listener.empty()) return;
  const int eventType = due_.front();
  // Removed before the call, so the callback meets an advanced queue.
  due_.pop_front();
  globals().call<VideoEventCallback>(player->listener, *player, eventType);
}
