#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/Engine.h"
#include "host/Panels.h"
#include "src/Msg/SharedRecords.h"
#include "src/Runtime/ModuleTable.h"

// The settlement screen (panel "SettlementPanel") over the battle map at the end of a battle:
// the result with its animation and sound, the trophies, soul and experience gained or lost and
// the chest won. It continues by itself after 10 s (never in replays): to the chest reveal, to
// the world map (with the ladder or chapter panel the battle came from), to the home screen or
// to the report list; a replay can be watched again, and a defeat or a draw offers upgrade
// shortcuts. The leave answers and the end of replays and test battles fill it first.
class SettlementPanel final : public Module {
 public:
  ~SettlementPanel() override;
  bool initialise() override;
  void defineGlobals() override;

  // Setters, before the screen is shown.
  void setRewardInfo(std::vector<T_RewardInfo> list) { rewardInfo_ = std::move(list); }
  void setThrophies(int n, bool visible = true);
  void setSoul(int n, bool visible = false);
  void setExp(int n, bool visible = false);
  void setBoxType(int type);
  void setDungeonId(int id) { dungeonId_ = id; }

  void show(bool visible);
  void close();

  // Host callbacks.
  void refreshPanel();
  void refreshByShowFalse();
  void onTouch(const WidgetRef& widget, int eventType);

  int dungeonId() const { return dungeonId_; }
  int treasureType() const { return treasureType_; }
  const std::vector<T_RewardInfo>& rewardInfo() const { return rewardInfo_; }
  bool isAutoContinueRunning() const { return autoContinueTimer_.has_value(); }

  static constexpr float kAutoContinueSeconds = 10;
  static constexpr int kVictoryEffect = 2094;

 private:
  void openChest();
  void goOn();  // continue
  void wayBack();
  void toHome();
  void cancelAutoContinue();

  PanelRef panel_;
  WidgetRef boxBtn_, boxIcon_, victoryNode_, failedNode_, drawNode_, faileGotoLayer_;
  WidgetRef winEffectLayer_, throphiesPanel_, throphiesText_, soulSpt_, soulText_, expSpt_,
      expText_, confirmButton_, againButton_;
  int dungeonId_ = 0;
  int treasureType_ = 0;
  std::vector<T_RewardInfo> rewardInfo_;
  std::optional<Scheduler::TimerId> autoContinueTimer_;
  std::optional<int64_t> lastChestOpenTime_;  // server seconds of the last opening
};

SettlementPanel& SettlementPanel_getModule();
