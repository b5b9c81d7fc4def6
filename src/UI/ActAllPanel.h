#pragma once

#include "src/Runtime/ModuleTable.h"

// The activities screen. Until it is built this is a seam: its refreshes read the activity list
// of the login data store and keep how many titles it would show.
class ActAllPanel final : public Module {
 public:
  void defineGlobals() override;

  // The month-card and sign-in tabs' redraws; nothing to draw until the screen is built.
  void refreshCardInfo() {}
  void refreshLoginDays() {}
  void refreshSigningFillDays() {}
  // Reloads the title list (its badges).
  void reloadTitles() {}
  // Flies the signed day's reward from its day button to its counter.
  void flyFromSignDay(int /*dayIndex*/, int /*rewardType*/) {}

  int titleCount = 0;    // cells of the title list at the last refresh
  int refreshCount = 0;  // ActAllPanel_RefreshPanel calls
  int updateCount = 0;   // ActAllPanel_updateActivityInfoCallback calls
};

ActAllPanel& ActAllPanel_getModule();

// The screen's refresh: one title per activity of the list. Also called by the host when the
// screen is shown.
void ActAllPanel_RefreshPanel();
// After activity progress changed: the home badge and the titles again.
void ActAllPanel_updateActivityInfoCallback();
// Draws one row (from 0) of the sign-in tab's day grid.
inline void ActAllPanel_monthSignViewRefreshCell(int /*row*/) {}
