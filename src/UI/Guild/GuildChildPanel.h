#pragma once

#include <string>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// A screen that the guild frame shows over itself, one at a time. The frame reaches its
// children by module path, so a child reloaded since it was opened is reached all the same.
class GuildChildPanel : public Module {
 public:
  // Showing a child that is shown already reloads it (the host runs its refresh again).
  virtual void show(bool visible) = 0;
  // Whether the child opens with the frame's opening effect; the guild screens have none.
  virtual void setEffectState(bool /*withEffect*/) {}
  virtual void close() = 0;

 protected:
  // The child's panel lies over the frame without a mask of its own and takes no touches
  // itself, so touches outside its widgets reach the frame below.
  static PanelRef createChildPanel(const std::string& layout) {
    PanelRef panel = PanelsManager::instance().createPanel(layout, false);
    panel->showMask(false);
    panel->setTouchEnabled(false);
    return panel;
  }
};
