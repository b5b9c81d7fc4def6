// The development server's answers to what the player claims, from the repository's canned
// data: each claim is granted once when the player can make it and refused otherwise.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/PlayReplies.h"
#include "apps/dev-server/RewardReplies.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/TaskMessages.h"
#include "ProjectFolders.h"

using namespace e2e;

namespace {

// The player's diamonds as the totals that follow a claim's answer report them; nullopt when
// no totals follow.
std::optional<int64_t> reportedCredit(const std::vector<std::vector<uint8_t>>& answer) {
  for (const auto& frame : answer) {
    if (idOf(frame) != _MSG_RESP_UPDATE_PLAYER) continue;
    if (const auto totals = hostRecord<MSG_RESP_UPDATE_PLAYER>(frame)) return totals->Credit;
  }
  return std::nullopt;
}

// A server time on the given day of January 2027, at noon.
int64_t onJanuary(int day) {
  using namespace std::chrono;
  const sys_days date = year{2027} / January / day;
  return duration_cast<seconds>((date + hours{12}).time_since_epoch()).count();
}

class DevServerRewards : public testing::Test {
 public:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(loadCannedData(std::string(CLIENT_DATA_DIR) + "/dev-server", canned, error)) << error;
  }
  RewardReplies& server() {
    if (!replies) {
      player.emplace(canned.player, canned.tables);
      replies.emplace(canned, *player, [this](const std::string& line) { log.push_back(line); }, [this] { return now; });
    }
    return *replies;
  }
  std::vector<std::vector<uint8_t>> ask(const std::vector<uint8_t>& frame) {
    name.clear();
    auto answer = server().answer(frame, name);
    EXPECT_TRUE(answer.has_value()) << "not a claim";
    return answer.value_or(std::vector<std::vector<uint8_t>>{});
  }
  // The one reply to `request`, read with table Reply.
  // The first reply to `request`, read with table Reply; the player's totals may follow it.
  template <class Reply, class Request>
  Reply only(Request request) {
    const auto answer = ask(requestFrame(request));
    EXPECT_FALSE(answer.empty()) << Request::kName;
    if (answer.empty()) return Reply{};
    const auto reply = readReply<Reply>(answer[0]);
    EXPECT_TRUE(reply.complete) << Reply::kName;
    return reply.value;
  }
  int onlineClaim() {
    const auto answer = ask(hostRequestFrame(MSG_REQUEST_OBTAIN_ONLINE_REWARD{}));
    const auto reply = answer.size() == 1 ? hostRecord<MSG_RESP_OBTAIN_ONLINE_REWARD>(answer[0]) : std::nullopt;
    EXPECT_TRUE(reply.has_value());
    return reply ? reply->Ret : -1;
  }
  MSG_RESP_ONLINE_REWARD_INFO onlineState() {
    const auto answer = ask(hostRequestFrame(MSG_REQUEST_ONLINE_REWARD_INFO{}));
    const auto reply = answer.size() == 1 ? hostRecord<MSG_RESP_ONLINE_REWARD_INFO>(answer[0]) : std::nullopt;
    EXPECT_TRUE(reply.has_value());
    return reply.value_or(MSG_RESP_ONLINE_REWARD_INFO{});
  }
  bool logged(const std::string& fragment) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  }

  CannedData canned;
  int64_t now = onJanuary(1);
  std::vector<std::string> log;
  std::optional<PlayerState> player;
  std::optional<RewardReplies> replies;
  std::string name;
};

}  // namespace

