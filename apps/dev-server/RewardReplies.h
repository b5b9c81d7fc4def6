#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/Frames.h"
#include "apps/dev-server/PlayerState.h"

// The game server's side of what the player claims, from the canned data: achievements, the
// vitality tiers, the month cards, the monthly sign-in and its make-up days, the seven-day
// sign-in, the online reward, the activities' rows, gift codes, and the tutorial's progress and
// skips. Each is granted once when the player can claim it and refused with its answer's
// refusal otherwise; what was claimed lasts for the run only.
class RewardReplies {
 public:
  // What a claim gives (a month card's credit, a sign-in day's reward, a seven-day day's, an
  // activity row's, a gift's) goes to `player`, whose totals follow the answer; a made-up day's
  // price is taken from him.
  RewardReplies(const CannedData& data, PlayerState& player, DevLog log, DevClock clock = wallClockSeconds);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<std::vector<std::vector<uint8_t>>> answer(const std::vector<uint8_t>& frame, std::string& name);

  // The player enters the game: the online reward's time counts from now, and the login data
  // carry what was claimed (the seven-day days, the vitality tiers, the tutorial's steps) and the
  // achievements' values and those rewarded.
  void enter(Msg_Resp_PlayerDataBase& player);
  void fillAchievements(Msg_Resp_play_data_achievement& state) const;

 private:
  using Replies = std::vector<std::vector<uint8_t>>;
  Replies notAnswered(std::string_view request, const std::vector<uint8_t>& frame);
  Replies achievement(const std::vector<uint8_t>& frame);
  Replies vitalityTier(const std::vector<uint8_t>& frame);
  Replies monthCardInfo(const std::vector<uint8_t>& frame);
  Replies monthCardReceive(const std::vector<uint8_t>& frame);
  Replies signInInfo(const std::vector<uint8_t>& frame);
  Replies signIn(const std::vector<uint8_t>& frame);
  Replies signInFill(const std::vector<uint8_t>& frame);
  Replies loginDay(const std::vector<uint8_t>& frame);
  Replies onlineRewardInfo(const std::vector<uint8_t>& frame);
  Replies onlineReward(const std::vector<uint8_t>& frame);
  Replies activityRow(const std::vector<uint8_t>& frame);
  Replies giftCode(const std::vector<uint8_t>& frame);
  Replies guide(const std::vector<uint8_t>& frame);
  Replies skipGuide(const std::vector<uint8_t>& frame);

  MSG_RESP_ONLINE_REWARD_INFO onlineRewardState() const;
  bool ownsCard(const MSG_MONTHCARD_DB& card) const;
  MSG_MONTHCARD_DB cardAsSent(const MSG_MONTHCARD_DB& card) const;
  // The monthly sign-in's days signed, the first ones of the month, and whether today is one.
  int signedDays() const;
  bool signedToday() const;
  void forgetLastMonth();
  int vitalityPoints() const;

  const CannedData& data_;
  PlayerState& player_;
  std::set<uint16_t> achievementsRewarded_;
  uint32_t vitalityTiers_ = 0;  // bit (tier - 1) for each tier taken
  MSG_MONTHCARD_DB monthly_, permanent_;  // EndTime of the monthly card: server time
  int64_t signingTime_ = 0;
  uint32_t signingMask_ = 0;
  int32_t fillTimes_ = 0;
  uint32_t loginDaysTaken_ = 0;  // bit d for day index d
  int64_t enteredAt_ = 0;
  bool onlineRewardTaken_ = false;
  std::set<std::pair<uint8_t, uint8_t>> activityRowsTaken_;  // activity type, 1-based row
  std::set<std::string> giftCodesUsed_;
  // The tutorial's steps the login data of the last entry carried (the development player's or a
  // new player's), and those the player reported or skipped in the run.
  uint32_t enteredGuide_;
  uint32_t guideSteps_ = 0;
  DevLog log_;
  DevClock clock_;
};
