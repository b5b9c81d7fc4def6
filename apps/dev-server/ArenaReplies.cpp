/*
 * Runs the arena from search to leave as a small state machine held in searchEnds_ and matched_. A
 * start request only sets the end time; due(), which has to be called repeatedly, turns a search
 * that has run into a match and sets matched_. Loading over and leave are answered only while it
 * is set, and leave clears it. The medals won and lost gather in medalChange_ and are laid over
 * the player's count rather than written into the canned data.
 */
#include "apps/dev-server/ArenaReplies.h"

#include <algorithm>

#include "apps/dev-server/BattlePlayers.h"

#include "host/HostConstants.h"
#include "host/constants/Enums.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Msg/PveMessages.h"

namespace {

// Any other Ope cancels the search.
constexpr uint8_t kStartSearch = 1;
constexpr uint8_t kMatched = 0;
// The leave request's Score is the engine's battle result less one.
constexpr int32_t kWon = E_BattleResult_Victory - 1;
constexpr int32_t kLost = E_BattleResult_Failed - 1;

}  // namespace

ArenaReplies::ArenaReplies(const CannedData& data, PlayReplies& play, DevLog log, DevClock clock)
    : data_(data), play_(play), log_(std::move(log)), clock_(std::move(clock)) {}

std::optional<std::vector<std::vector<uint8_t>>> ArenaReplies::answer(const std::vector<uint8_t>& frame,
                                                                       std::string& name) {
  switch (frameId(frame)) {
    case _MSG_REQUEST_ONLINE_MATCH_PVP:
      name = "MSG_REQUEST_ONLINE_MATCH_PVP";
      return search(frame);
    case _MSG_REQUEST_ONLINE_PVP_LOADING_OVER:
      name = "MSG_REQUEST_ONLINE_PVP_LOADING_OVER";
      return loadingOver(frame);
    case _MSG_REQUEST_ONLINE_PVP_LEAVE:
      name = "MSG_REQUEST_ONLINE_PVP_LEAVE";
      return leave(frame);
    default:
      // std::nullopt says the request is not the arena's; an empty list says it was taken here and
      // has no answer now.
      return std::nullopt;
  }
}

// A search starts (again, from now) or is cancelled; neither is answered at once.
ArenaReplies::Replies ArenaReplies::search(const std::vector<uint8_t>& frame) {
  const auto request = decodeOnlineMatchRequest(frame);
  if (!request) {
    log_("game: MSG_REQUEST_ONLINE_MATCH_PVP too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  if (request->Ope != kStartSearch) {
    log_(searchEnds_ ? "game: the arena search is cancelled" : "game: an arena search cancelled while none runs");
    searchEnds_.reset();
    return {};
  }
  searchEnds_ = clock_() + kSearchSeconds;
  log_("game: the arena search runs for " + std::to_string(kSearchSeconds) + " s");
  return {};
}

ArenaReplies::Replies ArenaReplies::due() {
  // A search started at second 100 ends at 103, and the first call at 103 or later finds the
  // match.
  if (!searchEnds_ || clock_() < *searchEnds_) return {};
  // Cleared so that the next call does not send the same match again.
  searchEnds_.reset();
  MSG_RESP_ONLINE_MATCH_PVP match{.Ret = kMatched, .DungeonData = {.DungeonID = PVP_DUNGEON_BASEID}};
  match.Opponent = opponent();
  matched_ = true;
  log_("game: the arena search found \"" + match.Opponent.Name + "\"");
  return {makeFrame(_MSG_RESP_ONLINE_MATCH_PVP, encodeHostResponse(match))};
}

// The first of the people; with no people known, a robot (no cards) is matched.
HostBattlePlayer ArenaReplies::opponent() const {
  if (data_.play.people.empty()) return {.UserID = 0, .Name = "Robot", .Lvl = 1};
  return battlePlayer(data_.play.people.front(), data_.player);
}

ArenaReplies::Replies ArenaReplies::loadingOver(const std::vector<uint8_t>& frame) {
  if (frame.size() < 8) {
    log_("game: MSG_REQUEST_ONLINE_PVP_LOADING_OVER too short (" + std::to_string(frame.size()) +
         " bytes), not answered");
    return {};
  }
  // matched_ is only read here and stays set, since the leave still needs it.
  if (!matched_) {
    log_("game: an arena battle loaded without a match, not answered");
    return {};
  }
  log_("game: the arena battle starts");
  return {makeFrame(_MSG_RESP_ONLINE_PVP_LOADING_OVER, {})};
}

// A win brings medals and a chest in a free slot; a loss costs medals; a draw changes nothing.
ArenaReplies::Replies ArenaReplies::leave(const std::vector<uint8_t>& frame) {
  const auto request = decodeOnlinePvpLeaveRequest(frame);
  if (!request) {
    log_("game: MSG_REQUEST_ONLINE_PVP_LEAVE too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  // Reading the flag also clears it, so a repeated leave is not answered and wins no second chest
  // or medals.
  if (!std::exchange(matched_, false)) {
    log_("game: an arena battle left without a match, not answered");
    return {};
  }
  // The scores are clamped before they are narrowed to a byte: 300 becomes 255, where a plain cast
  // would give 44. Win and loss are judged below by the unclamped Score.
  Msg_Resp_OnlinePvpLeave reply{.Score = static_cast<uint8_t>(std::clamp(request->Score, 0, 255)),
                                .EnemySocre = static_cast<uint8_t>(std::clamp(request->EnemySocre, 0, 3))};
  const int64_t medals = data_.player.Medal + medalChange_;
  if (request->Score == kWon) {
    reply.ModifyMedal = kWinMedals;
    // Without a chest the reply keeps its default ArenaTreasureDB, and the medals are still won.
    if (const auto chest = play_.winChest(data_.player.ArenaLvl)) {
      reply.ArenaTreasureDB = {.ID = chest->ID, .BaseID = chest->BaseID, .ArenaLvl = chest->ArenaLvl};
    }
  } else if (request->Score == kLost) {
    // A loss takes no more than the player has: with 12 medals left it is -12, not -20.
    reply.ModifyMedal = -static_cast<int32_t>(std::min<int64_t>(kLossMedals, medals));
  }
  medalChange_ += reply.ModifyMedal;
  log_("game: the arena battle is " +
       std::string(request->Score == kWon ? "won" : request->Score == kLost ? "lost" : "drawn") + ", medals " +
       std::to_string(reply.ModifyMedal) +
       (reply.ArenaTreasureDB.ID != 0 ? ", chest " + std::to_string(reply.ArenaTreasureDB.ID) : ""));
  return {replyFrame(reply)};
}

void ArenaReplies::fillPlayer(Msg_Resp_PlayerDataBase& player) const {
  // Summed in 64 bits and held at 0, because the record given may start with fewer medals than the
  // canned player from whom the losses were reckoned.
  player.Medal = static_cast<uint32_t>(std::max<int64_t>(0, player.Medal + medalChange_));
}
