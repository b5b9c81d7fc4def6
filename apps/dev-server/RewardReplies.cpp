/*
 * Decides the claims for achievements, vitality tiers, month cards, sign-ins, online time,
 * activity rows and gift codes, and keeps the tutorial's progress. `answer` finds the handler by
 * frame id; each handler checks the raw frame itself, tests the claim against the canned data and
 * what this object has recorded as taken, records it and builds the reply. The canned data is read
 * only, so everything taken lives in members for as long as the object does. `enter` has to run at
 * each login, because it starts the online reward's wait and puts the recorded progress into the
 * player's record. Where a handler credits the player, the reply comes before the reported
 * changes.
 */
#include "apps/dev-server/RewardReplies.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "host/HostConstants.h"
#include "host/constants/ShopEnums.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/TaskMessages.h"

namespace {

// The general refusal code; the online reward and the gift codes have their own answers below.
constexpr uint8_t kRefused = 1;
// The online reward's answers: its state, and the claim's (1 taken, anything else refused).
constexpr uint8_t kOnlineWaiting = 0, kOnlineClaimable = 1, kOnlineAllTaken = 2;
constexpr uint8_t kOnlineTaken = 1, kOnlineRefused = 0;
// The gift code's refusals: a code the server does not know, a code the player used already,
// and a code that is no code (empty).
constexpr uint8_t kGiftUnknown = 1, kGiftUsed = 2, kGiftMalformed = 255;
constexpr int kVitalityTiers = 5;
// The tiers therefore open at 20, 40, 60, 80 and 100 points.
constexpr int kPointsPerVitalityTier = 20;
// The two kinds of tutorial skip that `skipGuide` accepts; any other value is refused.
constexpr uint8_t kSkipBattles = 1, kSkipAll = 2;

// Days are cut at midnight UTC, whatever the local time zone: second 86399 is still 1 January 1970
// and second 86400 is the 2nd. The sign-in's rules about today and this month rest on this.
std::chrono::year_month_day dateOf(int64_t serverTime) {
  using namespace std::chrono;
  return year_month_day{floor<days>(sys_seconds{seconds{serverTime}})};
}
// A chrono day converts explicitly to `unsigned` only, hence the two casts.
int dayOfMonth(int64_t serverTime) { return static_cast<int>(static_cast<unsigned>(dateOf(serverTime).day())); }
bool sameMonth(int64_t a, int64_t b) {
  const auto x = dateOf(a), y = dateOf(b);
  // The year is compared too, so that the same month a year later counts as another one.
  return x.year() == y.year() && x.month() == y.month();
}

}  // namespace

// `data` and `player` are kept by reference and must outlive this object. The parts of the canned
// state that change during the run are copied into members.
RewardReplies::RewardReplies(const CannedData& data, PlayerState& player, DevLog log, DevClock clock)
    : data_(data),
      player_(player),
      achievementsRewarded_(data.play.rewards.achievementsRewarded.begin(), data.play.rewards.achievementsRewarded.end()),
      monthly_(data.play.rewards.monthlyCard),
      permanent_(data.play.rewards.permanentCard),
      fillTimes_(data.play.rewards.signInFillTimes),
      enteredGuide_(data.player.Guide),
      log_(std::move(log)),
      clock_(std::move(clock)) {
  const int64_t now = clock_();
  // The canned end is an offset from now, and 0 stands for no card, so it must stay 0. The
  // permanent card is not shifted: its end time is a mark, compared with 1 in `ownsCard`.
  if (monthly_.EndTime != 0) monthly_.EndTime += now;
  // The days signed are the month's first, the last of them yesterday at the latest.
  const int signedBefore = std::min(data.play.rewards.signedDays, dayOfMonth(now) - 1);
  if (signedBefore > 0) {
    // One bit a day from the lowest up: 2 days give the mask 0b11. The time is set to yesterday,
    // which is still in this month as at least one day lies before today, so today's sign-in
    // remains open.
    signingMask_ = (1u << signedBefore) - 1;
    signingTime_ = now - 86400;
  }
}

