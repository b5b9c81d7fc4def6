/*
 * Answers the requests of the co-operative mode and keeps one search at a time. A match asked for
 * a known stage is stored in searched_ with its end time and gets no reply yet; due, which has to
 * be called again and again, turns it into matched_, has play_ enter the dungeon and returns the
 * partner's frame. A cancel only clears searched_. The loading-over request depends on that
 * earlier match, through inBattle.
 */
#include "apps/dev-server/CoOpReplies.h"

#include <algorithm>

#include "apps/dev-server/BattlePlayers.h"
#include "host/HostConstants.h"
#include "host/headless/HostRecordCodec.h"

CoOpReplies::CoOpReplies(const CannedData& data, PlayReplies& play, DevLog log, DevClock clock)
    : data_(data), play_(play), log_(std::move(log)), clock_(std::move(clock)) {}

std::optional<Replies> CoOpReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  using Self = CoOpReplies;
  // Built once and shared by all instances: the table holds only member functions, and the object
  // comes with each call.
  static const RequestRoutes<Self> routes =
      RequestRoutes<Self>().on(&Self::match).on(&Self::cancel).on(&Self::loadingOver);
  return routes.answer(*this, frame, name, log_);
}

std::vector<MSG_ACTIVE_DUNGEON_DB> CoOpReplies::activityIslands() const {
  const int64_t now = clock_();
  std::vector<MSG_ACTIVE_DUNGEON_DB> islands = data_.activityIslands;
  for (MSG_ACTIVE_DUNGEON_DB& island : islands) {
    // The canned times are offsets from now: 0 and 3600 become 1000000 and 1003600 when the clock
    // reads 1000000. They are added to a copy, so each call starts again from the offsets.
    island.AtivateTime += now;
    island.EndTime += now;
  }
  return islands;
}

bool CoOpReplies::holds(const Stage& stage) const {
  return std::any_of(data_.activityIslands.begin(), data_.activityIslands.end(), [&](const MSG_ACTIVE_DUNGEON_DB& island) {
    // Dungeon 0 is refused even where an island's list contains a 0.
    return island.WorldID == stage.world && stage.dungeon != 0 &&
           std::find(island.DungeonID.begin(), island.DungeonID.end(), stage.dungeon) != island.DungeonID.end();
  });
}

// A match starts (again, from now); its partner is found in the server's own time.
Replies CoOpReplies::match(const Msg_Request_Double_Match_Pvp& request) {
  const Stage stage{request.WorldID, request.DungeonID};
  if (!holds(stage)) {
    log_("game: a co-operative match refused: dungeon " + std::to_string(stage.dungeon) + " is no stage of island " +
         std::to_string(stage.world));
    // A refusal is sent at once and leaves a search that already runs untouched.
    return {makeFrame(_MSG_RESP_DOUBLE_MATCH_PVP, encodeHostResponse(MSG_RESP_DOUBLE_MATCH_PVP{.Ret = kNoSuchStage}))};
  }
  searched_ = stage;
  searchEnds_ = clock_() + kMatchSeconds;
  log_("game: the co-operative match for dungeon " + std::to_string(stage.dungeon) + " runs for " +
       std::to_string(kMatchSeconds) + " s");
  return {};
}

Replies CoOpReplies::cancel(const Msg_Request_Cancel_Double_Match_Pvp& request) {
  // Only the dungeon is compared, not the world. Either way the request counts as answered, with
  // no frame to send.
  if (!searched_ || searched_->dungeon != request.DungeonID) {
    log_("game: a co-operative match cancelled while none runs for dungeon " + std::to_string(request.DungeonID));
    return {};
  }
  searched_.reset();
  log_("game: the co-operative match is cancelled");
  return {};
}

Replies CoOpReplies::due() {
  // A match asked at 100 ends at 103: a call at 102 returns nothing, one at 103 the partner.
  if (!searched_ || clock_() < searchEnds_) return {};
  // Taking the stage empties searched_, so a match is found only once.
  const Stage stage = *std::exchange(searched_, std::nullopt);
  MSG_RESP_DOUBLE_MATCH_PVP found{.Ret = 0};
  if (!data_.play.people.empty()) found.Partner = battlePlayer(data_.play.people.front(), data_.player);
  matched_ = stage;
  play_.enterMatched(stage.world, stage.dungeon);
  log_("game: the co-operative match found \"" + found.Partner.Name + "\"");
  return {makeFrame(_MSG_RESP_DOUBLE_MATCH_PVP, encodeHostResponse(found))};
}

// matched_ stays set after the battle, so leaving it shows only through play_.
bool CoOpReplies::inBattle() const { return matched_ && play_.inDungeon(matched_->world, matched_->dungeon); }

Replies CoOpReplies::loadingOver(const MSG_REQUEST_DOUBLE_PVP_LOADING_OVER&) {
  if (!inBattle()) {
    log_("game: a co-operative battle loaded without a match, not answered");
    return {};
  }
  log_("game: the co-operative battle starts");
  return {replyFrame(MSG_RESP_DOUBLE_PVP_LOADING_OVER{.Ret = 0, .Robot = 0})};
}
