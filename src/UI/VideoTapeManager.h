#pragma once

#include <any>
#include <vector>

#include "src/Runtime/ModuleTable.h"

// The card-release recorder: a tape of one battle's card plays (the cards the player sent, the
// player's releases and the opponent's), each stamped with the recorder's own battle clock. The
// battle start calls initInfos, each frame updateTime, and each play one save call. In test
// mode (Config::isTest) nothing is recorded and the clock stands still.
class VideoTapeManager final : public Module {
 public:
  struct OurRelease {
    double Time{};
    int Camp{};
    int Index{};  // the hand slot
    float PosX{}, PosY{};
    bool IsGridPos{};
    double LoadTime{};
  };
  struct EnemyRelease {
    double Time{};
    int Camp{};
    int FriendIdx{};  // the seat
    int Idx{};        // the hand slot
    float DownPosX{}, DownPosY{};
    double LoadTime{};
  };
  // The whole tape.
  struct VideoData {
    std::vector<std::any> ourSendCardInfos;  // each entry as its caller gave it
    std::vector<OurRelease> ourReleaseCardInfos;
    std::vector<EnemyRelease> enemyReleaseCardInfos;
  };

  // The clock to 0 and the tape emptied.
  void initInfos();
  void saveOurSendCardInfo(std::any entry);
  void saveOurReleaseCardInfo(int camp, int index, float x, float y, bool isGridPos,
                              double loadTime = 0);
  void saveEnemyReleaseCardInfo(int camp, int seat, int index, float x, float y,
                                double loadTime = 0);
  // The recorder's own tape, not a copy.
  const VideoData& getVideoData() const { return tape_; }
  // Adds a frame's time, in seconds, to the clock.
  void updateTime(double dt);

 private:
  double clock_ = 0;
  VideoData tape_;
};

VideoTapeManager& VideoTapeManager_getModule();
