// The development server's social side over real sockets on 127.0.0.1, as the game server would
// answer it from the canned data and the run's state: the people and their rankings, friends,
// mail, chat, guilds with their card aid and building help, and the player's account.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "DevServerPeer.h"
#include "ProjectFolders.h"
#include "apps/dev-server/ChatReplies.h"
#include "apps/dev-server/GuildAidReplies.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/RankReplies.h"
#include "host/constants/Enums.h"
#include "host/headless/HeadlessStaticData.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/GuildMessages.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Msg/RankMessages.h"
#include "src/Msg/SocialMessages.h"

using namespace e2e;

namespace {

// The replies to the enter-game request: the data flag, a card update for each of the nine cards
// owned, the base data and seven more.
constexpr size_t kCardsOwned = 9;
constexpr size_t kEnterGameReplies = 9 + kCardsOwned;

constexpr int64_t kPlayer = 100001;
constexpr int64_t kTester = 100002, kRookie = 100003, kVeteran = 100004, kArcher = 100005,
                  kSmith = 100006, kStranger = 100007;
constexpr int64_t kIronHill = 9002, kNightWatch = 9001, kFounded = 9003;

// One connection to the game port of a fresh server, with the requests the tests send on it.
class SocialServer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server, nullptr);
    game.emplace(*server, server->gamePort());
  }

  // The replies to `request`, `count` of them.
  template <class Request>
  std::vector<std::vector<uint8_t>> replies(const Request& request, size_t count) {
    return game->exchange(requestFrame(request), count);
  }
  // The one reply to `request`, read with its table.
  template <class Reply, class Request>
  Reply ask(const Request& request) {
    const auto frames = replies(request, 1);
    EXPECT_EQ(frames.size(), 1u) << Request::kName;
    if (frames.size() != 1) return Reply{};
    EXPECT_EQ(idOf(frames[0]), Reply::kId) << Request::kName;
    const auto reply = readReply<Reply>(frames[0]);
    EXPECT_TRUE(reply.complete) << Request::kName;
    return reply.value;
  }
  // The reply to a granted `request` and the player's totals that follow it.
  template <class Reply, class Request>
  std::pair<Reply, MSG_RESP_UPDATE_PLAYER> askReported(const Request& request) {
    const auto frames = replies(request, 2);
    EXPECT_EQ(frames.size(), 2u) << Request::kName;
    if (frames.size() != 2) return {};
    const auto totals = hostRecord<MSG_RESP_UPDATE_PLAYER>(frames[1]);
    EXPECT_TRUE(totals.has_value()) << Request::kName;
    return {readReply<Reply>(frames[0]).value, totals.value_or(MSG_RESP_UPDATE_PLAYER{})};
  }
  // True when `request` gets no answer: the next reply is the month card's.
  template <class Request>
  bool unanswered(const Request& request) {
    game->send(requestFrame(request));
    const auto next = replies(Msg_Request_MonthCardInfo{}, 1);
    return next.size() == 1 && idOf(next[0]) == _MSG_RESP_MONTHCARD_INFO;
  }
  bool logged(const std::string& fragment) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
      return line.find(fragment) != std::string::npos;
    });
  }
  Msg_Player_Base_DB baseRecord(int64_t id) {
    const auto reply =
        ask<Msg_Resp_PlayerBaseDB>(Msg_Request_PlayerBaseDB{.Len = 1, .UserIDs = {id}});
    EXPECT_EQ(reply.Len, 1);
    return reply.Len == 1 ? reply.MsgPlayerBaseDB[0] : Msg_Player_Base_DB{};
  }
  Msg_Guild_DB guild(int64_t id) {
    return ask<Msg_Resp_GuildInfo>(Msg_Request_GuildInfo{.GuildID = id}).MsgGuildDB;
  }
  void foundOpenGuild() {
    ASSERT_EQ(
        ask<Msg_Resp_GuildCreate>(Msg_Request_GuildCreate{.Name = "Lions", .JoinType = 1}).Ret, 0);
  }

  std::vector<std::string> log;
  std::unique_ptr<DevServer> server = startDevServer(log);
  std::optional<Peer> game;
};

// The canned data of the repository, for the parts of the server tests build themselves.
CannedData cannedData() {
  CannedData data;
  std::string error;
  EXPECT_TRUE(loadCannedData(std::string(CLIENT_DATA_DIR) + "/dev-server", data, error)) << error;
  return data;
}

}  // namespace

// --- People ---

