#pragma once

#include <vector>

#include "apps/headless-client/ScreenTour.h"
#include "host/headless/HeadlessHost.h"

// The stops of the screen tour, in order: the home screen's buttons, its top bar and chest row,
// the city's buildings and their menus, and the screens those open. The rows a list should
// draw are read from what the client was given (the login data, the answers, the static tables).
std::vector<ScreenTour::Stop> tourStops(HeadlessHost& host);
