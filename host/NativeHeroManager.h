#pragma once

#include <memory>

#include "host/HostSingleton.h"

// One hero as the host's hero store holds it.
class NativeHero {
 public:
  virtual ~NativeHero() = default;
  virtual int getHeroId() const = 0;
  virtual int getLevel() const = 0;  // 0 while the hero is not owned
};

// The host's authoritative store of the player's heroes.
class NativeHeroManager : public HostSingleton<NativeHeroManager> {
 public:
  virtual ~NativeHeroManager() = default;
  // The hero, or nullptr for an id the host knows nothing of.
  virtual std::shared_ptr<const NativeHero> getHero(int heroId) = 0;
};