std::optional<std::vector<std::vector<uint8_t>>> RewardReplies::answer(const std::vector<uint8_t>& frame,
                                                                        std::string& name) {
  struct Route {
    uint16_t id;
    std::string_view name;
    Replies (RewardReplies::*reply)(const std::vector<uint8_t>&);
  };
  // Unlike `RequestRoutes`, this table passes the raw frame on, since the online reward's requests
  // have no table to be read with. Each handler therefore has to check the frame's length itself.
  static const Route kRoutes[] = {
      {Msg_Request_achievement_complete::kId, Msg_Request_achievement_complete::kName, &RewardReplies::achievement},
      {Msg_Request_ActivityRewardReceive::kId, Msg_Request_ActivityRewardReceive::kName, &RewardReplies::vitalityTier},
      {Msg_Request_MonthCardInfo::kId, Msg_Request_MonthCardInfo::kName, &RewardReplies::monthCardInfo},
      {Msg_Request_MonthCardRecv::kId, Msg_Request_MonthCardRecv::kName, &RewardReplies::monthCardReceive},
      {Msg_Request_MonthSigningInfo::kId, Msg_Request_MonthSigningInfo::kName, &RewardReplies::signInInfo},
      {Msg_Request_MonthSigning::kId, Msg_Request_MonthSigning::kName, &RewardReplies::signIn},
      {Msg_Request_MonthSigningFill::kId, Msg_Request_MonthSigningFill::kName, &RewardReplies::signInFill},
      {Msg_Request_LastsLoginRewardReceive::kId, Msg_Request_LastsLoginRewardReceive::kName, &RewardReplies::loginDay},
      {_MSG_REQUEST_ONLINE_REWARD_INFO, "MSG_REQUEST_ONLINE_REWARD_INFO", &RewardReplies::onlineRewardInfo},
      {_MSG_REQUEST_OBTAIN_ONLINE_REWARD, "MSG_REQUEST_OBTAIN_ONLINE_REWARD", &RewardReplies::onlineReward},
      {MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD::kId, MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD::kName, &RewardReplies::activityRow},
      {Msg_Request_Gift_Receive::kId, Msg_Request_Gift_Receive::kName, &RewardReplies::giftCode},
      {Msg_Request_PlayerGuide::kId, Msg_Request_PlayerGuide::kName, &RewardReplies::guide},
      {Msg_Request_PlayerSkipGuide::id(), Msg_Request_PlayerSkipGuide::kName, &RewardReplies::skipGuide},
  };
  const uint16_t id = frameId(frame);
  for (const Route& route : kRoutes) {
    if (route.id != id) continue;
    name = route.name;
    // The result is set even if the handler returns an empty list, so the caller can tell a
    // request that gets no reply from one not listed here.
    return (this->*route.reply)(frame);
  }
  return std::nullopt;
}

// Completes the player record before it is sent. A new login restarts the online reward's wait but
// leaves the claims made as they are.
void RewardReplies::enter(Msg_Resp_PlayerDataBase& player) {
  enteredAt_ = clock_();
  player.LastsLoginReward = loginDaysTaken_;
  player.ActivityTaskRewardNum = vitalityTiers_;
  // Must be read before the next line adds the run's own steps, so that the record's mask and
  // those steps stay apart. A record of 0b001 with steps 0b110 is sent as 0b111.
  enteredGuide_ = player.Guide;
  player.Guide |= guideSteps_;
}

void RewardReplies::fillAchievements(Msg_Resp_play_data_achievement& state) const {
  state.AchievementDBs = data_.play.rewards.achievementValues;
  state.DBs_Len = static_cast<uint8_t>(state.AchievementDBs.size());
  state.FinishedID.assign(achievementsRewarded_.begin(), achievementsRewarded_.end());
  // The list is cut to the protocol's maximum before its length is taken, so the length matches
  // what is sent.
  state.FinishedID.resize(std::min<size_t>(state.FinishedID.size(), MAX_ACHIEVEMENT_MARK_NUM));
  state.Finished_Len = static_cast<uint8_t>(state.FinishedID.size());
}

