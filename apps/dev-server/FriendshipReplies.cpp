/*
 * Runs at most one friendship battle at a time through three optional slots: the player's own open
 * challenge, the challenge offered to him and the running battle. apply fills the first, due or
 * takeUp empties a challenge and lets start fill the battle, and leave empties the battle and may
 * fill the offer. A refused request leaves the slots as they were. The caller has to poll due,
 * since no request triggers the acceptance of the player's challenge.
 */
#include "apps/dev-server/FriendshipReplies.h"

#include <algorithm>

#include "apps/dev-server/BattlePlayers.h"
#include "host/HostConstants.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Logic/FriendshipBattleManager.h"

namespace {

// These three are the State of a challenge update: kGone goes out on cancel, kTakenUp on start and
// kOver on leave.
constexpr uint8_t kGone = 0;
constexpr uint8_t kOver = 1;
constexpr uint8_t kTakenUp = 2;
// The leave's Score and an update's scores: 0 lost, 1 won, 2 drawn.
constexpr uint8_t kLost = 0;
constexpr uint8_t kWon = 1;
constexpr uint8_t kDrawn = 2;

// Folds the 32-bit score into three results: 0 and 1 pass through, and anything else, such as 3 or
// -1, counts as drawn, so the cast never cuts a number short.
uint8_t resultOf(int32_t score) { return score == kLost || score == kWon ? static_cast<uint8_t>(score) : kDrawn; }
// The same battle seen from the other side: 1 - 0 gives 1 and 1 - 1 gives 0. A draw needs its own
// branch, as 1 - 2 would be cast to 255.
uint8_t otherSide(uint8_t result) { return result == kDrawn ? kDrawn : static_cast<uint8_t>(1 - result); }

}  // namespace

// `data` and `social` are kept as references, so both have to outlive this object.
FriendshipReplies::FriendshipReplies(const CannedData& data, const SocialReplies& social, DevLog log,
                                     DevClock clock)
    : data_(data), social_(social), log_(std::move(log)), clock_(std::move(clock)) {}

// An optional that holds an empty list means the request belongs here but gets no reply, as for a
// leave without a battle. That differs from nothing, which lets the caller offer the frame
// elsewhere.
std::optional<Replies> FriendshipReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  using Self = FriendshipReplies;
  static const RequestRoutes<Self> routes =
      RequestRoutes<Self>().on(&Self::apply).on(&Self::cancel).on(&Self::takeUp);
  switch (frameId(frame)) {
    case _MSG_REQUEST_FRIENDSHIP_BATTLE_LOADING_OVER:
      name = "MSG_REQUEST_FRIENDSHIP_BATTLE_LOADING_OVER";
      return loadingOver(frame);
    case _MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE:
      name = "MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE";
      return leave(frame);
    default:
      return routes.answer(*this, frame, name, log_);
  }
}

// The result has three meanings for apply: nothing is a refusal, a record with UserID 0 is a guild
// challenge nobody takes up, and any other record is the taker. A type that is not private is
// treated as guild, so the caller must sort out unknown types first.
std::optional<Msg_Player_Base_DB> FriendshipReplies::takerOf(uint8_t type, int64_t userId) const {
  const SocialWorld& world = social_.world();
  if (type == E_FriendshipBattleType_Private) {
    const Msg_Player_Base_DB* person = world.person(userId);
    // Being a friend is not enough: the battle's opponent is built from the person's record, so
    // the world has to hold one.
    if (person == nullptr || !social_.isFriend(userId)) return std::nullopt;
    return *person;
  }
  const auto& people = world.people();
  // The first match in the order of the world's people wins. The caller must have ruled out guild
  // 0, or a person whose GuildID is 0 would match a player who is in no guild.
  const auto mate = std::find_if(people.begin(), people.end(),
                                 [&](const Msg_Player_Base_DB& p) { return p.GuildID == world.ownGuild(); });
  if (mate == people.end()) return Msg_Player_Base_DB{};  // nobody yet: the challenge stays open
  return *mate;
}

