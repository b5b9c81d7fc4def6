#pragma once

#include <vector>

#include "apps/headless-client/ScreenTour.h"
#include "host/headless/HeadlessHost.h"

// The tour's claims from the home screen: a daily task's reward and another daily task replaced,
// an achievement's reward, the first vitality tier, the first day of the seven-day sign-in,
// today's monthly sign-in, the monthly card's credit, an activity row's reward, and a gift code
// redeemed and then refused as used.
std::vector<ScreenTour::Stop> rewardStops(HeadlessHost& host);