// Every claim of the canned data: what the player can claim is granted once, then refused; what
// he cannot claim is refused. Each returns its answer's result code.
TEST_F(DevServerRewards, EachClaimIsGrantedOnceWhenClaimableAndRefusedOtherwise) {
  using Ask = std::function<int(DevServerRewards&)>;
  auto achievement = [](uint16_t id) -> Ask {
    return [id](DevServerRewards& t) {
      return t.only<Msg_Resp_achievement_complete>(Msg_Request_achievement_complete{.BaseID = id}).Ret;
    };
  };
  auto tier = [](int64_t tier) -> Ask {
    return [tier](DevServerRewards& t) {
      return t.only<Msg_Resp_ActivityRewardReceive>(Msg_Request_ActivityRewardReceive{.BaseID = tier}).Ret;
    };
  };
  auto card = [](uint8_t type) -> Ask {
    return [type](DevServerRewards& t) { return t.only<Msg_Resp_MonthCardRecv>(Msg_Request_MonthCardRecv{.Type = type}).Ret; };
  };
  auto loginDay = [](int32_t day) -> Ask {
    return [day](DevServerRewards& t) {
      return t.only<Msg_Resp_LastsLoginRewardReceive>(Msg_Request_LastsLoginRewardReceive{.Day = day}).Ret;
    };
  };
  auto row = [](uint8_t type, uint8_t idx) -> Ask {
    return [type, idx](DevServerRewards& t) {
      return t.only<MSG_RESP_OBTAIN_ACTIVITIES_REWARD>(MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD{.ActivitiesType = type, .Idx = idx}).Ret;
    };
  };
  auto gift = [](std::string code) -> Ask {
    return [code](DevServerRewards& t) { return t.only<Msg_Resp_Gift_Receive>(Msg_Request_Gift_Receive{.Code = code}).Ret; };
  };
  struct Case {
    const char* what;
    Ask claim;
    std::vector<int> results;  // of the claim made again and again
  };
  const Case cases[] = {
      {"a reached achievement", achievement(2), {0, 1}},
      {"an achievement rewarded before", achievement(1), {1}},
      {"an achievement not reached", achievement(3), {1}},
      {"the vitality tier the points reach", tier(1), {0, 1}},
      {"a vitality tier beyond the points", tier(2), {1}},
      {"no vitality tier", tier(0), {1}},
      {"the owned monthly card", card(1), {0, 1}},
      {"the owned permanent card", card(2), {0, 1}},
      {"no month card", card(3), {1}},
      {"a login day reached", loginDay(2), {0, 1}},
      {"a login day not reached", loginDay(3), {1}},
      {"no login day", loginDay(-1), {1}},
      {"an activity row whose count reached its need", row(3, 1), {0, 1}},
      {"an activity row short of its need", row(3, 2), {1}},
      {"no row of the activity", row(3, 3), {1}},
      {"an activity not running", row(9, 1), {1}},
      {"a known gift code", gift("WELCOME"), {0, 2}},
      {"an unknown gift code", gift("welcome"), {1}},
      {"an empty gift code", gift(""), {255}},
  };
  for (const Case& c : cases) {
    replies.reset();
    std::vector<int> results;
    for (size_t i = 0; i < c.results.size(); ++i) results.push_back(c.claim(*this));
    EXPECT_EQ(results, c.results) << c.what;
  }
}

// A card the player does not own is sent as not owned and gives nothing.
TEST_F(DevServerRewards, AMonthCardNotOwnedIsRefused) {
  canned.play.rewards.permanentCard.EndTime = 0;
  EXPECT_EQ(only<Msg_Resp_MonthCardInfo>(Msg_Request_MonthCardInfo{}).Forever.EndTime, 0);
  const auto answer = ask(requestFrame(Msg_Request_MonthCardRecv{.Type = 2}));
  ASSERT_EQ(answer.size(), 1u);  // no totals follow
  EXPECT_EQ(readReply<Msg_Resp_MonthCardRecv>(answer[0]).value.Ret, 1);
}