// Logs a request that could not be read and returns the empty list, which leaves it without a
// reply.
RewardReplies::Replies RewardReplies::notAnswered(std::string_view request, const std::vector<uint8_t>& frame) {
  log_("game: " + std::string(request) + " too short (" + std::to_string(frame.size()) + " bytes), not answered");
  return {};
}

// --- Achievements and vitality ---

// An achievement the player's values reach is rewarded once.
RewardReplies::Replies RewardReplies::achievement(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_achievement_complete>(frame);
  if (!request) return notAnswered(Msg_Request_achievement_complete::kName, frame);
  // What is reached is fixed by the canned data; only the set of rewarded ids grows, and it blocks
  // a second claim of the same id.
  const auto& reached = data_.play.rewards.achievementsReached;
  const bool claimable = std::find(reached.begin(), reached.end(), request->BaseID) != reached.end() &&
                         !achievementsRewarded_.contains(request->BaseID);
  log_("game: achievement " + std::to_string(request->BaseID) + (claimable ? " rewarded" : " not rewarded"));
  if (claimable) achievementsRewarded_.insert(request->BaseID);
  return {replyFrame(Msg_Resp_achievement_complete{.Ret = claimable ? uint8_t{0} : kRefused, .BaseID = request->BaseID})};
}

int RewardReplies::vitalityPoints() const {
  int points = 0;
  for (const TaskProgress& task : data_.play.activityTasks) {
    // Tasks count only with `Flag` at 1, and a task without an entry in the points table adds
    // nothing.
    if (task.Flag != 1) continue;
    const auto found = data_.play.rewards.vitalityPoints.find(task.BaseID);
    if (found != data_.play.rewards.vitalityPoints.end()) points += found->second;
  }
  return points;
}

// A tier is taken once, when the reached vitality tasks' points come to its own.
RewardReplies::Replies RewardReplies::vitalityTier(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_ActivityRewardReceive>(frame);
  if (!request) return notAnswered(Msg_Request_ActivityRewardReceive::kName, frame);
  const int64_t tier = request->BaseID;
  const bool known = tier >= 1 && tier <= kVitalityTiers;
  // The bit is formed only for a tier in range, because a shift by a negative or too large amount
  // is undefined. Tier 3 gives 0b100 and needs 60 points.
  const uint32_t bit = known ? 1u << (tier - 1) : 0;
  const int points = vitalityPoints();
  const bool claimable = known && (vitalityTiers_ & bit) == 0 && points >= kPointsPerVitalityTier * tier;
  log_("game: vitality tier " + std::to_string(tier) + (claimable ? " taken" : " not taken") + " (" +
       std::to_string(points) + " points)");
  if (claimable) vitalityTiers_ |= bit;
  // The mask goes back with a refusal as well, so the client learns which tiers are taken either
  // way.
  return {replyFrame(Msg_Resp_ActivityRewardReceive{.Ret = claimable ? uint8_t{0} : kRefused,
                                                    .ActivityTaskRewardNum = vitalityTiers_})};
}

// --- Month cards ---

bool RewardReplies::ownsCard(const MSG_MONTHCARD_DB& card) const {
  // The card is told by its address, so callers must pass the member itself: a copy of the monthly
  // card would be judged by the permanent card's rule. The monthly card is owned until its end
  // time, the permanent one while its end time is 1.
  return &card == &monthly_ ? card.EndTime > clock_() : card.EndTime == 1;
}

MSG_MONTHCARD_DB RewardReplies::cardAsSent(const MSG_MONTHCARD_DB& card) const {
  MSG_MONTHCARD_DB sent = card;
  // Ownership is asked of `card` and not of the copy, for the reason given at `ownsCard`. An
  // expired monthly card goes out with an end time of 0, as if there were none.
  if (!ownsCard(card)) sent.EndTime = 0;
  return sent;
}

