#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Engine.h"
#include "host/HostConstants.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/Chat/ChatInfo.h"

// The home screen's HUD over the city: the social and settings column, the activity row, the
// fight button to the world map, badges and glows where something can be collected, the mail
// poll, the chat strip, the tutorial's home check, and the chest row (free chest, daily-task
// chest, arena slots) with the flights of won chests and of reward coins to the top bar.
class MainMenu final : public Module {
 public:
  ~MainMenu() override;  // its timers end with it
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  bool isShown() const;

  // Button visibility by player level, then the left column and top row restacked.
  void isFreeBoxOpen(int level);

  // Badges.
  void refreshFriendTipNum();
  void refreshChatPropSpriteShow();
  // Ignored while the world map shows when asked to show; hiding always hides.
  void setFightTipShow(bool shown);
  void MainMenu_refreshAchievementNumberText();
  void RefreshMailRedPointTip(int count);
  void refreshEmailText();
  void RefreshActivityPrompt();
  void RefreshVitalityPrompt();
  void MainMenu_refreshTaskNumberText();

  void addChatInfo(const ChatInfo& info);
  void refreshChatInfo();

  // The tutorial's home check: starts a step that is due, else offers the daily rewards.
  void isHaveGuide();
  void searchArena();

  // Host callbacks.
  void refreshPanel();
  void update();
  void touchCallback(const WidgetRef& widget, int eventType);
  void buttonCallback(const WidgetRef& widget, int eventType, float x, float y);
  void buildingLevelChange(int buildingId);
  void updateRequestEmail();
  void requestChatRecord();
  void openEmail();

  // The chest row.
  void refreshArenaBoxInfo();
  void arenaBoxBtnEvent(int slot);
  void taskButtonEvent();
  void freeBoxEvent();
  void showArenaChest(bool visible);
  void arenaTreasureAnimation();
  void removeFlyingChest();
  void BoxAction(bool bounce, const WidgetRef& node, float x, float y, float scaleX, float scaleY, float pause);

  // Reward coins flying to their top-bar counter from a screen point.
  void playCollectionAction(float x, float y, int buildingType);
  void playCollectionActionByRewardType(float x, float y, int rewardType);

  // What a player sees of the badges (0 or false while hidden).
  int friendBadge() const;
  int mailBadge() const;
  int achievementBadge() const;
  bool mailBubbleShown() const;
  bool chatBadgeShown() const;
  bool isFightTipShown() const;
  std::string taskNumberText() const;

  // A kind of reward coin: its images, scale, counter and sound.
  struct Coin;

  // The flights of reward coins started, oldest first.
  struct Collection {
    Point from;
    int rewardType{};
    friend bool operator==(const Collection&, const Collection&) = default;
  };
  std::vector<Collection> collections;
  int guideChecks = 0;        // home checks run
  int chatBadgeRefreshes = 0;
  int taskBadgeRedraws = 0;
  int activityPromptRedraws = 0;
  int vitalityPromptRedraws = 0;
  int arenaChestFlights = 0;  // won chests flown into their slot

 private:
  struct Slot {
    WidgetRef button, notBox, icon, time, open, hintHolder, lightHolder, light;
    std::optional<int> drawnState;
    std::optional<int64_t> shownLeft;  // the seconds its countdown shows
  };
  // The look a chest of the row was last drawn with; a frame redraws only a changed look.
  enum class ChestLook { Undrawn, Cooling, Ready, InProgress, Taken };

  void setUpChestRow();
  void restack(const std::vector<WidgetRef>& buttons, bool vertical);
  void updateArenaSlots();
  void updateFreeChest();
  void updateSevenDayBadge();
  void updateDailyChest();
  void checkMysteryShop();
  void launchCoins(const Coin& coin, float x, float y, bool byBuilding);
  void cancelTimers();

  PanelRef panel_;
  std::vector<WidgetRef> leftColumn_, topRow_;
  WidgetRef friendBadge_, friendNumber_, achievementBadge_, achievementNumber_, mailBadge_, mailNumber_;
  WidgetRef chatBadge_, fightButton_, fightBadge_, sevenDayBadge_, sevenDayNumber_;
  WidgetRef activityBadge_, activityGlow_, vitalityGlow_, btnChat_;
  std::array<WidgetRef, 3> chatRows_{};
  std::vector<ChatInfo> chatEntries_;
  std::optional<Point> swipeStart_;

  // The chest row.
  WidgetRef freeBox_, freeIcon1_, freeIcon2_, freeOver_, freeTime_, freeCanGet_;
  WidgetRef taskButton_, taskGlow_, taskIcon_, taskDoing_, taskNum_, taskOver_, taskTime_;
  std::vector<WidgetRef> taskMarks_;  // the daily chest's marks progress_1, progress_2, ...
  WidgetRef boxPage_;
  std::array<Slot, MAX_ARENA_TREASURE_NUM> slots_{};
  int freeCount_ = -1;
  ChestLook freeLook_ = ChestLook::Undrawn, dailyLook_ = ChestLook::Undrawn;
  std::optional<int64_t> freeLeftShown_, dailyLeftShown_;
  std::optional<std::pair<int, int>> taskCountShown_;  // done and total daily tasks shown
  bool dailyBouncing_ = false;
  bool arenaRowShown_ = true;
  Point freeRest1_{}, freeRest2_{}, taskIconRest_{};
  float freeScale1_ = 1, freeScale2_ = 1;
  WidgetRef flyingChest_;
  // Set while a mystery-shop ask waits: no new ask until it fires.
  std::optional<Scheduler::TimerId> mysteryWait_;
};

MainMenu& MainMenu_getModule();
