#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The small pop-up shown while the player's own friendship-battle challenge is open: a waiting
// text that cycles through three texts, one step per frame, and a cancel button that withdraws
// the challenge.
class FriendBattleWaitPanel final : public Module {
 public:
  static constexpr int kWaitingText = 50660;  // and the two after it
  static constexpr int kWaitingSteps = 3;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool on);
  bool isShown() const { return panel_->isVisible(); }
  void touchCallback(const WidgetRef& widget, int eventType);
  void update();

 private:
  PanelRef panel_;
  WidgetRef label_;
  int step_ = 0;  // kept across hides
};

FriendBattleWaitPanel& FriendBattleWaitPanel_getModule();
