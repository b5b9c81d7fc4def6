/*
 * Keeps the player's friends, waiting requests and gift state, sends friend requests to the server
 * and applies its answers. Answers arrive through one global callback, and netCallback picks the
 * handler by message id. Agreeing, refusing and deleting change the local lists at once, without
 * waiting for the server, so the handlers must cope with news of a change already made. They do so
 * through the add and delete methods, which return false when nothing changed. After a real change
 * FriendPanel's list is marked for redrawing, and the badges are refreshed where a count moved.
 */
#include "src/UI/Friend/FriendManager.h"

#include <algorithm>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Msg/RankMessages.h"
#include "src/Msg/ReadAnswer.h"
#include "src/Msg/SocialMessages.h"
#include "src/TextFormat.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/Friend/FriendPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/RewardShowPanel.h"

namespace {

constexpr const char* kPath = "src/UI/Friend/FriendManager";
CLIENT_MODULE(FriendManager, kPath);

constexpr const char* kNetCallback = "FriendManager_NetCallback";
constexpr int kFriendListFullText = 51195;
constexpr int kAgreedText = 55145;
constexpr int kAlreadyFriendText = 51151;
constexpr int kRequestSentText = 55146;
constexpr int kDeleteQuestionText = 51173;
constexpr int kNoSuchPlayerText = 55142;
constexpr int kGiftRefusedText = 51162;
constexpr int kGiftSentText = 55143;
constexpr int kRewardRefusedText = 51163;
constexpr uint8_t kSearchFoundNobody = 1;
constexpr uint8_t kLeft = 0, kJoined = 1;  // OpType of the friend and waiting updates
constexpr Color kGreen{0, 255, 0};

bool contains(const std::vector<int64_t>& ids, int64_t userId) {
  return std::find(ids.begin(), ids.end(), userId) != ids.end();
}

// Removes one occurrence and reports whether there was one; callers use the result to decide
// whether anything needs redrawing. One is enough for ids added here, since the add methods refuse
// duplicates.
bool removeFirst(std::vector<int64_t>& ids, int64_t userId) {
  auto found = std::find(ids.begin(), ids.end(), userId);
  if (found == ids.end()) return false;
  ids.erase(found);
  return true;
}

void toast(int textId, std::optional<Color> colour = std::nullopt) {
  WindTextPanel::instance().pushString(textId, colour);
}

}  // namespace

FriendManager& FriendManager_getModule() { return ModuleTable::instance().access<FriendManager>(kPath); }

bool FriendManager::initialise() {
  NetWorker& net = NetWorker::instance();
  // These ids and the cases in netCallback must stay in step: an id missing here is not registered
  // for the callback, and one missing there is dropped by the default case.
  for (int id : {_MSG_RESP_PLAYER_DATA_FRIEND, _MSG_RESP_PLAYER_BASEINFO_SEARCH, _MSG_RESP_FRIEND_UPDATE,
                 _MSG_RESP_FRIEND_UPDATE_WAIT, _MSG_RESP_FRIEND_GIFT, _MSG_RESP_FRIEND_UPDATE_GIFT_VALUE,
                 _MSG_RESP_FRIEND_GIFT_REWARD}) {
    net.RegisterMsgRawHandler(id, kNetCallback);
  }
  return true;
}

void FriendManager::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    FriendManager_getModule().netCallback(msgId, message);
  });
}

int64_t FriendManager::at(const std::vector<int64_t>& ids, int position) {
  // Positions count from 1, as the screens use them. In a list of three, position 3 reads ids[2],
  // while 0 and 4 give 0, the value that stands for no player.
  if (position < 1 || position > static_cast<int>(ids.size())) return 0;
  return ids[static_cast<size_t>(position - 1)];
}

bool FriendManager::isFriend(int64_t userId) const { return contains(friends, userId); }
bool FriendManager::isGift(int64_t userId) const { return contains(friendsGift, userId); }

// Empties what the server's friend data fills. The count of new friends and the last search result
// are left as they are.
void FriendManager::initFriendInfos() {
  friends.clear();
  friendsWait.clear();
  friendsGift.clear();
  giftReward = {};
  gift = {};
  friendValue = giftMax = 0;
  friendValueFlag = 0;
}

void FriendManager::setNewFriendTipNum(int n, bool force) {
  // A friend who joins while the player is looking at the friend tab is not counted as new. With
  // the screen hidden, getCurSelTabBtn gives an empty optional, which equals no tab, so the count
  // goes up. Passing force skips this test, as the reset to 0 does when the friend tab is opened.
  if (!force && FriendPanel_getModule().getCurSelTabBtn() == FriendTabType_MyFriend) return;
  newFriendTipNum = n;
  FriendPanel_getModule().refreshNewFriendTip();
  MainMenu_getModule().refreshFriendTipNum();
}

