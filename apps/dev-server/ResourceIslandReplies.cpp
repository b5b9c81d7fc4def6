/*
 * Keeps the player's resource islands in memory, replaces their opponents for a price and grants
 * detection battles. `answer` handles the two detection requests by frame id, as they need a
 * decoder of their own or none, and routes the replacement through the table. Both handlers look
 * the island up by world, and a `DungeonID` of 0 marks it as the player's own. Replacements walk
 * through the opponent list with a turn counter shared by all islands.
 */
#include "apps/dev-server/ResourceIslandReplies.h"

#include <algorithm>

#include "host/HostConstants.h"
#include "host/headless/HostRecordCodec.h"

// `opponents` and `player` are held by reference and must outlive this object; the opponent list
// may be empty.
ResourceIslandReplies::ResourceIslandReplies(std::vector<MSG_RES_DUNGEON_DB> islands, T_RewardInfo replacePrice,
                                             const std::vector<Msg_Player_Base_DB>& opponents, PlayerState& player,
                                             DevLog log, DevClock clock)
    : islands_(std::move(islands)), replacePrice_(replacePrice), opponents_(opponents), player_(player),
      log_(std::move(log)), clock_(std::move(clock)) {
  const int64_t now = clock_();
  // Turns the offsets into server times, once: an island given with -60 at time 1000 started at
  // 940.
  for (MSG_RES_DUNGEON_DB& island : islands_) island.StartTime += now;
}

std::optional<Replies> ResourceIslandReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  const uint16_t id = frameId(frame);
  if (id == _MSG_REQUEST_DETECTION_BATTLE_START) {
    name = "MSG_REQUEST_DETECTION_BATTLE_START";
    if (const auto request = decodeDetectionBattleStartRequest(frame)) return startDetectedBattle(request->WorldID);
    log_("game: " + name + " too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return Replies{};
  }
  if (id == _MSG_REQUEST_DUNGEON_LEAVE_DETECTION) {
    name = "MSG_REQUEST_DUNGEON_LEAVE_DETECTION";
    log_("game: the look at an island is left (it has no answer)");
    // An empty list claims the request without answering it, where `nullopt` would pass it on as
    // unknown.
    return Replies{};
  }
  static const RequestRoutes<ResourceIslandReplies> routes =
      RequestRoutes<ResourceIslandReplies>().on(&ResourceIslandReplies::replaceOpponent);
  return routes.answer(*this, frame, name, log_);
}

// The list keeps its size after construction, so the pointer stays good while a request is
// handled.
MSG_RES_DUNGEON_DB* ResourceIslandReplies::find(int32_t worldId) {
  auto island = std::find_if(islands_.begin(), islands_.end(),
                             [&](const MSG_RES_DUNGEON_DB& i) { return i.WorldID == worldId; });
  return island == islands_.end() ? nullptr : &*island;
}

Replies ResourceIslandReplies::startDetectedBattle(int32_t worldId) {
  const MSG_RES_DUNGEON_DB* island = find(worldId);
  MSG_RESP_DETECTION_BATTLE_START reply{.Ret = kRefused};
  // The start is only granted or refused; the island itself is not changed by it.
  if (island == nullptr || island->DungeonID == 0) {
    log_("game: world " + std::to_string(worldId) + " holds no island of another to fight, detection battle refused");
  } else {
    reply.Ret = 0;
    log_("game: the detection battle on world " + std::to_string(worldId) + " starts");
  }
  return {makeFrame(_MSG_RESP_DETECTION_BATTLE_START, encodeHostResponse(reply))};
}

Replies ResourceIslandReplies::replaceOpponent(const MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON& request) {
  const std::string world = "world " + std::to_string(request.WorldID);
  MSG_RES_DUNGEON_DB* island = find(request.WorldID);
  if (island == nullptr) {
    log_("game: " + world + " holds no resource island, not answered");
    return {};
  }
  // The holder is passed over, so that the opponent changes whenever another one is known; the
  // turn moves on only with a replacement made.
  std::optional<size_t> next;
  // Looks at each opponent at most once, starting at the turn. With three opponents and the turn
  // at 3, the search begins at 3 % 3 = 0; if that one is the holder, index 1 is chosen and the
  // turn becomes 2. An empty list skips the loop, and with it the division by zero.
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
    // This may equal the list's size; the search wraps it when it is next used.
    nextOpponent_ = *next + 1;
    island->DestUserID = opponent.UserID;
    island->DestName = opponent.Name.str();
    island->DestLvl = opponent.Lvl;
    island->StartTime = clock_();
    log_("game: the resource island of " + world + " is now held by \"" + island->DestName + "\"");
  }
  // Sent in every branch above, with the island as it now stands, since a refusal shows only as an
  // unchanged island.
  replies.push_back(replyFrame(MSG_RESP_CREATE_RES_DUNGEON{.ResDungeonDB = *island}));
  player_.reportChanges(replies);
  return replies;
}
