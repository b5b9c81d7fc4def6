#pragma once

#include "src/Runtime/ModuleTable.h"

// The story dialogues around battles. Until they are built this is a seam that keeps the
// dungeon whose story the next battle plays.
class StoryManager final : public Module {
 public:
  void setStoryDungeonId(int dungeonId) { storyDungeonId = dungeonId; }
  int storyDungeonId = 0;
};

StoryManager& StoryManager_getModule();
