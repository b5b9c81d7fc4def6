// The development server's battles between players besides the arena's search: friendship
// challenges taken up by the friend it plays and in turn by the player, the co-operative match on
// its activity island, and the emoticons of those battles, answered by the other player.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/CoOpReplies.h"
#include "apps/dev-server/FriendshipReplies.h"
#include "apps/dev-server/GameServer.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "host/headless/HeadlessStaticData.h"
#include "host/headless/StaticTableText.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/SocialMessages.h"

using namespace e2e;

namespace {

constexpr int64_t kFriend = 100002;      // "Tester", the player's friend
constexpr int64_t kNotAFriend = 100003;  // known, his friend request waiting
// The login test expects this pair as the only activity island and its first dungeon, so both must
// match the canned data. The neighbours 61 and 602 must stay unknown there, because the match test
// uses them as the refused island and stage.
constexpr uint16_t kIsland = 60, kStage = 601;
// A leave request carries the battle result as the E_BattleResult value less one, and the server
// returns that number unchanged in its result message.
constexpr int32_t kWon = E_BattleResult_Victory - 1;
constexpr int32_t kLost = E_BattleResult_Failed - 1;
// The State values of a friendship update: withdrawn before anybody took it up, battle ended, and
// challenge accepted.
constexpr uint8_t kGone = 0, kOver = 1, kTakenUp = 2;

// Runs a GameServer in the test's own process, with no socket and no real waiting. Requests go in
// as frames through ask(), and what the server sends by itself after some seconds is collected
// with server->due(). GoogleTest builds a new fixture for each test, so battles, open challenges
// and the log never carry over from one test to the next.
class DevServerVersus : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reaches the server
    // while the optional is still empty.
    ASSERT_TRUE(loadCannedData(std::string(CLIENT_DATA_DIR) + "/dev-server", canned, error)) << error;
    // Only emoticons 1 and 2 exist in this table, which is why the emoticon test can use 9 as an
    // unknown one.
    ASSERT_TRUE(loadStaticTable(statics, "battleChat", "id\ttextId\n1\t30311\n2\t30312\n"));
    // The server is created only here, once the canned data and the table it is given have been
    // filled.
    server.emplace(canned, std::vector<int>{}, false, statics, sink, clock);
    playerName = canned.player.Name.str();
  }

  std::vector<std::vector<uint8_t>> ask(const std::vector<uint8_t>& frame) {
    // Cleared before each request so that a check on the name can't pass with what an earlier
    // request left behind.
    name.clear();
    return server->answer(frame, name);
  }
  // Reads the single frame an answer must consist of. GoogleTest's ASSERT macros need a function
  // returning void, so a wrong count is recorded with EXPECT and a default reply is returned,
  // which keeps frames[0] from being read out of an empty list.
  template <class Reply>
  Reply only(const std::vector<std::vector<uint8_t>>& frames) {
    EXPECT_EQ(frames.size(), 1u);
    if (frames.size() != 1) return {};
    const auto reply = readReply<Reply>(frames[0]);
    EXPECT_TRUE(reply.complete);
    return reply.value;
  }
  // Posts a challenge and returns its code: 0 when it was accepted, otherwise one of the
  // FriendshipReplies constants.
  uint8_t challenge(uint8_t type, int64_t userId) {
    return only<Msg_Resp_FriendshipBattleApply>(
               ask(requestFrame(Msg_Request_FriendshipBattleApply{.Type = type, .UserID = userId, .Talk = "Go"})))
        .Ret;
  }
  // The challenge to the friend, taken up once its seconds have run: the update, then the start.
  void friendTakesUp() {
    // The ASSERTs in this helper return from the helper alone; the calling test records the
    // failure and still runs on.
    ASSERT_EQ(challenge(E_FriendshipBattleType_Private, kFriend), 0);
    // Tests both sides of the limit: at kAcceptSeconds - 1 nothing may be due, and one second
    // later both messages must be.
    now += FriendshipReplies::kAcceptSeconds - 1;
    EXPECT_TRUE(server->due().empty()) << "taken up before its time";
    // This early request also writes the log line that the first test looks for afterwards.
    EXPECT_TRUE(ask(hostRequestFrame(MSG_REQUEST_FRIENDSHIP_BATTLE_LOADING_OVER{})).empty()) << "no battle yet";
    now += 1;
    const auto due = server->due();
    ASSERT_EQ(due.size(), 2u);
    const auto update = readReply<Msg_Resp_FriendshipBattleUpdate>(due[0]).value;
    EXPECT_EQ(update.FriendShipBattleID, canned.player.UserID) << "the player's challenge goes by his user id";
    EXPECT_EQ(update.State, kTakenUp);
    EXPECT_EQ(update.DestName, "Tester");
    const auto start = hostRecord<MSG_RESP_FRIENDSHIP_DUNGEON_ENTER>(due[1]);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->Opponent.UserID, kFriend);
    // The friend has no formation of his own here: his first card is the first card of the
    // player's active formation.
    EXPECT_EQ(start->Opponent.Cards[0].ID, canned.player.FormationDBs[canned.player.FormationIdx].ID[0]);
  }
  // EnemySocre is always 2, a value the first test expects back in the result.
  std::vector<std::vector<uint8_t>> leave(int32_t score) {
    return ask(hostRequestFrame(MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE{.Score = score, .EnemySocre = 2}));
  }
  std::vector<std::vector<uint8_t>> onlineEmoticon(uint8_t index) {
    return ask(requestFrame(Msg_Request_Online_Pvp_Send_Emoticon{.Idx = index}));
  }
  std::vector<std::vector<uint8_t>> coOpEmoticon(uint8_t index) {
    return ask(requestFrame(Msg_Request_Double_Pvp_Send_Emoticon{.Idx = index}));
  }
  std::vector<std::vector<uint8_t>> coOpMatch(uint16_t world, uint16_t dungeon) {
    return ask(requestFrame(Msg_Request_Double_Match_Pvp{.WorldID = world, .DungeonID = dungeon}));
  }
  // Searches everything logged since the test began, so a match may come from an earlier step,
  // including one inside friendTakesUp().
  bool logged(const std::string& fragment) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  }

  // The order of these members matters. They are initialised from top to bottom, so random exists
  // before statics is built with it, and destroyed in reverse, so the server goes before the data,
  // log and clock it was given.
  CannedData canned;
  std::mt19937 random;
  HeadlessStaticData statics{random};
  int64_t now = 1'700'000'000;
  std::vector<std::string> log;
  DevLog sink = [this](const std::string& line) { log.push_back(line); };
  // Reads now at every call, so adding to now is all a test does to let the server's time pass.
  DevClock clock = [this] { return now; };
  std::optional<GameServer> server;
  std::string playerName;
  std::string name;
};

}  // namespace

