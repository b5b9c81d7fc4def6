/*
 * Answers two kinds of guild aid: copies of a card and help with a building's upgrade. Open
 * requests are kept by the asking member's id, one map for each kind, so a member has at most one
 * of each. The constructor fills the maps with canned requests, ask and applyForHelp add the
 * player's own, and give and help count up those of his mates. Two times gate the card side: when
 * the player may ask again and until when he may not give.
 */
#include "apps/dev-server/GuildAidReplies.h"

#include <algorithm>

namespace {
// The two constants share a number but belong to different fields: kRefused is the Ret of an
// answer, kOpen the Flag of a stored request.
constexpr uint8_t kRefused = 1;
constexpr uint8_t kOpen = 1;
}  // namespace

// `data`, `world` and `city` are used by reference for the whole run and have to outlive this
// object. The world must already hold its people, since the canned requests look up their askers
// here.
GuildAidReplies::GuildAidReplies(const CannedData& data, SocialWorld& world,
                                 const CityReplies& city, DevLog log, DevClock clock)
    : rules_(data.play.guildAid),
      world_(world),
      city_(city),
      log_(std::move(log)),
      clock_(std::move(clock)) {
  // One reading of the clock serves all canned requests. Their ages count back from it: at 10000,
  // a request with AgeSeconds 600 gets ReqTime 9400.
  const int64_t now = clock_();
  for (const CannedAidRequest& canned : data.play.aidRequests) {
    // Each canned request has to name a person the world knows, because his name and guild post
    // are copied from the record.
    const Msg_Player_Base_DB& asking = *world_.person(canned.UserID);
    // Stored under the asker's id, so a second canned request of the same person would replace the
    // first.
    cardRequests_[canned.UserID] = {.ReqUserID = canned.UserID,
                                    .ReqTime = now - canned.AgeSeconds,
                                    .Flag = kOpen,
                                    .CardBaseID = canned.CardBaseID,
                                    .CardType = canned.CardType,
                                    .CardNum = canned.CardNum,
                                    .ProNum = canned.ProNum,
                                    .ReqName = asking.Name,
                                    .Post = asking.GuildPost};
  }
  for (const CannedBuildHelp& canned : data.play.buildHelps) {
    const Msg_Player_Base_DB& asking = *world_.person(canned.UserID);
    buildRequests_[canned.UserID] = {.ReqUserID = canned.UserID,
                                     .ReqTime = now - canned.AgeSeconds,
                                     .Flag = kOpen,
                                     .BuildBaseID = canned.BuildBaseID,
                                     .MaxNum = canned.MaxNum,
                                     .ProNum = canned.ProNum,
                                     .ReqName = asking.Name,
                                     .Post = asking.GuildPost};
  }
}

std::optional<Replies> GuildAidReplies::answer(const std::vector<uint8_t>& frame,
                                               std::string& name) {
  using Self = GuildAidReplies;
  static const RequestRoutes<Self> routes = RequestRoutes<Self>()
                                                .on(&Self::listing)
                                                .on(&Self::ask)
                                                .on(&Self::give)
                                                .on(&Self::applyForHelp)
                                                .on(&Self::help);
  return routes.answer(*this, frame, name, log_);
}

// The test for guild 0 has to come first: without it, a player in no guild would share a "guild"
// with anyone whose GuildID is 0. The player himself counts as a member without a look at his
// record; an unknown id does not.
bool GuildAidReplies::inOwnGuild(int64_t userId) const {
  if (world_.ownGuild() == 0) return false;
  if (userId == world_.playerId()) return true;
  const Msg_Player_Base_DB* mate = world_.person(userId);
  return mate != nullptr && mate->GuildID == world_.ownGuild();
}

// Drops the player's own two requests and starts the cooling of his giving: at clock 5000 with a
// rule of 600 seconds he may give again at 5600. The requests of others stay stored, and
// inOwnGuild hides them while he is not in their guild. askAgainAt_ is kept, so leaving does not
// shorten the wait to ask again.
int64_t GuildAidReplies::guildLeft() {
  cardRequests_.erase(world_.playerId());
  buildRequests_.erase(world_.playerId());
  givingCoolUntil_ = clock_() + rules_.givingCoolSeconds;
  return givingCoolUntil_;
}

