/*
 * Answers the guild requests of the one player by checking each against the shared SocialWorld,
 * changing that world only after the check has passed, and building the reply from the result.
 * answer() finds the handler for a frame through a route table, and the handlers keep no guild
 * state of their own. Refusals are logged and mostly sent back as a code in Ret, while the two
 * settings requests are dropped without a reply. Leaving a guild, by quitting or dissolving, also
 * goes through GuildAidReplies, which supplies the time until which the player may not give.
 */
#include "apps/dev-server/GuildReplies.h"

#include "host/constants/Enums.h"
#include "src/Enum.h"

namespace {

// The refusals the client tells apart.
constexpr uint8_t kRefused = 1;
// A code has a meaning only within its own answer: 2 is a taken name when founding a guild but a
// closed guild when joining one.
constexpr uint8_t kAlreadyInAGuild = 1;
constexpr uint8_t kNameTaken = 2;
constexpr uint8_t kNoName = 4;
constexpr uint8_t kNotOpen = 2;
constexpr uint8_t kNoSuchGuild = 3;
// This answer runs the other way round from the rest, where Ret 0 is the success, so the two
// values have names of their own.
constexpr uint8_t kDissolved = 1;  // the dissolve answer's success
constexpr uint8_t kNotDissolved = 0;

// Whether a member of post `actor` may raise (or lower, or remove) a member of post `target`:
// nobody acts on an equal or higher post; a vice-chairman raises only plain members, an elite
// only lowers or removes them.
bool mayChangePost(uint8_t actor, uint8_t target, bool raise) {
  // The posts are compared as numbers, so the rules here depend on the enum rising with rank. This
  // test comes first and covers the captain too.
  if (target >= actor) return false;
  if (actor == E_GUILD_POST_CAPTAIN) return true;
  // Without a raise, a vice-chairman may act on every post this far down; a raise additionally
  // needs a plain member.
  if (actor == E_GUILD_POST_VICECHAIRMAN) return !raise || target == E_GUILD_POST_NONE;
  return actor == E_GUILD_POST_ELITE && !raise && target == E_GUILD_POST_NONE;
}

}  // namespace

// The data, the world and the aid replies are held by reference and must outlive this object.
GuildReplies::GuildReplies(const CannedData& data, SocialWorld& world, GuildAidReplies& aid,
                           DevLog log)
    : data_(data), world_(world), aid_(aid), log_(std::move(log)) {}

std::optional<Replies> GuildReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  using Self = GuildReplies;
  // The table is built once, on the first call, and serves every instance, since it holds only
  // member pointers and is given the object with each call. A new request needs its handler added
  // here to be reached.
  static const RequestRoutes<Self> routes = RequestRoutes<Self>()
                                                .on(&Self::info)
                                                .on(&Self::search)
                                                .on(&Self::join)
                                                .on(&Self::quit)
                                                .on(&Self::create)
                                                .on(&Self::dissolve)
                                                .on(&Self::announce)
                                                .on(&Self::joinLimit)
                                                .on(&Self::post)
                                                .on(&Self::kick);
  return routes.answer(*this, frame, name, log_);
}

// The pointer leads into the world's own record, so what announce() and joinLimit() write through
// it is the change itself. A high post in a guild the player did not found still gives nullptr.
Msg_Guild_DB* GuildReplies::settingsOfOwnGuild() {
  return world_.ownPost() >= E_GUILD_POST_VICECHAIRMAN ? world_.foundedGuild() : nullptr;
}

std::optional<uint8_t> GuildReplies::postOfMate(int64_t userId) const {
  const Msg_Player_Base_DB* mate = world_.person(userId);
  // The test for guild 0 is needed because a player without a guild would otherwise match every
  // person whose GuildID is 0 as well.
  if (mate == nullptr || world_.ownGuild() == 0 || mate->GuildID != world_.ownGuild())
    return std::nullopt;
  return mate->GuildPost;
}

// A guild the server does not know is answered as no guild (id 0).
Replies GuildReplies::info(const Msg_Request_GuildInfo& request) {
  auto record = world_.guildRecord(request.GuildID);
  if (!record) log_("game: guild " + std::to_string(request.GuildID) + " is not known");
  return {replyFrame(Msg_Resp_GuildInfo{.MsgGuildDB = record.value_or(Msg_Guild_DB{})})};
}