TEST_F(DevServerVersus, FriendTakesUpTheChallengeInItsTimeAndTheBattleEndsWithAChallengeInTurn) {
  friendTakesUp();
  EXPECT_TRUE(logged("a friendship battle loaded without one started"));
  const auto loaded = ask(hostRequestFrame(MSG_REQUEST_FRIENDSHIP_BATTLE_LOADING_OVER{}));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(idOf(loaded[0]), _MSG_RESP_FRIENDSHIP_BATTLE_LOADING_OVER);

  const auto ended = leave(kWon);
  EXPECT_EQ(name, "MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE");
  ASSERT_EQ(ended.size(), 3u);
  const auto result = readReply<Msg_Resp_FriendShipDungeonLeave>(ended[0]).value;
  EXPECT_EQ(result.Score, kWon);
  EXPECT_EQ(result.EnemySocre, 2);
  // The chat reads the challenger's result from the small score when the update names him.
  const auto over = readReply<Msg_Resp_FriendshipBattleUpdate>(ended[1]).value;
  EXPECT_EQ(over.State, kOver);
  EXPECT_EQ(over.DestName, "Tester");
  EXPECT_EQ(over.SmallScore, 1) << "the player, who challenged, won";
  EXPECT_EQ(over.BigScore, 0);
  const auto inTurn = readReply<Msg_Resp_FriendshipBattleAdd>(ended[2]).value;
  EXPECT_EQ(inTurn.FriendShipBattleID, kFriend);
  EXPECT_EQ(inTurn.SrcUserID, kFriend);
  EXPECT_EQ(inTurn.Type, E_FriendshipBattleType_Private);
  EXPECT_EQ(inTurn.SrcName, "Tester");
  // The first leave ended the battle, so a repeated one gets no answer and can't bring a second
  // result or another challenge.
  EXPECT_TRUE(leave(kWon).empty()) << "a battle is left once";
}

