#pragma once

#include <vector>

#include "apps/headless-client/ScreenTour.h"
#include "host/headless/HeadlessHost.h"

// The tour's actions on the world map: the first relic site explored, its exploration sped up and
// collected; the next one explored, cancelled and collected; a new opponent bought for the first
// resource island that another holds.
std::vector<ScreenTour::Stop> worldStops(HeadlessHost& host);