RewardReplies::Replies RewardReplies::monthCardInfo(const std::vector<uint8_t>& frame) {
  if (!readRequest<Msg_Request_MonthCardInfo>(frame)) return notAnswered(Msg_Request_MonthCardInfo::kName, frame);
  return {replyFrame(Msg_Resp_MonthCardInfo{.General = cardAsSent(monthly_), .Forever = cardAsSent(permanent_)})};
}

// An owned card gives its credit once a day; the run is one day.
RewardReplies::Replies RewardReplies::monthCardReceive(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_MonthCardRecv>(frame);
  if (!request) return notAnswered(Msg_Request_MonthCardRecv::kName, frame);
  // A type that fits neither card leaves the pointer null, which the next line tests before it
  // looks at the card.
  MSG_MONTHCARD_DB* card = request->Type == monthly_.Type ? &monthly_ : request->Type == permanent_.Type ? &permanent_ : nullptr;
  const bool claimable = card != nullptr && ownsCard(*card) && card->IsObtain == 0;
  log_("game: month card " + std::to_string(request->Type) + (claimable ? " received" : " not received"));
  if (!claimable) return {replyFrame(Msg_Resp_MonthCardRecv{.Ret = kRefused, .Type = request->Type})};
  // Marked as received before anything is credited; nothing in this class clears the mark again.
  card->IsObtain = 1;
  Replies replies{replyFrame(Msg_Resp_MonthCardRecv{
      .Ret = 0, .Type = request->Type, .Credit = card->Credit, .RecvTime = clock_(), .EndTime = card->EndTime})};
  // A negative credit is raised to 0, since it would turn into a huge amount as an unsigned
  // number.
  player_.give({.Type = E_RewardType_Credit, .Num = static_cast<uint32_t>(std::max(card->Credit, 0))});
  player_.reportChanges(replies);
  return replies;
}

// --- Monthly sign-in ---

// A sign-in of an earlier month does not count in this one.
void RewardReplies::forgetLastMonth() {
  // Each sign-in handler calls this before it reads the mask, otherwise a run that crosses into a
  // new month would go on from the old month's days. A signing time of 0 means that nothing was
  // signed, so there is nothing to forget.
  if (signingTime_ != 0 && !sameMonth(signingTime_, clock_())) {
    signingTime_ = 0;
    signingMask_ = 0;
    fillTimes_ = 0;
  }
}

// Counts the unbroken ones from the lowest bit: 0b0111 gives 3. The result is also the index of
// the next day to sign, and as `signIn` and `signInFill` set just that bit, the mask has no gaps.
int RewardReplies::signedDays() const { return std::countr_one(signingMask_); }

bool RewardReplies::signedToday() const {
  // The zero test keeps a sign-in that never happened from being taken for one made in 1970.
  return signingTime_ != 0 && dateOf(signingTime_) == dateOf(clock_());
}

RewardReplies::Replies RewardReplies::signInInfo(const std::vector<uint8_t>& frame) {
  if (!readRequest<Msg_Request_MonthSigningInfo>(frame)) return notAnswered(Msg_Request_MonthSigningInfo::kName, frame);
  forgetLastMonth();
  const auto& days = data_.play.rewards.signInDays;
  return {replyFrame(Msg_Resp_MonthSigningInfo{.SigningTime = signingTime_,
                                               .SigningNum = signingMask_,
                                               .Len = static_cast<uint8_t>(days.size()),
                                               .MonthSignDB = days,
                                               .SigningFillTimes = fillTimes_})};
}