TEST_F(DevServerVersus, ChallengeInTurnTakenUpStartsAtOnceAndItsResultNamesThePlayer) {
  friendTakesUp();
  // The answer isn't needed here; leaving the battle is what makes the friend post his own
  // challenge.
  leave(kWon);
  auto takeUp = [this](int64_t userId, int64_t battleId) {
    return ask(requestFrame(Msg_Request_FriendshipBattle{.UserID = userId, .FriendShipBattleID = battleId}));
  };
  // A wrong battle id is refused without using up the open challenge, as the next request still
  // takes it up.
  EXPECT_EQ(only<Msg_Resp_FriendshipBattle>(takeUp(kFriend, kFriend + 1)).Ret, FriendshipReplies::kNoSuchChallenge);
  const auto started = takeUp(kFriend, kFriend);
  EXPECT_EQ(name, "Msg_Request_FriendshipBattle");
  ASSERT_EQ(started.size(), 3u);
  EXPECT_EQ(readReply<Msg_Resp_FriendshipBattle>(started[0]).value.Ret, 0);
  // The update names whoever took the challenge up: the friend for the player's challenge, and now
  // the player for the friend's.
  const auto taken = readReply<Msg_Resp_FriendshipBattleUpdate>(started[1]).value;
  EXPECT_EQ(taken.State, kTakenUp);
  EXPECT_EQ(taken.DestName, playerName);
  EXPECT_EQ(hostRecord<MSG_RESP_FRIENDSHIP_DUNGEON_ENTER>(started[2])->Opponent.UserID, kFriend);
  EXPECT_EQ(only<Msg_Resp_FriendshipBattle>(takeUp(kFriend, kFriend)).Ret, FriendshipReplies::kNoSuchChallenge)
      << "a challenge is taken up once";

  const auto ended = leave(kLost);
  // Only the result and the update come back. A further challenge follows the player's own
  // challenges alone, otherwise the two would challenge each other without end.
  ASSERT_EQ(ended.size(), 2u) << "no challenge in turn after the other's";
  const auto over = readReply<Msg_Resp_FriendshipBattleUpdate>(ended[1]).value;
  EXPECT_EQ(over.FriendShipBattleID, kFriend);
  EXPECT_EQ(over.DestName, playerName);
  // The scores count from the challenger's side: the player's kLost gives 1 to 0 here, just as his
  // kWon did when he was the challenger.
  EXPECT_EQ(over.SmallScore, 1) << "the friend, who challenged, won";
  EXPECT_EQ(over.BigScore, 0);
}

TEST_F(DevServerVersus, ChallengesAreRefusedWithTheirCodes) {
  struct Case {
    const char* what;
    uint8_t type;
    int64_t userId;
    uint8_t ret;
  };
  // Four different reasons share one code: a known player who is no friend, an id nobody has, a
  // guild challenge, and a type the server doesn't handle even though the friend's id is valid.
  for (const Case& c : {Case{"not a friend", E_FriendshipBattleType_Private, kNotAFriend,
                             FriendshipReplies::kNobodyToChallenge},
                        Case{"unknown", E_FriendshipBattleType_Private, 42, FriendshipReplies::kNobodyToChallenge},
                        Case{"no guild", E_FriendshipBattleType_Guild, 0, FriendshipReplies::kNobodyToChallenge},
                        Case{"unknown kind", 7, kFriend, FriendshipReplies::kNobodyToChallenge}}) {
    EXPECT_EQ(challenge(c.type, c.userId), c.ret) << c.what;
  }
  // Lets the full accept time pass to show that none of the refusals left a challenge waiting in
  // the background.
  now += FriendshipReplies::kAcceptSeconds;
  EXPECT_TRUE(server->due().empty()) << "a refused challenge is taken up by nobody";

  ASSERT_EQ(challenge(E_FriendshipBattleType_Private, kFriend), 0);
  // The same request gets a different code depending on the stage: kChallengeOpen while the first
  // still waits, kInBattle once the friend has taken it up.
  EXPECT_EQ(challenge(E_FriendshipBattleType_Private, kFriend), FriendshipReplies::kChallengeOpen);
  now += FriendshipReplies::kAcceptSeconds;
  ASSERT_EQ(server->due().size(), 2u);
  EXPECT_EQ(challenge(E_FriendshipBattleType_Private, kFriend), FriendshipReplies::kInBattle);
}

