#pragma once

// The road of a new player through the tutorial, as a table of steps that the program
// (headless-client --tutorial) and the end-to-end test drive alike: the tutorial chosen over its
// skip (offered in simplified Chinese only), the three tutorial battles (the first entered at once, the second and third from the
// world map's texts), the way home by the player's own island, and the naming, typed into the
// naming field. Each step is written to the screen log ("tutorial: ...").

#include <string>
#include <string_view>
#include <vector>

#include "apps/headless-client/RoadBattle.h"
#include "apps/headless-client/RoadSteps.h"
#include "host/headless/HeadlessHost.h"

class TutorialRoad : public RoadSteps {
 public:
  // The name the player chooses.
  static constexpr std::string_view kName = "Newcomer";

  TutorialRoad(HeadlessHost& host, Log log);

  // The native side of the road: the player's own city island on the world map and the engine
  // stand-in's timeline, which wins every battle.
  void prepareHost();

 private:
  std::vector<Step> buildSteps();
  bool shown(const std::string& layout) const;
  // The steps of tutorial battle `number` (1 to 3), up to the world map after its settlement.
  void addBattle(std::vector<Step>& steps, int number);
  // The overlay tells a text in its bubble.
  bool guideTells() const;

  HeadlessHost& host_;
  RoadBattle battle_;
};
