#pragma once

// The road a player takes through the game after login, as a table of steps that the program
// (headless-client --play) and the end-to-end test drive alike: the world map, the first
// dungeon of the first chapter, its battle, the settlement and its reward box, the arena chests
// and the tasks. A step waits until its screen is up, then the player touches what it names
// through the host's hit path. Each step is written to the screen log ("play: ...").

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/headless-client/RoadBattle.h"
#include "apps/headless-client/RoadSteps.h"
#include "host/headless/HeadlessHost.h"

class PlayRoad : public RoadSteps {
 public:
  // The world of the first chapter's island on the headless map, and the chapter it shows.
  static constexpr int kChapterWorld = 40;
  static constexpr int kFirstChapter = 1;
  PlayRoad(HeadlessHost& host, Log log);

  // The native side of the road: the chapter island on the world map, a node
  // on the city layer for every building of the static tables (so the city follows each one's
  // lock), the engine stand-in's timeline (a tower falls, then the battle is won) and the local
  // AI on the other side of online battles, which no other client plays. The host builds the
  // battle itself from the dungeon entered and the player's deck.
  void prepareHost();

  // How many plays of the hand the engine accepted in the battle, and how many of them the
  // player made by tapping the card and then the map.
  int handPlays() const { return battle_.handPlays(); }
  int tappedPlays() const { return battle_.tappedPlays(); }

 private:
  std::vector<Step> buildSteps();
  bool shown(const std::string& layout) const;
  Refusal closeRewardBox();
  bool chestUnlocked() const;

  HeadlessHost& host_;
  RoadBattle battle_;
  double lastBoxTouch_ = -1;
};
