#pragma once

#include <memory>
#include <string>

#include "host/HostSingleton.h"

// One soldier as the host's soldier store holds it.
class NativeSoldier {
 public:
  virtual ~NativeSoldier() = default;
  virtual int getSoldierId() const = 0;
  virtual std::string getSoldierName() const = 0;
  virtual int getSoldierLevel() const = 0;
};

// The host's authoritative store of the player's soldiers.
class NativeSoldierManager : public HostSingleton<NativeSoldierManager> {
 public:
  virtual ~NativeSoldierManager() = default;
  // The soldier, or nullptr for an id the store does not hold.
  virtual std::shared_ptr<const NativeSoldier> getSoldier(int soldierId) = 0;
  // The soldiers one by one, from 0; nullptr past the last.
  virtual int getAllSoldierNums() = 0;
  virtual std::shared_ptr<const NativeSoldier> getSoldierInfoByIndex(int index) = 0;
  virtual int getSoldierNums() = 0;  // the soldiers the player has
  // The soldiers of a kind (eSoldierType_*; All for every one), and the index-th of them from 0
  // (nullptr past the last).
  virtual int getSoldierNumsByType(int type) = 0;
  virtual std::shared_ptr<const NativeSoldier> getSoldierByIndex(int index, int type) = 0;
};
