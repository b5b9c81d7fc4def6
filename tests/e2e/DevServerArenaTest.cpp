// The development server's online arena: the search answered in the server's own time, its
// cancel, the battle's loading over and its leave with the result, from the canned data.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/ArenaReplies.h"
#include "apps/dev-server/PlayReplies.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "src/Msg/PveMessages.h"
#include "ProjectFolders.h"

using namespace e2e;

namespace {

// A leave request carries the result as the host's enum value less one, and the reply's Score is
// compared in the same numbering.
constexpr int32_t kWon = E_BattleResult_Victory - 1;
constexpr int32_t kLost = E_BattleResult_Failed - 1;
constexpr int32_t kDrawn = E_BattleResult_Draw - 1;

// Runs the arena in process, without sockets or real waiting. The clock lambda reads `now` through
// `this`, so a test moves time by adding to it, and whatever falls due is then collected with
// due().
class DevServerArena : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure here ends SetUp and gtest skips the test body, so the tests can call front()
    // on the people and the chests without checking them again.
    ASSERT_TRUE(loadCannedData(std::string(CLIENT_DATA_DIR) + "/dev-server", canned, error)) << error;
    ASSERT_FALSE(canned.play.people.empty());
    ASSERT_FALSE(canned.play.chests.empty());
    // The order matters: play is built on *player and arena on *play, and dereferencing an
    // optional that is still empty is undefined.
    player.emplace(canned.player, canned.tables);
    play.emplace(canned.play, canned.tables, *player, sink, clock);
    arena.emplace(canned, *play, sink, clock);
  }

  // Clearing the name first keeps an earlier request's name from satisfying a later check. No
  // value at all means the arena did not recognise the request, which fails the test; an empty
  // list means it was recognised but gets no immediate reply.
  std::vector<std::vector<uint8_t>> ask(const std::vector<uint8_t>& frame) {
    name.clear();
    auto answer = arena->answer(frame, name);
    EXPECT_TRUE(answer.has_value()) << "not an arena request";
    return answer ? *answer : std::vector<std::vector<uint8_t>>{};
  }
  // Ope 1 starts a search and 0 cancels one. Neither is answered at once: a match comes later, out
  // of due().
  void search(uint8_t ope) { EXPECT_TRUE(ask(hostRequestFrame(MSG_REQUEST_ONLINE_MATCH_PVP{.Ope = ope})).empty()); }
  // Searches and lets the search run its time: the match answer.
  void match() {
    search(1);
    now += ArenaReplies::kSearchSeconds;
    // A fatal assertion in a helper leaves only the helper, so the calling test would still run
    // on.
    ASSERT_EQ(arena->due().size(), 1u);
  }
  // Gives nullopt when the leave goes unanswered, which is how the tests recognise a battle that
  // was never matched or has already been left.
  std::optional<Msg_Resp_OnlinePvpLeave> leave(int32_t score, int32_t towers) {
    const auto answer = ask(hostRequestFrame(MSG_REQUEST_ONLINE_PVP_LEAVE{.Score = score, .EnemySocre = towers}));
    if (answer.empty()) return std::nullopt;
    EXPECT_EQ(answer.size(), 1u);
    const auto reply = readReply<Msg_Resp_OnlinePvpLeave>(answer[0]);
    EXPECT_TRUE(reply.complete);
    return reply.value;
  }
  bool logged(const std::string& fragment) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  }

  CannedData canned;
  int64_t now = 1'700'000'000;
  std::vector<std::string> log;
  DevLog sink = [this](const std::string& line) { log.push_back(line); };
  DevClock clock = [this] { return now; };
  // These three are optional because they can only be built once SetUp has loaded the canned data.
  std::optional<PlayerState> player;
  std::optional<PlayReplies> play;
  std::optional<ArenaReplies> arena;
  std::string name;
};

}  // namespace

