#pragma once

#include "src/Runtime/ModuleTable.h"

// Achievements. Until they are built this is a seam: InitAchievement binds the achievement
// messages to AchievementManager_NetCallback, which comes with them, and resets the task data.
class AchievementManager final : public Module {
 public:
  void InitAchievement();
};

AchievementManager& AchievementManager_getModule();
