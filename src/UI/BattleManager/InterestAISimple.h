#pragma once

#include <array>
#include <vector>

#include "host/BTStaticDataManager.h"
#include "src/Runtime/ModuleTable.h"

// The enemy waves of a lane-defence battle: the enemy's deck (side 1) is split into three equal
// lanes (centre, edge 1, edge 2), and at every battle second a lane's schedule lists, one card of
// that lane is sent to the lane's drop point (side 1, seat 0). Waves cost no mana and a sent
// card stays in its lane. Both co-operative clients send the same card (the engine's number
// picks it); offline the pick is a seeded draw.
class InterestAISimple final : public Module {
 public:
  enum Lane { Center = 1, Edge1 = 2, Edge2 = 3 };
  static constexpr int kLanes = 3;
  // The lanes share at most this many deck slots; a longer deck from the host is cut.
  static constexpr size_t kMaxDeck = 3 * MAX_DUNGEON_CARD_NUM;

  void initialize();  // lane-defence battles only
  void secondUpdate(int sec);
  void leave() { active_ = false; }

  bool isActive() const { return active_; }
  int cardNum(Lane lane) const { return lanes_[static_cast<size_t>(lane - 1)].CardNum; }

 private:
  struct LaneState {
    int CardNum{};  // leading non-empty slots of the lane's share
    size_t TimeIdx{};  // the schedule entry to resume from
  };

  void laneStep(int lane, int sec, const BattleSetup& s);
  void send(int lane, const BattleSetup& s);

  std::vector<BattleSetup::Card> hand_;
  int share_ = 0;  // slots per lane
  std::array<LaneState, kLanes> lanes_{};
  bool active_ = false;
};

InterestAISimple& InterestAISimple_getModule();