TEST_F(DevServerArena, SearchFindsTheFirstKnownPlayerWithTheOwnDeckAfterItsSeconds) {
  search(1);
  EXPECT_EQ(name, "MSG_REQUEST_ONLINE_MATCH_PVP");
  // Stops one second short of the full time, so that the next second alone decides whether the
  // match is due.
  now += ArenaReplies::kSearchSeconds - 1;
  EXPECT_TRUE(arena->due().empty()) << "found before its time";
  now += 1;
  const auto due = arena->due();
  ASSERT_EQ(due.size(), 1u);
  const auto match = hostRecord<MSG_RESP_ONLINE_MATCH_PVP>(due[0]);
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->Ret, 0);
  EXPECT_EQ(match->DungeonData.DungeonID, PVP_DUNGEON_BASEID);
  const Msg_Player_Base_DB& first = canned.play.people.front();
  EXPECT_EQ(match->Opponent.UserID, first.UserID);
  EXPECT_EQ(match->Opponent.Name, first.Name.str());
  EXPECT_EQ(match->Opponent.ArenaLvl, first.ArenaLvl);
  // The opponent plays the player's own current deck, so the expected cards come from the
  // formation at FormationIdx and not from the known player's record.
  const auto& deck = canned.player.FormationDBs[canned.player.FormationIdx];
  for (size_t slot = 0; slot < deck.ID.size(); ++slot) {
    EXPECT_EQ(match->Opponent.Cards[slot].ID, deck.ID[slot]) << "slot " << slot;
    EXPECT_EQ(match->Opponent.Cards[slot].Type, deck.Type[slot]) << "slot " << slot;
  }
  EXPECT_EQ(match->Opponent.HeroID, deck.HeroID);
  EXPECT_TRUE(arena->due().empty()) << "one match a search";
}

TEST_F(DevServerArena, CancelledSearchFindsNobodyAndASearchAgainRunsFromItsStart) {
  search(1);
  now += 1;
  search(0);
  now += ArenaReplies::kSearchSeconds;
  EXPECT_TRUE(arena->due().empty());
  EXPECT_TRUE(logged("the arena search is cancelled"));

  search(1);
  now += 2;
  search(1);  // again: its seconds count from here
  // This moment is kSearchSeconds + 1 after the first of the two searches but one second short for
  // the second, so a search still counting from the first would already show a match here.
  now += ArenaReplies::kSearchSeconds - 1;
  EXPECT_TRUE(arena->due().empty());
  now += 1;
  EXPECT_EQ(arena->due().size(), 1u);
}

TEST_F(DevServerArena, MatchedBattleLoadsAndItsLeaveIsAnsweredOnce) {
  // Neither loading nor leaving is answered before a match; both only leave a line in the log.
  const auto unmatchedLoad = ask(hostRequestFrame(MSG_REQUEST_ONLINE_PVP_LOADING_OVER{}));
  EXPECT_EQ(name, "MSG_REQUEST_ONLINE_PVP_LOADING_OVER");
  EXPECT_TRUE(unmatchedLoad.empty());
  EXPECT_TRUE(logged("an arena battle loaded without a match, not answered"));
  EXPECT_FALSE(leave(kWon, 3).has_value());
  EXPECT_TRUE(logged("an arena battle left without a match, not answered"));

  match();
  const auto loaded = ask(hostRequestFrame(MSG_REQUEST_ONLINE_PVP_LOADING_OVER{}));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(idOf(loaded[0]), _MSG_RESP_ONLINE_PVP_LOADING_OVER);
  ASSERT_TRUE(leave(kWon, 2).has_value());
  EXPECT_EQ(name, "MSG_REQUEST_ONLINE_PVP_LEAVE");
  EXPECT_FALSE(leave(kWon, 2).has_value()) << "a battle is left once";
}

