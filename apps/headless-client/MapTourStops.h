#pragma once

#include <vector>

#include "apps/headless-client/ScreenTour.h"
#include "host/headless/HeadlessHost.h"

// The world map's battle and what it finishes: the first chapter's first dungeon won from its
// island (its settlement's reward box played through its reveal), then the main task it finished
// claimed on the task screen.
std::vector<ScreenTour::Stop> mapBattleStops(HeadlessHost& host);
