#pragma once

#include <cstdint>
#include <vector>

#include "host/Message.h"
#include "host/StaticDataManager.h"
#include "src/Msg/TaskMessages.h"
#include "src/Runtime/ModuleTable.h"
#include "src/Tools.h"

// Vitality: a daily points scale. Each finished activity task is worth its static
// `activeValue`; five reward tiers open at 20, 40, 60, 80 and 100 points.
class VitalityManager final : public Module {
 public:
  static constexpr int kTiers = 5;
  static constexpr int kPointsPerTier = 20;

  // Binds the progress and claim answers to VitalityManager_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  void initVitalityData(std::vector<TaskProgress> tasks) { VitalityData = std::move(tasks); }
  // Tier i was taken when bit i - 1 of the mask is set.
  void initRecvInfos(uint32_t mask) { VitalityRecvInfo = Tools_getModule().rd2b_32(mask); }
  // The points: the sum of the finished tasks' values.
  void initVitalityValve();
  bool isRewardRecv(int tier) const;
  // The activity task at 1-based position `pos`, or none.
  const TaskProgress* getVitalityData(int pos) const;
  int getVitalityDataNum() const { return static_cast<int>(VitalityData.size()); }
  int getVitalityValve() const { return VitalityValve; }
  // The tier reward of the player's current level, or none.
  static StaticRecordPtr getTierReward(int tier);
  void updateValue(const Msg_Resp_UpdateActivityTask& record);
  void requestActivityRewardReceive(int tier);
  void netCallback(int msgId, const Message& message);

 private:
  void onRewardReceive(const Message& message);

  std::vector<TaskProgress> VitalityData;
  int VitalityValve = 0;
  BitArray VitalityRecvInfo{};  // entry i - 1: tier i taken
  int claimedTier_ = 0;
};

VitalityManager& VitalityManager_getModule();
