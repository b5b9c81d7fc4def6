/*
 * Keeps an in-memory tape of card plays. Releases are stamped with clock_, the sum of frame times
 * since the last initInfos, while sent-card entries are stored as given. Saves and clock steps
 * both ask recording() first, so nothing moves while isTest is set.
 */
#include "src/UI/VideoTapeManager.h"

#include <utility>

#include "src/Config.h"

namespace {

constexpr const char* kPath = "src/UI/VideoTapeManager";
CLIENT_MODULE(VideoTapeManager, kPath);

bool recording() { return !config().isTest; }

}  // namespace

VideoTapeManager& VideoTapeManager_getModule() {
  return ModuleTable::instance().access<VideoTapeManager>(kPath);
}

void VideoTapeManager::initInfos() {
  // The clock and the tape are reset together because the stamps count from this zero.
  clock_ = 0;
  tape_ = {};
}

void VideoTapeManager::saveOurSendCardInfo(std::any entry) {
  if (recording()) tape_.ourSendCardInfos.push_back(std::move(entry));
}

void VideoTapeManager::saveOurReleaseCardInfo(int camp, int index, float x, float y,
                                              bool isGridPos, double loadTime) {
  if (recording()) {
    tape_.ourReleaseCardInfos.push_back({clock_, camp, index, x, y, isGridPos, loadTime});
  }
}

void VideoTapeManager::saveEnemyReleaseCardInfo(int camp, int seat, int index, float x, float y,
                                                double loadTime) {
  if (recording()) {
    tape_.enemyReleaseCardInfos.push_back({clock_, camp, seat, index, x, y, loadTime});
  }
}

void VideoTapeManager::updateTime(double dt) {
  if (recording()) clock_ += dt;
}
