// The development server's replies on the road past the first screen, from the repository's
// canned play data and static tables: dungeons, arena chests and tasks, and the player's totals
// that follow what they give.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/PlayReplies.h"
#include "host/headless/HeadlessStaticData.h"
#include "host/headless/StaticTableText.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/TaskMessages.h"
#include "ProjectFolders.h"

using namespace e2e;

namespace {

class DevServerPlay : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(loadCannedData(std::string(CLIENT_DATA_DIR) + "/dev-server", canned, error)) << error;
    ASSERT_EQ(loadStaticTableFolder(statics, std::string(CLIENT_DATA_DIR) + "/static"), std::vector<std::string>{});
    ASSERT_TRUE(readServerTables(statics, canned.tables, error)) << error;
    restart();
  }
  // The server's side of the road from the start, on the fixture's clock.
  void restart() {
    replies.reset();
    player.emplace(canned.player, canned.tables, canned.cards);
    replies.emplace(canned.play, canned.tables, *player, [this](const std::string& line) { log.push_back(line); },
                    [this] { return now; });
  }
  // The totals that follow a change in the replies, the last of them.
  std::optional<MSG_RESP_UPDATE_PLAYER> totals(const std::vector<std::vector<uint8_t>>& answer) {
    std::optional<MSG_RESP_UPDATE_PLAYER> last;
    for (const auto& frame : answer) {
      if (idOf(frame) == _MSG_RESP_UPDATE_PLAYER) last = hostRecord<MSG_RESP_UPDATE_PLAYER>(frame);
    }
    return last;
  }

  // The replies to `frame`; `name` the table the server took it as.
  std::vector<std::vector<uint8_t>> ask(const std::vector<uint8_t>& frame) {
    name.clear();
    auto answer = replies->answer(frame, name);
    EXPECT_TRUE(answer.has_value()) << "not a request of the road";
    return answer ? *answer : std::vector<std::vector<uint8_t>>{};
  }
  bool logged(const std::string& fragment) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  }
  MSG_RESP_PVE_DUNGEON_LEAVE leave(int32_t score, uint16_t towers, size_t expectedReplies) {
    const auto answer = ask(requestFrame(Msg_Request_Pve_Dungeon_Leave{.Score = score, .EnemySocre = towers}));
    EXPECT_EQ(answer.size(), expectedReplies);
    if (answer.empty()) return {};
    const auto reply = hostRecord<MSG_RESP_PVE_DUNGEON_LEAVE>(answer[0]);
    EXPECT_TRUE(reply.has_value());
    return reply.value_or(MSG_RESP_PVE_DUNGEON_LEAVE{});
  }
  Msg_Resp_UnlockArenaTreasure unlock(uint32_t chest) {
    const auto answer = ask(requestFrame(Msg_Request_UnlockArenaTreasure{.TreasureID = chest}));
    EXPECT_EQ(answer.size(), 1u);
    return answer.empty() ? Msg_Resp_UnlockArenaTreasure{} : readReply<Msg_Resp_UnlockArenaTreasure>(answer[0]).value;
  }
  // The draw answer; an opened chest's card updates, one for each soldier it gives with the
  // copies the player then holds, and the player's totals follow it.
  Msg_Resp_Draw open(uint32_t chest, uint8_t costType) {
    const auto answer = ask(requestFrame(Msg_Request_Draw{.Type = E_TreasureMark_Arena, .DrawID = chest, .CostType = costType}));
    if (answer.empty()) return {};
    const Msg_Resp_Draw draw = readReply<Msg_Resp_Draw>(answer[0]).value;
    if (draw.Ret != 0) {
      EXPECT_EQ(answer.size(), 1u);
      return draw;
    }
    std::vector<Msg_Card_DB> updated;
    for (size_t i = 1; i + 1 < answer.size(); ++i) {
      updated.push_back(readReply<Msg_Resp_Update_Card_New>(answer[i]).value.Msg_Card_DB);
    }
    size_t soldiers = 0;
    for (const T_RewardInfo& card : draw.Draws) {
      if (card.Type != E_RewardType_Soldier) continue;
      ++soldiers;
      const auto update = std::find_if(updated.begin(), updated.end(), [&](const Msg_Card_DB& c) { return c.ID == card.BaseID; });
      EXPECT_NE(update, updated.end()) << card.BaseID;
      if (update != updated.end()) {
        EXPECT_EQ(update->Num, player->card(E_CardType_Soldier, card.BaseID)->Num);
      }
    }
    EXPECT_EQ(updated.size(), soldiers);
    EXPECT_EQ(idOf(answer.back()), _MSG_RESP_UPDATE_PLAYER);
    return draw;
  }

  std::mt19937 random;
  HeadlessStaticData statics{random};
  CannedData canned;
  int64_t now = 1'700'000'000;
  std::vector<std::string> log;
  std::optional<PlayerState> player;
  std::optional<PlayReplies> replies;
  std::string name;
};

}  // namespace

