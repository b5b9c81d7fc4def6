#pragma once

#include <optional>

#include "src/Runtime/ModuleTable.h"

// The hero information screen. Until it is built this is a seam offering the combat power of
// one of the player's heroes, and the level-up of the hero it shows.
class HeroInfoPanel final : public Module {
 public:
  // Host formula 5 at the hero's level for a purple hero, 6 for an orange one; 0 for other
  // qualities, a hero the host does not know or has at level 0, or one without a static record.
  double GetHeroCombat(int heroId) const;

  void setShownHero(int heroId) { shownHeroId_ = heroId; }
  // Another player's hero at his level, shown for looking only.
  void setSelHeroId(int heroId, int level, bool /*ownHero*/) {
    shownHeroId_ = heroId;
    shownHeroLevel = level;
  }
  void show(bool visible) { shown = visible; }
  std::optional<int> shownHeroId() const { return shownHeroId_; }

  int shownHeroLevel = 0;
  bool shown = false;
  // Sends the hero level-up request for the hero shown; nothing while none is shown.
  void requestHeroLvlUp() const;

 private:
  std::optional<int> shownHeroId_;
};

HeroInfoPanel& HeroInfoPanel_getModule();
