/*
 * Forwards each call to another module, looked up through its accessor at the time of the call, so
 * no reference is kept here. The screen calls only open, with show(true); nothing here closes a
 * screen again.
 */
#include "src/UI/HomeNeighbours.h"

#include "src/UI/ActAllPanel.h"
#include "src/UI/ArenaInfoPanel.h"
#include "src/UI/Guide/BuildingUnlockPanel.h"
#include "src/UI/HelpPanel.h"
#include "src/UI/LastLoginReward/ActSevenDay.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/SearchPanel.h"
#include "src/UI/Vitality/VitalityPanel.h"

void homeShowArenaLevels(int arenaLevel) { ArenaInfoPanel_getModule().showArenaLv(true, arenaLevel); }

void homeShowArenaSearch() { SearchPanel_getModule().show(true); }

void homeOpenBuildUnlock(int step) { BuildingUnlock_getModule().openBuildUnlockPanel(step); }

void homeShowVitality() { VitalityPanel_getModule().show(true); }

int homeVitalityCanReceiveNums() { return VitalityPanel_getModule().getAllCanReceiveNums(); }

void homeShowSevenDay() { ActSevenDay_getModule().show(true); }

// Asks the sign-in model itself, not the seven-day screen that homeShowSevenDay opens.
bool homeLoginRewardInfosInit() { return LastLoginRewardMng_getModule().isLastsLoginRewardInfosInit(); }

void homeShowActivities() { ActAllPanel_getModule().show(true); }

void homeShowHelp() { HelpPanel_getModule().show(true); }
