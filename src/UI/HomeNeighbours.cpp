#include "src/UI/HomeNeighbours.h"

#include <string>

#include "host/GameHost.h"
#include "src/UI/ActAllPanel.h"
#include "src/UI/ArenaInfoPanel.h"
#include "src/UI/Guide/BuildingUnlockPanel.h"
#include "src/UI/SearchPanel.h"
#include "src/UI/Vitality/VitalityPanel.h"

namespace {
void log(const std::string& line) { GameHost::instance().cclog(line); }
}  // namespace

void homeShowArenaLevels(int arenaLevel) { ArenaInfoPanel_getModule().showArenaLv(true, arenaLevel); }

void homeShowArenaSearch() { SearchPanel_getModule().show(true); }

void homeOpenBuildUnlock(int step) { BuildingUnlock_getModule().openBuildUnlockPanel(step); }

void homeShowVitality() { VitalityPanel_getModule().show(true); }

int homeVitalityCanReceiveNums() { return VitalityPanel_getModule().getAllCanReceiveNums(); }

void homeShowSevenDay() { log("home: the seven-day rewards are not available"); }

bool homeLoginRewardInfosInit() { return false; }

void homeShowActivities() { ActAllPanel_getModule().show(true); }

void homeShowHelp() { log("home: the help screen is not available"); }
