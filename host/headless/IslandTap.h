#pragma once

#include "host/headless/HeadlessHost.h"

// The player's touches of the headless world map, drawn in the panel that built it (createMap),
// through the host's hit path (HeadlessPanels::touchBeneath): refused while that panel is not
// shown, where a panel above covers the point, or when a touch listener above swallows the touch.

// A tap on the island of that world, at its place on the screen: the touch observers and
// listeners hear it begin and end, then the island router (MapPanel_MapSpriteTouched) has it as
// the native map hands it on. Also refused when the map holds no island of that world.
[[nodiscard]] Refusal tapIsland(HeadlessHost& host, int worldId);

// A drag of the map from the screen point `from` by `by`: began, moved and ended, after which the
// map and its islands have scrolled by `by`. Also refused while the map view is locked
// (setMapViewEnable(false)): the lock stops the map's scrolling, not the taps on its islands.
[[nodiscard]] Refusal dragMap(HeadlessHost& host, Point from, Point by);