bool FriendManager::addFriendUserId(int64_t userId) {
  // An id already present leaves both the list and the new-friend count alone, so a repeated
  // message cannot raise the badge twice.
  if (isFriend(userId)) return false;
  friends.push_back(userId);
  setNewFriendTipNum(newFriendTipNum + 1);
  return true;
}

bool FriendManager::delFriendUserId(int64_t userId) { return removeFirst(friends, userId); }

// The number of waiting requests is shown in two places, on the friend screen's tab and on the
// home screen, and both must follow each change of friendsWait.
void FriendManager::redrawWaitBadges() {
  FriendPanel_getModule().refreshFriendWaitTip();
  MainMenu_getModule().refreshFriendTipNum();
}

bool FriendManager::addFriendWaitUserId(int64_t userId) {
  if (contains(friendsWait, userId)) return false;
  friendsWait.push_back(userId);
  redrawWaitBadges();
  return true;
}

bool FriendManager::delFriendWaitUserId(int64_t userId) {
  if (!removeFirst(friendsWait, userId)) return false;
  redrawWaitBadges();
  return true;
}

void FriendManager::addGiftUserId(int64_t userId) {
  // Kept free of duplicates because the same friend's gift may be confirmed more than once.
  if (!isGift(userId)) friendsGift.push_back(userId);
}

// --- Requests ---

void FriendManager::requestAgreeFriend(int64_t userId) {
  // Checked before anything is sent: with the list exactly at MAX_FRIEND_NUM the request stays in
  // the waiting list and the server hears nothing.
  if (getFriendNum() >= MAX_FRIEND_NUM) {
    toast(kFriendListFullText);
    return;
  }
  msg::write_buffer(Msg_Request_Friend_Agree{.DestUserID = userId});
  toast(kAgreedText, kGreen);
  // The lists change before the server answers. When its update about the same player follows,
  // addFriendUserId finds the id present and onFriendUpdate returns without another redraw.
  if (addFriendUserId(userId)) FriendPanel_getModule().setFriendRefresh(true);
  if (delFriendWaitUserId(userId)) FriendPanel_getModule().setFriendWaitRefresh(true);
}

void FriendManager::requestRefuseFriend(int64_t userId) {
  msg::write_buffer(Msg_Request_Friend_Reject{.DestUserID = userId});
  if (delFriendWaitUserId(userId)) FriendPanel_getModule().setFriendWaitRefresh(true);
}

void FriendManager::requestAddFriend(int64_t userId, const std::string& name) {
  if (isFriend(userId)) {
    toast(kAlreadyFriendText);
    return;
  }
  msg::write_buffer(Msg_Request_Friend_Add{.UserID = userId, .Name = name});
  toast(kRequestSentText, kGreen);
}

void FriendManager::requestDeleteFriend(int64_t userId) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  // The id travels as the dialog's parameter and comes back when the player confirms. The any_cast
  // needs exactly the stored type: handing over an int instead of an int64_t would throw
  // std::bad_any_cast.
  dialog.setButtonCallbackFunc(
      ConfirmPanel::callbackTypeConfirm,
      [](const DialogParam& param) { FriendManager_getModule().sureDeleteFriend(std::any_cast<int64_t>(param)); },
      userId);
  dialog.setContentById(kDeleteQuestionText);
  dialog.show(true);
}

void FriendManager::sureDeleteFriend(int64_t userId) {
  msg::write_buffer(Msg_Request_Friend_Del{.DestUserID = userId});
  // Applied without waiting for an answer; a later update that reports the same departure finds
  // nothing to remove and ends there.
  if (delFriendUserId(userId)) FriendPanel_getModule().setFriendRefresh(true);
}

// Nothing changes locally for the three gift requests. The gift state moves only when the matching
// answer arrives.
void FriendManager::requestFriednGift(int64_t userId) { msg::write_buffer(Msg_Request_Friend_Gift{.UserID = userId}); }
void FriendManager::requestFriednUpdateGiftValue() { msg::write_buffer(Msg_Request_Friend_Update_Gift_Value{}); }
void FriendManager::requestGetGift() { msg::write_buffer(Msg_Request_Friend_Gift_Reward{}); }

void FriendManager::requestPlayerBaseDataSearch(int isFuzzy, int64_t userId, const std::string& name) {
  msg::write_buffer(Msg_Request_PlayerBaseInfoSearch{
      .UserID = userId, .Name = name, .IsFuzzy = static_cast<uint8_t>(isFuzzy)});
}

// --- Answers ---

