#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Engine.h"
#include "host/Panels.h"
#include "src/Msg/SharedRecords.h"
#include "src/Runtime/ModuleTable.h"

// The tabs of the friends screen; navigation passes these values.
inline constexpr int FriendTabType_MyFriend = 1;
inline constexpr int FriendTabType_Search = 2;
inline constexpr int FriendTabType_Wait = 3;

// The friends screen: my friends (ten a page, each with a gift button, and the gift points with
// the day's friendship reward), search by exact name, and the requests waiting for an answer.
// A friend's row opens a small panel of actions. Names and medals come from PlayerBaseDBs,
// fetched for the rows drawn; redraws after model changes wait for the frame timer, so that
// several changes cost one.
class FriendPanel final : public Module {
 public:
  static constexpr int kPageSize = 10;

  ~FriendPanel() override;
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();

  // For the friends model. The current tab, none while the screen is hidden.
  std::optional<int> getCurSelTabBtn() const;
  void refreshNewFriendTip();
  void refreshFriendWaitTip();
  void setFriendRefresh(bool flag) { refreshFriend = flag; }
  void setFriendWaitRefresh(bool flag) { refreshFriendWait = flag; }
  void refreshSearchInfo();
  // A gift succeeded: the button tapped for that friend greys out.
  void setGiftBtnDisable(int64_t userId);
  void refreshGetGiftInfo();

  // Selects a tab directly (navigation): the new-friends count stays.
  void refreshSelTabBtn(int tab);
  // A tab tapped.
  void tabBtnEvent(int tab);
  void setFriendCurPage(int page);
  int getFriendCurPage() const { return curFriendPage; }
  int pageCount() const;
  void showMoreInfo(bool visible, int64_t userId = 0);

  // Host callbacks.
  void friendRefresh();
  void startRefreshTimer();
  void refreshByShowFalse();
  void touchCallback(const WidgetRef& widget, int eventType);
  void refreshFriendCell(int index);
  void refreshSearchCell(int index);
  void refreshFriendWaitCell(int index);

 private:
  // Which list waits for base records.
  enum class Awaiting { None, Page, Wait };

  void initGetGiftInfo();
  void refreshPageShow();
  void refreshCurPageFriendInfo() { drawPage(true); }
  void refreshFriendWaitInfo() { drawWaitList(true); }
  // A list whose records are missing asks for them once and waits; after the answer it is
  // drawn with the records it has, so ids the server does not know are not asked for again
  // and again.
  void drawPage(bool mayRequest);
  void drawWaitList(bool mayRequest);
  // True when the ids are asked for (or already on their way) and the list must wait.
  bool awaitRecords(Awaiting list, const std::vector<int64_t>& missing, bool mayRequest);
  void stopRefreshTimer();
  std::vector<int64_t> pageUserIds() const;
  void addCurGiftBtn(int64_t userId, const WidgetRef& button);
  void searchBtnEvent();
  void fillPlayerRow(const WidgetRef& cell, int row, const Msg_Player_Base_DB& record, bool withGuild);
  // The friend becomes the current private partner and the chat screen opens on him.
  void openPrivateChat(int64_t userId, const std::string& name);
  // Widget tags are 32-bit and user ids 64-bit: a row's buttons carry a small number that
  // stands for its user id.
  int userTag(int64_t userId);
  int64_t taggedUser(const WidgetRef& widget) const;

  PanelRef panel_;
  WidgetRef friendArea_, friendList_, pageLabel_, rewardArea_, moreInfo_, otherArea_, searchArea_, searchList_,
      waitArea_, waitList_, searchField_;
  std::map<int, WidgetRef> tabBtntable, numTipBgTable;
  int curFriendPage = 1;
  int curSelTabBtn = 0;
  bool refreshFriend = true, refreshFriendWait = true;
  int refreshFrames_ = 0;
  std::map<int64_t, WidgetRef> pendingGiftButtons_;
  Awaiting awaiting_ = Awaiting::None;
  std::vector<int64_t> awaitedIds_;
  std::vector<int64_t> taggedUsers_;
  std::optional<Scheduler::TimerId> refreshTimer_;
};

FriendPanel& FriendPanel_getModule();