Replies FriendshipReplies::apply(const Msg_Request_FriendshipBattleApply& request) {
  auto refuse = [this](uint8_t code, const std::string& why) {
    log_("game: a friendship challenge refused (" + std::to_string(code) + "): " + why);
    return Replies{replyFrame(Msg_Resp_FriendshipBattleApply{.Ret = code})};
  };
  // The order of the checks decides which code the client sees: a running battle is reported
  // before an open challenge, and both before a wrong target.
  if (battle_) return refuse(kInBattle, "a friendship battle runs");
  if (own_) return refuse(kChallengeOpen, "the player's challenge is still open");
  const bool guild = request.Type == E_FriendshipBattleType_Guild;
  if (!guild && request.Type != E_FriendshipBattleType_Private) {
    return refuse(kNobodyToChallenge, "a challenge of kind " + std::to_string(request.Type));
  }
  if (guild && social_.world().ownGuild() == 0) return refuse(kNobodyToChallenge, "the player is in no guild");
  auto taker = takerOf(request.Type, request.UserID);
  if (!taker) return refuse(kNobodyToChallenge, std::to_string(request.UserID) + " is no friend of the player's");
  // With the clock at 1000, takenUpAt is 1003: a poll of due at 1002 does nothing, one at 1003
  // starts the battle.
  own_ = Challenge{.type = request.Type, .takenUpAt = clock_() + kAcceptSeconds};
  // The record with UserID 0 is dropped here and the taker stays empty. due passes over such a
  // challenge however late it is, so it lasts until cancel.
  if (taker->UserID != 0) own_->taker = *taker;
  log_("game: the player challenges " +
       (own_->taker ? "\"" + own_->taker->Name.str() + "\", who takes it up in " + std::to_string(kAcceptSeconds) + " s"
                    : std::string("his guild, where nobody takes it up")));
  return {replyFrame(Msg_Resp_FriendshipBattleApply{.Ret = 0})};
}

Replies FriendshipReplies::cancel(const Msg_Request_FriendshipBattleCancel&) {
  if (!own_) {
    log_("game: a friendship challenge withdrawn while none is open");
    return {};
  }
  // Emptying the slot is what keeps a later due from starting the battle. The update names the
  // challenge by the player's own id, the same id due gives the battle that grows out of it.
  own_.reset();
  log_("game: the player's friendship challenge is withdrawn");
  return {replyFrame(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = social_.world().playerId(), .State = kGone})};
}

Replies FriendshipReplies::due() {
  // The time is compared at each poll, so a late poll only delays the start: a challenge to be
  // taken up at 1003 and polled at 1010 still starts its battle.
  if (!own_ || !own_->taker || clock_() < own_->takenUpAt) return {};
  // The challenge leaves its slot before the battle starts, so the next poll finds nothing and
  // own_ and battle_ are never set together.
  const Challenge challenge = *std::exchange(own_, std::nullopt);
  const std::string takerName = challenge.taker->Name.str();
  return start({.challengeId = social_.world().playerId(),
                .type = challenge.type,
                .other = *challenge.taker,
                .playerChallenged = true},
               takerName);
}

Replies FriendshipReplies::takeUp(const Msg_Request_FriendshipBattle& request) {
  auto refuse = [this](uint8_t code, const std::string& why) {
    log_("game: a friendship take-up refused (" + std::to_string(code) + "): " + why);
    return Replies{replyFrame(Msg_Resp_FriendshipBattle{.Ret = code})};
  };
  // Both the battle's id and the challenger's have to match the stored offer. In an offer made by
  // leave both are the opponent's UserID.
  if (!offered_ || offered_->FriendShipBattleID != request.FriendShipBattleID ||
      offered_->SrcUserID != request.UserID) {
    return refuse(kNoSuchChallenge, "no open challenge " + std::to_string(request.FriendShipBattleID) + " of " +
                                        std::to_string(request.UserID));
  }
  // This refusal keeps offered_, so the player can still take it up after withdrawing his own
  // challenge. If that challenge leads to a battle instead, leave overwrites the offer.
  if (battle_ || own_) return refuse(kCannotTakeUp, battle_ ? "a friendship battle runs" : "the player's challenge is open");
  const Msg_Player_Base_DB* inviter = social_.world().person(request.UserID);
  if (inviter == nullptr) return refuse(kNoSuchChallenge, std::to_string(request.UserID) + " is not known");
  // The offer is spent after the last check that can refuse, so no refusal costs the player the
  // challenge.
  const Msg_Resp_FriendshipBattleAdd challenge = *std::exchange(offered_, std::nullopt);
  Replies replies{replyFrame(Msg_Resp_FriendshipBattle{.Ret = 0})};
  for (auto& frame : start({.challengeId = challenge.FriendShipBattleID,
                            .type = challenge.Type,
                            .other = *inviter,
                            .playerChallenged = false},
                           social_.world().playerName())) {
    replies.push_back(std::move(frame));
  }
  return replies;
}