TEST_F(SocialServer, ProfilesBaseRecordsAndSearchesFindThePeopleKnown) {
  const Msg_Player_DB own =
      ask<Msg_Resp_PlayerInfo>(Msg_Request_PlayerDB{.UserID = kPlayer}).PlayerDB;
  EXPECT_EQ(own.Name, "Developer");
  EXPECT_EQ(own.BattleCard_ID[0], 1001);
  EXPECT_EQ(own.Battle_HeroID, 1u);
  const Msg_Player_DB tester =
      ask<Msg_Resp_PlayerInfo>(Msg_Request_PlayerDB{.UserID = kTester}).PlayerDB;
  EXPECT_EQ(tester.Name, "Tester");
  EXPECT_EQ(tester.GuildID, kNightWatch);
  EXPECT_TRUE(tester.BattleCard_Infos.empty());
  EXPECT_EQ(ask<Msg_Resp_PlayerInfo>(Msg_Request_PlayerDB{.UserID = 999}).PlayerDB.UserID,
            0);  // no such player

  // An unknown id is left out of the base records.
  const auto bases =
      ask<Msg_Resp_PlayerBaseDB>(Msg_Request_PlayerBaseDB{.Len = 2, .UserIDs = {kRookie, 999}});
  ASSERT_EQ(bases.Len, 1);
  EXPECT_EQ(bases.MsgPlayerBaseDB[0].Name, "Rookie");

  struct Case {
    Msg_Request_PlayerBaseInfoSearch search;
    uint8_t ret;
    int64_t found;
  };
  for (const Case& c :
       {Case{{.Name = "Smith"}, 0, kSmith},
        Case{{.UserID = kVeteran, .Name = "Smith"}, 0, kVeteran}, Case{{.Name = "smith"}, 1, 0},
        Case{{.Name = "Developer"}, 0, kPlayer}, Case{{}, 1, 0}}) {
    SCOPED_TRACE(c.search.Name + "/" + std::to_string(c.search.UserID));
    const auto reply = ask<Msg_Resp_PlayerBaseInfoSearch>(c.search);
    EXPECT_EQ(reply.Ret, c.ret);
    EXPECT_EQ(reply.PlayerDB.UserID, c.found);
  }
  const auto vague = ask<Msg_Resp_PlayerBaseInfoFuzzySearch>(
      Msg_Request_PlayerBaseInfoSearch{.Name = "er", .IsFuzzy = 1});
  std::vector<std::string> names;
  for (const auto& person : vague.PlayerBaseDBs) names.emplace_back(person.Name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Tester", "Veteran", "Archer", "Stranger", "Developer"}));
}

// --- Rankings ---

TEST_F(SocialServer, RankingsPageThePeopleAndTheGuildsOnEachRange) {
  // The player among the people by medals: 2600, 2100, 1820, 1350 (the player), ...; by combat
  // power (the player has none) he is last.
  for (const RankPage& medals : std::vector<RankPage>{
           ask<Msg_Resp_ArenaRank>(Msg_Request_ArenaRank{.Page = 0}),
           ask<Msg_Resp_ArenaRankWorld>(Msg_Request_ArenaRankWorld{.Page = -1})}) {
    EXPECT_EQ(medals.Rank, 4u);
    EXPECT_EQ(medals.CurPage, 0u);  // the page that holds the player, for page -1
    EXPECT_EQ(medals.SumPage, 1u);
    ASSERT_EQ(medals.Len, 7);
    EXPECT_EQ(medals.PlayerDBs[0].Name, "Veteran");
    EXPECT_EQ(medals.PlayerDBs[3].Name, "Developer");
  }
  const auto combat = ask<Msg_Resp_CombatRankWorld>(Msg_Request_CombatRankWorld{.Page = 0});
  EXPECT_EQ(combat.Rank, 7u);
  EXPECT_EQ(combat.PlayerDBs[0].Combat, 9100u);
  const auto later = ask<Msg_Resp_CombatRank>(Msg_Request_CombatRank{.Page = 1});
  EXPECT_EQ(later.CurPage, 1u);
  EXPECT_EQ(later.Len, 0);

  // Guilds count their members among the people; the player's guild ranks once he is in one.
  const auto local = ask<Msg_Resp_GuildRank>(Msg_Request_GuildRank{.Page = 0});
  ASSERT_EQ(local.Len, 2);
  EXPECT_EQ(local.GuildName[0], "Iron Hill");
  EXPECT_EQ(local.GuildMemberNum[0], 3);
  EXPECT_EQ(local.Rank, 0);
  ASSERT_EQ(ask<Msg_Resp_GuildJoin>(Msg_Request_GuildJoin{.GuildID = kIronHill}).Ret, 0);
  const auto world =
      ask<Msg_Resp_GuildRankWorld>(WorldGuildRankRequest{.Page = kGuildRankPageOfOwnGuild});
  EXPECT_EQ(world.Rank, 1);
  EXPECT_EQ(world.CurPage, 0);
  ASSERT_EQ(world.Len, 2);
  EXPECT_EQ(world.Guild_ID[0], kIronHill);
  EXPECT_EQ(world.Guild_MemberCount[0], 4);
  EXPECT_EQ(world.Guild_ServerID[1], 2);
}

// --- Friends ---

TEST_F(SocialServer, FriendRequestsChangeTheFriendsAndTheWaitingForTheRun) {
  // Whoever the player asks accepts at once; the friend list's update follows.
  struct Ask {
    int64_t userId;
    uint8_t ret;
  };
  for (const Ask& c : {Ask{999, 1}, Ask{kPlayer, 1}, Ask{kTester, 2}}) {
    EXPECT_EQ(ask<Msg_Resp_Friend_Add>(Msg_Request_Friend_Add{.UserID = c.userId}).Ret, c.ret)
        << c.userId;
  }
  const auto added = replies(Msg_Request_Friend_Add{.UserID = kSmith}, 2);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(readReply<Msg_Resp_Friend_Add>(added[0]).value.Ret, 0);
  const auto update = readReply<Msg_Resp_Friend_Update>(added[1]).value;
  EXPECT_EQ(update.OpType, 1);
  EXPECT_EQ(update.UserID, kSmith);

  EXPECT_EQ(ask<Msg_Resp_Friend_Agree>(Msg_Request_Friend_Agree{.DestUserID = kRookie}).Ret, 0);
  EXPECT_EQ(ask<Msg_Resp_Friend_Agree>(Msg_Request_Friend_Agree{.DestUserID = kRookie}).Ret,
            1);  // no longer waiting
  EXPECT_EQ(ask<Msg_Resp_Friend_Reject>(Msg_Request_Friend_Reject{.DestUserID = kRookie}).Ret, 1);
  EXPECT_EQ(ask<Msg_Resp_Friend_Reject>(Msg_Request_Friend_Reject{.DestUserID = kStranger}).Ret, 0);
  EXPECT_EQ(ask<Msg_Resp_Friend_Del>(Msg_Request_Friend_Del{.DestUserID = kVeteran}).Ret, 0);
  EXPECT_EQ(ask<Msg_Resp_Friend_Del>(Msg_Request_Friend_Del{.DestUserID = kVeteran}).Ret, 1);

  // The next entry's friend data says so.
  const auto entered = replies(MSG_Request_EnterGame{.Device = "dev"}, kEnterGameReplies);
  ASSERT_EQ(entered.size(), kEnterGameReplies);
  const auto friendData = std::find_if(entered.begin(), entered.end(),
                                       [](const auto& frame) { return idOf(frame) == _MSG_RESP_PLAYER_DATA_FRIEND; });
  ASSERT_NE(friendData, entered.end());
  const auto data = readReply<Msg_Resp_Player_Data_Friend>(*friendData).value;
  EXPECT_EQ(data.Friends, (std::vector<int64_t>{kTester, kSmith, kRookie}));
  EXPECT_TRUE(data.FriendsWait.empty());
}

// Each friend takes one gift a day, worth its number in gift points; twenty points buy the day's
// reward once.
TEST_F(SocialServer, GiftsEarnPointsThatPayForTheDaysReward) {
  EXPECT_EQ(ask<Msg_Resp_Friend_Gift_Reward>(Msg_Request_Friend_Gift_Reward{}).Ret,
            1);  // no points yet
  struct Gift {
    int64_t to, answered;
    uint32_t points;
  };
  for (const Gift& c : {Gift{kTester, kTester, 10}, Gift{kTester, 0, 10}, Gift{kSmith, 0, 10},
                        Gift{kVeteran, kVeteran, 20}}) {
    SCOPED_TRACE(c.to);
    const auto gift = ask<Msg_Resp_Friend_Gift>(Msg_Request_Friend_Gift{.UserID = c.to});
    EXPECT_EQ(gift.UserID, c.answered);
    EXPECT_EQ(gift.Gift.Num, 10u);
    EXPECT_EQ(ask<Msg_Resp_Friend_Update_Gift_Value>(Msg_Request_Friend_Update_Gift_Value{}).Value,
              c.points);
  }
  const auto [reward, totals] = askReported<Msg_Resp_Friend_Gift_Reward>(Msg_Request_Friend_Gift_Reward{});
  EXPECT_EQ(totals.Credit, 1880 + 30) << "the reward's diamonds are the player's";
  EXPECT_EQ(reward.Ret, 0);
  EXPECT_EQ(reward.Value, 0u);
  EXPECT_EQ(reward.Reward.Type, 3);
  EXPECT_EQ(reward.Reward.Num, 30u);
  EXPECT_EQ(ask<Msg_Resp_Friend_Gift_Reward>(Msg_Request_Friend_Gift_Reward{}).Ret,
            1);  // once a day
}

// --- Mail ---

TEST_F(SocialServer, MailsAreReadTakenOnceAndDeletedWithoutAnAnswer) {
  auto listed = [&] { return ask<Msg_Resp_Mail_List>(Msg_Request_Mail_List{}).BaseDBs; };
  auto mails = listed();
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[0].Title, "Welcome back");
  EXPECT_EQ(mails[0].Flag, 0);
  EXPECT_GT(mails[0].Time, mails[1].Time);  // the older one second
  EXPECT_GT(mails[1].Time, 1700000000);

  const auto mail = ask<Msg_Resp_Mail_DB>(Msg_Request_Mail_DB{.MailIdx = 1}).MailDB;
  EXPECT_EQ(mail.Content, "Welcome back, commander. Here is something for the road.");
  EXPECT_EQ(mail.Data, "1:0:500,3:0:20");
  EXPECT_EQ(mail.Flag, 1);  // read
  EXPECT_EQ(listed()[0].Flag, 1);
  EXPECT_TRUE(unanswered(Msg_Request_Mail_DB{.MailIdx = 7}));

  // The attachments go once; a mail without any, or one not there, has none to take.
  struct Take {
    uint32_t index;
    uint8_t ret;
  };
  const auto [first, totals] = askReported<Msg_Resp_Mail_Receive>(Msg_Request_Mail_Receive{.Index = 1});
  EXPECT_EQ(first.Ret, 0);
  EXPECT_EQ(totals.Gold, 52000 + 500) << "the attachments are the player's";
  EXPECT_EQ(totals.Credit, 1880 + 20);
  for (const Take& c : {Take{1, 1}, Take{2, 1}, Take{7, 1}}) {
    const auto taken = ask<Msg_Resp_Mail_Receive>(Msg_Request_Mail_Receive{.Index = c.index});
    EXPECT_EQ(taken.Index, c.index);
    EXPECT_EQ(taken.Ret, c.ret) << c.index;
  }
  mails = listed();
  EXPECT_EQ(mails[0].Flag, 2);  // taken, and listed without its attachments
  EXPECT_EQ(mails[0].Data, "");

  EXPECT_TRUE(unanswered(Msg_Request_Mail_Del{.Index = 2}));
  EXPECT_TRUE(unanswered(Msg_Request_Mail_Del{.Index = 2}));
  mails = listed();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Index, 1u);
  EXPECT_TRUE(logged("game: mail 2 deleted"));
  EXPECT_TRUE(logged("game: mail 2 is not in the mailbox"));
}

