#pragma once

#include <cstdint>
#include <vector>

#include "src/Msg/TaskMessages.h"
#include "src/Runtime/ModuleTable.h"
#include "src/Tools.h"

// Vitality. Until it is built this is a seam that keeps which tier rewards were taken and the
// vitality tasks of the login data.
class VitalityManager final : public Module {
 public:
  // Tier k's reward was taken when bit k - 1 of the number is set.
  void initRecvInfos(uint32_t rewardBits) { taken_ = Tools_getModule().rd2b_32(rewardBits); }
  bool isRewardTaken(int tier) const {
    return tier >= 1 && tier <= static_cast<int>(taken_.size()) &&
           taken_[static_cast<size_t>(tier - 1)] == 1;
  }
  void initVitalityData(std::vector<TaskProgress> tasks) { activityTasks = std::move(tasks); }
  // Recomputes the vitality points from the finished activity tasks; the seam keeps none.
  void initVitalityValve() {}

  std::vector<TaskProgress> activityTasks;

 private:
  BitArray taken_{};  // least significant bit first
};

VitalityManager& VitalityManager_getModule();
