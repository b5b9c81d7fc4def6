#pragma once

#include <vector>

#include "apps/headless-client/ScreenTour.h"
#include "host/headless/HeadlessHost.h"

// The daily task the home screen offers to claim as it opens: the tour's first stop, as the screen
// covers the home screen until the task is taken.
ScreenTour::Stop dailyTaskClaimedAtLogin(HeadlessHost& host);

// The tour's claims from the home screen: a daily task replaced,
// an achievement's reward, the first vitality tier, the first day of the seven-day sign-in,
// today's monthly sign-in, the monthly card's credit, an activity row's reward, and a gift code
// redeemed and then refused as used.
std::vector<ScreenTour::Stop> rewardStops(HeadlessHost& host);