// One page with the open card requests of the player's guild and the two times, then the open
// building requests as their updates.
Replies GuildAidReplies::listing(const Msg_Request_GuildAidInfo&) {
  Msg_Resp_GuildAidInfo reply{
      .End = 1, .GuildReqGivingResetTime = askAgainAt_, .GuildGivingCoolTime = givingCoolUntil_};
  // Requests past the limit of the page are left out, not put on a second page, which is why End
  // is fixed at 1. The building requests below have no such limit, as each travels in its own
  // frame.
  for (const auto& [userId, request] : cardRequests_) {
    if (inOwnGuild(userId) && reply.GuildAidDB.size() < MAX_MSG_GUILD_AID_NUM)
      reply.GuildAidDB[userId] = request;
  }
  // Len has to be taken before the next line moves the reply away.
  reply.Len = static_cast<uint8_t>(reply.GuildAidDB.size());
  Replies replies{replyFrame(std::move(reply))};
  for (const auto& [userId, request] : buildRequests_) {
    if (inOwnGuild(userId))
      replies.push_back(
          replyFrame(Msg_Resp_GuildBuildAidUpdate{.UserID = userId, .ReqBuildAidDB = request}));
  }
  return replies;
}

// A member asks his guild for copies of one card, one request at a time and not again before its
// time; the guild sees his request.
Replies GuildAidReplies::ask(const Msg_Request_GuildGivingAid& request) {
  const int64_t now = clock_();
  const int64_t player = world_.playerId();
  // The request must name the player himself as the one who asks. Reaching askAgainAt_ exactly is
  // enough to ask again, but a request of his that is still stored refuses a new one even after
  // that time.
  if (world_.ownGuild() == 0 || request.DestUserID != player || request.CardNum == 0 ||
      now < askAgainAt_ || cardRequests_.contains(player)) {
    log_("game: asking the guild for cards refused");
    return {
        replyFrame(Msg_Resp_GuildGivingAid{.Ret = kRefused, .ReqGivingResetTime = askAgainAt_})};
  }
  // Counted from the asking, not from when the request is filled: asked at 1000 with a reset of 60
  // seconds, the next may come at 1060. A refusal returns above this line, so a failed try does
  // not push the time back.
  askAgainAt_ = now + rules_.askResetSeconds;
  const Msg_Player_Base_DB own = world_.ownBaseRecord();
  // `asked` refers to the entry in the map, so the update sent below shows what was stored. Fields
  // not named here keep their defaults.
  const Msg_Guild_Req_aid& asked = cardRequests_[player] = {.ReqUserID = player,
                                                            .ReqTime = now,
                                                            .Flag = kOpen,
                                                            .CardBaseID = request.CardBaseID,
                                                            .CardType = request.CardType,
                                                            .CardNum = request.CardNum,
                                                            .ReqName = own.Name,
                                                            .Post = own.GuildPost};
  log_("game: the player asks his guild for " + std::to_string(request.CardNum) + " of card " +
       std::to_string(request.CardBaseID));
  return {replyFrame(Msg_Resp_GuildGivingAid{.Ret = 0, .ReqGivingResetTime = askAgainAt_}),
          replyFrame(Msg_Resp_GuildAidUpdate{.UserID = player, .ReqAidDB = asked})};
}

// One copy of a card the player holds to a mate's open request for that card, while it wants
// more and giving is not cooling; the copy leaves the player's card, whose update follows.
Replies GuildAidReplies::give(const Msg_Request_GuildGiving& request) {
  const auto asked = cardRequests_.find(request.DestUserID);
  // The test against end() comes first, since the later ones read through the iterator. A request
  // is full when ProNum reaches CardNum, and it then takes no more copies although it stays in the
  // map.
  const bool open = asked != cardRequests_.end() && request.DestUserID != world_.playerId() &&
                    inOwnGuild(request.DestUserID) && asked->second.CardType == request.CardType &&
                    asked->second.CardBaseID == request.CardBaseID &&
                    asked->second.ProNum < asked->second.CardNum;
  std::optional<Msg_Card_DB> held = world_.player().card(request.CardType, request.CardBaseID);
  // `held` is tested before its Num is read. Exactly one copy goes with each request, and at the
  // very second of givingCoolUntil_ giving is allowed again.
  if (!open || request.GivingNum != 1 || clock_() < givingCoolUntil_ || !held || held->Num == 0) {
    log_("game: giving a card to " + std::to_string(request.DestUserID) + " refused");
    return {replyFrame(Msg_Resp_GuildGiving{.Ret = kRefused})};
  }
  // `held` is a copy of the player's card, so the lower count takes effect through setCard. The
  // check above ensures Num is at least 1, which keeps the count from going below zero.
  --held->Num;
  world_.player().setCard(*held);
  Msg_Guild_Req_aid& given = asked->second;
  // ProNum counts the copies from everyone, AidNum those the player gave. With CardNum 5 and
  // ProNum 4, this copy makes ProNum 5, and the next one is refused.
  ++given.ProNum;
  ++given.AidNum;
  log_("game: the player gives card " + std::to_string(request.CardBaseID) + " to " +
       std::to_string(request.DestUserID));
  Replies replies{replyFrame(Msg_Resp_GuildGiving{.Ret = 0}),
                  replyFrame(Msg_Resp_GuildAidUpdate{.UserID = request.DestUserID, .ReqAidDB = given})};
  // Runs after setCard and after the two replies are in the list, so the card's update comes last.
  world_.player().reportChanges(replies);
  return replies;
}

