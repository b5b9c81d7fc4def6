#pragma once

#include <string>

#include "host/headless/HeadlessHost.h"

// The player's touches of the headless city: the buildings' nodes and the widgets the client puts
// on the city layer (name plates, pickup bubbles, the airship). The city is the scene of the
// city's panel (HeadlessPanels::kCityLayout), and its touches go through the host's hit path
// (HeadlessPanels::touchBeneath): refused while that panel is not shown, where a panel above
// covers the point where the touch begins, or when a touch listener above swallows it.
//
// While the city is locked (setMainPanelTouchEnable(false)) a touch begins on it only when a
// touch listener on a shown node above heard it begin and let it pass: the tutorial's pointer,
// which lets the touches of its target through and takes or stops on the others. Any other touch
// of a locked city is refused.

// A tap on the building's node, at its centre. When the touch ends the host hands the building to
// the city (MainPanel_ShowMenuButton) with the slot of the placed statue that stands for it (the
// statue whose BaseID is the building's id), 0 for any other building. Also refused when the city
// layer holds no shown node of that building.
[[nodiscard]] Refusal tapBuilding(HeadlessHost& host, int buildingId);

// One touch phase on the widget at `dottedPath` below the city layer ("baseBoard12.collectButton"),
// at its centre, to its touch callback (name(widget, eventType)). Also refused when the widget or
// one above it is hidden, or the widget is disabled, takes no touches or has no touch callback.
[[nodiscard]] Refusal touchCityWidget(HeadlessHost& host, const std::string& dottedPath, int eventType);
