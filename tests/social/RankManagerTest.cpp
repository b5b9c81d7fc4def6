/*
 * Checks the model that requests, stores and hands out the rank lists: players, guilds and combat
 * power, each for the own server and for all servers. Requests are read back from the fake
 * network, and answers go in as encoded bytes, so they pass through the model's own decoding. A
 * stored page goes either to the pending continuation or to the rank screen, which draws if it
 * waits for that page. Local guild answers are a special case, since another screen may have asked
 * for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "host/HostConstants.h"
#include "msg/Replies.h"
#include "social/RankPages.h"
#include "social/SentRequests.h"
#include "src/Enum.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/UI/Rank/RankManager.h"
#include "src/UI/Rank/RankPanel.h"
#include "support/Harness.h"

namespace {

using namespace RankObjectType;
using RankRangeType::Local;
using RankRangeType::World;

struct Ranks {
  // The harness member is already built when this body runs, so the model is first reached with a
  // harness in place, and its callbacks can be looked up before any request.
  Ranks() { model(); }
  RankManager& model() { return RankManager_getModule(); }
  template <class M>
  void deliver(const M& answer) {
    h.net().deliver(encodedReply(answer).bytes);
  }
  // The rank screen open on a list at a page it waits for: it draws when the model tells it of
  // that page.
  void watch(int object, int range, int page) {
    RankPanel& screen = RankPanel_getModule();
    screen.show(true);
    screen.setCurObjectType(object);
    screen.setCurRangeType(range);
    screen.setCurPage(page);
  }
  // The page label of the watched list once drawn, else "".
  std::string drawn() {
    const RankPanel& screen = RankPanel_getModule();
    // Object types count from 1 and the array from 0, in the same order: Guild is 2 and picks
    // index 1, listViewVexor. A fourth type would need an entry here.
    const char* lists[] = {"listViewPlayer", "listViewVexor", "listViewBattle"};
    const std::string info = "panelRank.panelInfo.";
    if (!h.widget("RankPanel", info + lists[screen.getCurObjectType() - 1])->isVisible()) return "";
    return h.widget("RankPanel", info + "panelPage.labelPageNum")->getText();
  }
  Harness h;
};

}  // namespace

TEST(RankManager, BeforeAnyAnswerRanksAndPageCountsAreUnknown) {
  Ranks t;
  for (int id : {_MSG_RESP_ARENA_RANK, _MSG_RESP_ARENA_RANK_WORLD, _MSG_RESP_GUILD_RANK,
                 _MSG_RESP_GUILD_RANK_WORLD, _MSG_RESP_COMBAT_RANK, _MSG_RESP_COMBAT_RANK_WORLD}) {
    EXPECT_EQ(t.h.net().binding(id)->name, "RankManager_NetCallback") << id;
  }
  for (int object : {Player, Guild, Combat}) {
    for (int range : {Local, World}) {
      // Unknown has its own values, -1 for a page count and -2 for a rank, because a rank of 0 is
      // a real answer: the player is not ranked.
      EXPECT_EQ(t.model().getSumPage(object, range), -1);
      EXPECT_EQ(t.model().getRankSelf(object, range), -2);
      EXPECT_EQ(t.model().getRankData(object, range, 0), nullptr);
    }
  }
  // A page count of 0 is stored as 1, so an answered list has at least one page. The local combat
  // list stays unknown, as each range keeps its own numbers.
  t.deliver(playerPage<Msg_Resp_CombatRankWorld>(0, 0, 0, {}));
  EXPECT_EQ(t.model().getSumPage(Combat, World), 1);
  EXPECT_EQ(t.model().getRankSelf(Combat, World), 0);
  EXPECT_EQ(t.model().getSumPage(Combat, Local), -1);
}

TEST(RankManager, EachListAsksForItsPageAndTheOwnPageGoesOutAsMinusOne) {
  Ranks t;
  for (int object : {Player, Guild, Combat}) {
    for (int range : {Local, World}) t.model().requestRankData(object, range, -1);
  }
  EXPECT_EQ(sentRequests<Msg_Request_ArenaRank>(t.h).at(0).Page, -1);
  EXPECT_EQ(sentRequests<Msg_Request_ArenaRankWorld>(t.h).at(0).Page, -1);
  // The guild requests carry the page in one unsigned byte, where -1 becomes 0xFF; the player and
  // combat requests keep the sign.
  EXPECT_EQ(sentRequests<Msg_Request_GuildRank>(t.h).at(0).Page, 0xFF);
  EXPECT_EQ(sentRequests<Msg_Request_GuildRankWorld>(t.h).at(0).Page, 0xFF);
  EXPECT_EQ(sentRequests<Msg_Request_CombatRank>(t.h).at(0).Page, -1);
  EXPECT_EQ(sentRequests<Msg_Request_CombatRankWorld>(t.h).at(0).Page, -1);
  // A guild page past what the byte carries is not asked for at all.
  t.h.net().clearSent();
  // Page 255 would read as 0xFF, the mark of the own page, and 300 cut to a byte would become page
  // 44. Object type 4 below has no list, so it sends nothing either.
  t.model().requestGuildRank(255, [](int) {});
  t.model().requestGuildRankWorld(300);
  t.model().requestRankData(4, Local, 0);
  EXPECT_TRUE(t.h.net().sent().empty());
}

TEST(RankManager, OwnPageOfTheLocalPlayerListIsStoredUnderThePageTheAnswerNames) {
  Ranks t;
  t.watch(Player, Local, -1);
  EXPECT_EQ(sentRequests<Msg_Request_ArenaRank>(t.h).back().Page, -1);
  // The request said -1, the answer says page 4, and 4 is the key it is stored under; nothing is
  // kept under -1. The label counts from 1, hence "5/9".
  t.deliver(playerPage<Msg_Resp_ArenaRank>(212, 4, 9, {31, 32, 33}));
  const RankPageData* page = t.model().getRankData(Player, Local, 4);
  ASSERT_NE(page, nullptr);
  // The local player page holds ids alone, and the records go to the shared player store. World
  // pages hold whole records instead, so std::get needs another type there and throws on the wrong
  // one.
  EXPECT_EQ(std::get<std::vector<int64_t>>(*page), (std::vector<int64_t>{31, 32, 33}));
  EXPECT_EQ(PlayerBaseDBs_getModule().getPlayerBaseDB(32)->Name, "P32");
  EXPECT_EQ(t.model().getRankSelf(Player, Local), 212);
  EXPECT_EQ(t.model().getSumPage(Player, Local), 9);
  EXPECT_EQ(t.drawn(), "5/9");
  EXPECT_EQ(t.model().getRankData(Player, Local, -1), nullptr);
}

TEST(RankManager, WorldPlayerPagesKeepTheirRecordsAndGuildPagesTheirColumns) {
  Ranks t;
  t.watch(Guild, World, 1);
  t.deliver(playerPage<Msg_Resp_CombatRankWorld>(0, 1, 3, {41, 42}));
  const auto& players = std::get<std::vector<Msg_Player_Base_DB>>(*t.model().getRankData(Combat, World, 1));
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[1].Name, "P42");
  EXPECT_EQ(PlayerBaseDBs_getModule().getPlayerBaseDB(42), nullptr);  // world records stay in the page

  // A local guild answer is stored when the model has a request of its own open, so this call must
  // come before the delivery.
  t.model().requestGuildRank(0);
  t.deliver(guildPage(0, 2, {7, 8}));
  const GuildRankPage* local = t.model().getLocalGuildRank(0);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->Rank, 3);
  EXPECT_EQ(local->MaxPage, 2);
  EXPECT_EQ(local->Len, 2);
  EXPECT_EQ(local->GuildID, (std::vector<int64_t>{7, 8}));
  EXPECT_EQ(local->GuildName, (std::vector<std::string>{"G7", "G8"}));
  EXPECT_EQ(local->GuildMedalCount, (std::vector<uint32_t>{70, 80}));
  EXPECT_EQ(local->JoinType, (std::vector<int>{GuildJoinType::NeedVerify, GuildJoinType::NeedVerify}));
  EXPECT_EQ(t.model().getLocalGuildRankPageSum(), 2);

  Msg_Resp_GuildRankWorld world{.Rank = 0, .CurPage = 1, .SumPage = 4, .Len = 1};
  world.Guild_ServerID = {12};
  world.Guild_ID = {99};
  world.Guild_Name = {"Far"};
  world.Guild_Icon = {30303};
  world.Guild_MedalCount = {5000};
  world.Guild_WeekGivingCount = {1};
  world.Guild_MemberCount = {40};
  t.deliver(world);
  const auto& far = std::get<GuildRankPage>(*t.model().getRankData(Guild, World, 1));
  EXPECT_EQ(far.Page, 1);
  EXPECT_EQ(far.MaxPage, 4);
  EXPECT_EQ(far.Guild_ServerID, std::vector<int32_t>{12});
  EXPECT_EQ(far.GuildName, std::vector<std::string>{"Far"});
  EXPECT_EQ(far.GuildMemberNum, std::vector<int>{40});
  EXPECT_EQ(t.drawn(), "2/4");
}

TEST(RankManager, EmptyPageIsStoredAndAPageStoredAgainReplacesTheFirst) {
  Ranks t;
  t.deliver(playerPage<Msg_Resp_ArenaRankWorld>(5, 0, 1, {}));
  // An empty page is a stored page with no entries, not a null pointer, so a caller can tell it
  // from a page that never came.
  EXPECT_TRUE(std::get<std::vector<Msg_Player_Base_DB>>(*t.model().getRankData(Player, World, 0)).empty());
  t.deliver(playerPage<Msg_Resp_ArenaRankWorld>(6, 0, 1, {50}));
  EXPECT_EQ(std::get<std::vector<Msg_Player_Base_DB>>(*t.model().getRankData(Player, World, 0)).size(), 1u);
  EXPECT_EQ(t.model().getRankSelf(Player, World), 6);
}

TEST(RankManager, ContinuationRunsOnceForTheNextPageStoredOfAnyList) {
  Ranks t;
  std::vector<int> continued;
  t.watch(Player, Local, 5);
  t.model().requestGuildRank(2, [&](int page) { continued.push_back(page); });
  // The continuation was given with a guild request, yet this player page uses it up. It also
  // takes the place of telling the screen, which waits for just this page and still draws nothing.
  t.deliver(playerPage<Msg_Resp_ArenaRank>(1, 5, 8, {1}));
  EXPECT_EQ(continued, std::vector<int>{5});
  EXPECT_EQ(t.drawn(), "");  // the rank screen was not told

  t.watch(Guild, Local, 2);
  t.deliver(guildPage(2, 3, {7}));
  EXPECT_EQ(continued, std::vector<int>{5});
  EXPECT_EQ(t.drawn(), "3/3");

  // Asking without a continuation drops a pending one.
  t.model().requestGuildRank(0, [&](int page) { continued.push_back(page); });
  t.model().requestRankData(Guild, Local, 0);
  t.deliver(guildPage(0, 3, {7}));
  t.deliver(guildPage(0, 3, {7}));
  EXPECT_EQ(continued, std::vector<int>{5});
}

TEST(RankManager, ClearingDropsEverythingAndTheGuildSearchKeepsItsPageCount) {
  Ranks t;
  t.model().requestGuildRank(0);
  t.deliver(guildPage(0, 0, {7}));
  t.deliver(playerPage<Msg_Resp_ArenaRank>(1, 0, 2, {1}));
  t.model().delLocalGuildRank();
  EXPECT_EQ(t.model().getLocalGuildRank(0), nullptr);
  // The answer above gave a page count of 0, kept as 1. Dropping the local guild pages leaves that
  // count and the own rank 3 in place; clearRankInfos resets both kinds.
  EXPECT_EQ(t.model().getLocalGuildRankPageSum(), 1);
  EXPECT_EQ(t.model().getRankSelf(Guild, Local), 3);
  EXPECT_NE(t.model().getRankData(Player, Local, 0), nullptr);

  t.model().clearRankInfos();
  EXPECT_EQ(t.model().getRankData(Player, Local, 0), nullptr);
  EXPECT_EQ(t.model().getSumPage(Player, Local), -1);
  EXPECT_EQ(t.model().getRankSelf(Player, Local), -2);
  EXPECT_EQ(t.model().getLocalGuildRankPageSum(), -1);
}

TEST(RankManager, HostileCountsAndPagesAreRefusedOrCut) {
  Ranks t;
  // A count past the page's size: the page holds what the wire holds.
  std::vector<int64_t> full;
  for (int i = 1; i <= MAX_RANK_PAGE_NUM; ++i) full.push_back(i);
  auto crowded = playerPage<Msg_Resp_ArenaRank>(1, 0, 1, full);
  crowded.Len = 255;
  t.deliver(crowded);
  EXPECT_EQ(std::get<std::vector<int64_t>>(*t.model().getRankData(Player, Local, 0)).size(),
            size_t{MAX_RANK_PAGE_NUM});
  EXPECT_TRUE(t.h.logged("counts 255 entries"));

  t.model().requestGuildRank(0);
  auto guilds = guildPage(0, 1, {7});
  guilds.Len = 200;
  t.deliver(guilds);
  EXPECT_EQ(t.model().getLocalGuildRank(0)->Len, MAX_GUILD_RANK_PAGE_NUM);

  // Pages the list does not have, and short answers, store and tell nothing.
  t.watch(Combat, Local, 3);
  // Pages count from 0, so a list of 3 pages ends at page 2 and page 3 is one too far.
  t.deliver(playerPage<Msg_Resp_CombatRank>(1, 3, 3, {1}));
  // Page 2 would fit this count, but 0xFFFFFFFF held in a signed int is -1, the value for an
  // unknown count.
  t.deliver(playerPage<Msg_Resp_CombatRank>(1, 2, 0xFFFFFFFF, {1}));
  t.h.net().deliver(cutShort(encodedReply(playerPage<Msg_Resp_CombatRankWorld>(1, 0, 1, {1}))));
  t.model().requestGuildRank(0);
  // The own-page mark is valid in a request but names no page in an answer, so it is refused even
  // with a request open.
  t.deliver(guildPage(kGuildRankPageOfOwnGuild, 4, {7}));
  EXPECT_EQ(t.model().getSumPage(Combat, Local), -1);
  EXPECT_EQ(t.model().getSumPage(Combat, World), -1);
  EXPECT_EQ(t.model().getLocalGuildRank(kGuildRankPageOfOwnGuild), nullptr);
  EXPECT_EQ(t.drawn(), "");
  EXPECT_TRUE(t.h.logged("page 3 of 3 ignored"));
  EXPECT_TRUE(t.h.logged("short Msg_Resp_CombatRankWorld"));
}

TEST(RankManager, LocalGuildRankingOfAnotherScreenIsOnlyPassedOn) {
  Ranks t;
  std::vector<size_t> received;
  globals().define<void(int, const Message&)>("OldGuildList_NetCallback", [&](int id, const Message& message) {
    EXPECT_EQ(id, _MSG_RESP_GUILD_RANK);
    received.push_back(message.bytes.size());
  });
  t.model().passOnAnswers("OldGuildList_NetCallback");
  int continued = 0;
  t.model().requestGuildRank(0, [&](int) { ++continued; });
  const Message own = encodedReply(guildPage(0, 2, {7}));
  // The model asked for this one, so it stores the page and runs the continuation, and the other
  // screen still gets the same bytes in full.
  t.h.net().deliver(own.bytes);
  EXPECT_NE(t.model().getLocalGuildRank(0), nullptr);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(received, std::vector<size_t>{own.bytes.size()});

  // Nothing asked for by the model: the answer is the other screen's.
  t.model().requestArenaPlayerRank(0);
  t.model().delLocalGuildRank();
  t.model().requestGuildRank(1);
  t.deliver(guildPage(1, 2, {8}));
  // The one guild request was used up by page 1, so page 0 is passed on but not stored. The
  // received count is now 3: the first answer and these two.
  t.deliver(guildPage(0, 2, {7}));
  EXPECT_EQ(t.model().getLocalGuildRank(0), nullptr);
  EXPECT_NE(t.model().getLocalGuildRank(1), nullptr);
  EXPECT_EQ(received.size(), 3u);

  t.model().stopPassingOnAnswers("OldGuildList_NetCallback");
  t.model().requestGuildRank(0);
  t.deliver(guildPage(0, 2, {7}));
  EXPECT_EQ(received.size(), 3u);
}
