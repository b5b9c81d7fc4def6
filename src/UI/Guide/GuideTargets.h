#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/Panels.h"

// A touch area on the screen.
struct ScreenBox {
  Point corner;  // bottom left
  Size size;
  bool contains(Point p) const {
    return p.x >= corner.x && p.x <= corner.x + size.width && p.y >= corner.y && p.y <= corner.y + size.height;
  }
};

// One thing a tutorial sub-step points at.
struct GuideTarget {
  WidgetRef node;            // a node target (widget, building, battle object); empty otherwise
  Point screen;              // where it stands on the screen
  std::optional<ScreenBox> box;  // where touching it counts; none for a bare point
};

// The targets of an `ObjectPath`: ":"-separated entries, each "kind.parameters" ("building.3",
// "pos.100.200", "battle.1.2", "worldMap.2001", "ListView.<names>.<cell>") or a "."-separated
// child path from the running scene. An entry whose object is not found adds nothing, so later
// ones move up. "0" or "" names none.
std::vector<GuideTarget> resolveGuideTargets(const std::string& objectPath);

// Whether the path names any target at all.
bool namesGuideTargets(const std::string& objectPath);
