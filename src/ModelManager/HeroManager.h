#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The older hero model: a list of heroes with their level, advance and stars.
class HeroManager final : public Module {
 public:
  struct Hero {
    int BaseID{};
    int Lvl{};
    int Advance{};
    int Star{};
  };
  // Appends a copy of the four fields of any hero record that has them.
  template <class HeroRecord>
  void addHeroInfo(const HeroRecord& hero) {
    heroes_.push_back({static_cast<int>(hero.BaseID), static_cast<int>(hero.Lvl),
                       static_cast<int>(hero.Advance), static_cast<int>(hero.Star)});
  }
  const std::vector<Hero>& heroes() const { return heroes_; }

 private:
  std::vector<Hero> heroes_;
};

HeroManager& HeroManager_getModule();
