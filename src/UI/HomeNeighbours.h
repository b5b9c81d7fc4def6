#pragma once

// What the home screen's top bar and HUD open of other screens, one function per need, so that
// the home screen reaches them through this one place.

// The arena level list at the given arena level.
void homeShowArenaLevels(int arenaLevel);
// The arena search screen.
void homeShowArenaSearch();
// The feature-unlock popup of a tutorial step.
void homeOpenBuildUnlock(int step);
// The vitality screen, and its tiers that can be taken now.
void homeShowVitality();
int homeVitalityCanReceiveNums();
// The seven-day login reward screen.
void homeShowSevenDay();
// Whether the login-reward information has arrived.
bool homeLoginRewardInfosInit();
// The activities screen and the help screen.
void homeShowActivities();
void homeShowHelp();
