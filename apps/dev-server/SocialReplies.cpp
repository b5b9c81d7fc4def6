#include "apps/dev-server/SocialReplies.h"

#include <algorithm>

#include "src/Msg/GuildMessages.h"
#include "src/Msg/RankMessages.h"
#include "src/Msg/SocialMessages.h"

namespace {

template <class Request>
std::optional<Request> readOrLog(const std::vector<uint8_t>& frame, const DevLog& log) {
  auto request = readRequest<Request>(frame);
  if (!request) {
    log("game: " + std::string(Request::kName) + " too short (" + std::to_string(frame.size()) +
        " bytes), not answered");
  }
  return request;
}

}  // namespace

SocialReplies::SocialReplies(const CannedData& data, DevLog log, DevClock clock)
    : data_(data), log_(std::move(log)), clock_(std::move(clock)) {}

std::optional<std::vector<std::vector<uint8_t>>> SocialReplies::answer(const std::vector<uint8_t>& frame,
                                                                       std::string& name) {
  struct Route {
    uint16_t id;
    std::string_view name;
    Replies (SocialReplies::*reply)(const std::vector<uint8_t>&);
  };
  static constexpr Route kRoutes[] = {
      {Msg_Request_Mail_List::kId, Msg_Request_Mail_List::kName, &SocialReplies::mailList},
      {Msg_Request_PlayerDB::kId, Msg_Request_PlayerDB::kName, &SocialReplies::profile},
      {Msg_Request_PlayerBaseDB::kId, Msg_Request_PlayerBaseDB::kName, &SocialReplies::baseRecords},
      {Msg_Request_ArenaRank::kId, Msg_Request_ArenaRank::kName,
       &SocialReplies::playerRank<Msg_Request_ArenaRank, Msg_Resp_ArenaRank>},
      {Msg_Request_ArenaRankWorld::kId, Msg_Request_ArenaRankWorld::kName,
       &SocialReplies::playerRank<Msg_Request_ArenaRankWorld, Msg_Resp_ArenaRankWorld>},
      {Msg_Request_CombatRank::kId, Msg_Request_CombatRank::kName,
       &SocialReplies::playerRank<Msg_Request_CombatRank, Msg_Resp_CombatRank>},
      {Msg_Request_CombatRankWorld::kId, Msg_Request_CombatRankWorld::kName,
       &SocialReplies::playerRank<Msg_Request_CombatRankWorld, Msg_Resp_CombatRankWorld>},
      {Msg_Request_GuildRank::kId, Msg_Request_GuildRank::kName, &SocialReplies::guildRank},
      {Msg_Request_GuildInfo::kId, Msg_Request_GuildInfo::kName, &SocialReplies::guildInfo},
      {Msg_Request_GuildJoin::kId, Msg_Request_GuildJoin::kName, &SocialReplies::join},
      {Msg_Request_GuildQuit::kId, Msg_Request_GuildQuit::kName, &SocialReplies::quit},
      {Msg_Request_GuildCreate::kId, Msg_Request_GuildCreate::kName, &SocialReplies::create},
      {Msg_Request_GuildDissolve::kId, Msg_Request_GuildDissolve::kName, &SocialReplies::dissolve},
      {Msg_Request_GuildAnnounce::kId, Msg_Request_GuildAnnounce::kName, &SocialReplies::announce},
      {Msg_Request_GuildJoinLimit::kId, Msg_Request_GuildJoinLimit::kName, &SocialReplies::joinLimit},
      {Msg_Request_ReportList::kId, Msg_Request_ReportList::kName, &SocialReplies::reports},
  };
  const uint16_t id = frameId(frame);
  for (const Route& route : kRoutes) {
    if (route.id != id) continue;
    name = route.name;
    return (this->*route.reply)(frame);
  }
  return std::nullopt;
}

