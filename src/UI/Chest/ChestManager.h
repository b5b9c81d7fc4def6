#pragma once

#include <cstdint>
#include <vector>

#include "src/Msg/PlayerDataMessages.h"
#include "src/Runtime/ModuleTable.h"

// The player's chests. Until they are built this is a seam: it keeps the chest fields of the
// player data and schedules the free and crown chest notifications; the chest states, draws and
// unlocks come with the chest screens.
class ChestManager final : public Module {
 public:
  using ArenaTreasure = Msg_Resp_PlayerDataBase::ArenaTreasure;

  // Copies the chest fields and the arena chest slots, then schedules the notifications of the
  // free chest's unlock and the crown chest's cool-down, whether or not those times have passed.
  void initChestData(const Msg_Resp_PlayerDataBase& playerData);

  int64_t FreeTreasureUnlockTime = 0;
  int64_t CrownTreasureCoolingTime = 0;
  uint8_t CrownTreasureScore = 0;
  uint8_t ObtainTaskTreasure = 0;
  std::vector<ArenaTreasure> arenaTreasures;  // slot k at arenaTreasures[k - 1]
};

ChestManager& ChestManager_getModule();
