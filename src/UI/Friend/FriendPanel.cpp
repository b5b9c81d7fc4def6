/*
 * Runs the friend screen: friends in pages, a player search and the waiting requests, each on its
 * own tab. FriendManager supplies user ids, while names and medals come from PlayerBaseDBs, so a
 * list with missing records is hidden until awaitRecords has fetched them. A change of the friend
 * or waiting list sets a flag, and the drawing is done by friendRefresh on a timer or by the next
 * switch to that tab. Cells are filled through callbacks registered by global name. Row buttons
 * carry a small number from userTag instead of the 64-bit id, and touchCallback translates it back
 * before it acts.
 */
#include "src/UI/Friend/FriendPanel.h"

#include <algorithm>

#include "host/CursorTextField.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/Chat/ChatManager.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/PlayerInfoPanel.h"

namespace {

constexpr const char* kPath = "src/UI/Friend/FriendPanel";
CLIENT_MODULE(FriendPanel, kPath);

constexpr const char* kFriendCell = "FriendPanel_RefreshFriendCell";
constexpr const char* kSearchCell = "FriendPanel_RefreshSearchCell";
constexpr const char* kWaitCell = "FriendPanel_RefreshFriendWaitCell";
constexpr const char* kTabPrefix = "btnTabFriend_";
constexpr const char* kGiftTexture = "new_ui/button/btn_ZAN.png";
constexpr const char* kGiftGivenTexture = "new_ui/button/btn_ZAN_gray.png";
constexpr int kTipsText = 50489;
constexpr int kRewardTakenText = 51164;
constexpr int kClaimText = 50491;
constexpr int kEmptySearchText = 55141;
constexpr int kSearchPlaceholderText = 50412;
constexpr int kSearchFieldChars = 26;
// A raised flag is drawn on the second timer tick that sees it, so changes arriving close together
// share one drawing.
constexpr int kRedrawAfterFrames = 2;

// Cell callbacks run while the screen is first drawn, inside its accessor's initialisation:
// they reach the record without initialising it again.
FriendPanel& self() { return ModuleTable::instance().record<FriendPanel>(kPath); }

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

const Msg_Player_Base_DB* baseRecord(int64_t userId) { return PlayerBaseDBs_getModule().getPlayerBaseDB(userId); }

}  // namespace

FriendPanel& FriendPanel_getModule() { return ModuleTable::instance().access<FriendPanel>(kPath); }

FriendPanel::~FriendPanel() {
  // Stopping the timer goes through Scheduler::instance(), so it is left out when no scheduler is
  // installed.
  if (Scheduler::isInstalled()) stopRefreshTimer();
}

// The redraw timer runs while the screen shows, in the slot the return to login cancels.
void FriendPanel::startRefreshTimer() {
  TimerSlot& slot = timerSlots().Friend_RefreshScheduleId;
  // A filled slot means a timer is already running; a second one would count the ticks twice as
  // fast and could not be cancelled through the slot.
  if (slot) return;
  refreshTimer_ =
      Scheduler::instance().schedule([](float) { FriendPanel_getModule().friendRefresh(); }, 0);
  slot = refreshTimer_;
}

void FriendPanel::stopRefreshTimer() {
  TimerSlot& slot = timerSlots().Friend_RefreshScheduleId;
  // Cancels only the timer this screen started. If the slot was emptied or filled with another
  // timer meanwhile, that timer is left alone and just the screen's own handle is dropped.
  if (refreshTimer_ && slot == refreshTimer_) {
    Scheduler::instance().unschedule(*refreshTimer_);
    slot.reset();
  }
  refreshTimer_.reset();
}