// An accepted claim answers with what it gives and what the player now holds.
TEST_F(DevServerRewards, AcceptedClaimsCarryTheirGifts) {
  const auto row = only<MSG_RESP_OBTAIN_ACTIVITIES_REWARD>(MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD{.ActivitiesType = 3, .Idx = 1});
  EXPECT_EQ(row.ActivitiesType, 3);
  EXPECT_EQ(row.Idx, 1);
  ASSERT_EQ(row.Reward.size(), 1u);
  EXPECT_EQ(row.Reward[0].Num, 500u);

  const auto gift = only<Msg_Resp_Gift_Receive>(Msg_Request_Gift_Receive{.Code = "WELCOME"});
  EXPECT_EQ(gift.Gift, "1:0:500,3:0:20");
  EXPECT_EQ(only<Msg_Resp_Gift_Receive>(Msg_Request_Gift_Receive{.Code = "WELCOME"}).Gift, "");

  const auto card = only<Msg_Resp_MonthCardRecv>(Msg_Request_MonthCardRecv{.Type = 1});
  EXPECT_EQ(card.Credit, 100);
  EXPECT_GT(card.EndTime, now);
  const auto cards = only<Msg_Resp_MonthCardInfo>(Msg_Request_MonthCardInfo{});
  EXPECT_EQ(cards.General.IsObtain, 1);
  EXPECT_EQ(cards.Forever.EndTime, 1);  // owned

  EXPECT_EQ(only<Msg_Resp_ActivityRewardReceive>(Msg_Request_ActivityRewardReceive{.BaseID = 1}).ActivityTaskRewardNum, 1u);
}

// What was claimed comes with the next login data.
TEST_F(DevServerRewards, LoginDataCarryWhatWasClaimed) {
  only<Msg_Resp_LastsLoginRewardReceive>(Msg_Request_LastsLoginRewardReceive{.Day = 1});
  only<Msg_Resp_ActivityRewardReceive>(Msg_Request_ActivityRewardReceive{.BaseID = 1});
  only<Msg_Resp_achievement_complete>(Msg_Request_achievement_complete{.BaseID = 4});
  ask(requestFrame(Msg_Request_PlayerGuide{.Guide = 1u << 21}));
  Msg_Resp_PlayerDataBase player = canned.player;
  server().enter(player);
  EXPECT_EQ(player.LastsLoginReward, 0b10u);
  EXPECT_EQ(player.ActivityTaskRewardNum, 1u);
  EXPECT_EQ(player.Guide, canned.player.Guide | 1u << 21);
  Msg_Resp_play_data_achievement state;
  server().fillAchievements(state);
  EXPECT_EQ(state.FinishedID, (std::vector<uint16_t>{1, 4}));
  EXPECT_EQ(state.DBs_Len, canned.play.rewards.achievementValues.size());
}

// What a claim gives goes to the player, and his totals follow its answer; a made-up day is paid
// for, and refused when he cannot pay.
TEST_F(DevServerRewards, ClaimsGiveToThePlayerAndMadeUpDaysArePaidFor) {
  canned.player.Credit = 15;
  canned.play.rewards.signedDays = 3;
  now = onJanuary(10);
  ask(requestFrame(Msg_Request_MonthSigning{}));
  const auto filled = ask(requestFrame(Msg_Request_MonthSigningFill{.SigningIdx = 4}));
  ASSERT_FALSE(filled.empty());
  EXPECT_EQ(readReply<Msg_Resp_MonthSigningFill>(filled[0]).value.Ret, 0);
  EXPECT_EQ(reportedCredit(filled), 15 - canned.play.rewards.signInDays[4].FillInfo.Num);
  const auto unpaid = ask(requestFrame(Msg_Request_MonthSigningFill{.SigningIdx = 5}));
  ASSERT_FALSE(unpaid.empty());
  EXPECT_EQ(readReply<Msg_Resp_MonthSigningFill>(unpaid[0]).value.Ret, 1);
  EXPECT_TRUE(logged("its price is not held"));

  EXPECT_EQ(reportedCredit(ask(requestFrame(Msg_Request_MonthCardRecv{.Type = 1}))), 5 + 100);
  EXPECT_EQ(reportedCredit(ask(requestFrame(Msg_Request_Gift_Receive{.Code = "WELCOME"}))), 105 + 20);
  EXPECT_EQ(reportedCredit(ask(requestFrame(Msg_Request_Gift_Receive{.Code = "WELCOME"}))), std::nullopt);  // refused
  EXPECT_EQ(reportedCredit(ask(requestFrame(Msg_Request_LastsLoginRewardReceive{.Day = 2}))), 125 + 20);
  EXPECT_EQ(player->data().Credit, 145);
}

