#pragma once

#include "src/Runtime/ModuleTable.h"

// The hero information screen. Until it is built this is a seam offering the combat power of
// one of the player's heroes.
class HeroInfoPanel final : public Module {
 public:
  // Host formula 5 at the hero's level for a purple hero, 6 for an orange one; 0 for other
  // qualities, a hero the host does not know or has at level 0, or one without a static record.
  double GetHeroCombat(int heroId) const;
  // Asks to level up the hero shown; counted only while no hero can be shown.
  void requestHeroLvlUp() { ++levelUpRequests; }

  int levelUpRequests = 0;
};

HeroInfoPanel& HeroInfoPanel_getModule();
