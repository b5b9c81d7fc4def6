#pragma once

#include <string>

#include "src/Runtime/ModuleTable.h"

// When a story step may start: after the step before on a tap (None), or only when the battle
// client asks with that moment.
inline constexpr int E_StoryTriggerType_None = 0, E_StoryTriggerType_BattleStart = 1,
                     E_StoryTriggerType_BattleWin = 2, E_StoryTriggerType_BattleFail = 3;
// What a part of the story starts when it ends at a step: nothing, the battle intro, or the
// settlement screen.
inline constexpr int E_StoryEndType_None = 0, E_StoryEndType_BattleStart = 1,
                     E_StoryEndType_BattleWin = 2, E_StoryEndType_BattleFail = 3;

// The stories of offline dungeons: a numbered list of dialogue steps (static "story" records keyed
// "<storyId>_<step>") that plays before the battle, after a win and after a loss. It decides which
// step the dialogue panel shows, and at the end of each part runs the end event of its last step.
//
// A caller whose ask was answered true waits for the story: the battle intro at the start, the
// settlement after the battle. Whatever way that part of the story ends (an end event of another
// kind or none, no next step, a step that cannot be shown), the waiting caller's continuation
// runs, so neither ever waits forever.
class StoryManager final : public Module {
 public:
  // The dungeon whose story the next battle plays; 0 for none.
  void setStoryDungeonId(int dungeonId) { storyDungeonId = dungeonId; }
  int getStoryDungeonId() const { return storyDungeonId; }

  // At the battle intro: true when a step is shown, and the intro then waits for the story.
  // Never on a low-end device, in an online battle, or for a dungeon without story.
  bool startPlayStory(int trigger);
  // After a settled battle (BattleWin, BattleFail), and on a tap of the dialogue (None): true
  // when a step is shown; after a battle the settlement then waits for the story.
  bool nextStory(int trigger);

  const std::string& getStoryID() const { return curStoryStep; }
  int getSubStoryID() const { return curStoryStep_Sub; }

 private:
  // Runs the step's end event; answers the end type it ran (None for a missing step).
  int runEndEvent(int step) const;
  // The part of the story ended having run `ran`; the waiting caller goes on unless that did.
  void partEnded(int ran);
  void clearStory();
  void hidePanel() const;

  int storyDungeonId = 0;
  std::string curStoryStep;  // the running story's id; "" none
  int curStoryStep_Sub = 0;  // the step last shown; 0 none
  int waiting_ = E_StoryEndType_None;  // the continuation a caller waits for
};

StoryManager& StoryManager_getModule();