TEST_F(DevServerArena, LeaveBringsMedalsAndAChestForAWinAndCostsMedalsForALoss) {
  struct Case {
    int32_t score, towers;
    int32_t medals;
    bool chest;
    // Towers as the reply gives them back: the last case sends 9 and expects 3.
    uint8_t towersAnswered;
  };
  const uint32_t startMedals = canned.player.Medal;
  // Signed and wide, since a loss adds a negative number to it.
  int64_t total = startMedals;
  for (const Case& c : {Case{kWon, 2, ArenaReplies::kWinMedals, true, 2}, Case{kLost, 0, -ArenaReplies::kLossMedals, false, 0},
                        Case{kDrawn, 1, 0, false, 1}, Case{kWon, 9, ArenaReplies::kWinMedals, true, 3}}) {
    SCOPED_TRACE("score " + std::to_string(c.score));
    match();
    const auto reply = leave(c.score, c.towers);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Score, c.score);
    EXPECT_EQ(reply->EnemySocre, c.towersAnswered);
    EXPECT_EQ(reply->ModifyMedal, c.medals);
    // An ID of 0 in the reply's chest record means that no chest was won.
    EXPECT_EQ(reply->ArenaTreasureDB.ID != 0, c.chest);
    if (c.chest) {
      EXPECT_EQ(reply->ArenaTreasureDB.BaseID, canned.play.chests.front().slot.BaseID);
      EXPECT_EQ(reply->ArenaTreasureDB.ArenaLvl, canned.player.ArenaLvl);
      EXPECT_EQ(reply->ArenaTreasureDB.UnlockTime, 0);
    }
    total += c.medals;
  }
  // The next login carries the medals and the chests won, which unlock like the others.
  Msg_Resp_PlayerDataBase player = canned.player;
  // Both fill the same record, since the checks below need the medals and the chests together.
  // This local `player` hides the fixture's member of that name.
  arena->fillPlayer(player);
  play->fillPlayer(player);
  EXPECT_EQ(player.Medal, total);
  // Two of the four cases are wins, hence two chests more than the canned ones.
  ASSERT_EQ(player.ArenaTreasureDB.size(), canned.play.chests.size() + 2);
  const uint32_t won = player.ArenaTreasureDB.back().ID;
  EXPECT_FALSE(std::any_of(canned.play.chests.begin(), canned.play.chests.end(),
                           [&](const CannedChest& c) { return c.slot.ID == won; }))
      << "a chest won has an id of its own";
  std::string unlockName;
  // Goes to play directly because ask() only speaks to the arena.
  const auto unlocked = play->answer(requestFrame(Msg_Request_UnlockArenaTreasure{.TreasureID = won}), unlockName);
  ASSERT_TRUE(unlocked && unlocked->size() == 1);
  EXPECT_EQ(readReply<Msg_Resp_UnlockArenaTreasure>((*unlocked)[0]).value.Ret, 0);
}

TEST_F(DevServerArena, AWinWithEverySlotTakenBringsNoChest) {
  // Takes slots until winChest reports failure, so the win that follows finds none free.
  while (play->winChest(1)) {
  }
  match();
  const auto reply = leave(kWon, 1);
  ASSERT_TRUE(reply.has_value());
  // The medals of the win are still paid; only the chest is left out.
  EXPECT_EQ(reply->ModifyMedal, ArenaReplies::kWinMedals);
  EXPECT_EQ(reply->ArenaTreasureDB.ID, 0u);
  EXPECT_EQ(reply->ArenaTreasureDB.BaseID, 0);
}

TEST_F(DevServerArena, ShortRequestsAreLoggedAndChangeNothing) {
  // Without a body the request has no Ope, so no search may start; letting the full time pass
  // below proves it.
  const std::vector<uint8_t> bareSearch = makeFrame(_MSG_REQUEST_ONLINE_MATCH_PVP, {});
  EXPECT_TRUE(ask(bareSearch).empty());
  now += ArenaReplies::kSearchSeconds;
  EXPECT_TRUE(arena->due().empty());
  EXPECT_TRUE(logged("MSG_REQUEST_ONLINE_MATCH_PVP too short"));

  match();
  // Four bytes are too few for both the score and the towers. The refused request must not use up
  // the match, which the full leave afterwards shows.
  EXPECT_TRUE(ask(makeFrame(_MSG_REQUEST_ONLINE_PVP_LEAVE, {1, 0, 0, 0})).empty());
  EXPECT_TRUE(logged("MSG_REQUEST_ONLINE_PVP_LEAVE too short"));
  EXPECT_TRUE(leave(kWon, 1).has_value()) << "the battle is still to be left";
}

// The match goes out on the connection that is open when its time comes.
TEST(DevServerArenaOverSockets, MatchArrivesOnTheGameConnectionOnceItsTimeHasCome) {
  std::vector<std::string> log;
  int64_t now = 1'700'000'000;
  // The server reads the test's own `now` by reference, so its time stands still until the test
  // moves it.
  auto server = startDevServer(log, {.clock = [&now] { return now; }});
  ASSERT_NE(server, nullptr);
  Peer game(*server, server->gamePort());
  game.send(hostRequestFrame(MSG_REQUEST_ONLINE_MATCH_PVP{.Ope = 1}));
  // The request must have reached the server before the clock moves. Were the time added first,
  // the search would start at the later time and its match would not be due.
  ASSERT_TRUE(serveUntil(*server, [&] {
    return std::find(server->received().begin(), server->received().end(), "game: MSG_REQUEST_ONLINE_MATCH_PVP") !=
           server->received().end();
  }));
  now += ArenaReplies::kSearchSeconds;
  const auto frames = game.receive(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(idOf(frames[0]), _MSG_RESP_ONLINE_MATCH_PVP);
}
