/*
 * Answers emoticons itself and passes other requests to the friendship battles, then to the
 * co-operative mode. Both emoticon handlers rely on shows for the checks and the logging, and
 * differ in which battles count and which camp the echoed emoticon comes from.
 */
#include "apps/dev-server/VersusReplies.h"

// log_ is declared last, so log is moved from only after friendship_ and coOp_ have been given it.
VersusReplies::VersusReplies(const CannedData& data, const ArenaReplies& arena, const SocialReplies& social,
                             PlayReplies& play, StaticDataManager& statics, DevLog log, DevClock clock)
    : arena_(arena),
      friendship_(data, social, log, clock),
      coOp_(data, play, log, clock),
      statics_(statics),
      log_(std::move(log)) {}

std::optional<Replies> VersusReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  using Self = VersusReplies;
  // The table is built once and serves every instance, as the object is passed in with each call.
  static const RequestRoutes<Self> routes = RequestRoutes<Self>().on(&Self::onlineEmoticon).on(&Self::coOpEmoticon);
  if (auto replies = routes.answer(*this, frame, name, log_)) return replies;
  if (auto replies = friendship_.answer(frame, name)) return replies;
  return coOp_.answer(frame, name);
}

Replies VersusReplies::due() {
  Replies sent = friendship_.due();
  // Co-operative frames follow the friendship ones, each in its own order.
  for (auto& frame : coOp_.due()) sent.push_back(std::move(frame));
  return sent;
}

bool VersusReplies::shows(bool inBattle, uint8_t index, const std::string& battles) const {
  if (!inBattle) {
    log_("game: emoticon " + std::to_string(index) + " shown in no " + battles + " battle, not answered");
    return false;
  }
  // A result of 0 is taken to mean that the table has no such emoticon.
  if (statics_.getRandomBattleChat(index) == 0) {
    log_("game: emoticon " + std::to_string(index) + " is not in the emoticon table, not answered");
    return false;
  }
  log_("game: the other player answers emoticon " + std::to_string(index));
  return true;
}

Replies VersusReplies::onlineEmoticon(const Msg_Request_Online_Pvp_Send_Emoticon& request) {
  // Either kind of battle is enough, since both use this one request.
  if (!shows(arena_.inBattle() || friendship_.inBattle(), request.Idx, "arena or friendship")) return {};
  return {replyFrame(Msg_Resp_Online_Pvp_Send_Emoticon{.Camp = kOpponentCamp, .Idx = request.Idx})};
}

Replies VersusReplies::coOpEmoticon(const Msg_Request_Double_Pvp_Send_Emoticon& request) {
  if (!shows(coOp_.inBattle(), request.Idx, "co-operative")) return {};
  return {replyFrame(Msg_Resp_Double_Pvp_Send_Emoticon{.Camp = kPartnerCamp, .Idx = request.Idx})};
}
