#pragma once

#include <vector>

#include "host/HostRecords.h"
#include "src/Runtime/ModuleTable.h"

// The older hero model: a plain list of hero records. Only the player mirror feeds it.
class HeroManager final : public Module {
 public:
  // Appends a copy of the hero's BaseID, Lvl, Advance and Star.
  void addHeroInfo(const MSG_HERO_DB& hero) { heroes_.push_back(hero); }
  const std::vector<MSG_HERO_DB>& heroes() const { return heroes_; }

 private:
  std::vector<MSG_HERO_DB> heroes_;
};

HeroManager& HeroManager_getModule();
