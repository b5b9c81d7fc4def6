#pragma once

#include <vector>

#include "apps/headless-client/ScreenTour.h"
#include "host/headless/HeadlessHost.h"

// The tour's battles between players besides the arena's search: a friendship challenge to the
// first friend withdrawn from its waiting pop-up, one taken up by that friend and fought to its
// settlement, his challenge in turn taken up from the private chat with an emoticon shown in its
// battle; on the world map's activity island, a co-operative match cancelled and one that finds
// its partner, with an emoticon shown in its battle.
std::vector<ScreenTour::Stop> versusStops(HeadlessHost& host);