// --- Chat ---

TEST_F(SocialServer, ChatHistoriesAreSentAsLinesAndTheGuildsIsItsOwn) {
  // The world channel's history, then its lines one by one, then the lines friends said to the
  // player on the private channel; the guild channel has none for a player in no guild.
  const auto world = replies(Msg_Request_Chat_Record{.Type = 0}, 6);
  ASSERT_EQ(world.size(), 6u);
  EXPECT_EQ(readReply<Msg_Resp_Chat_Record>(world[0]).value.Len, 3);
  EXPECT_EQ(readReply<Msg_Resp_Chat>(world[3]).value.SrcName, "Tester");
  for (const auto& [frame, from] : {std::pair{world[4], kVeteran}, std::pair{world[5], kTester}}) {
    const auto line = readReply<Msg_Resp_Chat>(frame).value;
    EXPECT_EQ(line.ChatType, 2);
    EXPECT_EQ(line.SrcUserID, from);
  }
  EXPECT_EQ(ask<Msg_Resp_ChatSendResult>(Msg_Request_Chat{.Type = 1, .Chat = "Hi"}).Ret,
            2);  // in no guild
  ASSERT_EQ(ask<Msg_Resp_GuildJoin>(Msg_Request_GuildJoin{.GuildID = kIronHill}).Ret, 0);
  EXPECT_EQ(ask<Msg_Resp_ChatSendResult>(Msg_Request_Chat{.Type = 1, .Chat = "Hello, guild"}).Ret,
            0);
  const auto guild = replies(Msg_Request_Chat_Record{.Type = 1}, 2);
  ASSERT_EQ(guild.size(), 2u);
  EXPECT_EQ(readReply<Msg_Resp_Chat_Record>(guild[0]).value.Len, 1);
  const auto line = readReply<Msg_Resp_Chat>(guild[1]).value;
  EXPECT_EQ(line.SrcUserID, kPlayer);
  EXPECT_EQ(line.Chat, "Hello, guild");
  // Another guild's members do not hear it.
  ASSERT_EQ(ask<Msg_Resp_GuildQuit>(Msg_Request_GuildQuit{}).Ret, 0);
  foundOpenGuild();
  EXPECT_EQ(ask<Msg_Resp_Chat_Record>(Msg_Request_Chat_Record{.Type = 1}).Len, 0);
}

