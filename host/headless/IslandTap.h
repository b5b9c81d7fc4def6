#pragma once

#include "host/headless/HeadlessHost.h"

// A player's tap on the island of that world on the headless world map, which hands it to the
// island router (MapPanel_MapSpriteTouched) as the native map does. Refused while the world
// map's panel is not shown or the map holds no island of that world.
[[nodiscard]] Refusal tapIsland(HeadlessHost& host, int worldId);
