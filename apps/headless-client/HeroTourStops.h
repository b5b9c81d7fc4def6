#pragma once

#include <vector>

#include "apps/headless-client/ScreenTour.h"
#include "host/headless/HeadlessHost.h"

// The tour's actions on the hero screens of the city's hero altar, in an order that makes each
// possible: on the hero list a dead hero revived at once, a hero card whose conditions hold bought
// and one whose conditions do not bought at once; on the hero detail's talents a talent unlocked
// and then raised; on the hero skills a skill raised. A hero the player's data do not offer for
// an action (none dead, none for sale) leaves its stop out.
std::vector<ScreenTour::Stop> heroStops(HeadlessHost& host);
