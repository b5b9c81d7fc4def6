#pragma once

// The road a player takes through the game after login, as a table of steps that the program
// (headless-client --play) and the end-to-end test drive alike: the world map, the first
// dungeon of the first chapter, its battle, the settlement and its reward box, the arena chests
// and the tasks. A step waits until its screen is up, then the player touches what it names
// through the host's hit path. Each step is written to the screen log.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/HeadlessHost.h"

class PlayRoad {
 public:
  // The world of the first chapter's island on the headless map, and the chapter it shows.
  static constexpr int kChapterWorld = 40;
  static constexpr int kFirstChapter = 1;
  // Battle seconds between two plays of the hand.
  static constexpr double kPlayEvery = 2;

  using Log = std::function<void(const std::string&)>;
  PlayRoad(HeadlessHost& host, Log log);

  // The native side of the road: the chapter island on the world map, a node
  // on the city layer for every building of the static tables (so the city follows each one's
  // lock), the engine stand-in's timeline (a tower falls, then the battle is won) and the local
  // AI on the other side of online battles, which no other client plays. The host builds the
  // battle itself from the dungeon entered and the player's deck.
  void prepareHost();

  // Takes the steps whose screens are up; after each frame.
  void afterFrame();

  bool finished() const { return next_ >= steps_.size(); }
  // The touch that a shown screen refused, which ends the road.
  const std::string& failure() const { return failure_; }
  // The name of the step taken last; empty before the first.
  std::string_view lastStep() const;
  // How many plays of the hand the engine accepted in the battle, and how many of them the
  // player made by tapping the card and then the map (every other card; the rest are dragged).
  int handPlays() const;
  int tappedPlays() const { return tappedPlays_; }

 private:
  struct Step {
    std::string_view name;
    std::function<bool()> ready;
    std::function<Refusal()> act;
    // A repeated step acts each time it is ready until this holds; empty: it acts once.
    std::function<bool()> over;
  };
  std::vector<Step> buildSteps();
  bool shown(const std::string& layout) const;
  Refusal playNextCard();
  Refusal dragCard(const std::string& card, Point from, Point to);
  Refusal tapCardThenMap(const std::string& card, Point from, Point to);
  Refusal closeRewardBox();
  bool chestUnlocked() const;

  HeadlessHost& host_;
  Log log_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  size_t taken_ = 0;  // steps taken or passed over
  std::string failure_;
  int nextSlot_ = 1;
  int cardsPlayed_ = 0, tappedPlays_ = 0;
  double lastPlay_ = -kPlayEvery;
  double lastBoxTouch_ = -1;
};
