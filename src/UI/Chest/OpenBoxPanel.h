#pragma once

#include <array>

#include "host/HostConstants.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The chest-slot screen: the arena chest slots side by side with their states, countdowns and
// open-now prices, and the player's silver and gold keys. A slot opens an unlocked chest at once
// and hands the others to the arena chest screen.
class OpenBoxPanel final : public Module {
 public:
  static constexpr int kTouchedSlots = 4;  // the slot buttons the screen answers

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  bool isShown() const { return panel_ && panel_->isVisible(); }
  void refreshArenaTreasureInfo();
  void refreshKeyNum();
  void btnArenaTreasureEvent(int slot);

  // Host hooks.
  void update();
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  WidgetRef slotButton(int slot) const { return slots_[static_cast<size_t>(slot - 1)]; }
  void refreshCountdown(int slot);

  PanelRef panel_;
  std::array<WidgetRef, MAX_ARENA_TREASURE_NUM> slots_{};
  std::array<int, MAX_ARENA_TREASURE_NUM> shownStates_{};
};

OpenBoxPanel& OpenBox_getModule();
