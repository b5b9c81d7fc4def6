#pragma once

#include <vector>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The lobby of a two-player activity island (panel "DoublePvePanel"): the player's own card,
// the island's current stage with its rewards, and the matching for a partner, which lasts at
// most kMatchSeconds on the server clock. A partner found enters the battle through
// DungenPvePanel::enterDungeon. Every hide sends the cancel request, also when no matching ran;
// a reply that arrives when no matching runs (after the stop button, the deadline or a hide)
// enters nothing: a success is answered with one cancel.
class DoublePvePanel final : public Module {
 public:
  static constexpr int kMatchSeconds = 15;

  bool initialise() override;
  void defineGlobals() override;

  // Opens the lobby for the island, unless every stage of it is cleared.
  void showById(int worldId);
  void show(bool on);
  void close();

  void refreshPanel();
  void refreshByShowFalse();
  void update();
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

  int worldId = 0;
  int dungeonId = 0;
  bool openUpdate = false;
  long long requestTimes = 0;

 private:
  void setIdleLook();
  void setMatchingLook();
  void stopMatching();  // idle again, with the cancel request
  void sendCancel();
  void refreshOwnCard();
  void refreshStage();

  PanelRef panel_;
  WidgetRef title_, levelButton_, levelLabel_, nameLabel_, trophiesLabel_;
  WidgetRef guildIcon_, guildName_, guildPost_, tips_, doing_, timeLabel_, beginButton_, endButton_;
  std::vector<WidgetRef> rewardButtons_;
};

DoublePvePanel& DoublePvePanel_getModule();
