#pragma once

#include <string>
#include <vector>

#include "src/Runtime/ModuleTable.h"

// The achievement screen with its achievement and task tabs. Until it is built this is a seam
// that keeps, in order, which of its redraws the models asked for.
class AchievementPanel final : public Module {
 public:
  void AchievementPanel_RefreshCell(int row) { redraws.push_back("achievement row " + std::to_string(row)); }
  void AchievementPanel_TaskRefreshCell(int row) { redraws.push_back("task row " + std::to_string(row)); }
  void refreshAchievementList() { redraws.push_back("achievement list"); }
  void refreshTaskList() { redraws.push_back("task list"); }
  void refreshAchievementPrompt() { redraws.push_back("achievement badge"); }
  void refreshTaskPrompt() { redraws.push_back("task badge"); }

  std::vector<std::string> redraws;
};

AchievementPanel& AchievementPanel_getModule();