// The online reward is due its seconds after the player entered, once; then all is taken.
TEST_F(DevServerRewards, OnlineRewardIsTakenOnceWhenDue) {
  canned.onlineReward.NextNeedTime = 600;
  Msg_Resp_PlayerDataBase player = canned.player;
  server().enter(player);
  now += 599;
  EXPECT_EQ(onlineState().NextNeedTime, 1u);
  EXPECT_EQ(onlineClaim(), 0);
  now += 1;
  EXPECT_EQ(onlineState().Ret, 1);
  EXPECT_EQ(onlineClaim(), 1);
  EXPECT_EQ(onlineClaim(), 0);
  const MSG_RESP_ONLINE_REWARD_INFO after = onlineState();
  EXPECT_EQ(after.Ret, 2);
  EXPECT_TRUE(after.Reward.empty());
}

// The monthly sign-in signs the month's next day once a day; after it, a day the month has had
// may be made up, the first one not signed; a new month starts afresh.
TEST_F(DevServerRewards, MonthlySignInSignsOnceADayAndMakesUpDaysGoneBy) {
  canned.play.rewards.signedDays = 3;
  now = onJanuary(10);
  const auto info = only<Msg_Resp_MonthSigningInfo>(Msg_Request_MonthSigningInfo{});
  EXPECT_EQ(info.SigningNum, 0b111u);
  EXPECT_EQ(info.Len, canned.play.rewards.signInDays.size());
  EXPECT_EQ(only<Msg_Resp_MonthSigningFill>(Msg_Request_MonthSigningFill{.SigningIdx = 3}).Ret, 1);  // sign first

  const auto signedIn = only<Msg_Resp_MonthSigning>(Msg_Request_MonthSigning{});
  EXPECT_EQ(signedIn.Ret, 0);
  EXPECT_EQ(signedIn.SigningNum, 0b1111u);
  EXPECT_EQ(signedIn.Reward.Num, canned.play.rewards.signInDays[3].RewardInfo.Num);
  EXPECT_EQ(only<Msg_Resp_MonthSigning>(Msg_Request_MonthSigning{}).Ret, 1);

  EXPECT_EQ(only<Msg_Resp_MonthSigningFill>(Msg_Request_MonthSigningFill{.SigningIdx = 6}).Ret, 1);  // not the next
  const auto filled = only<Msg_Resp_MonthSigningFill>(Msg_Request_MonthSigningFill{.SigningIdx = 4});
  EXPECT_EQ(filled.Ret, 0);
  EXPECT_EQ(filled.SigningNum, 0b11111u);
  EXPECT_EQ(filled.SigningFillTimes, 1);
  for (uint8_t day = 5; day < 10; ++day) {
    EXPECT_EQ(only<Msg_Resp_MonthSigningFill>(Msg_Request_MonthSigningFill{.SigningIdx = day}).Ret, 0);
  }
  // Ten days signed on the tenth: nothing is left to make up.
  EXPECT_EQ(only<Msg_Resp_MonthSigningFill>(Msg_Request_MonthSigningFill{.SigningIdx = 10}).Ret, 1);

  now = onJanuary(11);
  EXPECT_EQ(only<Msg_Resp_MonthSigning>(Msg_Request_MonthSigning{}).SigningNum, 0b11111111111u);
  now += 31 * 86400;
  const auto nextMonth = only<Msg_Resp_MonthSigningInfo>(Msg_Request_MonthSigningInfo{});
  EXPECT_EQ(nextMonth.SigningNum, 0u);
  EXPECT_EQ(nextMonth.SigningFillTimes, 0);
}

// On the first of the month the days signed before are none, and none can be made up.
TEST_F(DevServerRewards, FirstOfTheMonthHasNoDayToMakeUp) {
  canned.play.rewards.signedDays = 3;
  EXPECT_EQ(only<Msg_Resp_MonthSigningInfo>(Msg_Request_MonthSigningInfo{}).SigningNum, 0u);
  EXPECT_EQ(only<Msg_Resp_MonthSigning>(Msg_Request_MonthSigning{}).SigningNum, 1u);
  EXPECT_EQ(only<Msg_Resp_MonthSigningFill>(Msg_Request_MonthSigningFill{.SigningIdx = 1}).Ret, 1);
}