TEST_F(DevServerPlay, EnteredDungeonIsLeftWithItsScoreExperienceRewardsAndTaskStep) {
  const auto entered = ask(requestFrame(Msg_Request_Pve_Dungeon_Enter{.WorldID = 40, .DungeonID = 101}));
  EXPECT_EQ(name, "Msg_Request_Pve_Dungeon_Enter");
  ASSERT_EQ(entered.size(), 1u);
  const auto enter = hostRecord<MSG_RESP_PVE_DUNGEON_ENTER>(entered[0]);
  ASSERT_TRUE(enter.has_value());
  EXPECT_EQ(enter->WorldID, 40);
  EXPECT_EQ(enter->DungeonID, 101);

  // A win with two towers down: two stars, the canned experience and rewards, the player's
  // totals with them, then the main task's progress.
  const auto answer = ask(requestFrame(Msg_Request_Pve_Dungeon_Leave{.Score = 1, .EnemySocre = 2}));
  EXPECT_EQ(name, "Msg_Request_Pve_Dungeon_Leave");
  ASSERT_EQ(answer.size(), 3u);
  const auto won = hostRecord<MSG_RESP_PVE_DUNGEON_LEAVE>(answer[0]);
  ASSERT_TRUE(won.has_value());
  EXPECT_EQ(won->Score, 2);
  EXPECT_EQ(won->WorldID, 40);
  EXPECT_EQ(won->DungeonID, 101);
  EXPECT_EQ(won->EnemySocre, 2);
  EXPECT_EQ(won->ObtainExp, 30u);
  ASSERT_EQ(won->RewardInfo.size(), 2u);
  EXPECT_EQ(won->RewardInfo[0].Num, 120u);
  const auto after = totals(answer);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->Gold, 52000 + 120);
  EXPECT_EQ(after->Wood, 31000 + 60);
  EXPECT_EQ(after->Exp, 3400 + 30);
  EXPECT_EQ(after->Lvl, 12);
  ASSERT_EQ(idOf(answer[2]), _MSG_RESP_UPDATE_TASK);
  const auto progress = readReply<Msg_Resp_Update_Task>(answer[2]);
  ASSERT_TRUE(progress.complete);
  EXPECT_EQ(progress.value.BaseID, 10001);
  EXPECT_EQ(progress.value.Value, 1);

  // The next login's task state carries the progress.
  const auto state = readReply<Msg_Resp_play_data_achievement>(replyFrame(replies->taskState()));
  EXPECT_EQ(state.value.MainTask.Value, 1);

  // Without a dungeon entered there is nothing to leave.
  EXPECT_TRUE(ask(requestFrame(Msg_Request_Pve_Dungeon_Leave{.Score = 1, .EnemySocre = 3})).empty());
  EXPECT_TRUE(logged("a dungeon left without one entered, not answered"));
}

TEST_F(DevServerPlay, LeaveScoresTheTowersOfAWinAndNothingForALoss) {
  struct Case {
    int32_t result;
    uint16_t towers;
    int32_t score;
    uint32_t experience;
    size_t rewards, replies;
  };
  for (const Case& c : {Case{1, 0, 1, 30, 2, 3}, Case{1, 3, 3, 30, 2, 3}, Case{1, 9, 3, 30, 2, 3},
                        Case{0, 2, 0, 0, 0, 1}, Case{-1, 0, 0, 0, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.result) + " with " + std::to_string(c.towers) + " towers");
    ask(requestFrame(Msg_Request_Pve_Dungeon_Enter{.WorldID = 0, .DungeonID = 301}));
    const MSG_RESP_PVE_DUNGEON_LEAVE reply = leave(c.result, c.towers, c.replies);
    EXPECT_EQ(reply.Score, c.score);
    EXPECT_EQ(reply.DungeonID, 301);
    EXPECT_EQ(reply.ObtainExp, c.experience);
    EXPECT_EQ(reply.RewardInfo.size(), c.rewards);
    EXPECT_EQ(reply.Len, c.rewards);
  }
}