// A line is refused when it is no line, on the guild channel in no guild, to nobody known, or
// within its channel's cool-down on the server's clock: 20 s on the world channel, 3 s on the
// others.
TEST(DevServerChat, LinesWaitOutTheirChannelsCoolDown) {
  const CannedData data = cannedData();
  PlayerState player(data.player, data.tables);
  SocialWorld world(data, player);
  int64_t now = 1000;
  ChatReplies chat(
      data, world, [](const std::string&) {}, [&now] { return now; });
  auto send = [&](uint8_t channel, int64_t to, const std::string& text) {
    std::string name;
    const auto frames = chat.answer(
        requestFrame(Msg_Request_Chat{.Type = channel, .UserID = to, .Chat = text}), name);
    EXPECT_TRUE(frames && frames->size() == 1u);
    return frames && frames->size() == 1u
               ? readReply<Msg_Resp_ChatSendResult>(frames->front()).value.Ret
               : -1;
  };
  struct Case {
    int64_t at;
    uint8_t channel;
    int64_t to;
    const char* text;
    int8_t ret;
  };
  for (const Case& c :
       {Case{1000, 0, 0, "", 4}, Case{1000, 5, 0, "Hi", 4}, Case{1000, 1, 0, "Hi", 2},
        Case{1000, 2, 999, "Hi", 3}, Case{1000, 0, 0, "Hi", 0}, Case{1019, 0, 0, "Again", 1},
        Case{1019, 2, kTester, "Hi", 0}, Case{1021, 2, kTester, "Hi", 1},
        Case{1020, 0, 0, "Again", 0}, Case{1022, 2, kVeteran, "Hi", 0}}) {
    SCOPED_TRACE(std::to_string(c.at) + " " + std::to_string(c.channel) + " " + c.text);
    now = c.at;
    EXPECT_EQ(send(c.channel, c.to, c.text), c.ret);
  }
}

// --- Guilds ---