Replies FriendshipReplies::start(Battle battle, const std::string& takerName) {
  log_("game: the friendship battle against \"" + battle.other.Name.str() + "\" starts");
  MSG_RESP_FRIENDSHIP_DUNGEON_ENTER entered{.Opponent = battlePlayer(battle.other, data_.player)};
  Replies replies{
      replyFrame(Msg_Resp_FriendshipBattleUpdate{
          .FriendShipBattleID = battle.challengeId, .DestName = takerName, .State = kTakenUp}),
      makeFrame(_MSG_RESP_FRIENDSHIP_DUNGEON_ENTER, encodeHostResponse(entered)),
  };
  // Moved last, because the log line and both frames above still read the opponent and the
  // challenge's id from `battle`.
  battle_ = std::move(battle);
  return replies;
}

Replies FriendshipReplies::loadingOver(const std::vector<uint8_t>& frame) {
  if (frame.size() < 8) {
    log_("game: MSG_REQUEST_FRIENDSHIP_BATTLE_LOADING_OVER too short (" + std::to_string(frame.size()) +
         " bytes), not answered");
    return {};
  }
  // The battle is looked at but not changed, so the same battle may report its loading over more
  // than once and is answered each time.
  if (!battle_) {
    log_("game: a friendship battle loaded without one started, not answered");
    return {};
  }
  return {makeFrame(_MSG_RESP_FRIENDSHIP_BATTLE_LOADING_OVER, {})};
}

// The update names the taker; its small score is the challenger's result, its big one the taker's.
Replies FriendshipReplies::leave(const std::vector<uint8_t>& frame) {
  const auto request = decodeFriendshipLeaveRequest(frame);
  if (!request) {
    log_("game: MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE too short (" + std::to_string(frame.size()) +
         " bytes), not answered");
    return {};
  }
  if (!battle_) {
    log_("game: a friendship battle left without one started, not answered");
    return {};
  }
  // Taking the battle out ends it: inBattle turns false, and a repeated leave gets neither a
  // result nor a second offer.
  const Battle battle = *std::exchange(battle_, std::nullopt);
  const uint8_t result = resultOf(request->Score);
  // The request's score is the player's own result, while the update wants the challenger's. If
  // the player took up the other's challenge and won, result is 1 and challenger 0, so SmallScore
  // is 0 and BigScore 1. A draw puts 2 in both.
  const uint8_t challenger = battle.playerChallenged ? result : otherSide(result);
  const SocialWorld& world = social_.world();
  // The opponent's score is clamped before it is narrowed: 5 becomes 3 and -1 becomes 0, where a
  // bare cast would make 255 of -1.
  Replies replies{
      replyFrame(Msg_Resp_FriendShipDungeonLeave{.Score = result,
                                                 .EnemySocre = static_cast<uint8_t>(std::clamp(request->EnemySocre, 0, 3))}),
      replyFrame(Msg_Resp_FriendshipBattleUpdate{
          .FriendShipBattleID = battle.challengeId,
          .DestName = battle.playerChallenged ? battle.other.Name.str() : world.playerName(),
          .State = kOver,
          .SmallScore = challenger,
          .BigScore = otherSide(challenger)}),
  };
  log_("game: the friendship battle against \"" + battle.other.Name.str() + "\" is " +
       (result == kWon ? "won" : result == kLost ? "lost" : "drawn"));
  // A battle that came from an offer makes no new one, so the exchange ends there until the player
  // challenges again. A negative Medal is raised to 0 before the unsigned cast, or -1 would become
  // 4294967295.
  if (battle.playerChallenged) {
    offered_ = Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = battle.other.UserID,
                                            .Type = battle.type,
                                            .SrcUserID = battle.other.UserID,
                                            .SrcName = battle.other.Name.str(),
                                            .Talk = kReturnTalk,
                                            .SrcMedal = static_cast<uint32_t>(std::max(battle.other.Medal, 0)),
                                            .SrcPost = battle.other.GuildPost};
    replies.push_back(replyFrame(*offered_));
    log_("game: \"" + battle.other.Name.str() + "\" challenges the player in turn");
  }
  return replies;
}
