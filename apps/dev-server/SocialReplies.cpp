#include "apps/dev-server/SocialReplies.h"

#include <chrono>

#include "src/Msg/RankMessages.h"
#include "src/Msg/SocialMessages.h"

namespace {

int64_t secondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SocialReplies::SocialReplies(const CannedData& data, DevLog log) : data_(data), log_(std::move(log)) {}

std::optional<std::vector<std::vector<uint8_t>>> SocialReplies::answer(const std::vector<uint8_t>& frame,
                                                                       std::string& name) {
  struct Route {
    uint16_t id;
    std::string_view name;
    Replies (SocialReplies::*reply)(const std::vector<uint8_t>&) const;
  };
  static constexpr Route kRoutes[] = {
      {Msg_Request_Mail_List::kId, Msg_Request_Mail_List::kName, &SocialReplies::mailList},
      {Msg_Request_PlayerDB::kId, Msg_Request_PlayerDB::kName, &SocialReplies::profile},
  };
  const uint16_t id = frameId(frame);
  for (const Route& route : kRoutes) {
    if (route.id != id) continue;
    name = route.name;
    return (this->*route.reply)(frame);
  }
  return std::nullopt;
}

SocialReplies::Replies SocialReplies::mailList(const std::vector<uint8_t>& frame) const {
  if (!readRequest<Msg_Request_Mail_List>(frame)) {
    log_("game: Msg_Request_Mail_List too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  Msg_Resp_Mail_List reply;
  const int64_t now = secondsNow();
  for (Msg_Resp_Mail_List::BaseDB mail : data_.play.mails) {
    mail.Time = now - mail.Time;
    reply.BaseDBs.push_back(std::move(mail));
  }
  reply.Len = static_cast<uint8_t>(reply.BaseDBs.size());
  return {replyFrame(std::move(reply))};
}

// The profile shows the level, the medals, the victories and the current deck.
SocialReplies::Replies SocialReplies::profile(const std::vector<uint8_t>& frame) const {
  const auto request = readRequest<Msg_Request_PlayerDB>(frame);
  if (!request) {
    log_("game: Msg_Request_PlayerDB too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  const Msg_Resp_PlayerDataBase& player = data_.player;
  if (request->UserID != player.UserID) {
    log_("game: the profile of player " + std::to_string(request->UserID) + " is not known, not answered");
    return {};
  }
  Msg_Player_DB record;
  record.UserID = player.UserID;
  record.ServerID = player.ServerID;
  record.Name = player.Name;
  record.Lvl = player.Lvl;
  record.Medal = static_cast<int32_t>(player.Medal);
  record.TopMedal = player.MedalMax;
  record.VictoryTimes = player.VictoryTimes;
  record.PerfectVictoryTimes = player.FullVictoryTimes;
  record.ArenaLvl = player.ArenaLvl;
  record.LoginTime = secondsNow();
  if (player.FormationIdx < player.FormationDBs.size()) {
    const auto& deck = player.FormationDBs[player.FormationIdx];
    for (size_t slot = 0; slot < deck.ID.size(); ++slot) {
      record.BattleCard_Type.push_back(deck.Type[slot]);
      record.BattleCard_Lvl.push_back(1);
      record.BattleCard_ID.push_back(static_cast<uint16_t>(deck.ID[slot]));
    }
    record.Battle_HeroID = deck.HeroID;
    record.Battle_HeroLvl = 1;
  }
  return {replyFrame(Msg_Resp_PlayerInfo{.PlayerDB = std::move(record)})};
}
