#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The popup listing rewards just received. Until it is built this is a seam keeping the
// rewards it was given and whether it is shown.
class RewardShowPanel final : public Module {
 public:
  // One reward: a wire reward's Type, BaseID and Num, or a static entry's resourceType,
  // subType and nums.
  struct Reward {
    int type{};
    int id{};
    long long count{};
    friend bool operator==(const Reward&, const Reward&) = default;
  };

  void setReward(std::vector<Reward> rewards) { rewardDataTable = std::move(rewards); }
  void show(bool visible) { shown = visible; }

  std::vector<Reward> rewardDataTable;
  bool shown = false;
};

RewardShowPanel& RewardShowPanel_getModule();