TEST_F(DevServerVersus, WithdrawnChallengeIsGoneAndNeverTakenUp) {
  // Withdrawing with nothing open gets no answer, only a log line.
  EXPECT_TRUE(ask(requestFrame(Msg_Request_FriendshipBattleCancel{})).empty());
  EXPECT_TRUE(logged("withdrawn while none is open"));

  ASSERT_EQ(challenge(E_FriendshipBattleType_Private, kFriend), 0);
  const auto gone = only<Msg_Resp_FriendshipBattleUpdate>(ask(requestFrame(Msg_Request_FriendshipBattleCancel{})));
  EXPECT_EQ(name, "Msg_Request_FriendshipBattleCancel");
  EXPECT_EQ(gone.FriendShipBattleID, canned.player.UserID);
  EXPECT_EQ(gone.State, kGone);
  // The time at which the friend would have accepted passes without a message, so withdrawing also
  // ends the wait.
  now += FriendshipReplies::kAcceptSeconds;
  EXPECT_TRUE(server->due().empty());
  EXPECT_EQ(challenge(E_FriendshipBattleType_Private, kFriend), 0) << "a new challenge may be posted";
}

TEST_F(DevServerVersus, CoOpMatchFindsItsPartnerInItsTimeAndItsBattleIsLeftAsADungeon) {
  // An unknown stage or island is refused at once. at(0) throws on an empty answer, which
  // GoogleTest reports as a failure of this test.
  EXPECT_EQ(hostRecord<MSG_RESP_DOUBLE_MATCH_PVP>(coOpMatch(kIsland, kStage + 1).at(0))->Ret, CoOpReplies::kNoSuchStage);
  EXPECT_EQ(hostRecord<MSG_RESP_DOUBLE_MATCH_PVP>(coOpMatch(kIsland + 1, kStage).at(0))->Ret, CoOpReplies::kNoSuchStage);

  // A valid search gets no immediate answer. The match arrives later through due(), in the same
  // message type as a refusal but with Ret 0.
  EXPECT_TRUE(coOpMatch(kIsland, kStage).empty());
  EXPECT_EQ(name, "Msg_Request_Double_Match_Pvp");
  now += CoOpReplies::kMatchSeconds - 1;
  EXPECT_TRUE(server->due().empty()) << "found before its time";
  EXPECT_TRUE(ask(requestFrame(MSG_REQUEST_DOUBLE_PVP_LOADING_OVER{})).empty()) << "nothing matched yet";
  now += 1;
  const auto due = server->due();
  ASSERT_EQ(due.size(), 1u);
  const auto found = hostRecord<MSG_RESP_DOUBLE_MATCH_PVP>(due[0]);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->Ret, 0);
  EXPECT_EQ(found->Partner.UserID, canned.play.people.front().UserID);
  // The lobby cancels on its hide after the match: the battle stays.
  EXPECT_TRUE(ask(requestFrame(Msg_Request_Cancel_Double_Match_Pvp{.DungeonID = kStage})).empty());
  const auto loaded = only<MSG_RESP_DOUBLE_PVP_LOADING_OVER>(ask(requestFrame(MSG_REQUEST_DOUBLE_PVP_LOADING_OVER{})));
  EXPECT_EQ(loaded.Ret, 0);
  EXPECT_EQ(loaded.Robot, 0);

  // The request names neither island nor stage, so the 60 and 601 in the answer come from the
  // match the server remembered. Only the first frame is checked; others may follow it.
  const auto left = ask(requestFrame(Msg_Request_Pve_Dungeon_Leave{.Score = 1, .EnemySocre = 1}));
  ASSERT_FALSE(left.empty());
  const auto leaveAnswer = hostRecord<MSG_RESP_PVE_DUNGEON_LEAVE>(left[0]);
  ASSERT_TRUE(leaveAnswer.has_value());
  EXPECT_EQ(leaveAnswer->WorldID, kIsland);
  EXPECT_EQ(leaveAnswer->DungeonID, kStage);
  EXPECT_TRUE(ask(requestFrame(MSG_REQUEST_DOUBLE_PVP_LOADING_OVER{})).empty()) << "the battle was left";
}

TEST_F(DevServerVersus, CancelledCoOpMatchFindsNobody) {
  EXPECT_TRUE(ask(requestFrame(Msg_Request_Cancel_Double_Match_Pvp{.DungeonID = kStage})).empty());
  EXPECT_TRUE(logged("cancelled while none runs"));
  EXPECT_TRUE(coOpMatch(kIsland, kStage).empty());
  // Cancelling is silent whether or not a search runs, so the proof that it worked is that nothing
  // is due after the full search time.
  EXPECT_TRUE(ask(requestFrame(Msg_Request_Cancel_Double_Match_Pvp{.DungeonID = kStage})).empty());
  EXPECT_EQ(name, "Msg_Request_Cancel_Double_Match_Pvp");
  now += CoOpReplies::kMatchSeconds;
  EXPECT_TRUE(server->due().empty());
}

