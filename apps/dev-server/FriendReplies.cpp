/*
 * Keeps the player's friendships for the run and answers the requests that change them. The state
 * is three lists of ids (friends, people waiting for an answer, friends already given a gift) with
 * the gift points and whether the reward was taken. Each changing request is checked first, and a
 * refusal returns before anything is altered. Gifts add points and the reward spends them;
 * friendData packs the whole state into one frame.
 */
#include "apps/dev-server/FriendReplies.h"

#include <algorithm>

namespace {

// Serves as the refusal code of agree, reject, remove and reward, and in add for a person not
// found.
constexpr uint8_t kRefused = 1;
// A friend request's refusals: nobody the server knows (or the player himself), a friend already,
// a full friend list.
constexpr uint8_t kAlreadyFriends = 2;
constexpr uint8_t kListFull = 3;
constexpr uint8_t kFriendshipBegan = 1;

bool holds(const std::vector<int64_t>& ids, int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The friends and the waiting requests start as copies of the canned lists, so changes in a run
// leave the data as loaded.
FriendReplies::FriendReplies(const CannedData& data, SocialWorld& world, DevLog log)
    : gifts_(data.play.friendGifts),
      world_(world),
      friends_(data.play.friends),
      waiting_(data.play.friendRequests),
      log_(std::move(log)) {}

std::optional<Replies> FriendReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  using Self = FriendReplies;
  // Built on the first call and reused; a handler is chosen by the request type it takes.
  static const RequestRoutes<Self> routes = RequestRoutes<Self>()
                                                .on(&Self::add)
                                                .on(&Self::agree)
                                                .on(&Self::reject)
                                                .on(&Self::remove)
                                                .on(&Self::gift)
                                                .on(&Self::giftPoints)
                                                .on(&Self::reward);
  return routes.answer(*this, frame, name, log_);
}

bool FriendReplies::isFriend(int64_t id) const {
  return holds(friends_, id);
}
bool FriendReplies::waiting(int64_t id) const {
  return holds(waiting_, id);
}

std::vector<uint8_t> FriendReplies::friendData() const {
  Msg_Resp_Player_Data_Friend data{.Friend_Value = points_,
                                   .Friend_Value_Flag = static_cast<uint8_t>(rewardTaken_),
                                   .Gift_Max = gifts_.pointsNeeded,
                                   .Gift_Reward = gifts_.reward,
                                   .Gift = gifts_.gift};
  data.Friends = friends_;
  // Each length travels in one byte, so a list has to stay below 256 entries for its count to be
  // right.
  data.FriendLen = static_cast<uint8_t>(friends_.size());
  data.Friends_Gift = gifted_;
  data.GiftLen = static_cast<uint8_t>(gifted_.size());
  data.FriendsWait = waiting_;
  data.WaitLen = static_cast<uint8_t>(waiting_.size());
  return replyFrame(std::move(data));
}

// Whoever the player asks accepts at once; one who asked the player first is his friend so too.
Replies FriendReplies::add(const Msg_Request_Friend_Add& request) {
  // The order decides the code when several reasons hold: asking a friend again with a full list
  // gives 2, not 3.
  const uint8_t refusal = world_.person(request.UserID) == nullptr ? kRefused
                          : isFriend(request.UserID)               ? kAlreadyFriends
                          : friends_.size() >= MAX_FRIEND_NUM      ? kListFull
                                                                   : 0;
  if (refusal != 0) {
    log_("game: the friend request to " + std::to_string(request.UserID) + " refused");
    return {replyFrame(Msg_Resp_Friend_Add{.Ret = refusal})};
  }
  // Keeps an id from being both a friend and waiting; it does nothing when the person had not
  // asked.
  std::erase(waiting_, request.UserID);
  friends_.push_back(request.UserID);
  log_("game: " + std::to_string(request.UserID) + " accepts the player's friend request");
  // Two frames in this order: the answer to the request, then the news that the friendship began,
  // as the other side accepts at once.
  return {replyFrame(Msg_Resp_Friend_Add{.Ret = 0}),
          replyFrame(Msg_Resp_Friend_Update{.OpType = kFriendshipBegan, .UserID = request.UserID})};
}

Replies FriendReplies::agree(const Msg_Request_Friend_Agree& request) {
  // Both reasons share one code. With a full list the request stays in waiting_, so it can still
  // be agreed to after a friend is deleted.
  if (!waiting(request.DestUserID) || friends_.size() >= MAX_FRIEND_NUM) {
    log_("game: agreeing to " + std::to_string(request.DestUserID) + " refused");
    return {replyFrame(Msg_Resp_Friend_Agree{.Ret = kRefused})};
  }
  std::erase(waiting_, request.DestUserID);
  friends_.push_back(request.DestUserID);
  log_("game: the player and " + std::to_string(request.DestUserID) + " are friends");
  return {replyFrame(Msg_Resp_Friend_Agree{.Ret = 0})};
}

Replies FriendReplies::reject(const Msg_Request_Friend_Reject& request) {
  if (!waiting(request.DestUserID)) {
    log_("game: rejecting " + std::to_string(request.DestUserID) + " refused");
    return {replyFrame(Msg_Resp_Friend_Reject{.Ret = kRefused})};
  }
  // Only the waiting entry goes; the same person can still become a friend through add.
  std::erase(waiting_, request.DestUserID);
  log_("game: the player rejects " + std::to_string(request.DestUserID));
  return {replyFrame(Msg_Resp_Friend_Reject{.Ret = 0})};
}

Replies FriendReplies::remove(const Msg_Request_Friend_Del& request) {
  if (!isFriend(request.DestUserID)) {
    log_("game: deleting friend " + std::to_string(request.DestUserID) + " refused");
    return {replyFrame(Msg_Resp_Friend_Del{.Ret = kRefused})};
  }
  // gifted_ keeps the id, so deleting a friend and adding him again does not allow a second gift.
  // The points earned from him stay too.
  std::erase(friends_, request.DestUserID);
  log_("game: the player deletes friend " + std::to_string(request.DestUserID));
  return {replyFrame(Msg_Resp_Friend_Del{.Ret = 0})};
}

// One gift a day to each friend; each earns the player its number in gift points.
Replies FriendReplies::gift(const Msg_Request_Friend_Gift& request) {
  if (!isFriend(request.UserID) || holds(gifted_, request.UserID) ||
      gifted_.size() >= MAX_FRIEND_GIVING_NUM) {
    log_("game: a gift to " + std::to_string(request.UserID) + " refused");
    // The refusal is told by UserID 0, where a success repeats the friend's id.
    return {replyFrame(Msg_Resp_Friend_Gift{.UserID = 0, .Gift = gifts_.gift})};
  }
  gifted_.push_back(request.UserID);
  // With a gift of 5 and 20 points needed, gifts to four friends reach the reward.
  points_ += gifts_.gift.Num;
  log_("game: the player sends " + std::to_string(request.UserID) + " a gift");
  return {replyFrame(Msg_Resp_Friend_Gift{.UserID = request.UserID, .Gift = gifts_.gift})};
}

Replies FriendReplies::giftPoints(const Msg_Request_Friend_Update_Gift_Value&) {
  return {replyFrame(Msg_Resp_Friend_Update_Gift_Value{.Value = points_})};
}

// The day's reward once the points reach what it needs; they pay for it.
Replies FriendReplies::reward(const Msg_Request_Friend_Gift_Reward&) {
  // A need of 0 means there is no reward to take; without that test, 0 points would already be
  // enough. The comparison also keeps the subtraction below from going under zero.
  if (rewardTaken_ || points_ < gifts_.pointsNeeded || gifts_.pointsNeeded == 0) {
    log_("game: the friendship reward refused");
    return {replyFrame(Msg_Resp_Friend_Gift_Reward{.Ret = kRefused, .Value = points_})};
  }
  rewardTaken_ = true;
  // Points beyond the need are kept: 25 with 20 needed leave 5, and the answer carries that
  // remainder.
  points_ -= gifts_.pointsNeeded;
  log_("game: the player takes the friendship reward");
  Replies replies{
      replyFrame(Msg_Resp_Friend_Gift_Reward{.Ret = 0, .Value = points_, .Reward = gifts_.reward})};
  // The answer frame is already in the list when the player's changes are reported into it, so it
  // stays ahead of whatever they add.
  world_.player().give(gifts_.reward);
  world_.player().reportChanges(replies);
  return replies;
}
