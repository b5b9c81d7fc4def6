#pragma once

#include "src/Runtime/ModuleTable.h"

// The hero information screen. Until it is built this is a seam: no hero is shown, so there is
// nothing to level up, and combat power answers as for a hero not owned.
class HeroInfoPanel final : public Module {
 public:
  int GetHeroCombat(int heroId) const;
  // Asks to level up the hero shown; counted only while no hero can be shown.
  void requestHeroLvlUp() { ++levelUpRequests; }

  int levelUpRequests = 0;
};

HeroInfoPanel& HeroInfoPanel_getModule();
