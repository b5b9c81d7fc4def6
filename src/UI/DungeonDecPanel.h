#pragma once

#include "src/Runtime/ModuleTable.h"

// The description of a dungeon. Until it is built this is a seam that keeps the dungeon it was
// asked to describe.
class DungeonDecPanel final : public Module {
 public:
  void showByDungeonId(int dungeonId) { shownDungeonId = dungeonId; }
  int shownDungeonId = 0;
};

DungeonDecPanel& DungeonDecPanel_getModule();
