#pragma once

#include <utility>
#include <vector>

#include "src/Runtime/ModuleTable.h"

// The settlement screen after a battle. Until it is built this is a seam that keeps what the
// battle told it and whether it is shown.
class SettlementPanel final : public Module {
 public:
  // One reward of the battle: its type, id and amount.
  struct Reward {
    int type{}, id{}, amount{};
  };
  void setRewardInfo(std::vector<Reward> list) { rewards = std::move(list); }
  void setThrophies(int n, bool visible = true) { trophies = n, trophiesShown = visible; }
  void setExp(int n, bool visible = false) { exp = n, expShown = visible; }
  void setSoul(int n, bool visible = false) { soul = n, soulShown = visible; }
  void setBoxType(int type) { boxType = type; }
  void setDungeonId(int id) { dungeonId = id; }
  void show(bool visible) { shown = visible; }

  std::vector<Reward> rewards;
  int trophies = 0, exp = 0, soul = 0, boxType = 0, dungeonId = 0;
  bool trophiesShown = false, expShown = false, soulShown = false, shown = false;
};

SettlementPanel& SettlementPanel_getModule();
