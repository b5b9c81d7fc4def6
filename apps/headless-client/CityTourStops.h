#pragma once

#include <vector>

#include "apps/headless-client/ScreenTour.h"
#include "host/headless/HeadlessHost.h"

// The tour's city actions. Before the buildings' menus: a producing building's output picked up
// with a tap on it. Once the player is in a guild: a building's upgrade started from its upgrade
// dialog, which shows the costs and time of its level, the guild asked to help with it from the
// building's menu, and the upgrade then finished for diamonds.
std::vector<ScreenTour::Stop> cityPickupStops(HeadlessHost& host);
std::vector<ScreenTour::Stop> cityUpgradeStops(HeadlessHost& host);