void FriendManager::netCallback(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_PLAYER_DATA_FRIEND: return onFriendData(message);
    case _MSG_RESP_PLAYER_BASEINFO_SEARCH: return onSearch(message);
    case _MSG_RESP_FRIEND_UPDATE: return onFriendUpdate(message);
    case _MSG_RESP_FRIEND_UPDATE_WAIT: return onWaitUpdate(message);
    case _MSG_RESP_FRIEND_GIFT: return onGift(message);
    case _MSG_RESP_FRIEND_UPDATE_GIFT_VALUE: return onGiftValue(message);
    case _MSG_RESP_FRIEND_GIFT_REWARD: return onGiftReward(message);
    default: return;
  }
}

// The whole friend state; nothing is redrawn: screens read the lists when they draw.
void FriendManager::onFriendData(const Message& message) {
  auto data = msg::read_answer<Msg_Resp_Player_Data_Friend>(message, kNetCallback);
  if (!data) return;
  // The message replaces the whole state, so the old lists are emptied first. An answer that
  // cannot be read has already returned above and leaves the old state in place.
  initFriendInfos();
  friendValue = data->Friend_Value;
  friendValueFlag = data->Friend_Value_Flag;
  giftMax = data->Gift_Max;
  giftReward = data->Gift_Reward;
  gift = data->Gift;
  friends = std::move(data->Friends);
  friendsGift = std::move(data->Friends_Gift);
  friendsWait = std::move(data->FriendsWait);
}

void FriendManager::onSearch(const Message& message) {
  auto found = msg::read_answer<Msg_Resp_PlayerBaseInfoSearch>(message, kNetCallback);
  if (!found) return;
  if (found->Ret == kSearchFoundNobody) {
    toast(kNoSuchPlayerText);
    return;
  }
  // The result list is replaced, not extended, so it holds one player at most. A search that found
  // nobody returns earlier and keeps the previous result on the screen.
  searchPlayerBaseDB = {std::move(found->PlayerDB)};
  FriendPanel_getModule().refreshSearchInfo();
}

void FriendManager::onFriendUpdate(const Message& message) {
  const auto update = msg::read_answer<Msg_Resp_Friend_Update>(message, kNetCallback);
  if (!update) return;
  if (update->OpType == kLeft) {
    if (!delFriendUserId(update->UserID)) return;
  } else if (update->OpType == kJoined) {
    if (!addFriendUserId(update->UserID)) return;
    // Someone who became a friend must not stay among the open requests, so the waiting list is
    // cleaned up too and redrawn if it held the player.
    if (delFriendWaitUserId(update->UserID)) FriendPanel_getModule().setFriendWaitRefresh(true);
  } else {
    GameHost::instance().cclog(std::string(kNetCallback) + ": friend update of unknown kind " +
                               std::to_string(update->OpType));
  }
  FriendPanel_getModule().setFriendRefresh(true);
}

void FriendManager::onWaitUpdate(const Message& message) {
  const auto update = msg::read_answer<Msg_Resp_Friend_Update_Wait>(message, kNetCallback);
  if (!update) return;
  if (update->OpType == kLeft) {
    if (!delFriendWaitUserId(update->UserID)) return;
  } else if (update->OpType == kJoined) {
    // A request already listed changes neither the badges nor the list, so there is nothing to
    // redraw.
    if (!addFriendWaitUserId(update->UserID)) return;
  } else {
    GameHost::instance().cclog(std::string(kNetCallback) + ": waiting update of unknown kind " +
                               std::to_string(update->OpType));
  }
  FriendPanel_getModule().setFriendWaitRefresh(true);
}

void FriendManager::onGift(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_Friend_Gift>(message, kNetCallback);
  if (!answer) return;
  // A user id of 0 is the server's refusal; no friend is marked as having received a gift.
  if (answer->UserID == 0) {
    toast(kGiftRefusedText);
    return;
  }
  gift = answer->Gift;
  WindTextPanel::instance().pushString(
      formatText(MapResumeManager::instance().getContent(kGiftSentText), answer->Gift.Num), kGreen);
  // Two steps grey the button: the stored id makes later drawings of the row show it as given, and
  // setGiftBtnDisable changes the button that is on the screen now.
  addGiftUserId(answer->UserID);
  FriendPanel_getModule().setGiftBtnDisable(answer->UserID);
}

void FriendManager::onGiftValue(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_Friend_Update_Gift_Value>(message, kNetCallback);
  if (!answer) return;
  friendValue = answer->Value;
  FriendPanel_getModule().refreshGetGiftInfo();
}

void FriendManager::onGiftReward(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_Friend_Gift_Reward>(message, kNetCallback);
  if (!answer) return;
  if (answer->Ret != 0) {
    toast(kRewardRefusedText);
    return;
  }
  // The flag and the value are both stored before refreshGetGiftInfo runs below, since that method
  // reads them back from here to label and lock the claim button.
  friendValueFlag = 1;
  friendValue = answer->Value;
  RewardShowPanel& popup = RewardShowPanel_getModule();
  popup.setReward({answer->Reward});
  popup.show(true);
  FriendPanel_getModule().refreshGetGiftInfo();
}