// Today's sign-in signs the month's next day, once a day.
RewardReplies::Replies RewardReplies::signIn(const std::vector<uint8_t>& frame) {
  if (!readRequest<Msg_Request_MonthSigning>(frame)) return notAnswered(Msg_Request_MonthSigning::kName, frame);
  forgetLastMonth();
  const auto& days = data_.play.rewards.signInDays;
  const int day = signedDays();  // 0-based
  // The second test also guards the index into `days` below, which ends the sign-ins once every
  // listed day has its bit.
  if (signedToday() || day >= static_cast<int>(days.size())) {
    log_("game: month sign-in refused: " + std::string(signedToday() ? "signed today already" : "every day is signed"));
    return {replyFrame(Msg_Resp_MonthSigning{.Ret = kRefused, .SigningTime = signingTime_, .SigningNum = signingMask_})};
  }
  // Days are signed in order whatever the date: with 3 signed, a sign-in on the 10th sets bit 3
  // and gives the fourth day's reward. The days missed are left to `signInFill`.
  signingMask_ |= 1u << day;
  signingTime_ = clock_();
  log_("game: month sign-in of day " + std::to_string(day + 1));
  const T_RewardInfo& reward = days[static_cast<size_t>(day)].RewardInfo;
  Replies replies{replyFrame(
      Msg_Resp_MonthSigning{.Ret = 0, .Reward = reward, .SigningTime = signingTime_, .SigningNum = signingMask_})};
  player_.give(reward);
  player_.reportChanges(replies);
  return replies;
}

// After today's sign-in, the next day may be made up while fewer days are signed than the month
// has had; the client asks for it by its index.
RewardReplies::Replies RewardReplies::signInFill(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_MonthSigningFill>(frame);
  if (!request) return notAnswered(Msg_Request_MonthSigningFill::kName, frame);
  forgetLastMonth();
  const auto& days = data_.play.rewards.signInDays;
  const int day = signedDays();
  // On the 10th with 6 days signed, index 6 is open because 6 < 10; with 10 signed it is closed,
  // so nobody signs ahead of the calendar. An index other than the next one is refused, which
  // keeps the mask free of gaps.
  const bool open = signedToday() && request->SigningIdx == day && day < static_cast<int>(days.size()) &&
                    day < dayOfMonth(clock_());
  // The price is the day's, paid in what it names.
  const T_CostInfo* price = open ? &days[static_cast<size_t>(day)].FillInfo : nullptr;
  // `price` is null unless the day is open, and the test of `open` in front keeps it from being
  // read. A day priced at 0 or less is free, and `spend` is tried only after every other condition
  // holds.
  const bool fillable = open && (price->Num <= 0 || player_.spend(price->Type, price->BaseID, price->Num));
  // Starts as a refusal with the present state and is replaced as a whole once the day is made up.
  Msg_Resp_MonthSigningFill reply{.Ret = kRefused, .SigningTime = signingTime_, .SigningNum = signingMask_,
                                  .SigningFillTimes = fillTimes_};
  log_("game: month sign-in of day " + std::to_string(request->SigningIdx + 1) +
       (fillable ? " made up" : open ? " not made up: its price is not held" : " not made up"));
  if (fillable) {
    // The signing time stays as it is: making up a day is no sign-in of today, and several days
    // can be made up one after another.
    signingMask_ |= 1u << day;
    ++fillTimes_;
    reply = {.Ret = 0, .Reward = days[static_cast<size_t>(day)].RewardInfo, .SigningTime = signingTime_,
             .SigningNum = signingMask_, .SigningFillTimes = fillTimes_};
    player_.give(reply.Reward);
  }
  Replies replies{replyFrame(reply)};
  player_.reportChanges(replies);
  return replies;
}

// --- The seven-day sign-in ---

// Each day of the continuous logins reached is received once.
RewardReplies::Replies RewardReplies::loginDay(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_LastsLoginRewardReceive>(frame);
  if (!request) return notAnswered(Msg_Request_LastsLoginRewardReceive::kName, frame);
  const int32_t day = request->Day;
  // Limited by the reward table as well, so `day` is a valid index into it. With 3 logins and 7
  // rewards, days 0 to 2 can be claimed and day 3 is refused.
  const int32_t reached = std::min<int32_t>(data_.player.LastsLogin, static_cast<int32_t>(data_.play.loginDayRewards.size()));
  // The range is tested before the shift, which would be undefined for a negative day.
  const bool claimable = day >= 0 && day < reached && (loginDaysTaken_ & (1u << day)) == 0;
  log_("game: login day " + std::to_string(day + 1) + (claimable ? " received" : " not received"));
  Replies replies{replyFrame(Msg_Resp_LastsLoginRewardReceive{.Ret = claimable ? uint8_t{0} : kRefused})};
  if (claimable) {
    // This mask is also what `enter` sends at the next login, so the days taken stay taken.
    loginDaysTaken_ |= 1u << day;
    player_.giveAll(data_.play.loginDayRewards[static_cast<size_t>(day)]);
    player_.reportChanges(replies);
  }
  return replies;
}

