#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/RequestRoutes.h"
#include "apps/dev-server/SocialWorld.h"
#include "src/Msg/SocialMessages.h"

// The player's friends for the run: the friend list and the requests waiting for his answer, the
// friends he sent a gift today, the gift points the gifts earned him and the day's friendship
// reward. Someone the server plays accepts the player's friend request at once; the update of the
// friend list follows its answer.
class FriendReplies {
 public:
  FriendReplies(const CannedData& data, SocialWorld& world, DevLog log);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

  // The friend state, as the login data send it.
  std::vector<uint8_t> friendData() const;
  bool isFriend(int64_t id) const;

 private:
  Replies add(const Msg_Request_Friend_Add& request);
  Replies agree(const Msg_Request_Friend_Agree& request);
  Replies reject(const Msg_Request_Friend_Reject& request);
  Replies remove(const Msg_Request_Friend_Del& request);
  Replies gift(const Msg_Request_Friend_Gift& request);
  Replies giftPoints(const Msg_Request_Friend_Update_Gift_Value& request);
  Replies reward(const Msg_Request_Friend_Gift_Reward& request);
  bool waiting(int64_t id) const;

  const CannedFriendGifts& gifts_;
  SocialWorld& world_;
  std::vector<int64_t> friends_;
  std::vector<int64_t> waiting_;
  std::vector<int64_t> gifted_;  // today
  uint32_t points_ = 0;
  bool rewardTaken_ = false;
  DevLog log_;
};