Replies GuildReplies::search(const Msg_Request_GuildSearch& request) {
  // As in info(), a miss is still answered, with an empty record.
  auto record = world_.guildNamed(request.Name);
  if (!record) log_("game: no guild named \"" + request.Name + "\"");
  return {replyFrame(Msg_Resp_GuildSearch{.MsgGuildDB = record.value_or(Msg_Guild_DB{})})};
}

// A player in no guild joins a guild open to anyone whose medal limit he reaches.
Replies GuildReplies::join(const Msg_Request_GuildJoin& request) {
  const auto guild = world_.guildRecord(request.GuildID);
  // The first reason that applies is the one sent, so a player already in a guild gets 1 even if
  // the guild he asks for is unknown. The test for a missing guild has to stay ahead of those that
  // read its fields. Medals equal to the limit are enough: with a limit of 500, a player with 499
  // is refused and one with 500 gets in.
  const uint8_t refusal = world_.ownGuild() != 0 ? kAlreadyInAGuild
                          : !guild               ? kNoSuchGuild
                          : guild->JoinType != GuildJoinType::AllowAnyPerson ||
                                  guild->Member_Len >= MAX_GUILD_MEMBER_NUM ||
                                  world_.ownBaseRecord().Medal < guild->Limit_Medal
                              ? kNotOpen
                              : 0;
  if (refusal != 0) {
    log_("game: joining guild " + std::to_string(request.GuildID) + " refused");
    return {replyFrame(Msg_Resp_GuildJoin{.Ret = refusal})};
  }
  world_.join(request.GuildID);
  log_("game: the player joins guild " + std::to_string(request.GuildID));
  // The record is fetched again because `guild` was copied before the join. The dereference relies
  // on that earlier lookup having found the guild.
  return {
      replyFrame(Msg_Resp_GuildJoin{.Ret = 0, .GuildDB = *world_.guildRecord(request.GuildID)})};
}

// A member of a listed guild leaves it; the founder of a guild dissolves it instead.
Replies GuildReplies::quit(const Msg_Request_GuildQuit&) {
  if (world_.ownGuild() == 0 || world_.foundedGuild() != nullptr) {
    log_("game: quitting refused (the player is in no guild he may quit)");
    return {replyFrame(Msg_Resp_GuildQuit{.Ret = kRefused})};
  }
  // Logged before leave(), while ownGuild() still names the guild being left.
  log_("game: the player quits guild " + std::to_string(world_.ownGuild()));
  world_.leave();
  // guildLeft() is more than a read: it drops the player's own aid requests and starts his wait,
  // so it belongs only on the path where he really leaves.
  return {replyFrame(Msg_Resp_GuildQuit{.Ret = 0,
                                        .GuildGivingCoolTime = aid_.guildLeft(),
                                        .OpeUserID = world_.playerId(),
                                        .OpeUserName = world_.playerName()})};
}

// A player in no guild founds one under a name no guild has; he leads it.
Replies GuildReplies::create(const Msg_Request_GuildCreate& request) {
  // An empty name is caught before the lookup, so it is reported as missing and not as taken.
  const uint8_t refusal = world_.ownGuild() != 0            ? kAlreadyInAGuild
                          : request.Name.empty()            ? kNoName
                          : world_.guildNamed(request.Name) ? kNameTaken
                                                            : 0;
  if (refusal != 0) {
    log_("game: founding a guild refused");
    return {replyFrame(Msg_Resp_GuildCreate{.Ret = refusal})};
  }
  const int64_t id = world_.found({.Name = request.Name,
                                   .Announce = request.Announce,
                                   .Limit_Lvl = request.Limit_Lvl,
                                   .Limit_Medal = request.Limit_Medal,
                                   .JoinType = request.JoinType,
                                   .GuildIcon = request.GuildIcon},
                                  data_.play.guildAid.recruits);
  log_("game: the player founds guild " + std::to_string(id));
  // The reply is filled from the stored record and not from the request, so the client is told
  // what the world holds. The pointer may be dereferenced because found() has just run.
  const Msg_Guild_DB& founded = *world_.foundedGuild();
  return {replyFrame(Msg_Resp_GuildCreate{.Ret = 0,
                                          .GuildID = founded.ID,
                                          .GuildIcon = founded.GuildIcon,
                                          .Name = founded.Name,
                                          .Limit_Lvl = founded.Limit_Lvl,
                                          .Limit_Medal = founded.Limit_Medal,
                                          .JoinType = founded.JoinType,
                                          .Announce = founded.Announce})};
}