TEST_F(DevServerPlay, ArenaChestUnlocksOneAtATimeAndOpensOnce) {
  const auto unlocked = unlock(7001);
  EXPECT_EQ(name, "Msg_Request_UnlockArenaTreasure");
  EXPECT_EQ(unlocked.Ret, 0);
  EXPECT_EQ(unlocked.UnlockTime, now + 3);

  EXPECT_EQ(unlock(7002).Ret, 1);  // another one is unlocking
  EXPECT_TRUE(logged("chest 7002 not unlocked: a chest is unlocking"));
  EXPECT_EQ(unlock(7001).Ret, 1);
  EXPECT_EQ(unlock(9999).Ret, 1);
  EXPECT_TRUE(logged("chest 9999 not unlocked: no such chest"));

  // A chest that is not unlocking opens only for premium currency. Opened, it leaves its slot.
  EXPECT_EQ(open(7002, 1).Ret, 1);
  EXPECT_EQ(name, "Msg_Request_Draw");
  const Msg_Resp_Draw opened = open(7002, 2);
  EXPECT_EQ(opened.Ret, 0);
  EXPECT_EQ(opened.End, 1);
  ASSERT_EQ(opened.Draws.size(), 2u);
  EXPECT_EQ(opened.Len, 2);
  EXPECT_EQ(opened.Draws[1].BaseID, 1003);
  EXPECT_EQ(opened.Draws[1].Num, 12u);
  EXPECT_EQ(player->data().Gold, 52000 + 2400) << "its gold is the player's; its cards are not an amount";
  EXPECT_EQ(open(7002, 2).Ret, 1);
  EXPECT_EQ(open(7001, 0).Ret, 1);  // no cost named

  Msg_Resp_PlayerDataBase player;
  replies->fillPlayer(player);
  ASSERT_EQ(player.ArenaTreasureDB.size(), 1u);
  EXPECT_EQ(player.ArenaTreasureDB[0].ID, 7001u);
  EXPECT_EQ(player.ArenaTreasureDB[0].UnlockTime, unlocked.UnlockTime);

  // The free and task chests are not this road's.
  std::string other;
  EXPECT_EQ(replies->answer(requestFrame(Msg_Request_Draw{.Type = E_TreasureMark_Free, .DrawID = 1}), other)->size(), 0u);
  EXPECT_TRUE(logged("draw of kind 1 is not answered"));
}

// A client on a virtual clock may ask before the server's clock has got there: the chest is
// opened all the same, and the log says how early.
TEST_F(DevServerPlay, UnlockingChestAskedOpenAsReadyIsOpenedAndAnEarlyAskLogged) {
  struct Case {
    int64_t askedAfter;  // seconds after the unlock
    const char* logged;
  };
  for (const Case& c : {Case{0, "chest 7001 opened as ready 3 s before its time"},
                        Case{2, "chest 7001 opened as ready 1 s before its time"}, Case{3, "chest 7001 opened"},
                        Case{60, "chest 7001 opened"}}) {
    SCOPED_TRACE(c.askedAfter);
    restart();
    log.clear();
    unlock(7001);
    now += c.askedAfter;
    const Msg_Resp_Draw opened = open(7001, 1);
    EXPECT_EQ(opened.Ret, 0);
    EXPECT_EQ(opened.Draws.size(), 2u);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), std::string("game: ") + c.logged);
    EXPECT_EQ(open(7001, 1).Ret, 1) << "it has left its slot";
  }
}