// A player in no guild joins a guild open to anyone; he founds one of his own, which its recruit
// joins, and leads it: its announcement and join rules follow his requests; he leaves a joined
// guild by quitting it and his own by dissolving it once he is its only member.
TEST_F(SocialServer, GuildsAreJoinedFoundedLedAndLeftForTheRun) {
  // In no guild: nothing to quit, dissolve or announce; a guild needs a name.
  EXPECT_EQ(ask<Msg_Resp_GuildQuit>(Msg_Request_GuildQuit{}).Ret, 1);
  EXPECT_EQ(ask<Msg_Resp_GuildDissolve>(Msg_Request_GuildDissolve{}).Ret, 0);
  EXPECT_TRUE(unanswered(Msg_Request_GuildAnnounce{.Announce = "x"}));
  EXPECT_EQ(ask<Msg_Resp_GuildCreate>(Msg_Request_GuildCreate{}).Ret, 4);
  EXPECT_EQ(ask<Msg_Resp_GuildCreate>(Msg_Request_GuildCreate{.Name = "Iron Hill"}).Ret,
            2);               // a guild's name
  EXPECT_EQ(guild(1).ID, 0);  // no such guild

  const auto search =
      ask<Msg_Resp_GuildSearch>(Msg_Request_GuildSearch{.Name = "Night Watch"}).MsgGuildDB;
  EXPECT_EQ(search.ID, kNightWatch);
  EXPECT_EQ(search.Member_UserID, std::vector<int64_t>{kTester});
  EXPECT_EQ(ask<Msg_Resp_GuildSearch>(Msg_Request_GuildSearch{.Name = "Nobody"}).MsgGuildDB.ID, 0);

  // Night Watch wants approval; an unknown guild; then a second guild while in one.
  EXPECT_EQ(ask<Msg_Resp_GuildJoin>(Msg_Request_GuildJoin{.GuildID = kNightWatch}).Ret, 2);
  EXPECT_EQ(ask<Msg_Resp_GuildJoin>(Msg_Request_GuildJoin{.GuildID = 1}).Ret, 3);
  const auto joined = ask<Msg_Resp_GuildJoin>(Msg_Request_GuildJoin{.GuildID = kIronHill});
  EXPECT_EQ(joined.Ret, 0);
  EXPECT_EQ(joined.GuildDB.Member_UserID,
            (std::vector<int64_t>{kPlayer, kVeteran, kArcher, kSmith}));
  EXPECT_EQ(ask<Msg_Resp_GuildJoin>(Msg_Request_GuildJoin{.GuildID = kIronHill}).Ret, 1);
  EXPECT_EQ(baseRecord(kPlayer).GuildID, kIronHill);
  EXPECT_EQ(baseRecord(kPlayer).GuildPost, E_GUILD_POST_NONE);
  EXPECT_TRUE(unanswered(Msg_Request_GuildJoinLimit{.Limit_Medal = 200}));  // not his to change
  const auto quit = ask<Msg_Resp_GuildQuit>(Msg_Request_GuildQuit{});
  EXPECT_EQ(quit.Ret, 0);
  EXPECT_EQ(quit.OpeUserID, kPlayer);
  EXPECT_GT(quit.GuildGivingCoolTime, 1700000000);
  EXPECT_EQ(guild(kIronHill).Member_UserID, (std::vector<int64_t>{kVeteran, kArcher, kSmith}));

  const auto created = ask<Msg_Resp_GuildCreate>(Msg_Request_GuildCreate{
      .Name = "Lions", .GuildIcon = 10203, .Limit_Medal = 400, .JoinType = 1, .Announce = "Hello"});
  EXPECT_EQ(created.Ret, 0);
  EXPECT_EQ(created.GuildID, kFounded);  // after the listed guilds
  EXPECT_EQ(created.Announce, "Hello");
  Msg_Guild_DB record = guild(kFounded);
  EXPECT_EQ(record.Member_UserID, (std::vector<int64_t>{kPlayer, kRookie}));  // the recruit joined
  EXPECT_EQ(record.MedalCount, 1350u + 420u);
  EXPECT_EQ(baseRecord(kRookie).GuildName, "Lions");
  EXPECT_EQ(baseRecord(kPlayer).GuildPost, E_GUILD_POST_CAPTAIN);
  // A second guild, and a founder's quitting, are refused.
  EXPECT_EQ(ask<Msg_Resp_GuildCreate>(Msg_Request_GuildCreate{.Name = "Tigers"}).Ret, 1);
  EXPECT_EQ(ask<Msg_Resp_GuildQuit>(Msg_Request_GuildQuit{}).Ret, 1);

  EXPECT_EQ(
      ask<Msg_Resp_GuildAnnounce>(Msg_Request_GuildAnnounce{.Announce = "War at dawn"}).Announce,
      "War at dawn");
  const auto limits =
      ask<Msg_Resp_GuildJoinLimit>(Msg_Request_GuildJoinLimit{.Limit_Medal = 800, .JoinType = 0});
  EXPECT_EQ(limits.Limit_Medal, 800);
  EXPECT_EQ(limits.JoinType, 0);
  record = guild(kFounded);
  EXPECT_EQ(record.Announce, "War at dawn");
  EXPECT_EQ(record.Limit_Medal, 800);

  // Not while the recruit is in it; then alone he dissolves it.
  EXPECT_EQ(ask<Msg_Resp_GuildDissolve>(Msg_Request_GuildDissolve{}).Ret, 0);
  EXPECT_EQ(ask<Msg_Resp_GuildKick>(Msg_Request_GuildKick{.DestUserID = kRookie}).Ret, 0);
  const auto dissolved = ask<Msg_Resp_GuildDissolve>(Msg_Request_GuildDissolve{});
  EXPECT_EQ(dissolved.Ret, 1);
  EXPECT_EQ(baseRecord(kPlayer).GuildID, 0);
  EXPECT_EQ(guild(kFounded).ID, 0);
}

