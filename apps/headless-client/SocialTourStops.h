#pragma once

#include <vector>

#include "apps/headless-client/ScreenTour.h"
#include "host/headless/HeadlessHost.h"

// The tour's social actions from the home screen: gifts to friends, the gift points and the
// day's friendship reward, a player searched and asked to be a friend, friend requests agreed and
// rejected, a friend's profile, a private line to a friend and a friend deleted; a mail read, its
// attachments taken and another mail deleted; a line on the world channel (its cool-down shows)
// and the portrait changed from it; a new name from the profile; and the rankings of the world.
std::vector<ScreenTour::Stop> socialStops(HeadlessHost& host);
