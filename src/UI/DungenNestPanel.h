#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/DungenPvePanel.h"

// The ladder panel of a single-player activity island (panel "DungenNestPanel"): the island's
// stages, to be cleared in order within its opening window, the playable stage's card, name and
// description, the countdown to the window's opening or end on the server clock, and the fight
// button that enters the playable stage. It keeps its world after it hides, so that the battle
// result screen can open it again after a ladder battle.
class DungenNestPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  // Opens the ladder of the world, or of the last world when none is given; nothing opens
  // without the world's activity record.
  void openByWorldId(int worldId = 0);
  void show(bool on);
  void close();
  void refreshFigthButton();
  void refreshDungeonResume();
  void openRewardInfo(int dungeonId);

  void refreshPanel();
  void refreshByShowFalse();
  void update();
  void refreshCell(int index);
  void touchCallback(const WidgetRef& widget, int eventType);

  int WorldId = 0;
  int DungeonId = 0;
  bool IsAllFinished = false;
  bool IsOpenNow = false;

 private:
  PanelRef panel_;
  WidgetRef list_, openTime_, openTimeLeft_, battleButton_;
  WidgetRef dungeonCard_, dungeonName_, dungeonDec_, rewardPanel_;
  WidgetRef rewardButtons_[DungenPvePanel::kRewardButtons];
  float rewardScale_ = 1;
};

DungenNestPanel& DungenNestPanel_getModule();
