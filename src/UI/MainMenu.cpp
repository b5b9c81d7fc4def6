#include "src/UI/MainMenu.h"

#include "host/HostConstants.h"
#include "src/Logic/AchievementManager.h"
#include "src/Logic/TaskManager.h"
#include "src/UI/EmailData.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/ChatRunPanel.h"

CLIENT_MODULE(MainMenu, "src/UI/MainMenu");

MainMenu& MainMenu_getModule() {
  return ModuleTable::instance().access<MainMenu>("src/UI/MainMenu");
}

void MainMenu::refreshFriendTipNum() { friendBadge = FriendManager_getModule().getAllTipNum(); }

void MainMenu::refreshEmailText() { mailBubbleShown = EmailData_getModule().newEmailNums() > 0; }

void MainMenu::playCollectionActionByRewardType(float x, float y, int rewardType) {
  collections.push_back({{x, y}, rewardType});
  if (rewardType == E_RewardType_Exp) MainHomePanel_getModule().isRefreshExp(true);
}

void MainMenu::addChatInfo(const ChatInfo& info) { ChatRunPanel_getModule().addChatInfo(info); }

void MainMenu::MainMenu_refreshTaskNumberText() {
  ++taskBadgeRedraws;
  const TaskManager& tasks = TaskManager_getModule();
  taskNumberText = std::to_string(tasks.getDailyTaskFinishedNums()) + "/" + std::to_string(tasks.getDailyTaskNums());
}

void MainMenu::MainMenu_refreshAchievementNumberText() {
  ++achievementBadgeRedraws;
  AchievementManager& achievements = AchievementManager_getModule();
  const auto counted = achievements.getAchievementNum();
  if (!counted) {
    achievements.refreshRecvNum();  // counts, then redraws this badge
    return;
  }
  achievementBadge = *counted;
}
