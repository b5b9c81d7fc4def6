#pragma once

#include <functional>

#include "host/Panels.h"

// The two buttons of the older victory and defeat panels, on touch ended: "exitButton" goes
// back to the world map (main display state, the battle HUD hidden), "againButton" asks the
// island pop-up for another battle. `hide` hides the panel pressed.
void battleResultButton(const WidgetRef& widget, int eventType, const std::function<void()>& hide);
