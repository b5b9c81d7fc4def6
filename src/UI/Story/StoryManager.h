#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

inline constexpr int E_StoryTriggerType_None = 0, E_StoryTriggerType_BattleStart = 1,
                     E_StoryTriggerType_BattleWin = 2, E_StoryTriggerType_BattleFail = 3;

// The battle stories. Until the stories are built this is a seam: no dungeon has a story, so
// no step is ever shown; it keeps the triggers it was asked for and the dungeon whose story
// the next battle plays.
class StoryManager final : public Module {
 public:
  // True when a story step is shown for the trigger; its end then calls the continuation.
  bool startPlayStory(int trigger) {
    asked.push_back(trigger);
    return false;
  }
  bool nextStory(int trigger) {
    asked.push_back(trigger);
    return false;
  }

  void setStoryDungeonId(int dungeonId) { storyDungeonId = dungeonId; }

  std::vector<int> asked;
  int storyDungeonId = 0;
};

StoryManager& StoryManager_getModule();
