#include "apps/dev-server/ResourceIslandReplies.h"

#include <algorithm>

ResourceIslandReplies::ResourceIslandReplies(std::vector<MSG_RES_DUNGEON_DB> islands, T_RewardInfo replacePrice,
                                             const std::vector<Msg_Player_Base_DB>& opponents, PlayerState& player,
                                             DevLog log, DevClock clock)
    : islands_(std::move(islands)), replacePrice_(replacePrice), opponents_(opponents), player_(player),
      log_(std::move(log)), clock_(std::move(clock)) {
  const int64_t now = clock_();
  for (MSG_RES_DUNGEON_DB& island : islands_) island.StartTime += now;
}

std::optional<Replies> ResourceIslandReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  static const RequestRoutes<ResourceIslandReplies> routes =
      RequestRoutes<ResourceIslandReplies>().on(&ResourceIslandReplies::replaceOpponent);
  return routes.answer(*this, frame, name, log_);
}

Replies ResourceIslandReplies::replaceOpponent(const MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON& request) {
  const std::string world = "world " + std::to_string(request.WorldID);
  auto island = std::find_if(islands_.begin(), islands_.end(),
                             [&](const MSG_RES_DUNGEON_DB& i) { return i.WorldID == request.WorldID; });
  if (island == islands_.end()) {
    log_("game: " + world + " holds no resource island, not answered");
    return {};
  }
  // The holder is passed over, so that the opponent changes whenever another one is known; the
  // turn moves on only with a replacement made.
  std::optional<size_t> next;
  for (size_t tried = 0; tried < opponents_.size() && !next; ++tried) {
    const size_t at = (nextOpponent_ + tried) % opponents_.size();
    if (opponents_[at].UserID != island->DestUserID) next = at;
  }
  Replies replies;
  if (island->DungeonID == 0) {
    log_("game: the resource island of " + world + " is the player's, its opponent is not replaced");
  } else if (!next) {
    log_("game: nobody else to hold the resource island of " + world + ", its opponent is not replaced");
  } else if (!player_.spend(replacePrice_.Type, replacePrice_.BaseID, replacePrice_.Num)) {
    log_("game: a new opponent on " + world + " costs " + std::to_string(replacePrice_.Num) +
         ", more than the player holds; not replaced");
  } else {
    const Msg_Player_Base_DB& opponent = opponents_[*next];
    nextOpponent_ = *next + 1;
    island->DestUserID = opponent.UserID;
    island->DestName = opponent.Name.str();
    island->DestLvl = opponent.Lvl;
    island->StartTime = clock_();
    log_("game: the resource island of " + world + " is now held by \"" + island->DestName + "\"");
  }
  replies.push_back(replyFrame(MSG_RESP_CREATE_RES_DUNGEON{.ResDungeonDB = *island}));
  player_.reportChanges(replies);
  return replies;
}