// Posts go one step at a time, on members below the actor's post, as the guild's permissions
// allow; a captain who makes another captain steps down to vice-chairman.
TEST_F(SocialServer, PostsAndRemovalsFollowTheGuildsPermissions) {
  foundOpenGuild();
  struct Case {
    const char* what;
    bool kick;
    int64_t member;
    uint8_t post;
    uint8_t ret;
  };
  for (const Case& c :
       {Case{"two steps at once", false, kRookie, E_GUILD_POST_VICECHAIRMAN, 1},
        Case{"someone of another guild", false, kTester, E_GUILD_POST_ELITE, 1},
        Case{"below a plain member", false, kRookie, 255, 1},
        Case{"plain member to elite", false, kRookie, E_GUILD_POST_ELITE, 0},
        Case{"elite to vice-chairman", false, kRookie, E_GUILD_POST_VICECHAIRMAN, 0},
        Case{"vice-chairman to captain", false, kRookie, E_GUILD_POST_CAPTAIN, 0},
        // Now the player is vice-chairman under the new captain.
        Case{"the captain lowered", false, kRookie, E_GUILD_POST_VICECHAIRMAN, 1},
        Case{"the captain removed", true, kRookie, 0, 1},
        Case{"someone outside removed", true, kSmith, 0, 1}}) {
    SCOPED_TRACE(c.what);
    if (c.kick) {
      const auto kicked = ask<Msg_Resp_GuildKick>(Msg_Request_GuildKick{.DestUserID = c.member});
      EXPECT_EQ(kicked.Ret, c.ret);
      EXPECT_EQ(kicked.DestUserID, c.member);
      continue;
    }
    const auto post =
        ask<Msg_Resp_GuildPost>(Msg_Request_GuildPost{.DestUserID = c.member, .Post = c.post});
    EXPECT_EQ(post.Ret, c.ret);
    if (c.ret == 0) {
      EXPECT_EQ(baseRecord(c.member).GuildPost, c.post);
    }
  }
  EXPECT_EQ(baseRecord(kPlayer).GuildPost, E_GUILD_POST_VICECHAIRMAN);
  // A vice-chairman still changes the settings, but the guild is the captain's to dissolve.
  EXPECT_EQ(
      ask<Msg_Resp_GuildAnnounce>(Msg_Request_GuildAnnounce{.Announce = "New captain"}).Announce,
      "New captain");
  EXPECT_EQ(ask<Msg_Resp_GuildDissolve>(Msg_Request_GuildDissolve{}).Ret, 0);
}

// --- Card aid and building help ---

// The listing of a guild's card requests, followed by its open building requests; one card to a
// mate's request, and one help to a mate's building, each followed by the request's update.
TEST_F(SocialServer, GuildMatesAreGivenCardsAndHelpedWithTheirBuildings) {
  auto listing = [&](size_t count) { return replies(Msg_Request_GuildAidInfo{}, count); };
  const auto outside = listing(1);
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_EQ(readReply<Msg_Resp_GuildAidInfo>(outside[0]).value.Len, 0);  // in no guild
  EXPECT_EQ(ask<Msg_Resp_GuildGiving>(
                Msg_Request_GuildGiving{
                    .DestUserID = kArcher, .CardType = 1, .CardBaseID = 1002, .GivingNum = 1})
                .Ret,
            1);

  ASSERT_EQ(ask<Msg_Resp_GuildJoin>(Msg_Request_GuildJoin{.GuildID = kIronHill}).Ret, 0);
  const auto inside = listing(2);
  ASSERT_EQ(inside.size(), 2u);
  const auto aid = readReply<Msg_Resp_GuildAidInfo>(inside[0]).value;
  EXPECT_EQ(aid.End, 1);
  ASSERT_EQ(aid.GuildAidDB.count(kArcher), 1u);
  EXPECT_EQ(aid.GuildAidDB.at(kArcher).ProNum, 4);
  EXPECT_EQ(aid.GuildAidDB.at(kArcher).ReqName, "Archer");
  const auto help = readReply<Msg_Resp_GuildBuildAidUpdate>(inside[1]).value.ReqBuildAidDB;
  EXPECT_EQ(help.ReqUserID, kVeteran);
  EXPECT_EQ(help.BuildBaseID, 2);
  EXPECT_EQ(help.ProNum, 2);

  // Another card than the one asked for is refused.
  const Msg_Request_GuildGiving card{
      .DestUserID = kArcher, .CardType = 1, .CardBaseID = 1002, .GivingNum = 1};
  EXPECT_EQ(ask<Msg_Resp_GuildGiving>(
                Msg_Request_GuildGiving{
                    .DestUserID = kArcher, .CardType = 1, .CardBaseID = 1003, .GivingNum = 1})
                .Ret,
            1);
  // Each copy given leaves the player's three, as the card's update tells.
  for (uint8_t received = 5; received <= 7; ++received) {
    const auto given = replies(card, 3);
    ASSERT_EQ(given.size(), 3u);
    EXPECT_EQ(readReply<Msg_Resp_GuildGiving>(given[0]).value.Ret, 0);
    const auto update = readReply<Msg_Resp_GuildAidUpdate>(given[1]).value.ReqAidDB;
    EXPECT_EQ(update.ProNum, received);
    EXPECT_EQ(update.AidNum, received - 4);
    const Msg_Card_DB left = readReply<Msg_Resp_Update_Card_New>(given[2]).value.Msg_Card_DB;
    EXPECT_EQ(std::tuple(left.ID, left.Lvl, left.Num), std::tuple(uint16_t{1002}, uint8_t{2}, 7u - received));
  }
  EXPECT_EQ(ask<Msg_Resp_GuildGiving>(card).Ret, 1);  // no copy left

  const Msg_Request_GuildBuildSpeedUpAssist assist{.DestUserID = kVeteran, .BuildBaseID = 2};
  const auto helped = replies(assist, 2);
  ASSERT_EQ(helped.size(), 2u);
  EXPECT_EQ(readReply<Msg_Resp_GuildBuildSpeedUpAssist>(helped[0]).value.Ret, 0);
  const auto update = readReply<Msg_Resp_GuildBuildAidUpdate>(helped[1]).value.ReqBuildAidDB;
  EXPECT_EQ(update.ProNum, 3);
  EXPECT_EQ(update.AidNum, 1);
  EXPECT_EQ(ask<Msg_Resp_GuildBuildSpeedUpAssist>(assist).Ret, 1);  // once per request
  EXPECT_EQ(ask<Msg_Resp_GuildBuildSpeedUpAssist>(
                Msg_Request_GuildBuildSpeedUpAssist{.DestUserID = kArcher})
                .Ret,
            1);
  // The city's buildings are not upgrading: no help to ask for.
  EXPECT_EQ(
      ask<Msg_Resp_GuildBuildSpeedUpApply>(Msg_Request_GuildBuildSpeedUpApply{.Type = 1, .ID = 2})
          .Ret,
      1);
}

