#pragma once

#include "src/Runtime/ModuleTable.h"

// The battle screen. Until the battle screen is built this is a seam that keeps the world and
// dungeon of the battle, which the battle entry sets before every live battle.
class BattlePanelTest final : public Module {
 public:
  void setWorldId(int worldId) { worldId_ = worldId; }
  void setDungeonId(int dungeonId) { dungeonId_ = dungeonId; }
  int getWorld() const { return worldId_; }
  int getDungeonId() const { return dungeonId_; }

 private:
  int worldId_ = 0;
  int dungeonId_ = 0;
};

BattlePanelTest& BattlePanelTest_getModule();