SocialReplies::Replies SocialReplies::mailList(const std::vector<uint8_t>& frame) {
  if (!readRequest<Msg_Request_Mail_List>(frame)) {
    log_("game: Msg_Request_Mail_List too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  Msg_Resp_Mail_List reply;
  const int64_t now = clock_();
  for (Msg_Resp_Mail_List::BaseDB mail : data_.play.mails) {
    mail.Time = now - mail.Time;
    reply.BaseDBs.push_back(std::move(mail));
  }
  reply.Len = static_cast<uint8_t>(reply.BaseDBs.size());
  return {replyFrame(std::move(reply))};
}

// The profile shows the level, the medals, the victories and the current deck.
SocialReplies::Replies SocialReplies::profile(const std::vector<uint8_t>& frame) {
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
  record.LoginTime = clock_();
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

std::vector<uint8_t> SocialReplies::friendData() const {
  Msg_Resp_Player_Data_Friend data;
  data.Friends = data_.play.friends;
  data.FriendLen = static_cast<uint8_t>(data.Friends.size());
  data.FriendsWait = data_.play.friendRequests;
  data.WaitLen = static_cast<uint8_t>(data.FriendsWait.size());
  return replyFrame(std::move(data));
}

// The records of the asked ids that the server knows; the others are left out.
SocialReplies::Replies SocialReplies::baseRecords(const std::vector<uint8_t>& frame) {
  const auto request = readOrLog<Msg_Request_PlayerBaseDB>(frame, log_);
  if (!request) return {};
  Msg_Resp_PlayerBaseDB reply;
  for (int64_t id : request->UserIDs) {
    const auto& people = data_.play.people;
    const auto found = std::find_if(people.begin(), people.end(), [id](const auto& p) { return p.UserID == id; });
    if (found != people.end()) reply.MsgPlayerBaseDB.push_back(*found);
    if (id == data_.player.UserID) reply.MsgPlayerBaseDB.push_back(ownBaseRecord());
  }
  reply.Len = static_cast<uint8_t>(reply.MsgPlayerBaseDB.size());
  return {replyFrame(std::move(reply))};
}

// One page: the people and the player by medals, the best first; a later page is empty.
template <class Request, class Reply>
SocialReplies::Replies SocialReplies::playerRank(const std::vector<uint8_t>& frame) {
  const auto request = readOrLog<Request>(frame, log_);
  if (!request) return {};
  std::vector<Msg_Player_Base_DB> ranked = data_.play.people;
  const Msg_Resp_PlayerDataBase& player = data_.player;
  ranked.push_back(ownBaseRecord());
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.Medal > b.Medal; });
  Reply reply;
  reply.CurPage = request->Page;
  reply.SumPage = 1;
  for (size_t place = 0; place < ranked.size(); ++place) {
    if (ranked[place].UserID == player.UserID) reply.Rank = static_cast<decltype(reply.Rank)>(place + 1);
  }
  if (request->Page == 0) reply.PlayerDBs = std::move(ranked);
  reply.Len = static_cast<uint8_t>(reply.PlayerDBs.size());
  return {replyFrame(std::move(reply))};
}

SocialReplies::Replies SocialReplies::guildRank(const std::vector<uint8_t>& frame) {
  const auto request = readOrLog<Msg_Request_GuildRank>(frame, log_);
  if (!request) return {};
  Msg_Resp_GuildRank reply;
  reply.Page = request->Page;
  reply.MaxPage = 1;
  if (request->Page == 0) {
    for (const CannedGuild& guild : data_.play.guilds) {
      reply.GuildID.push_back(guild.ID);
      reply.GuildName.push_back(guild.Name);
      const auto members = std::count_if(data_.play.people.begin(), data_.play.people.end(),
                                         [&guild](const auto& p) { return p.GuildID == guild.ID; });
      reply.GuildMemberNum.push_back(static_cast<uint8_t>(members));
      reply.GuildIcon.push_back(guild.Icon);
      reply.GuildMedalCount.push_back(guild.Medal);
      reply.GuildWeekGivingCount.push_back(0);
      reply.JoinType.push_back(guild.JoinType);
    }
  }
  reply.Len = static_cast<uint8_t>(reply.GuildID.size());
  return {replyFrame(std::move(reply))};
}

// The player attacked each time, with the current deck on both sides.
SocialReplies::Replies SocialReplies::reports(const std::vector<uint8_t>& frame) {
  const auto request = readOrLog<Msg_Request_ReportList>(frame, log_);
  if (!request) return {};
  Msg_Resp_ReportList reply;
  reply.CurPage = request->Page;
  reply.SumPage = 1;
  const Msg_Resp_PlayerDataBase& player = data_.player;
  const int64_t now = clock_();
  for (const CannedReport& canned : request->Page == 0 ? data_.play.reports : std::vector<CannedReport>{}) {
    const auto& people = data_.play.people;
    const auto opponent = std::find_if(people.begin(), people.end(),
                                       [&canned](const auto& p) { return p.UserID == canned.Opponent; });
    if (opponent == people.end()) continue;
    BattleReportRecord report;
    report.ID = canned.ID;
    report.Time = now - canned.AgeSeconds;
    report.WinFlag = canned.WinFlag;
    report.SrcUserID = player.UserID;
    report.SrcServerID = static_cast<uint16_t>(player.ServerID);
    report.SrcName = player.Name;
    report.SrcLvl = player.Lvl;
    report.SrcObtainMedal = canned.ObtainMedal;
    report.SrcMedal = static_cast<int32_t>(player.Medal);
    report.DestUserID = opponent->UserID;
    report.DestServerID = static_cast<uint16_t>(opponent->ServerID);
    report.DestName = opponent->Name;
    report.DestLvl = opponent->Lvl;
    report.DestObtainMedal = static_cast<int8_t>(-canned.ObtainMedal);
    report.DestMedal = opponent->Medal;
    report.DestGuild_ID = opponent->GuildID;
    report.DestGuild_Icon = opponent->GuildIcon;
    report.DestGuild_Name = opponent->GuildName;
    if (player.FormationIdx < player.FormationDBs.size()) {
      const auto& deck = player.FormationDBs[player.FormationIdx];
      for (size_t slot = 0; slot < deck.ID.size(); ++slot) {
        if (deck.ID[slot] == 0) continue;
        for (auto* side : {&report.Src_Card_ID, &report.Dest_Card_ID}) side->push_back(static_cast<uint16_t>(deck.ID[slot]));
        for (auto* side : {&report.Src_Card_Type, &report.Dest_Card_Type}) side->push_back(deck.Type[slot]);
        for (auto* side : {&report.Src_Card_Lvl, &report.Dest_Card_Lvl}) side->push_back(1);
      }
      report.SrcHeroID = report.DestHeroID = static_cast<uint16_t>(deck.HeroID);
      report.SrcHeroLvl = report.DestHeroLvl = 1;
    }
    reply.Reports.push_back(std::move(report));
  }
  reply.Len = static_cast<uint8_t>(reply.Reports.size());
  return {replyFrame(std::move(reply))};
}

std::optional<Msg_Guild_DB> SocialReplies::guildRecord(int64_t id) const {
  if (founded_ && founded_->ID == id && id != 0) {
    Msg_Guild_DB record = *founded_;
    record.Member_UserID = {data_.player.UserID};
    record.Member_Len = 1;
    return record;
  }
  const auto& guilds = data_.play.guilds;
  const auto guild = std::find_if(guilds.begin(), guilds.end(), [id](const auto& g) { return g.ID == id; });
  if (guild == guilds.end()) return std::nullopt;
  Msg_Guild_DB record;
  record.ID = guild->ID;
  record.Name = guild->Name;
  record.Announce = guild->Announce;
  record.JoinType = guild->JoinType;
  record.GuildIcon = guild->Icon;
  record.MedalCount = guild->Medal;
  for (const Msg_Player_Base_DB& person : data_.play.people) {
    if (person.GuildID == guild->ID) record.Member_UserID.push_back(person.UserID);
  }
  if (ownGuild_ == guild->ID) record.Member_UserID.push_back(data_.player.UserID);
  record.Member_Len = static_cast<uint8_t>(record.Member_UserID.size());
  return record;
}

SocialReplies::Replies SocialReplies::guildInfo(const std::vector<uint8_t>& frame) {
  const auto request = readOrLog<Msg_Request_GuildInfo>(frame, log_);
  if (!request) return {};
  auto record = guildRecord(request->GuildID);
  if (!record) {
    log_("game: guild " + std::to_string(request->GuildID) + " is not known, not answered");
    return {};
  }
  return {replyFrame(Msg_Resp_GuildInfo{.MsgGuildDB = std::move(*record)})};
}

// Any known guild takes the player in; an unknown one or a second guild is refused (Ret 1).
SocialReplies::Replies SocialReplies::join(const std::vector<uint8_t>& frame) {
  const auto request = readOrLog<Msg_Request_GuildJoin>(frame, log_);
  if (!request) return {};
  if (ownGuild_ != 0 || !guildRecord(request->GuildID)) {
    log_("game: joining guild " + std::to_string(request->GuildID) + " refused");
    return {replyFrame(Msg_Resp_GuildJoin{.Ret = 1})};
  }
  ownGuild_ = request->GuildID;
  log_("game: the player joins guild " + std::to_string(ownGuild_));
  return {replyFrame(Msg_Resp_GuildJoin{.Ret = 0, .GuildDB = *guildRecord(ownGuild_)})};
}

// A member of a listed guild leaves it; its founder dissolves it instead.
SocialReplies::Replies SocialReplies::quit(const std::vector<uint8_t>& frame) {
  if (!readOrLog<Msg_Request_GuildQuit>(frame, log_)) return {};
  if (ownGuild_ == 0 || ledGuild() != nullptr) {
    log_("game: quitting refused (the player is in no guild he may quit)");
    return {replyFrame(Msg_Resp_GuildQuit{.Ret = 1})};
  }
  log_("game: the player quits guild " + std::to_string(ownGuild_));
  ownGuild_ = 0;
  const Msg_Resp_PlayerDataBase& player = data_.player;
  return {replyFrame(Msg_Resp_GuildQuit{.Ret = 0, .OpeUserID = player.UserID, .OpeUserName = player.Name})};
}

// A player in no guild founds one under a name; he leads it as its only member. Its id follows
// those of the listed guilds and of any founded before in the run.
SocialReplies::Replies SocialReplies::create(const std::vector<uint8_t>& frame) {
  const auto request = readOrLog<Msg_Request_GuildCreate>(frame, log_);
  if (!request) return {};
  if (ownGuild_ != 0 || request->Name.empty()) {
    log_("game: founding a guild refused");
    return {replyFrame(Msg_Resp_GuildCreate{.Ret = 1})};
  }
  int64_t id = founded_ ? founded_->ID : 0;
  for (const CannedGuild& guild : data_.play.guilds) id = std::max(id, guild.ID);
  founded_ = Msg_Guild_DB{.ID = id + 1,
                          .Name = request->Name,
                          .Announce = request->Announce,
                          .Limit_Lvl = request->Limit_Lvl,
                          .Limit_Medal = request->Limit_Medal,
                          .JoinType = request->JoinType,
                          .GuildIcon = request->GuildIcon};
  ownGuild_ = founded_->ID;
  log_("game: the player founds guild " + std::to_string(ownGuild_));
  return {replyFrame(Msg_Resp_GuildCreate{.Ret = 0,
                                          .GuildID = founded_->ID,
                                          .GuildIcon = founded_->GuildIcon,
                                          .Name = founded_->Name,
                                          .Limit_Lvl = founded_->Limit_Lvl,
                                          .Limit_Medal = founded_->Limit_Medal,
                                          .JoinType = founded_->JoinType,
                                          .Announce = founded_->Announce})};
}

// The answer's 1 is the success.
SocialReplies::Replies SocialReplies::dissolve(const std::vector<uint8_t>& frame) {
  if (!readOrLog<Msg_Request_GuildDissolve>(frame, log_)) return {};
  if (ledGuild() == nullptr) {
    log_("game: dissolving refused (the player leads no guild)");
    return {replyFrame(Msg_Resp_GuildDissolve{.Ret = 0})};
  }
  log_("game: the player dissolves guild " + std::to_string(ownGuild_));
  founded_.reset();
  ownGuild_ = 0;
  return {replyFrame(Msg_Resp_GuildDissolve{.Ret = 1})};
}

SocialReplies::Replies SocialReplies::announce(const std::vector<uint8_t>& frame) {
  const auto request = readOrLog<Msg_Request_GuildAnnounce>(frame, log_);
  Msg_Guild_DB* led = request ? ledGuildFor("an announcement") : nullptr;
  if (led == nullptr) return {};
  led->Announce = request->Announce;
  return {replyFrame(Msg_Resp_GuildAnnounce{.Announce = led->Announce})};
}

SocialReplies::Replies SocialReplies::joinLimit(const std::vector<uint8_t>& frame) {
  const auto request = readOrLog<Msg_Request_GuildJoinLimit>(frame, log_);
  Msg_Guild_DB* led = request ? ledGuildFor("join rules") : nullptr;
  if (led == nullptr) return {};
  led->Limit_Lvl = request->Limit_Lvl;
  led->Limit_Medal = request->Limit_Medal;
  led->JoinType = request->JoinType;
  return {replyFrame(
      Msg_Resp_GuildJoinLimit{.Limit_Lvl = led->Limit_Lvl, .Limit_Medal = led->Limit_Medal, .JoinType = led->JoinType})};
}

Msg_Guild_DB* SocialReplies::ledGuild() {
  return founded_ && ownGuild_ == founded_->ID ? &*founded_ : nullptr;
}

Msg_Guild_DB* SocialReplies::ledGuildFor(const std::string& what) {
  Msg_Guild_DB* led = ledGuild();
  if (led == nullptr) log_("game: " + what + " of a guild the player does not lead, not answered");
  return led;
}

// The player's own base record, in the guild joined or founded in this run.
Msg_Player_Base_DB SocialReplies::ownBaseRecord() const {
  const Msg_Resp_PlayerDataBase& player = data_.player;
  Msg_Player_Base_DB own{.UserID = player.UserID,
                         .ServerID = player.ServerID,
                         .Name = player.Name,
                         .Lvl = player.Lvl,
                         .Medal = static_cast<int32_t>(player.Medal),
                         .ArenaLvl = player.ArenaLvl};
  if (auto guild = guildRecord(ownGuild_)) {
    own.GuildID = guild->ID;
    own.GuildName = guild->Name;
    own.GuildIcon = guild->GuildIcon;
    if (founded_ && founded_->ID == guild->ID) own.GuildPost = E_GUILD_POST_CAPTAIN;
  }
  return own;
}
