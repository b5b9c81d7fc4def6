#include "src/UI/HomeNeighbours.h"

#include <string>

#include "host/GameHost.h"

namespace {
void log(const std::string& line) { GameHost::instance().cclog(line); }
}  // namespace

void homeShowArenaLevels(int arenaLevel) {
  log("home: the arena level list (level " + std::to_string(arenaLevel) + ") is not available");
}

void homeShowArenaSearch() { log("home: the arena search is not available"); }

void homeOpenBuildUnlock(int step) {
  log("home: the unlock popup of step " + std::to_string(step) + " is not available");
}

void homeShowVitality() { log("home: the vitality screen is not available"); }

int homeVitalityCanReceiveNums() { return 0; }

void homeShowSevenDay() { log("home: the seven-day rewards are not available"); }

bool homeLoginRewardInfosInit() { return false; }

void homeShowActivities() { log("home: the activities screen is not available"); }

void homeShowHelp() { log("home: the help screen is not available"); }