// The captain of a guild founded in the run dissolves it once he is its only member.
Replies GuildReplies::dissolve(const Msg_Request_GuildDissolve&) {
  // A single member left means the captain himself; with 2 or more the request is refused, so his
  // mates have to be gone first.
  const auto own = world_.guildRecord(world_.ownGuild());
  if (world_.foundedGuild() == nullptr || world_.ownPost() != E_GUILD_POST_CAPTAIN || !own ||
      own->Member_Len > 1) {
    log_("game: dissolving refused (the player leads no guild of his alone)");
    return {replyFrame(Msg_Resp_GuildDissolve{.Ret = kNotDissolved})};
  }
  log_("game: the player dissolves guild " + std::to_string(world_.ownGuild()));
  world_.leave();
  return {replyFrame(
      Msg_Resp_GuildDissolve{.Ret = kDissolved, .GuildGivingCoolTime = aid_.guildLeft()})};
}

// The answers carry no refusal: a guild whose settings the player may not change is not answered.
Replies GuildReplies::announce(const Msg_Request_GuildAnnounce& request) {
  Msg_Guild_DB* own = settingsOfOwnGuild();
  if (own == nullptr) {
    log_("game: an announcement of a guild the player may not change, not answered");
    // The empty list marks a request that was recognised but gets no reply; the log line is its
    // only trace.
    return {};
  }
  own->Announce = request.Announce;
  return {replyFrame(Msg_Resp_GuildAnnounce{.Announce = own->Announce})};
}

Replies GuildReplies::joinLimit(const Msg_Request_GuildJoinLimit& request) {
  Msg_Guild_DB* own = settingsOfOwnGuild();
  if (own == nullptr) {
    log_("game: join rules of a guild the player may not change, not answered");
    return {};
  }
  // All three rules are overwritten together, so a request has to carry the unchanged ones too.
  own->Limit_Lvl = request.Limit_Lvl;
  own->Limit_Medal = request.Limit_Medal;
  own->JoinType = request.JoinType;
  // join() lets players in only under AllowAnyPerson, hence "no more" for every other join type.
  log_("game: guild " + std::to_string(own->ID) + " takes members " +
       (own->JoinType == GuildJoinType::AllowAnyPerson
            ? "with " + std::to_string(own->Limit_Medal) + " medals"
            : std::string("no more")));
  return {replyFrame(Msg_Resp_GuildJoinLimit{
      .Limit_Lvl = own->Limit_Lvl, .Limit_Medal = own->Limit_Medal, .JoinType = own->JoinType})};
}

// A post one step above or below a mate's present one.
Replies GuildReplies::post(const Msg_Request_GuildPost& request) {
  const auto post = postOfMate(request.DestUserID);
  // From post p only p + 1 and p - 1 pass, so asking for the post a mate already has is refused
  // and a rise of two posts takes two requests.
  const bool raise = post && request.Post == *post + 1;
  const bool lower = post && *post > E_GUILD_POST_NONE && request.Post == *post - 1;
  // The test for a missing post comes first, which keeps the later *post from reading an empty
  // optional.
  if (!post || request.Post > E_GUILD_POST_CAPTAIN || !(raise || lower) ||
      !mayChangePost(world_.ownPost(), *post, raise)) {
    log_("game: post " + std::to_string(request.Post) + " for " +
         std::to_string(request.DestUserID) + " refused");
    return {replyFrame(Msg_Resp_GuildPost{.Ret = kRefused, .DestUserID = request.DestUserID})};
  }
  world_.setPost(request.DestUserID, request.Post);
  log_("game: " + std::to_string(request.DestUserID) + " takes post " +
       std::to_string(request.Post));
  return {replyFrame(
      Msg_Resp_GuildPost{.Ret = 0, .DestUserID = request.DestUserID, .Post = request.Post})};
}

Replies GuildReplies::kick(const Msg_Request_GuildKick& request) {
  const auto post = postOfMate(request.DestUserID);
  // A removal is weighed like a lowering, so whoever may lower a mate may also remove him.
  if (!post || !mayChangePost(world_.ownPost(), *post, false)) {
    log_("game: removing " + std::to_string(request.DestUserID) + " refused");
    return {replyFrame(Msg_Resp_GuildKick{.Ret = kRefused, .DestUserID = request.DestUserID})};
  }
  world_.removeMember(request.DestUserID);
  log_("game: " + std::to_string(request.DestUserID) + " is removed from guild " +
       std::to_string(world_.ownGuild()));
  return {replyFrame(Msg_Resp_GuildKick{.Ret = 0, .DestUserID = request.DestUserID})};
}