// The player asks his guild for cards once until his asking time comes again, and for help with
// a building that upgrades; leaving the guild ends his requests and stops his giving for a while.
TEST(DevServerGuildAid, AskingWaitsForItsTimeAndLeavingStopsGiving) {
  const CannedData data = cannedData();
  PlayerState player(data.player, data.tables, data.cards);
  SocialWorld world(data, player);
  MSG_RESP_PLAYER_DATA_BUILD city{
      .Len = 2,
      .BuildDB = {{.ID = 2, .BaseID = 2, .Lvl = 5, .UpgradeEndTime = 5000},
                  {.ID = 4, .BaseID = 4, .Lvl = 4}}};
  int64_t now = 1000;
  std::mt19937 random;
  HeadlessStaticData statics{random};
  CityReplies buildings(city, data.play.city, player, statics, [&now] { return now; }, [](const std::string&) {});
  GuildAidReplies aid(
      data, world, buildings, [](const std::string&) {}, [&now] { return now; });
  auto answer = [&](auto request) {
    std::string name;
    return aid.answer(requestFrame(request), name).value_or(Replies{});
  };
  const Msg_Request_GuildGivingAid asking{
      .DestUserID = kPlayer, .CardType = 1, .CardBaseID = 1001, .CardNum = 10};
  auto askedRet = [&] {
    const auto frames = answer(asking);
    return frames.empty() ? -1 : readReply<Msg_Resp_GuildGivingAid>(frames[0]).value.Ret;
  };
  EXPECT_EQ(askedRet(), 1);  // in no guild
  world.join(kIronHill);
  const auto asked = answer(asking);
  ASSERT_EQ(asked.size(), 2u);
  const auto reply = readReply<Msg_Resp_GuildGivingAid>(asked[0]).value;
  EXPECT_EQ(reply.Ret, 0);
  EXPECT_EQ(reply.ReqGivingResetTime, 1000 + 28800);
  EXPECT_EQ(readReply<Msg_Resp_GuildAidUpdate>(asked[1]).value.ReqAidDB.ReqUserID, kPlayer);
  now = 1000 + 28799;
  EXPECT_EQ(askedRet(), 1);  // his request is open, and his time has not come

  struct Apply {
    uint32_t building;
    int64_t at;
    uint8_t ret;
  };
  for (const Apply& c : {Apply{4, 1000, 1}, Apply{7, 1000, 1}, Apply{2, 5000, 1}, Apply{2, 4999, 0},
                         Apply{2, 4999, 1}}) {
    SCOPED_TRACE(std::to_string(c.building) + " at " + std::to_string(c.at));
    now = c.at;
    const auto frames = answer(Msg_Request_GuildBuildSpeedUpApply{.Type = 1, .ID = c.building});
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(readReply<Msg_Resp_GuildBuildSpeedUpApply>(frames[0]).value.Ret, c.ret);
    if (c.ret == 0) {
      ASSERT_EQ(frames.size(), 2u);
      const auto own = readReply<Msg_Resp_GuildBuildAidUpdate>(frames[1]).value.ReqBuildAidDB;
      EXPECT_EQ(own.BuildBaseID, 2);
      EXPECT_EQ(own.MaxNum, 5);
    }
  }

  now = 6000;
  EXPECT_EQ(aid.guildLeft(), 6000 + 3600);
  world.leave();
  world.join(kIronHill);
  const auto listing = answer(Msg_Request_GuildAidInfo{});
  ASSERT_EQ(listing.size(), 2u);  // Archer's request, Veteran's building; not his own any more
  const auto info = readReply<Msg_Resp_GuildAidInfo>(listing[0]).value;
  EXPECT_EQ(info.GuildAidDB.count(kPlayer), 0u);
  EXPECT_EQ(info.GuildGivingCoolTime, 6000 + 3600);
  const auto refused = answer(Msg_Request_GuildGiving{
      .DestUserID = kArcher, .CardType = 1, .CardBaseID = 1002, .GivingNum = 1});
  EXPECT_EQ(readReply<Msg_Resp_GuildGiving>(refused.at(0)).value.Ret, 1);
  now = 6000 + 3600;
  const Msg_Request_GuildGiving card{.DestUserID = kArcher, .CardType = 1, .CardBaseID = 1002, .GivingNum = 1};
  EXPECT_EQ(readReply<Msg_Resp_GuildGiving>(answer(card).at(0)).value.Ret, 0);
  // With copies enough the request is given the ten it asked for, and no more.
  player.give({.Type = E_RewardType_Soldier, .BaseID = 1002, .Num = 10});
  for (int received = 6; received <= 10; ++received) {
    EXPECT_EQ(readReply<Msg_Resp_GuildGiving>(answer(card).at(0)).value.Ret, 0) << received;
  }
  EXPECT_EQ(readReply<Msg_Resp_GuildGiving>(answer(card).at(0)).value.Ret, 1);
}

