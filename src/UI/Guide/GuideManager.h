#pragma once

#include <optional>
#include <set>
#include <vector>

#include "host/Message.h"

#include "src/Runtime/ModuleTable.h"
#include "src/Tools.h"
#include "src/UI/AnswerWait.h"
#include "src/UI/Guide/GuideSteps.h"

// The tutorial's model: which steps are done (the server's progress mask), which step is due and
// current, the routing of a player after loading, and the tutorial's own entries into its
// battles. The overlay (Guide) shows and advances the current step.
class GuideManager final : public Module {
 public:
  enum class FirstScreen { None, StoryDungeon, WorldMap, Home };
  static constexpr int kNoGuideStep = 255;

  void defineGlobals() override;

  // Reloads the completion flags from the host's player state.
  void initGuideComplete();
  // 1 when the step is marked done, else 0 (also before the flags are loaded); the two returns
  // to the map and the naming always read 0, so they are offered again while their
  // precondition holds.
  int isGuideComplete(int step) const;

  std::optional<int> getGuideStep() const { return curStep_; }
  void setGuideStep(std::optional<int> step) { curStep_ = step; }
  int getGuideSubStep() const { return curSubStep_; }
  void setGuideSubStep(int subStep) { curSubStep_ = subStep; }
  bool isCurStepAndCurSubStep(int step, int subStep) const {
    return curStep_ == step && curSubStep_ == subStep;
  }

  // Whether the step may start now (player level, tutorial dungeons, battle set-up, name, main
  // city, arena chest); missing data reads as not due.
  bool isPerCondion(int step) const;
  // The first due step of the home screen's, the battle's or the world map's list, made
  // current; 255 while a step is current or none is due.
  int chectPlayerGuide();
  int chectPlayerGuideByBattle();
  int chectPlayerGuideByMap();

  // Records the step done unless it is: sets its flag, sends the progress mask and stores it in
  // the host's player state.
  void noticeGuideFinish(int step);
  // Asks the server to skip the tutorial battles or every step; false (nothing sent) once the
  // first battle is done or for an unknown kind. The reply sets the flags.
  bool noticeSkipGuideFinish(int kind) const;

  // After loading: the first tutorial battle, the world map or else the home screen.
  void dealBeforeMenu();
  // True when it has led the player into a tutorial battle or onto the world map.
  bool checkBeforeMenu();
  // Shows the HUD and the city.
  void backMainPanel() const;

  // Conditions offered to the tutorial's steps (none uses them yet).
  // The arena is open unless one of the first three dungeons of chapter 1 is still unscored.
  bool isCanArena() const;
  // An owned card can level up now: its copies and the player's gold cover the next level.
  bool isSoilderUp() const;
  bool isHaveHero() const;
  // An owned hero can level up now: the player's blackwater covers the next level, the gold is
  // more than it costs, and the hero's level is not above the hero altar's.
  bool isHeroCanUp() const;
  // Sends the tutorial's entry into one of its battles (world 0). The island pop-up owns the
  // enter reply and passes it here while this request waits.
  void enterTutorialDungeon(int dungeonId);
  // A step that could not show its first sub-step or its unlock popup: no step is current and
  // no choice offers it again until the next login.
  void giveUpStep(int step);

  // The answer to the tutorial's dungeon enter request: DungeonID other than 0 enters the
  // battle (world 0 allowed), 0 shows toast 30144. Ends the wait; an answer that comes when no
  // request waits (late, repeated or never asked) is logged and changes nothing.
  void netCallback(int msgId, const Message& message);
  // True while a tutorial dungeon enter request waits for its answer (until the time-out).
  bool awaitsDungeonEnter() const { return enterWait_.waiting(); }

  // What dealBeforeMenu chose, for the logs.
  FirstScreen firstScreen = FirstScreen::None;
  // The steps the screens reported done, in order (read by the screens' tests).
  std::vector<int> finishNoticed;

 private:
  int choose(const std::vector<int>& steps);

  std::optional<BitArray> complete_;  // most significant bit first; none until loaded
  std::optional<int> curStep_;
  int curSubStep_ = 0;
  std::set<int> givenUp_;
  AnswerWait enterWait_;
};

GuideManager& GuideManager_getModule();
void GuideManager_NetCallback(int msgId, const Message& message);
