#pragma once

#include <cstdint>
#include <optional>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The popup of actions on another player. Until it is built this is a seam that remembers the
// player it was asked to show and whether it is open.
class PlayerOperationPanel final : public Module {
 public:
  void show(bool visible) { shown = visible; }
  // Opens the popup at the widget for that player.
  void showUserId(const WidgetRef& at, int64_t userId) {
    (void)at;
    shownUserId = userId;
    shown = true;
  }

  bool shown = false;
  std::optional<int64_t> shownUserId;
};

PlayerOperationPanel& PlayerOperationPanel_getModule();
