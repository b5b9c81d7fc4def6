#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"
#include "src/UI/Chat/ChatInfo.h"

// The home screen's HUD. Until it is built this is a seam that keeps whether it is shown, counts
// how often it was asked to start a pending tutorial step and to redraw its chat badge, keeps what its friends and mail
// badges and its fight tip were last told, and hands chat entries to the notice ticker.
class MainMenu final : public Module {
 public:
  void isHaveGuide() { ++guideChecks; }
  void show(bool on) { shown = on; }
  // Flies reward icons of that kind from the screen point to the top bar.
  void playCollectionActionByRewardType(float x, float y, int rewardType) {
    collectionFlights.push_back({x, y, rewardType});
  }
  struct Flight {
    float x, y;
    int rewardType;
  };
  std::vector<Flight> collectionFlights;
  // The fight tip beside the map button: on when the server placed a new island.
  void setFightTipShow(bool on) { fightTipShown = on; }
  // The friends button's badge: the friends model's getAllTipNum().
  void refreshFriendTipNum();
  // The mail bubble over the mailbox building: shown while the mailbox has new mails.
  void refreshEmailText();
  // The mail button's badge; hidden at 0.
  void RefreshMailRedPointTip(int count) { mailBadge = count; }
  // The chat button's red dot follows getAllTipNum of the chat model; the HUD draws it.
  void refreshChatPropSpriteShow() { ++chatBadgeRefreshes; }
  // Queues the entry on the notice ticker.
  void addChatInfo(const ChatInfo& info);
  // The task and achievement buttons' badges: how often they were asked to redraw.
  void MainMenu_refreshTaskNumberText() { ++taskBadgeRedraws; }
  void MainMenu_refreshAchievementNumberText() { ++achievementBadgeRedraws; }

  int guideChecks = 0;
  bool shown = false;
  bool fightTipShown = false;
  int friendBadge = 0;
  int mailBadge = 0;
  bool mailBubbleShown = false;
  int chatBadgeRefreshes = 0;
  int taskBadgeRedraws = 0;
  int achievementBadgeRedraws = 0;
};

MainMenu& MainMenu_getModule();