// --- The online reward ---

// The reward is due its seconds after the player entered, and is taken once.
MSG_RESP_ONLINE_REWARD_INFO RewardReplies::onlineRewardState() const {
  MSG_RESP_ONLINE_REWARD_INFO state = data_.onlineReward;
  // The canned `NextNeedTime` is the whole wait, and it is read here before it is overwritten with
  // the time left. Entered at 1000 with a wait of 300, the reward is due at 1300, and at 1100 the
  // reply says 200.
  const int64_t due = enteredAt_ + state.NextNeedTime;
  const int64_t now = clock_();
  // The taken state is tested first, because a reward already taken is past its due time too.
  state.Ret = onlineRewardTaken_ ? kOnlineAllTaken : now >= due ? kOnlineClaimable : kOnlineWaiting;
  state.NextNeedTime = state.Ret == kOnlineWaiting ? static_cast<uint32_t>(due - now) : 0;
  if (onlineRewardTaken_) {
    state.Reward.clear();
    state.Len = 0;
  }
  return state;
}

RewardReplies::Replies RewardReplies::onlineRewardInfo(const std::vector<uint8_t>& frame) {
  // Only the frame's size is checked, as no field of this request is used.
  if (frame.size() < 8) return notAnswered("MSG_REQUEST_ONLINE_REWARD_INFO", frame);
  return {makeFrame(_MSG_RESP_ONLINE_REWARD_INFO, encodeHostResponse(onlineRewardState()))};
}

RewardReplies::Replies RewardReplies::onlineReward(const std::vector<uint8_t>& frame) {
  if (frame.size() < 8) return notAnswered("MSG_REQUEST_OBTAIN_ONLINE_REWARD", frame);
  // The claim asks the same function that fills the info reply, so the two cannot disagree on
  // whether the reward is due.
  const bool claimable = onlineRewardState().Ret == kOnlineClaimable;
  log_(std::string("game: online reward ") + (claimable ? "taken" : "not taken"));
  if (claimable) onlineRewardTaken_ = true;
  return {makeFrame(_MSG_RESP_OBTAIN_ONLINE_REWARD,
                    encodeHostResponse(MSG_RESP_OBTAIN_ONLINE_REWARD{.Ret = claimable ? kOnlineTaken : kOnlineRefused}))};
}

// --- Activities ---

