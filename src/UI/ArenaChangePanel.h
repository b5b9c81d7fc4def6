#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The announcement of a new arena level (panel "ArenaChangePanel"): a promotion, with the cards
// it unlocks when it has any, or a demotion. It compares each level it is given with the last
// one (at first the player's arena level) and shows only a change; a caller gives it the
// player's arena level whenever that may have changed.
class ArenaChangePanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void showArenaLv(int arenaLevel);
  void show(bool on);
  void close();

  void refreshArenaChangeCell(int index);
  void touchCallback(const WidgetRef& widget, int eventType);

  int backArenaLv = 0;

 private:
  PanelRef panel_;
  WidgetRef upWithCards_, upWithoutCards_, down_, cardList_;
  float cardListWidth_ = 0;  // the layout's, before any widening
};

ArenaChangePanel& ArenaChangePanel_getModule();
