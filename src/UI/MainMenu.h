#pragma once

#include <string>
#include <vector>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/Chat/ChatInfo.h"

// The home screen's HUD. Until it is built this is a seam that counts how often it was asked
// to start a pending tutorial step and to redraw its chat badge, keeps what its friends, mail,
// task and achievement badges and its fight tip were last told, the reward flights asked for and whether it is
// shown, and hands chat entries to the notice ticker.
class MainMenu final : public Module {
 public:
  void show(bool visible) { shown = visible; }
  void isHaveGuide() { ++guideChecks; }
  // Flies the arena chest just won into its slot; the seam counts the flights.
  void arenaTreasureAnimation() { ++arenaChestFlights; }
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
  // The task button's daily progress, taken of all ("2/5"); counts its redraws.
  void MainMenu_refreshTaskNumberText();
  // The achievement button's badge: the claimable achievements, 0 hidden; asks the model to
  // count when nothing is counted yet. Counts its redraws.
  void MainMenu_refreshAchievementNumberText();
  // A reward flying from a world point to its counter on the top bar; kept, not drawn. The
  // seam lands it at once: for experience the top bar's held refresh is let go.
  struct Collection {
    Point from;
    int rewardType{};
    friend bool operator==(const Collection&, const Collection&) = default;
  };
  void playCollectionActionByRewardType(float x, float y, int rewardType);
  // The activities and vitality buttons' glows; the seam counts their redraws.
  void MainMenu_RefreshActivityPrompt() { ++activityPromptRedraws; }
  void MainMenu_RefreshVitalityPrompt() { ++vitalityPromptRedraws; }

  int guideChecks = 0;
  bool shown = false;
  int arenaChestFlights = 0;
  bool fightTipShown = false;
  int friendBadge = 0;
  int mailBadge = 0;
  bool mailBubbleShown = false;
  int chatBadgeRefreshes = 0;
  int taskBadgeRedraws = 0;
  int achievementBadgeRedraws = 0;
  std::string taskNumberText;
  int achievementBadge = 0;
  int activityPromptRedraws = 0;
  int vitalityPromptRedraws = 0;
  std::vector<Collection> collections;
};

MainMenu& MainMenu_getModule();