// A row of a running activity whose count reached its need gives its rewards once.
RewardReplies::Replies RewardReplies::activityRow(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD>(frame);
  if (!request) return notAnswered(MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD::kName, frame);
  const auto& all = data_.activities;
  const auto activity = std::find_if(all.begin(), all.end(), [&](const MSG_ACTIVITIES_DB& a) { return a.Type == request->ActivitiesType; });
  // The canned times are offsets from the answer: from now, for a run of minutes.
  const bool running = activity != all.end() && activity->BeginTime <= 0 && activity->EndTime > 0;
  // Rows are numbered from 1, so index 0 and anything past the list give no row. The tests run
  // before the address is taken, since `activity` may be the list's end.
  const MSG_ACTIVITIES_LIST_DB* row =
      running && request->Idx >= 1 && request->Idx <= activity->ListDB.size() ? &activity->ListDB[request->Idx - 1u] : nullptr;
  // Two records can block a repeat: the canned `ReceiveTimes` for earlier claims and the set for
  // those of this run. The set is keyed by activity and row, so row 1 of one activity does not
  // block row 1 of another.
  const bool claimable = row != nullptr && row->CurrNum >= row->NeedNum && row->ReceiveTimes == 0 &&
                         !activityRowsTaken_.contains({request->ActivitiesType, request->Idx});
  MSG_RESP_OBTAIN_ACTIVITIES_REWARD reply{.Ret = kRefused, .ActivitiesType = request->ActivitiesType, .Idx = request->Idx};
  log_("game: row " + std::to_string(request->Idx) + " of activity " + std::to_string(request->ActivitiesType) +
       (claimable ? " rewarded" : " not rewarded"));
  if (!claimable) return {replyFrame(reply)};
  // Recorded before the rewards are given, so a repeated request is refused by the test above.
  activityRowsTaken_.insert({request->ActivitiesType, request->Idx});
  reply.Ret = 0;
  reply.Reward = row->Reward;
  reply.Len = static_cast<uint8_t>(reply.Reward.size());
  Replies replies{replyFrame(reply)};
  player_.giveAll(row->Reward);
  player_.reportChanges(replies);
  return replies;
}

// --- Gift codes ---

RewardReplies::Replies RewardReplies::giftCode(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_Gift_Receive>(frame);
  if (!request) return notAnswered(Msg_Request_Gift_Receive::kName, frame);
  const auto& codes = data_.play.rewards.giftCodes;
  const auto known = std::find_if(codes.begin(), codes.end(), [&](const CannedGiftCode& c) { return c.code == request->Code; });
  // The order matters: an empty code is malformed whatever the list holds, and `known` may be read
  // only once it is certain not to be the end of the list.
  const uint8_t ret = request->Code.empty()          ? kGiftMalformed
                      : known == codes.end()          ? kGiftUnknown
                      : giftCodesUsed_.contains(known->code) ? kGiftUsed
                                                      : uint8_t{0};
  log_("game: gift code \"" + request->Code + "\" " + (ret == 0 ? "redeemed" : "refused with " + std::to_string(ret)));
  Msg_Resp_Gift_Receive reply{.Ret = ret, .Code = request->Code};
  if (ret != 0) return {replyFrame(reply)};
  // Only a redeemed code is recorded; a refused one leaves no trace and can be sent again.
  giftCodesUsed_.insert(known->code);
  reply.Gift = known->gift;
  Replies replies{replyFrame(reply)};
  player_.giveAll(known->rewards);
  player_.reportChanges(replies);
  return replies;
}

// --- The tutorial ---

// Each finished step is kept for the next login; the request has no answer.
RewardReplies::Replies RewardReplies::guide(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_PlayerGuide>(frame);
  if (!request) return notAnswered(Msg_Request_PlayerGuide::kName, frame);
  // Steps are added to the mask and none is cleared, so messages that come twice or out of order
  // do no harm. They reach the client again through `enter`.
  guideSteps_ |= request->Guide;
  log_("game: tutorial steps " + std::to_string(enteredGuide_ | guideSteps_) + " kept");
  return {};
}

// A skip of the tutorial's battles or of all of it keeps the mask the client sends.
RewardReplies::Replies RewardReplies::skipGuide(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<Msg_Request_PlayerSkipGuide>(frame);
  if (!request) return notAnswered(Msg_Request_PlayerSkipGuide::kName, frame);
  const bool known = request->SkipType == kSkipBattles || request->SkipType == kSkipAll;
  // A skip of an unknown kind changes nothing, yet it is answered like the others, with the
  // login's mask and the kept steps combined.
  if (known) guideSteps_ |= request->Guide;
  log_("game: tutorial skip of kind " + std::to_string(request->SkipType) + (known ? " kept" : " refused"));
  return {replyFrame(Msg_Resp_PlayerSkipGuide{.Ret = known ? uint8_t{0} : kRefused,
                                              .SkipType = request->SkipType,
                                              .Guide = enteredGuide_ | guideSteps_,
                                              .GuideSub = request->GuideSub})};
}
