#pragma once

#include <array>
#include <optional>
#include <vector>

#include "host/Message.h"

#include "src/Runtime/ModuleTable.h"
#include "src/Tools.h"

// Tutorial skip kinds, carried as SkipType by the skip request.
inline constexpr int E_Guide_Skip_Type_Tutorial = 1;  // steps 1 to 6 and 8
inline constexpr int E_Guide_Skip_Type_All = 2;       // all twenty steps

// The tutorial steps; the progress mask has bit (step - 1) set for each finished step.
inline constexpr int E_Guide_Step_FirstBattle = 1;
inline constexpr int E_Guide_Step_SecondBattleResume = 2;
inline constexpr int E_Guide_Step_SecondBattle = 3;
inline constexpr int E_Guide_Step_ThirdBattleResume = 4;
inline constexpr int E_Guide_Step_ThirdBattle = 5;
inline constexpr int E_Guide_Step_BackMainMune = 6;
inline constexpr int E_Guide_Step_SetName = 7;
inline constexpr int E_Guide_Step_UnlockDefenseTower = 8;
inline constexpr int E_Guide_Step_CardUp = 9;
inline constexpr int E_Guide_Step_MainTask = 10;
inline constexpr int E_Guide_Step_OpenFreeBox = 11;
inline constexpr int E_Guide_Step_PVP = 12;
inline constexpr int E_Guide_Step_OpenArenaChest = 13;
inline constexpr int E_Guide_Step_MainUp = 14;
inline constexpr int E_Guide_Step_Shop = 15;
inline constexpr int E_Guide_Step_Achieve = 16;
inline constexpr int E_Guide_Step_Guild = 17;
inline constexpr int E_Guide_Step_DailyTask = 18;
inline constexpr int E_Guide_Step_Vitality = 19;
inline constexpr int E_Guide_Step_Sign = 20;

// The player level from which each step (by its value) may start, which is also the level at
// which the step's feature opens.
inline constexpr std::array<int, 21> E_Unlock_Lv = {0, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 11, 12, 1};

// Sub-steps the card room advances.
inline constexpr int E_Guide_Sub_Step_CardUp_Into = 2;
// Sub-steps the card detail advances.
inline constexpr int E_Guide_Sub_Step_CardUp_Card = 3;
inline constexpr int E_Guide_Sub_Step_CardUp_LvUp = 4;
inline constexpr int E_Guide_Sub_Step_OpenFreeBox_GotoCardRoom = 3;
inline constexpr int E_Guide_Sub_Step_OpenFreeBox_CardBtn = 4;
inline constexpr int E_Guide_Sub_Step_OpenFreeBox_Formation = 5;

// Sub-steps of the guild step.
inline constexpr int E_Guide_Sub_Step_Guild_GuildBtn = 1;
inline constexpr int E_Guide_Sub_Step_Guild_Search = 2;

// Sub-steps of the sign-in step: the activities screen opened, a day signed.
inline constexpr int E_Guide_Sub_Step_Sign_ActBtn = 1;
inline constexpr int E_Guide_Sub_Step_Sign_Sign = 2;

// The tutorial. Until it is built this is a seam: it reads the completion marks and chooses the
// first screen, which it keeps; it opens the home screen, and opening the tutorial's own first
// screens comes with the tutorial.
class GuideManager final : public Module {
 public:
  enum class FirstScreen { None, StoryDungeon, WorldMap, Home };

  // Reads the completion marks from the host's player state.
  void initGuideComplete();
  // 1 when the step is marked finished, else 0; the two resume steps and the naming step are
  // never reported finished.
  int isGuideComplete(int step) const;
  // The first story dungeon while dungeon 301 has no score; the world map while 302 or 303
  // has none or the way back to the home screen is not yet taught; else the home screen, which
  // it opens (the loading screen hidden, the HUD and the city shown).
  void dealBeforeMenu();
  // The battle step of the tutorial due now (and made current), or 255 for none. A seam until
  // the tutorial is built: it never has one.
  int chectPlayerGuideByBattle() { return kNoGuideStep; }
  // The home-screen step due now (and made current), or 255 for none; a seam until the
  // tutorial is built: it never has one.
  int chectPlayerGuide() { return kNoGuideStep; }
  // Sets the current step (none clears it); the seam runs no step, so there is nothing to set.
  void setGuideStep(std::optional<int>) {}
  // Likewise the world map's step due now, or 255.
  int chectPlayerGuideByMap() { return kNoGuideStep; }
  // Starts a tutorial step; a seam until the tutorial is built.
  void starGuide(int) {}

  static constexpr int kNoGuideStep = 255;

  // The running tutorial step and its sub-step; none while no step runs (the seam runs none).
  std::optional<int> getGuideStep() const { return std::nullopt; }
  std::optional<int> getGuideSubStep() const { return std::nullopt; }
  // Advances the tutorial past that sub-step; the tutorial steps themselves come with the
  // tutorial, so until then nothing happens.
  void nextGuide(int /*step*/, int /*subStep*/) {}
  // Marks a tutorial step done; until the tutorial is built it only keeps the steps it was told.
  void noticeGuideFinish(int step) { finishNoticed.push_back(step); }

  void defineGlobals() override;
  // The tutorial's answer to its own dungeon enter request: DungeonID other than 0 enters the
  // battle (world 0 allowed), 0 shows toast 30144. Clears the pending request.
  void netCallback(int msgId, const Message& message);

  FirstScreen firstScreen = FirstScreen::None;
  std::vector<int> finishNoticed;
  // Set while a tutorial dungeon enter request (world 0) waits for its answer: the island
  // pop-up, which owns the reply, then passes the reply here.
  bool pendingDungeonEnter = false;

 private:
  BitArray marks_{};  // most significant bit first
};

GuideManager& GuideManager_getModule();
void GuideManager_NetCallback(int msgId, const Message& message);
