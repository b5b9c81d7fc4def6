#include "src/UI/MainMenu.h"

#include "host/HostConstants.h"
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
  flights.push_back({x, y, rewardType});
  if (rewardType == E_RewardType_Exp) MainHomePanel_getModule().isRefreshExp(true);
}

void MainMenu::addChatInfo(const ChatInfo& info) { ChatRunPanel_getModule().addChatInfo(info); }
