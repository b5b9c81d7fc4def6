#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Message.h"
#include "src/Msg/SharedRecords.h"
#include "src/Runtime/ModuleTable.h"

// The player's friends, the friend requests waiting for the player's answer, the friends given
// a gift today, the gift points with the day's friendship reward, and the last player search.
// Friends are known by user id only; screens take names and details from PlayerBaseDBs.
//
// Agreeing, refusing and deleting change the lists at once: the server's direct answers to
// them are not bound, its friend and waiting updates say what changed.
class FriendManager final : public Module {
 public:
  // Binds the friend answers to FriendManager_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  int getFriendNum() const { return static_cast<int>(friends.size()); }
  // Positions from 1; 0 for a position without a friend.
  int64_t getFriendUserId(int position) const { return at(friends, position); }
  bool isFriend(int64_t userId) const;
  int getFriendWaitNum() const { return static_cast<int>(friendsWait.size()); }
  int64_t getFriendWaitUserId(int position) const { return at(friendsWait, position); }
  // Whether the player gave that friend a gift today.
  bool isGift(int64_t userId) const;
  uint32_t getGiftNum() const { return friendValue; }
  uint32_t getGiftMaxNum() const { return giftMax; }
  const T_RewardInfo& getGiftRewardInfo() const { return giftReward; }
  // 0 while the day's friendship reward has not been taken.
  uint8_t getGiftRewardState() const { return friendValueFlag; }
  int getNewFriendTipNum() const { return newFriendTipNum; }
  // The HUD's friends badge: new friends and waiting requests.
  int getAllTipNum() const { return newFriendTipNum + getFriendWaitNum(); }
  // The player found by the last successful search (one record), or none.
  const std::vector<Msg_Player_Base_DB>& getSearchPlayerInfos() const { return searchPlayerBaseDB; }

  // Empties the lists and the gift values; the new-friends count and the search stay.
  void initFriendInfos();
  // Unless forced, nothing while the friends screen shows its my-friends tab: friends added
  // while the player looks at them are not news.
  void setNewFriendTipNum(int n, bool force = false);
  // Each returns whether the list changed.
  bool addFriendUserId(int64_t userId);
  bool delFriendUserId(int64_t userId);
  bool addFriendWaitUserId(int64_t userId);
  bool delFriendWaitUserId(int64_t userId);
  void addGiftUserId(int64_t userId);

  // Refused with a toast at MAX_FRIEND_NUM friends.
  void requestAgreeFriend(int64_t userId);
  void requestRefuseFriend(int64_t userId);
  // Refused with a toast for a friend; the name is empty from the friend search.
  void requestAddFriend(int64_t userId, const std::string& name);
  // Asks first; the confirmation runs sureDeleteFriend.
  void requestDeleteFriend(int64_t userId);
  void sureDeleteFriend(int64_t userId);
  void requestFriednGift(int64_t userId);
  void requestFriednUpdateGiftValue();
  void requestGetGift();
  void requestPlayerBaseDataSearch(int isFuzzy, int64_t userId, const std::string& name);

  // FriendManager_NetCallback.
  void netCallback(int msgId, const Message& message);

 private:
  static int64_t at(const std::vector<int64_t>& ids, int position);
  void redrawWaitBadges();
  void onFriendData(const Message& message);
  void onSearch(const Message& message);
  void onFriendUpdate(const Message& message);
  void onWaitUpdate(const Message& message);
  void onGift(const Message& message);
  void onGiftValue(const Message& message);
  void onGiftReward(const Message& message);

  std::vector<int64_t> friends, friendsWait, friendsGift;
  uint32_t friendValue = 0, giftMax = 0;
  uint8_t friendValueFlag = 0;
  T_RewardInfo giftReward, gift;
  int newFriendTipNum = 0;
  std::vector<Msg_Player_Base_DB> searchPlayerBaseDB;
};

FriendManager& FriendManager_getModule();