// A skip of the tutorial keeps the mask sent; a skip of no known kind is refused.
TEST_F(DevServerRewards, TutorialSkipKeepsItsMask) {
  canned.player.Guide = 0b1;
  const auto skipped = only<Msg_Resp_PlayerSkipGuide>(Msg_Request_PlayerSkipGuide{.SkipType = 1, .Guide = 0b110});
  EXPECT_EQ(skipped.Ret, 0);
  EXPECT_EQ(skipped.Guide, 0b111u);
  const auto refused = only<Msg_Resp_PlayerSkipGuide>(Msg_Request_PlayerSkipGuide{.SkipType = 7, .Guide = 0b11000});
  EXPECT_EQ(refused.Ret, 1);
  EXPECT_EQ(refused.Guide, 0b111u);
  EXPECT_TRUE(ask(requestFrame(Msg_Request_PlayerGuide{.Guide = 0b1000})).empty());  // no answer
}

// A claim without its fields, or without its sequence id, is logged and not answered.
TEST_F(DevServerRewards, ShortClaimsAreLoggedAndNotAnswered) {
  for (const uint16_t id : {Msg_Request_achievement_complete::kId, Msg_Request_ActivityRewardReceive::kId,
                            Msg_Request_MonthCardRecv::kId, Msg_Request_MonthSigningFill::kId,
                            Msg_Request_LastsLoginRewardReceive::kId, MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD::kId,
                            Msg_Request_Gift_Receive::kId, Msg_Request_PlayerSkipGuide::id(),
                            uint16_t{_MSG_REQUEST_OBTAIN_ONLINE_REWARD}}) {
    log.clear();
    EXPECT_TRUE(ask(makeFrame(id, {})).empty()) << id;
    EXPECT_TRUE(logged(name + " too short (4 bytes), not answered")) << name;
  }
}

// The daily tasks: a battle's count adds to a task not yet claimed; one task a day is replaced
// by the pool's next, and a refused replacement answers the list unchanged.
TEST(DevServerDailyTasks, CountsAddUpAndOneTaskIsReplaced) {
  CannedData canned;
  std::string error;
  ASSERT_TRUE(loadCannedData(std::string(CLIENT_DATA_DIR) + "/dev-server", canned, error)) << error;
  std::vector<std::string> log;
  PlayerState player(canned.player, canned.tables);
  PlayReplies play(canned.play, canned.tables, player, [&](const std::string& line) { log.push_back(line); });
  std::string name;
  auto ask = [&](auto request) {
    return play.answer(requestFrame(request), name).value_or(std::vector<std::vector<uint8_t>>{});
  };
  const auto counted = ask(Msg_Request_Update_Daily_Task{.BaseID = 20001, .Value = 2});
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(readReply<Msg_Resp_Update_Daily_Task>(counted[0]).value.Value, 5);  // 3 before
  EXPECT_TRUE(ask(Msg_Request_Update_Daily_Task{.BaseID = 20001, .Value = -4}).empty());
  EXPECT_TRUE(ask(Msg_Request_Update_Daily_Task{.BaseID = 777, .Value = 1}).empty());

  auto listed = [](const std::vector<std::vector<uint8_t>>& answer) {
    std::vector<uint16_t> ids;
    if (answer.size() == 1) {
      for (const TaskProgress& task : readReply<Msg_Resp_ResetDailyTask>(answer[0]).value.DailyTaskDB) ids.push_back(task.BaseID);
    }
    return ids;
  };
  EXPECT_EQ(listed(ask(Msg_Request_ResetDailyTask{.BaseID = 777})), (std::vector<uint16_t>{20001, 20002}));
  EXPECT_EQ(listed(ask(Msg_Request_ResetDailyTask{.BaseID = 20002})), (std::vector<uint16_t>{20001, 20003}));
  EXPECT_EQ(listed(ask(Msg_Request_ResetDailyTask{.BaseID = 20001})), (std::vector<uint16_t>{20001, 20003}));
  ask(Msg_Request_Daily_Task_Complete{.TaskID = 20001});
  EXPECT_TRUE(ask(Msg_Request_Update_Daily_Task{.BaseID = 20001, .Value = 1}).empty());  // claimed
}
