#pragma once

#include <vector>

#include "apps/headless-client/TourSteps.h"
#include "host/headless/HeadlessHost.h"

// The tour's card actions, from the camp's menu: the first deck card levelled up from its detail
// (the level-up, the answer, the result screen, the level shown moved); a card put into the deck
// in the deck editor (the card room), seen in the deck when the editor is opened again; another
// deck chosen there and the first again; and a card put into a slot of the older line-up
// editor. None without a camp in the city.
std::vector<ScreenTour::Stop> cardStops(HeadlessHost& host);