bool FriendPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("FriendPanel", false);
  auto child = [this](const std::string& path) { return panel_->getQZChildByName("panelFriend." + path); };
  for (int tab : {FriendTabType_MyFriend, FriendTabType_Search, FriendTabType_Wait}) {
    const WidgetRef button = child("panelTab." + std::string(kTabPrefix) + std::to_string(tab));
    button->setTag(tab);
    tabBtntable[tab] = button;
    // The search tab gets no entry in the badge table, so badge code must ask only for the friend
    // and waiting tabs.
    if (tab != FriendTabType_Search) numTipBgTable[tab] = button->getChildByName("promptsprite");
  }
  // The search tab's badge never shows.
  tabBtntable[FriendTabType_Search]->getChildByName("promptsprite")->setVisible(false);
  friendArea_ = child("panelMyFreend");
  friendList_ = child("panelMyFreend.myFriendListView");
  friendList_->registerRefreshCellCallback(kFriendCell);
  pageLabel_ = child("panelMyFreend.panelPage.labelPageNum");
  rewardArea_ = child("panelMyFreend.panelReward");
  moreInfo_ = child("panelMyFreend.panelMoreInfo");
  moreInfo_->setVisible(false);
  otherArea_ = child("panelOther");
  searchArea_ = child("panelOther.panelSearch");
  searchList_ = child("panelOther.panelSearch.searchFriendListView");
  searchList_->registerRefreshCellCallback(kSearchCell);
  waitArea_ = child("panelOther.panelWait");
  waitList_ = child("panelOther.panelWait.waitListView");
  waitList_->registerRefreshCellCallback(kWaitCell);
  const std::string placeholder = config().tagetLanguage == E_Language_CN ? text(kSearchPlaceholderText) : "";
  // The field must exist before refreshSelTabBtn runs below, because each tab switches the field's
  // touch on or off.
  searchField_ = CursorTextField::instance().textFieldWithPlaceHolder(child("panelOther.panelSearch.frameTextBG"),
                                                                       placeholder, "", kSearchFieldChars);

  initGetGiftInfo();
  refreshGetGiftInfo();
  refreshFriendWaitTip();
  refreshNewFriendTip();
  // Needs the tab table, the areas and the lists set up above, since choosing the first tab may
  // already draw the friend page.
  refreshSelTabBtn(FriendTabType_MyFriend);
  searchList_->setCellNums(0);
  return true;
}