// The guild is asked to help with the upgrade of a building of the city that is upgrading, one
// request at a time.
Replies GuildAidReplies::applyForHelp(const Msg_Request_GuildBuildSpeedUpApply& request) {
  const int64_t now = clock_();
  const auto& buildings = city_.city().BuildDB;
  // The building is found by its ID, but the request stores its BaseID, and that is what help
  // compares later.
  const auto building = std::find_if(buildings.begin(), buildings.end(),
                                     [&request](const auto& b) { return b.ID == request.ID; });
  const int64_t player = world_.playerId();
  // An upgrade that ends at this very second counts as finished: with UpgradeEndTime 500, asking
  // works at 499 and is refused at 500.
  if (world_.ownGuild() == 0 || building == buildings.end() || building->UpgradeEndTime <= now ||
      buildRequests_.contains(player)) {
    log_("game: asking the guild to help with building " + std::to_string(request.ID) + " refused");
    return {replyFrame(Msg_Resp_GuildBuildSpeedUpApply{.Ret = kRefused})};
  }
  const Msg_Player_Base_DB own = world_.ownBaseRecord();
  // MaxNum comes from the rules, while a canned request brings its own. The city is read here and
  // not changed.
  const Msg_Guild_Req_Build_Aid& asked = buildRequests_[player] = {.ReqUserID = player,
                                                                   .ReqTime = now,
                                                                   .Flag = kOpen,
                                                                   .BuildBaseID = building->BaseID,
                                                                   .MaxNum = rules_.helpsPerRequest,
                                                                   .ReqName = own.Name,
                                                                   .Post = own.GuildPost};
  log_("game: the player asks his guild to help with building " + std::to_string(request.ID));
  return {replyFrame(Msg_Resp_GuildBuildSpeedUpApply{.Ret = 0}),
          replyFrame(Msg_Resp_GuildBuildAidUpdate{.UserID = player, .ReqBuildAidDB = asked})};
}

// One help, once per request, to a mate's open request for that building while it takes more.
Replies GuildAidReplies::help(const Msg_Request_GuildBuildSpeedUpAssist& request) {
  const auto asked = buildRequests_.find(request.DestUserID);
  // AidNum marks whether the player has already helped, so a second help is refused even while
  // ProNum is below MaxNum. Unlike giving a card, helping does not look at the cooling time.
  const bool open = asked != buildRequests_.end() && request.DestUserID != world_.playerId() &&
                    inOwnGuild(request.DestUserID) &&
                    asked->second.BuildBaseID == request.BuildBaseID && asked->second.AidNum == 0 &&
                    asked->second.ProNum < asked->second.MaxNum;
  if (!open) {
    log_("game: helping " + std::to_string(request.DestUserID) + " refused");
    return {replyFrame(Msg_Resp_GuildBuildSpeedUpAssist{.Ret = kRefused})};
  }
  Msg_Guild_Req_Build_Aid& helped = asked->second;
  // With MaxNum 5 and ProNum 4 this help is the last that fits. The request stays in the map with
  // its new counts, so listing goes on showing it.
  ++helped.ProNum;
  helped.AidNum = 1;
  log_("game: the player helps " + std::to_string(request.DestUserID) + " with building " +
       std::to_string(request.BuildBaseID));
  return {replyFrame(Msg_Resp_GuildBuildSpeedUpAssist{.Ret = 0}),
          replyFrame(
              Msg_Resp_GuildBuildAidUpdate{.UserID = request.DestUserID, .ReqBuildAidDB = helped})};
}