// --- The account ---

TEST_F(SocialServer, ANewNameCostsItsPriceAndIsRefusedWhenItIsNoName) {
  struct Case {
    std::string name;
    uint8_t ret;
  };
  // A renaming costs 100 of the 1880 diamonds: eighteen of them, then he cannot pay. The totals
  // that follow a granted one report the diamonds left.
  std::vector<Case> cases = {
      {"", 2}, {"Tester", 1}, {"Developer", 1}, {"Tab\tName", 3}, {"   ", 3}};
  for (int i = 1; i <= 18; ++i) cases.push_back({"Name " + std::to_string(i), 0});
  cases.push_back({"Name 19", 4});
  int32_t diamonds = 1880;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto frames = replies(Msg_Request_SetName{.Name = c.name}, c.ret == 0 ? 2 : 1);
    ASSERT_EQ(frames.size(), c.ret == 0 ? 2u : 1u);
    const auto renamed = readReply<Msg_Resp_SetName>(frames[0]).value;
    EXPECT_EQ(renamed.Ret, c.ret);
    EXPECT_EQ(renamed.Name, c.ret == 0 ? c.name : std::string(baseRecord(kPlayer).Name));
    if (c.ret != 0) continue;
    diamonds -= 100;
    const auto totals = hostRecord<MSG_RESP_UPDATE_PLAYER>(frames[1]);
    ASSERT_TRUE(totals.has_value());
    EXPECT_EQ(totals->Credit, diamonds);
  }
  EXPECT_EQ(baseRecord(kPlayer).Name, "Name 18");
  EXPECT_TRUE(logged("game: the player is named \"Name 18\" for 100 diamonds"));
  // The next entry's data carry the name and the diamonds left.
  const auto entered = replies(MSG_Request_EnterGame{.Device = "dev"}, kEnterGameReplies);
  ASSERT_EQ(entered.size(), kEnterGameReplies);
  const auto player = readReply<Msg_Resp_PlayerDataBase>(entered[1 + kCardsOwned]).value;
  EXPECT_EQ(player.Name, "Name 18");
  EXPECT_EQ(player.Credit, 80);
}

TEST_F(SocialServer, PortraitsHaveNoAnswerAndPlatformAccountsBindOnce) {
  EXPECT_TRUE(unanswered(Msg_Request_SetPlayerPicTure{.idx = 7}));
  EXPECT_TRUE(unanswered(Msg_Request_SetPlayerPicTure{.idx = 34}));
  EXPECT_TRUE(logged("game: the player takes portrait 7"));
  EXPECT_TRUE(logged("game: portrait 34 is not one, refused"));

  // Nobody has entered on this connection's server yet: there is no game account to bind.
  EXPECT_EQ(ask<Msg_Resp_Account_Bind>(Msg_Request_Account_Bind{.PlatForm_Device = "gc_mine"}).Ret,
            255);
  ASSERT_EQ(replies(MSG_Request_EnterGame{.Device = "dev"}, kEnterGameReplies).size(), kEnterGameReplies);
  struct Check {
    const char* platform;
    const char* bound;
  };
  for (const Check& c : {Check{"gc_elsewhere", "dev-other-device"}, Check{"gc_mine", ""}}) {
    const auto check = ask<Msg_Resp_Platform_Bind_Check>(
        Msg_Request_Platform_Bind_Check{.PlatForm_Device = c.platform});
    EXPECT_EQ(check.PlatForm_Device, c.platform);
    EXPECT_EQ(check.Device, c.bound);
  }
  struct Bind {
    const char* platform;
    uint8_t ret;
  };
  for (const Bind& c :
       {Bind{"gc_elsewhere", 2}, Bind{"", 255}, Bind{"gc_mine", 0}, Bind{"gc_second", 1}}) {
    EXPECT_EQ(
        ask<Msg_Resp_Account_Bind>(Msg_Request_Account_Bind{.PlatForm_Device = c.platform}).Ret,
        c.ret)
        << c.platform;
  }
  EXPECT_EQ(ask<Msg_Resp_Platform_Bind_Check>(
                Msg_Request_Platform_Bind_Check{.PlatForm_Device = "gc_mine"})
                .Device,
            "dev-dev");
}

// A request of these that ends before its last field is logged and changes nothing.
TEST_F(SocialServer, ShortRequestsAreLoggedAndChangeNothing) {
  // Each holds its sequence id and one byte of its first field.
  for (const uint16_t id :
       {Msg_Request_Friend_Gift::kId, Msg_Request_GuildJoin::kId, Msg_Request_SetName::kId}) {
    game->send(makeFrame(id, {1, 0, 0, 0, 7}));
  }
  const auto next = replies(Msg_Request_MonthCardInfo{}, 1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(idOf(next[0]), _MSG_RESP_MONTHCARD_INFO);
  for (const char* table :
       {"Msg_Request_Friend_Gift", "Msg_Request_GuildJoin", "Msg_Request_SetName"}) {
    EXPECT_TRUE(logged(std::string("game: ") + table + " too short")) << table;
  }
  EXPECT_EQ(baseRecord(kPlayer).GuildID, 0);
  EXPECT_EQ(baseRecord(kPlayer).Name, "Developer");
  EXPECT_EQ(ask<Msg_Resp_Friend_Gift>(Msg_Request_Friend_Gift{.UserID = kTester}).UserID, kTester);
}
