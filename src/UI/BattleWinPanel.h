#pragma once

#include <cstdint>
#include <vector>

#include "host/HostRecords.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The older victory panel: the rewards of the battle (up to five) and the experience gained,
// with "exit" back to the world map and "again" into a battle.
class BattleWinPanel final : public Module {
 public:
  static constexpr int kRewardButtons = 5;
  static constexpr int kIconSize = 3;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  bool isShown() const { return panel_ && panel_->isVisible(); }
  // The rewards to show: the first Len entries, as the leave answer carries them.
  void setWinRewardInfo(const MSG_RESP_PVE_DUNGEON_LEAVE& record) { rewardInfo = record; }
  void setLastBattleExp(int exp) { lastExp = exp; }
  void refreshPanel();
  void onTouch(const WidgetRef& widget, int eventType);

  MSG_RESP_PVE_DUNGEON_LEAVE rewardInfo;
  int lastExp = 0;

 private:
  PanelRef panel_;
  std::vector<WidgetRef> rewardTable_;
  WidgetRef expProgress_, expLabel_, curLv_, addExp_;
};

BattleWinPanel& BattleWinPanel_getModule();