void FriendPanel::defineGlobals() {
  auto& g = globals();
  // The timer starts with each showing and ends in FriendPanel_RefreshByShowFalse, so no redraw
  // work runs while the screen is hidden.
  g.define<void()>("FriendPanel_RefreshPanel", [] { self().startRefreshTimer(); });
  g.define<void()>("FriendPanel_RefreshByShowFalse", [] { self().refreshByShowFalse(); });
  g.define<void(WidgetRef, int)>("FriendPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    FriendPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int)>(kFriendCell, [](int index) { self().refreshFriendCell(index); });
  g.define<void(int)>(kSearchCell, [](int index) { self().refreshSearchCell(index); });
  g.define<void(int)>(kWaitCell, [](int index) { self().refreshFriendWaitCell(index); });
}

void FriendPanel::show(bool visible) { panel_->show(visible); }
void FriendPanel::close() { panel_->close(); }

// Empty while the screen is hidden, even though curSelTabBtn keeps its value. FriendManager relies
// on this to count new friends whenever the player cannot see the friend list.
std::optional<int> FriendPanel::getCurSelTabBtn() const {
  if (!panel_->isVisible()) return std::nullopt;
  return curSelTabBtn;
}

// --- Badges, tabs ---

namespace {
void showBadge(const WidgetRef& badge, int count) {
  badge->setVisible(count > 0);
  // The number is written only when the badge shows; a count of 0 hides it and leaves the old text
  // behind.
  if (count > 0) badge->getChildByName("textBMFont")->setText(std::to_string(count));
}
}  // namespace

void FriendPanel::refreshNewFriendTip() {
  showBadge(numTipBgTable[FriendTabType_MyFriend], FriendManager_getModule().getNewFriendTipNum());
}

void FriendPanel::refreshFriendWaitTip() {
  showBadge(numTipBgTable[FriendTabType_Wait], FriendManager_getModule().getFriendWaitNum());
}

void FriendPanel::tabBtnEvent(int tab) {
  if (tab == curSelTabBtn) return;
  // Opening the friend tab counts as having seen the new friends. It is forced so that the reset
  // does not depend on which tab is shown at that moment.
  if (tab == FriendTabType_MyFriend) FriendManager_getModule().setNewFriendTipNum(0, true);
  refreshSelTabBtn(tab);
}

void FriendPanel::refreshSelTabBtn(int tab) {
  // An unknown tab is logged and changes nothing, so the current tab and its areas stay
  // consistent.
  if (!tabBtntable.contains(tab)) {
    GameHost::instance().cclog("FriendPanel: no tab " + std::to_string(tab));
    return;
  }
  curSelTabBtn = tab;
  for (const auto& [value, button] : tabBtntable) button->getChildByName("iconChoose")->setVisible(value == tab);
  if (tab == FriendTabType_MyFriend) {
    if (refreshFriend) {
      // Cleared before the drawing, not after, so that a flag raised while drawing is not lost.
      refreshFriend = false;
      setFriendCurPage(curFriendPage);
    }
    friendArea_->setVisible(true);
    otherArea_->setVisible(false);
    // The text field takes touches only on the search tab; otherwise it could still be tapped
    // while its area is hidden.
    searchField_->setTouchEnabled(false);
  } else if (tab == FriendTabType_Search) {
    friendArea_->setVisible(false);
    otherArea_->setVisible(true);
    searchArea_->setVisible(true);
    waitArea_->setVisible(false);
    searchField_->setTouchEnabled(true);
  } else {
    if (refreshFriendWait) {
      // Changes made while another tab was open wait in this flag until the tab is chosen; without
      // one the earlier drawing is kept.
      refreshFriendWait = false;
      refreshFriendWaitInfo();
    }
    friendArea_->setVisible(false);
    searchArea_->setVisible(false);
    otherArea_->setVisible(true);
    waitArea_->setVisible(true);
    searchField_->setTouchEnabled(false);
  }
}

void FriendPanel::friendRefresh() {
  if (!panel_->isVisible()) return;
  bool* dirty = nullptr;
  // A flag is acted on only while its own tab is open. A flag for the other list stays raised
  // until refreshSelTabBtn opens that tab.
  if (refreshFriend && curSelTabBtn == FriendTabType_MyFriend) {
    dirty = &refreshFriend;
  } else if (refreshFriendWait && curSelTabBtn == FriendTabType_Wait) {
    dirty = &refreshFriendWait;
  }
  // The counter moves only when there is something to draw. Starting from 0, the first tick makes
  // it 1 and returns, the second makes it 2 and goes on to draw.
  if (dirty == nullptr || ++refreshFrames_ < kRedrawAfterFrames) return;
  refreshFrames_ = 0;
  *dirty = false;
  if (dirty == &refreshFriend) {
    setFriendCurPage(curFriendPage);
  } else {
    refreshFriendWaitInfo();
  }
}

void FriendPanel::refreshByShowFalse() {
  stopRefreshTimer();
  showMoreInfo(false);
  // Closing ends a wait for records (its answer may never come): the list is drawn, and asks
  // again, once the screen shows.
  if (awaiting_ == Awaiting::Page) refreshFriend = true;
  if (awaiting_ == Awaiting::Wait) refreshFriendWait = true;
  // Also disarms a callback still held by the record cache: it compares awaiting_ with its own
  // list and returns when they differ.
  awaiting_ = Awaiting::None;
}

// --- Records ---

bool FriendPanel::awaitRecords(Awaiting list, const std::vector<int64_t>& missing, bool mayRequest) {
  // True means that the caller must hide its list and wait. With nothing missing, or when asking
  // is not allowed, the caller draws with the records there are.
  if (missing.empty() || !mayRequest) return false;
  // A redraw that misses the same ids for the same list joins the running wait instead of sending
  // the requests again. Any difference in the ids starts a new request.
  if (awaiting_ == list && awaitedIds_ == missing) return true;  // one batch in flight
  std::vector<std::vector<int64_t>> batches;
  // Cuts the ids into messages of at most MAX_MSG_PLAYER_BASE_INFO. If that limit were 20, 45
  // missing ids would give batches of 20, 20 and 5; the min keeps the last one from running past
  // the end.
  for (size_t i = 0; i < missing.size(); i += MAX_MSG_PLAYER_BASE_INFO) {
    batches.emplace_back(missing.begin() + static_cast<std::ptrdiff_t>(i),
                         missing.begin() + static_cast<std::ptrdiff_t>(std::min(missing.size(), i + MAX_MSG_PLAYER_BASE_INFO)));
  }
  // The wait is recorded before anything is sent, because the callback draws only if awaiting_
  // still names its list.
  awaiting_ = list;
  awaitedIds_ = missing;
  PlayerBaseDBs& cache = PlayerBaseDBs_getModule();
  // The cache is told the number of batches and given the callback before the first request
  // leaves, so no answer can come in ahead of them.
  cache.setSendLenSum(static_cast<int>(batches.size()), [list] {
    FriendPanel& screen = FriendPanel_getModule();
    if (screen.awaiting_ != list) return;  // closed, or another list asked since
    screen.awaiting_ = Awaiting::None;
    if (list == Awaiting::Page) {
      // Drawn with mayRequest false: an id whose record did not come back would otherwise be
      // requested again and again without end.
      screen.drawPage(false);
    } else {
      screen.drawWaitList(false);
    }
  });
  for (const auto& batch : batches) cache.requestPlayerDBs(batch);
  return true;
}

// --- My friends ---

int FriendPanel::pageCount() const {
  const int friends = FriendManager_getModule().getFriendNum();
  // Rounds up, and never goes below one page. If kPageSize were 10, 21 friends would give (21 + 9)
  // / 10 = 3 pages, and no friends would give 1, so the label reads 1/1 rather than 1/0.
  return std::max(1, (friends + kPageSize - 1) / kPageSize);
}

void FriendPanel::setFriendCurPage(int page) {
  curFriendPage = page;
  refreshCurPageFriendInfo();
}

void FriendPanel::refreshPageShow() {
  pageLabel_->setText(std::to_string(curFriendPage) + "/" + std::to_string(pageCount()));
}

std::vector<int64_t> FriendPanel::pageUserIds() const {
  const FriendManager& friends = FriendManager_getModule();
  std::vector<int64_t> ids;
  // The last page may be short. With 21 friends and a page size of 10, page 3 starts at position
  // 21 and ends at min(30, 21) = 21, so it yields one id.
  const int last = std::min(curFriendPage * kPageSize, friends.getFriendNum());
  for (int position = (curFriendPage - 1) * kPageSize + 1; position <= last; ++position) {
    ids.push_back(friends.getFriendUserId(position));
  }
  return ids;
}

void FriendPanel::drawPage(bool mayRequest) {
  // A page emptied by deletions falls back to the last page with friends.
  const int friends = FriendManager_getModule().getFriendNum();
  // Needed on each drawing, since the friend count can have dropped since the page number was
  // chosen. The label, the ids and the cell positions below all build on the corrected number.
  curFriendPage = std::clamp(curFriendPage, 1, pageCount());
  while (curFriendPage > 1 && (curFriendPage - 1) * kPageSize >= friends) --curFriendPage;
  refreshPageShow();
  const std::vector<int64_t> ids = pageUserIds();
  std::vector<int64_t> missing;
  for (int64_t id : ids) {
    if (!baseRecord(id)) missing.push_back(id);
  }
  // The list is hidden rather than drawn with gaps, because refreshFriendCell skips a row without
  // a record and the cell would keep what it showed before.
  if (awaitRecords(Awaiting::Page, missing, mayRequest)) {
    friendList_->setVisible(false);
    return;
  }
  friendList_->setVisible(true);
  friendList_->setCellNums(static_cast<int>(ids.size()));
}

// Fills the parts that friend, search and waiting rows share. The row number restarts at 1 on each
// page of friends, and withGuild must be false for friend rows, which are drawn without a guild
// name.
void FriendPanel::fillPlayerRow(const WidgetRef& cell, int row, const Msg_Player_Base_DB& record, bool withGuild) {
  cell->getChildByName("labelRank")->setText(std::to_string(row) + ".");
  cell->getChildByName("frameCap")->getChildByName("labelCapNum")->setText(std::to_string(record.Medal));
  const WidgetRef name = cell->getChildByName("labelPlayerName");
  name->setText(record.Name);
  name->disableOutline();
  if (withGuild) {
    const WidgetRef guild = cell->getChildByName("labelGuildName");
    guild->setText(record.GuildName);
    guild->disableOutline();
  }
}

void FriendPanel::refreshFriendCell(int index) {
  // Turns the cell on this page into a position in the whole list. With a page size of 10, cell 0
  // of page 2 is position (2 - 1) * 10 + 0 + 1 = 11.
  const int64_t userId = FriendManager_getModule().getFriendUserId((curFriendPage - 1) * kPageSize + index + 1);
  const WidgetRef cell = friendList_->getCell(index);
  const Msg_Player_Base_DB* record = baseRecord(userId);
  if (!record || !cell) return;
  fillPlayerRow(cell, index + 1, *record, false);
  const int tag = userTag(userId);
  cell->getChildByName("btnMoreInfo")->setTag(tag);
  const WidgetRef gift = cell->getChildByName("btnGift");
  gift->setTag(tag);
  // Read from the manager on each drawing, so a friend who already got a gift stays greyed after
  // paging away and back.
  const bool given = FriendManager_getModule().isGift(userId);
  gift->setTouchEnabled(!given);
  gift->loadTextureNormal(given ? kGiftGivenTexture : kGiftTexture);
}

// --- Gifts ---

void FriendPanel::addCurGiftBtn(int64_t userId, const WidgetRef& button) {
  // Remembers which button to grey when the answer arrives, as the answer names only the player.
  // The first button stays on record until setGiftBtnDisable removes it.
  if (!pendingGiftButtons_.contains(userId)) pendingGiftButtons_[userId] = button;
}

void FriendPanel::setGiftBtnDisable(int64_t userId) {
  auto found = pendingGiftButtons_.find(userId);
  // An answer for a player with no remembered button is ignored here; the row shows the right
  // state when it is next drawn.
  if (found == pendingGiftButtons_.end()) return;
  found->second->setTouchEnabled(false);
  found->second->loadTextureNormal(kGiftGivenTexture);
  pendingGiftButtons_.erase(found);
}

void FriendPanel::initGetGiftInfo() {
  const FriendManager& friends = FriendManager_getModule();
  rewardArea_->getChildByName("labelTips")->setText(formatText(text(kTipsText), friends.getGiftMaxNum()));
  const T_RewardInfo& reward = friends.getGiftRewardInfo();
  const WidgetRef card = rewardArea_->getChildByName("rewardCard");
  CardInfoRefresh_getModule().refreshCardInfo(E_CardType_None, reward.BaseID, card, false, 0, reward.Num, 0,
                                              reward.Type);
  // A reward that is no card shows its icon above its frame.
  if (cardKindOfReward(reward.Type) == E_CardType_None) card->getChildByName("iconCard")->setLocalZOrder(1);
}

void FriendPanel::refreshGetGiftInfo() {
  const FriendManager& friends = FriendManager_getModule();
  const uint32_t points = friends.getGiftNum(), needed = friends.getGiftMaxNum();
  const WidgetRef frame = rewardArea_->getChildByName("frameNeed");
  frame->getChildByName("labeNeedNum")->setText(std::to_string(points) + "/" + std::to_string(needed));
  // The cast makes the division a floating one: 30 of 120 points gives 25 percent. A needed value
  // of 0 would divide by zero, so the bar is left empty then.
  frame->getChildByName("loadingNeed")->setPercent(needed == 0 ? 0.0f : static_cast<float>(points) * 100 / needed);
  const WidgetRef claim = rewardArea_->getChildByName("btnGet");
  const bool taken = friends.getGiftRewardState() != 0;
  // Three states come out of these two values: taken, ready to claim, and still short of points.
  // The refresh button shows only in the last, where asking for the current points can still
  // change something.
  const bool claimable = !taken && points >= needed;
  claim->getChildByName("labelName")->setText(text(taken ? kRewardTakenText : kClaimText));
  claim->setTouchEnabled(claimable);
  claim->setBright(claimable);
  rewardArea_->getChildByName("btnRefresh")->setVisible(!taken && !claimable);
}

// --- More info ---

void FriendPanel::showMoreInfo(bool visible, int64_t userId) {
  if (visible) {
    const Msg_Player_Base_DB* record = baseRecord(userId);
    // Without a record there is nothing to show, so the box stays as it was, open or closed.
    if (!record) return;
    moreInfo_->getChildByName("labelPlayerName")->setText(record->Name);
    const WidgetRef badge = moreInfo_->getChildByName("imageViewLv");
    CommonUITool_getModule().refreshArenaIconByArenaLv(badge, record->ArenaLvl);
    badge->getChildByName("labelLv")->setText(std::to_string(record->Lvl));
    moreInfo_->getChildByName("labelPlayerID")->setText(std::to_string(record->UserID));
    // All four action buttons get the same player, which is why the box must be filled anew for
    // each friend before it is shown.
    const int tag = userTag(userId);
    for (const char* action : {"btnPlayerInfo", "btnPlayerBattle", "btnPlayerChat", "btnPlayerDelete"}) {
      moreInfo_->getChildByName(action)->setTag(tag);
    }
  }
  moreInfo_->setVisible(visible);
}

void FriendPanel::openPrivateChat(int64_t userId, const std::string& name) {
  // The partner is registered with the chat before the chat screen opens, and the private channel
  // is selected last, once that screen is showing.
  ChatManager_getModule().addPrivacyPlayerInfo(userId, name, true);
  show(false);
  ChatPanel& chat = ChatPanel_getModule();
  chat.show(true);
  chat.setCurChatType(E_ChatType_Private);
}

// --- Search ---

void FriendPanel::searchBtnEvent() {
  const std::string name = searchField_->getText();
  // An empty name is answered with a hint and is not sent. The search itself asks for an accurate
  // match, with user id 0 because only the name is known.
  if (name.empty()) {
    WindTextPanel::instance().pushString(kEmptySearchText);
    return;
  }
  FriendManager_getModule().requestPlayerBaseDataSearch(E_PlayerSearchType_accurate, 0, name);
}

void FriendPanel::refreshSearchInfo() {
  searchList_->setCellNums(static_cast<int>(FriendManager_getModule().getSearchPlayerInfos().size()));
}

void FriendPanel::refreshSearchCell(int index) {
  const auto& found = FriendManager_getModule().getSearchPlayerInfos();
  const WidgetRef cell = searchList_->getCell(index);
  // The index is checked against the results as they are now, before it is used to read the
  // vector.
  if (index < 0 || index >= static_cast<int>(found.size()) || !cell) return;
  const Msg_Player_Base_DB& record = found[static_cast<size_t>(index)];
  fillPlayerRow(cell, index + 1, record, true);
  const WidgetRef add = cell->getChildByName("btnAdd");
  add->setTag(userTag(record.UserID));
  // Undoes the greying that a tap on this button causes, since the cell may be used again for the
  // player of a later search.
  add->setBright(true);
  add->setTouchEnabled(true);
}

// --- Waiting requests ---

void FriendPanel::drawWaitList(bool mayRequest) {
  const FriendManager& friends = FriendManager_getModule();
  std::vector<int64_t> missing;
  for (int position = 1; position <= friends.getFriendWaitNum(); ++position) {
    // This list has no pages, so the records of every waiting player are looked up at once; a long
    // list is split into several messages by awaitRecords.
    if (!baseRecord(friends.getFriendWaitUserId(position))) missing.push_back(friends.getFriendWaitUserId(position));
  }
  if (awaitRecords(Awaiting::Wait, missing, mayRequest)) {
    waitList_->setVisible(false);
    return;
  }
  waitList_->setVisible(true);
  // Setting the count makes the list draw its rows, so it comes after the check for records, and
  // the number is the current one, not the one at the time of the request.
  waitList_->setCellNums(friends.getFriendWaitNum());
}

void FriendPanel::refreshFriendWaitCell(int index) {
  const int64_t userId = FriendManager_getModule().getFriendWaitUserId(index + 1);
  const WidgetRef cell = waitList_->getCell(index);
  const Msg_Player_Base_DB* record = baseRecord(userId);
  if (!record || !cell) return;
  fillPlayerRow(cell, index + 1, *record, true);
  const int tag = userTag(userId);
  cell->getChildByName("btnOK")->setTag(tag);
  cell->getChildByName("btnNo")->setTag(tag);
}

// --- Tags ---

int FriendPanel::userTag(int64_t userId) {
  // Gives each player a number that fits a widget tag, which a 64-bit id does not. The first
  // player tagged gets 1, the next 2, and a known player keeps the earlier number. Entries must
  // not be removed or reordered here, because tags on widgets already drawn point at their
  // positions.
  auto found = std::find(taggedUsers_.begin(), taggedUsers_.end(), userId);
  if (found == taggedUsers_.end()) found = taggedUsers_.insert(taggedUsers_.end(), userId);
  return static_cast<int>(found - taggedUsers_.begin()) + 1;
}

int64_t FriendPanel::taggedUser(const WidgetRef& widget) const {
  const int tag = widget->getTag();
  // Reverses userTag: tag 1 reads element 0. A tag outside the known range gives 0, which the
  // touch handler takes as no player.
  if (tag < 1 || tag > static_cast<int>(taggedUsers_.size())) return 0;
  return taggedUsers_[static_cast<size_t>(tag - 1)];
}

// --- Touches ---

void FriendPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  FriendManager& friends = FriendManager_getModule();
  // Worked out for every widget, although some tags mean something else: a tab button's tag is its
  // tab number. The result counts only in the branches for the buttons listed below.
  const int64_t userId = taggedUser(widget);
  static constexpr const char* kRowButtons[] = {"btnMoreInfo", "btnGift", "btnPlayerChat", "btnPlayerBattle",
                                                "btnPlayerInfo", "btnPlayerDelete", "btnAdd", "btnOK", "btnNo"};
  // Stops a row button without a player before it can send a request for user 0. A new button that
  // acts on a player belongs in this list too.
  if (userId == 0 && std::find(std::begin(kRowButtons), std::end(kRowButtons), name) != std::end(kRowButtons)) {
    GameHost::instance().cclog("FriendPanel: " + name + " of a row that names no player");
    return;
  }
  if (name == "btnClose") {
    show(false);
  } else if (name == "btnMoreInfo") {
    showMoreInfo(true, userId);
  } else if (name == "btnCloseInfo") {
    showMoreInfo(false);
  } else if (name == "btnRefresh") {
    friends.requestFriednUpdateGiftValue();
  } else if (name == "btnGet") {
    friends.requestGetGift();
  } else if (name == "btnGift") {
    // Remembered before the request goes out, so that the answer finds the button to grey.
    addCurGiftBtn(userId, widget);
    friends.requestFriednGift(userId);
  } else if (name == "btnPlayerChat") {
    const Msg_Player_Base_DB* record = baseRecord(userId);
    // The record may be missing from the cache; the chat then opens with an empty name, as the id
    // is what identifies the partner.
    openPrivateChat(userId, record ? record->Name.str() : std::string{});
  } else if (name == "btnPlayerBattle") {
    showMoreInfo(false);
    FriendshipBattleManager_getModule().requestFriendshipBattleApply(E_FriendshipBattleType_Private, "", userId);
  } else if (name == "btnPlayerInfo") {
    showMoreInfo(false);
    PlayerInfoPanel_getModule().respCallFunc(userId);
  } else if (name == "btnPlayerDelete") {
    // This only opens the question; the friend is removed after the player confirms, while the
    // info box closes straight away.
    friends.requestDeleteFriend(userId);
    showMoreInfo(false);
  } else if (name.starts_with(kTabPrefix)) {
    tabBtnEvent(widget->getTag());
  } else if (name == "btnReturn") {
    if (curFriendPage > 1) setFriendCurPage(curFriendPage - 1);
  } else if (name == "btnNext") {
    // The page count is worked out again at each tap, so the limit follows friends who joined or
    // left since the page was drawn.
    if (curFriendPage < pageCount()) setFriendCurPage(curFriendPage + 1);
  } else if (name == "btnReturnTop") {
    if (curFriendPage != 1) setFriendCurPage(1);
  } else if (name == "btnNextDown") {
    if (curFriendPage != pageCount()) setFriendCurPage(pageCount());
  } else if (name == "btnSearch") {
    searchBtnEvent();
  } else if (name == "btnAdd") {
    friends.requestAddFriend(userId, "");
    // Greyed straight after the tap, whatever the outcome, so the same row cannot send a second
    // request until it is drawn again.
    widget->setBright(false);
    widget->setTouchEnabled(false);
  } else if (name == "btnOK") {
    friends.requestAgreeFriend(userId);
  } else if (name == "btnNo") {
    friends.requestRefuseFriend(userId);
  }
}