TEST_F(DevServerPlay, TasksAreClaimedOnceAlongTheMainChain) {
  // The claim answer; the totals that follow it, when the task's reward is an amount of the
  // player's, in `after`, and the cards it gave in `cardsGiven`.
  std::optional<MSG_RESP_UPDATE_PLAYER> after;
  std::vector<Msg_Card_DB> cardsGiven;
  auto claimMain = [&] {
    const auto answer = ask(requestFrame(Msg_Request_Task_Complete{}));
    EXPECT_EQ(name, "Msg_Request_Task_Complete");
    after = totals(answer);
    cardsGiven.clear();
    for (const auto& frame : answer) {
      if (idOf(frame) == _MSG_RESP_UPDATE_CARD_NEW) cardsGiven.push_back(readReply<Msg_Resp_Update_Card_New>(frame).value.Msg_Card_DB);
    }
    EXPECT_EQ(answer.size(), 1 + cardsGiven.size() + (after ? 1u : 0u));
    return answer.empty() ? Msg_Resp_Task_Complete{} : readReply<Msg_Resp_Task_Complete>(answer[0]).value;
  };
  Msg_Resp_Task_Complete first = claimMain();
  EXPECT_EQ(first.CompleteTaskID, 10001);
  EXPECT_EQ(first.TaskDB.BaseID, 10002);
  ASSERT_TRUE(after.has_value()) << "the task table's reward: 500 gold";
  EXPECT_EQ(after->Gold, 52000 + 500);
  Msg_Resp_Task_Complete last = claimMain();
  EXPECT_FALSE(after.has_value()) << "its reward is cards";
  ASSERT_EQ(cardsGiven.size(), 1u);
  EXPECT_EQ(cardsGiven[0].ID, 1002);
  EXPECT_EQ(cardsGiven[0].Num, 3u + 5u) << "the five copies join the three the player held";
  EXPECT_EQ(last.CompleteTaskID, 10002);
  EXPECT_EQ(last.TaskDB.BaseID, 10002);
  EXPECT_EQ(last.TaskDB.Flag, 1);  // the chain is finished
  EXPECT_EQ(claimMain().CompleteTaskID, 0);

  auto claimDaily = [&](uint16_t task) {
    const auto answer = ask(requestFrame(Msg_Request_Daily_Task_Complete{.TaskID = task}));
    after = totals(answer);
    EXPECT_EQ(answer.size(), after ? 2u : 1u);
    return answer.empty() ? -1 : readReply<Msg_Resp_Daily_Task_Complete>(answer[0]).value.TaskID;
  };
  EXPECT_EQ(claimDaily(20001), 20001);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->Gold, 52000 + 500 + 300);
  EXPECT_EQ(claimDaily(20001), 0);
  EXPECT_EQ(claimDaily(777), 0);
  const auto state = readReply<Msg_Resp_play_data_achievement>(replyFrame(replies->taskState()));
  EXPECT_EQ(state.value.DailyTaskDB[0].Flag, 1);
  EXPECT_EQ(state.value.DailyTaskDB[1].Flag, 0);
  // The vitality tasks come along, the first one done.
  ASSERT_EQ(state.value.ActivityTaskDB.size(), 3u);
  EXPECT_EQ(state.value.ActivityTaskDB[0].BaseID, 30001);
  EXPECT_EQ(state.value.ActivityTaskDB[0].Flag, 1);
}

TEST_F(DevServerPlay, ShortRequestsAreLoggedAndChangeNothing) {
  for (const uint16_t id : {Msg_Request_Pve_Dungeon_Enter::kId, Msg_Request_Pve_Dungeon_Leave::kId,
                            Msg_Request_UnlockArenaTreasure::kId, Msg_Request_Draw::kId,
                            Msg_Request_Daily_Task_Complete::kId}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(ask(makeFrame(id, {1})).empty());
    EXPECT_TRUE(logged(name + " too short (5 bytes), not answered"));
  }
  // The chests and the daily tasks are as before.
  EXPECT_EQ(unlock(7001).Ret, 0);
  EXPECT_EQ(readReply<Msg_Resp_play_data_achievement>(replyFrame(replies->taskState())).value.DailyTaskDB[0].Flag, 0);

  std::string other;
  EXPECT_FALSE(replies->answer(makeFrame(4321, {1, 0, 0, 0}), other).has_value());
}
