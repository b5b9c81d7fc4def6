#pragma once

#include <optional>
#include <string>

#include "host/Engine.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The battle intro (panel "BattleBegin"), between the end of loading and the first playable
// moment: the battle music, an offline battle's opening story, the banner with the battle's
// and both players' names and its three sounds, the tap speed-up of offline intros, the
// activation of the six towers and, when their animation ends, the hand-over to the HUD. The
// tutorial dungeons 301 to 303 have no banner.
//
// The panel is built on access while it is not built; the intro closer, one per-frame entry for
// the program's run (its id in the shared slot BattleBegin_ScheduleId), closes it on the frame
// after the banner ends, so that the next battle builds it afresh.
class BattleBegin final : public Module {
 public:
  ~BattleBegin() override;
  bool initialise() override;
  void defineGlobals() override;

  void setEnemyName(const std::string& name);
  void setBattleId(int id, bool isArena);
  void show(bool flag);
  // Starts the banner (or what stands for it); also the end of a battle-start story.
  void battleAction();
  void close();
  bool isAnimationPlaying() const { return !closeRequested_; }
  void showOperationArea(int, bool) {}  // the intro has no operation areas

  // Host callbacks.
  void refreshPanel();
  void acitveBuildingEnd();
  void onScreenTouch(int eventType);

  float introTimeScale() const { return introTimeScale_; }
  bool isSpeedUpArmed() const { return speedUpArmed_; }

  static constexpr float kSpeedUpStep = 0.2f, kSpeedUpBound = 3;
  // The banner's end steps run after this long when its animation never reports its end.
  static constexpr float kBannerEndTimeout = 10;

 private:
  void closeIfRequested();
  void bannerEnd();
  void activateTowers();
  void playSoundAfter(std::optional<Scheduler::TimerId>& slot, int soundId, float seconds);
  void cancelTimer(std::optional<Scheduler::TimerId>& slot);

  PanelRef panel_;
  WidgetRef beginNode_, labelArena_, labelBeginName_;
  WidgetRef enemyName_, ourName_;  // nameTextTable by camp
  bool closeRequested_ = false;
  bool bannerEnded_ = false;
  bool speedUpArmed_ = false;
  float introTimeScale_ = 1;
  std::optional<Scheduler::TimerId> schedulerBTBeginAudio1Id, schedulerBTBeginAudio2Id,
      schedulerBTBeginAudio3Id;
  std::optional<Scheduler::TimerId> bannerTimeout_;
};

BattleBegin& BattleBegin_getModule();
void BattleBegin_acitveBuildingEnd();