TEST_F(DevServerVersus, LoginCarriesTheActivityIslandOpenOnTheServersClock) {
  const auto sent = ask(requestFrame(MSG_Request_EnterGame{.Device = "dev"}));
  // Login is answered with a series of frames, so the dungeon data is found by its message id and
  // not by position.
  const auto dungeons = std::find_if(sent.begin(), sent.end(), [](const auto& frame) {
    return idOf(frame) == _MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW;
  });
  ASSERT_NE(dungeons, sent.end());
  const auto islands = readReply<MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW>(*dungeons).value.ActiveDungeonDBs;
  ASSERT_EQ(islands.size(), 1u);
  EXPECT_EQ(islands[0].WorldID, kIsland);
  EXPECT_EQ(islands[0].DungeonID[0], kStage);
  // Both ends are compared with the fixture's clock, so the open period has to be laid around the
  // time the server is given, not the machine's own.
  EXPECT_LT(islands[0].AtivateTime, now);
  EXPECT_GT(islands[0].EndTime, now);
}

TEST_F(DevServerVersus, EmoticonsAreAnsweredByTheOtherPlayerOnlyInTheirBattles) {
  EXPECT_TRUE(onlineEmoticon(1).empty());
  EXPECT_TRUE(coOpEmoticon(1).empty());
  EXPECT_TRUE(logged("shown in no arena or friendship battle, not answered"));

  friendTakesUp();
  const auto answered = only<Msg_Resp_Online_Pvp_Send_Emoticon>(onlineEmoticon(2));
  EXPECT_EQ(name, "Msg_Request_Online_Pvp_Send_Emoticon");
  EXPECT_EQ(answered.Camp, VersusReplies::kOpponentCamp);
  EXPECT_EQ(answered.Idx, 2);
  EXPECT_TRUE(onlineEmoticon(9).empty()) << "not in the emoticon table";
  EXPECT_TRUE(coOpEmoticon(1).empty()) << "a friendship battle is no co-operative one";
  leave(kWon);
  EXPECT_TRUE(onlineEmoticon(1).empty()) << "the battle is over";

  // Starts the arena's search, whose opponent is due after kSearchSeconds. An emoticon of the
  // online kind is answered in this battle as well as in a friendship battle.
  ask(hostRequestFrame(MSG_REQUEST_ONLINE_MATCH_PVP{.Ope = 1}));
  now += ArenaReplies::kSearchSeconds;
  ASSERT_EQ(server->due().size(), 1u);
  EXPECT_EQ(only<Msg_Resp_Online_Pvp_Send_Emoticon>(onlineEmoticon(1)).Idx, 1) << "the arena's opponent answers";

  // The arena battle hasn't been left at this point; the co-operative search is still accepted and
  // finds its partner.
  coOpMatch(kIsland, kStage);
  now += CoOpReplies::kMatchSeconds;
  ASSERT_EQ(server->due().size(), 1u);
  const auto partner = only<Msg_Resp_Double_Pvp_Send_Emoticon>(coOpEmoticon(1));
  EXPECT_EQ(name, "Msg_Request_Double_Pvp_Send_Emoticon");
  EXPECT_EQ(partner.Camp, VersusReplies::kPartnerCamp);
  EXPECT_EQ(partner.Idx, 1);
}

TEST_F(DevServerVersus, ShortRequestsAreLoggedAndChangeNothing) {
  // A running battle is needed first, so that a truncated leave request would have something to
  // end by mistake.
  friendTakesUp();
  EXPECT_TRUE(ask(makeFrame(_MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE, {1, 0, 0, 0})).empty());
  EXPECT_TRUE(logged("MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE too short"));
  EXPECT_TRUE(ask(makeFrame(_MSG_REQUEST_ONLINE_PVP_SEND_EMOTICON, {1, 0, 0, 0})).empty());
  EXPECT_TRUE(logged("Msg_Request_Online_Pvp_Send_Emoticon too short"));
  EXPECT_TRUE(ask(makeFrame(_MSG_REQUEST_DOUBLE_MATCH_PVP, {1, 0, 0, 0, 40})).empty());
  EXPECT_TRUE(logged("Msg_Request_Double_Match_Pvp too short"));
  // All three frames of a normal ending still come, so the short leave neither closed the battle
  // nor lost that the player was its challenger.
  EXPECT_EQ(leave(kWon).size(), 3u) << "the battle is still to be left";
}
