// The development server's world map: the relic sites explored, sped up, cancelled and collected
// by the explorer table and the server's clock; a resource island's opponent replaced, and the
// battle of a look at it started.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/CityReplies.h"
#include "apps/dev-server/RelicReplies.h"
#include "apps/dev-server/ResourceIslandReplies.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HeadlessStaticData.h"
#include "host/headless/StaticTableText.h"
#include "src/Msg/PlayerDataMessages.h"

using namespace e2e;

namespace {

// Relic kind 1 takes 1 explorer and 500 gold for an hour, a reward period every 10 minutes; kind
// 2 takes 2 explorers. The explorer camp (not built) holds 2 explorers at level 1. Worlds 11 and
// 12 hold relics of kind 1, world 13 one of kind 2, each with fixed rewards of 10, 20, 30 and 40
// gold and a random reward of 5 diamonds. The clock stands at 10000.
struct Relics {
  explicit Relics(int32_t gold = 1000, int32_t diamonds = 100) {
    EXPECT_TRUE(loadStaticTable(statics, "explorer",
                                "id\tnameId\tcostPeople\tcostResource{resourceType,subType,nums}\tlimitedTime\tfrequency\n"
                                "1\t1\t1\t1,0,500\t3600\t600\n2\t2\t2\t1,0,500\t3600\t600\n"));
    EXPECT_TRUE(loadStaticTable(statics, "buildLvl", "id\tlevel\tvecValue1{resourceType,nums}\n21\t1\t9,2\n"));
    start.Gold = gold;
    start.Credit = diamonds;
    player.emplace(start, tables);
    std::vector<MSG_RESP_PLAYER_DATA_RELIC::Relic> sites;
    for (auto [world, kind] : {std::pair{11, 1}, {12, 1}, {13, 2}}) {
      MSG_RESP_PLAYER_DATA_RELIC::Relic site{.WorldID = static_cast<uint16_t>(world), .BaseID = static_cast<uint16_t>(kind)};
      for (uint32_t slot = 0; slot < site.Reward.size(); ++slot) site.Reward[slot] = {1, 0, 10 * (slot + 1), 0};
      site.RadomReward = {3, 0, 5, 0};
      sites.push_back(site);
    }
    city.emplace(MSG_RESP_PLAYER_DATA_BUILD{.Len = 1, .BuildDB = {{.ID = 21, .BaseID = 21}}}, trade, *player, statics,
                 [this] { return now; }, [](const std::string&) {});
    relics.emplace(sites, *city, statics, *player, [](const std::string&) {}, [this] { return now; });
  }

  std::vector<std::vector<uint8_t>> ask(std::any record) {
    std::string name;
    const auto replies = relics->answer(hostRequestFrame(std::move(record)), name);
    EXPECT_TRUE(replies.has_value() && !replies->empty()) << name;
    return replies.value_or(std::vector<std::vector<uint8_t>>{});
  }
  template <class Reply>
  Reply answer(std::any record) {
    const auto replies = ask(std::move(record));
    const auto reply = replies.empty() ? std::nullopt : hostRecord<Reply>(replies.front());
    EXPECT_TRUE(reply.has_value());
    return reply.value_or(Reply{});
  }
  MSG_RESP_RELIC_PROBE probe(uint16_t world) { return answer<MSG_RESP_RELIC_PROBE>(MSG_REQUEST_RELIC_PROBE{.WorldID = world}); }
  MSG_RESP_RELIC_OBTAIN_REWARD collect(uint16_t world) {
    return answer<MSG_RESP_RELIC_OBTAIN_REWARD>(MSG_REQUEST_RELIC_OBTAIN_REWARD{.WorldID = world});
  }
  const MSG_RESP_PLAYER_DATA_RELIC::Relic* site(uint16_t world) const {
    const auto all = relics->relics().RelicDB;
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.WorldID == world; });
    kept = found == all.end() ? std::nullopt : std::optional(*found);
    return kept ? &*kept : nullptr;
  }

  std::mt19937 random;
  HeadlessStaticData statics{random};
  int64_t now = 10000;
  Msg_Resp_PlayerDataBase start;
  ServerTables tables;
  std::optional<PlayerState> player;
  CannedCityTrade trade;
  std::optional<CityReplies> city;
  std::optional<RelicReplies> relics;
  mutable std::optional<MSG_RESP_PLAYER_DATA_RELIC::Relic> kept;
};

}  // namespace

// A probe takes the relic's gold and explorers and runs for its time; a site explored already, a
// world without a relic, too few free explorers and too little gold are refused and take nothing.
TEST(DevServerRelics, AProbeTakesItsGoldAndExplorersForTheRelicsTime) {
  struct Case {
    const char* what;
    int32_t gold;
    std::vector<uint16_t> exploredBefore;
    uint16_t world;
    uint8_t ret;
  };
  for (const Case& k : {Case{"explored", 1000, {}, 11, 0}, Case{"explored already", 1000, {11}, 11, RelicReplies::kRefused},
                        Case{"no relic there", 1000, {}, 99, RelicReplies::kRefused},
                        Case{"one explorer left of two", 2000, {11}, 13, RelicReplies::kShort},
                        Case{"gold short", 499, {}, 11, RelicReplies::kShort}}) {
    SCOPED_TRACE(k.what);
    Relics r(k.gold);
    for (uint16_t world : k.exploredBefore) ASSERT_EQ(r.probe(world).Ret, 0);
    const int32_t goldBefore = r.player->data().Gold;
    const MSG_RESP_RELIC_PROBE reply = r.probe(k.world);
    EXPECT_EQ(reply.Ret, k.ret);
    if (k.ret == 0) {
      EXPECT_EQ(reply.RelicDB.WorldID, k.world);
      EXPECT_EQ(reply.RelicDB.OpeTime, 10000);
      EXPECT_EQ(reply.RelicDB.ProbeEndTime, 13600);
      EXPECT_EQ(reply.RelicDB.Reward[3].Num, 40u);
      EXPECT_EQ(r.player->data().Gold, goldBefore - 500);
      EXPECT_EQ(r.site(k.world)->ProbeEndTime, 13600) << "the login data carry the probe";
    } else {
      EXPECT_EQ(r.player->data().Gold, goldBefore);
    }
  }
}

// A collection gives one fixed reward a period passed (at most one a slot), the random reward
// once the probe has ended, after which the site is gone; with nothing due it is refused.
TEST(DevServerRelics, ACollectionGivesThePeriodsPassedAndTheEndsRandomReward) {
  Relics r;
  ASSERT_EQ(r.probe(11).Ret, 0);  // gold 500
  r.now += 599;
  EXPECT_EQ(r.collect(11).Ret, RelicReplies::kRefused) << "no period passed yet";
  r.now += 1201;  // three periods since the probe
  MSG_RESP_RELIC_OBTAIN_REWARD reply = r.collect(11);
  EXPECT_EQ(reply.Ret, 0);
  EXPECT_EQ(reply.WorldID, 11);
  EXPECT_EQ(reply.OpeTime, 10000 + 1800);
  EXPECT_EQ(r.player->data().Gold, 500 + 10 + 20 + 30);
  r.now = 20000;  // the probe ended long ago: six more periods, but four slots
  reply = r.collect(11);
  EXPECT_EQ(reply.Ret, 0);
  EXPECT_LE(reply.OpeTime, 0) << "the site is used up";
  EXPECT_EQ(r.player->data().Gold, 560 + 10 + 20 + 30 + 40);
  EXPECT_EQ(r.player->data().Credit, 105);
  EXPECT_EQ(r.site(11), nullptr);
  EXPECT_EQ(r.collect(11).Ret, RelicReplies::kRefused);
  EXPECT_EQ(r.collect(12).Ret, RelicReplies::kRefused) << "not explored";
}

// A running probe is finished at once for the diamonds of its time left, or cancelled; either
// ends it now, so the next collection takes the random reward. Neither is offered once it ended.
TEST(DevServerRelics, ARunningProbeIsSpedUpForItsDiamondsOrCancelled) {
  struct Case {
    const char* what;
    bool speedUp;
    int32_t diamonds;
    uint8_t ret;
    int32_t diamondsAfter;
  };
  // 3000 seconds left at 60 seconds a diamond.
  for (const Case& k : {Case{"sped up", true, 100, 0, 50}, Case{"diamonds short", true, 49, RelicReplies::kShort, 49},
                        Case{"cancelled", false, 100, 0, 100}}) {
    SCOPED_TRACE(k.what);
    Relics r(1000, k.diamonds);
    ASSERT_EQ(r.probe(11).Ret, 0);
    r.now += 600;
    int64_t end = 0;
    uint8_t ret = 0;
    if (k.speedUp) {
      const auto reply = r.answer<MSG_RESP_RELIC_PROBE_SPEEDUP>(MSG_REQUEST_RELIC_PROBE_SPEEDUP{.WorldID = 11});
      ret = reply.Ret;
      end = reply.ProbeEndTime;
      if (ret == 0) {
        EXPECT_EQ(reply.OpeTime, 10000);
      }
    } else {
      const auto reply = r.answer<MSG_RESP_RELIC_PROBE_CANCEL>(MSG_REQUEST_RELIC_PROBE_CANCEL{.WorldID = 11});
      ret = reply.Ret;
      end = reply.ProbeEndTime;
    }
    EXPECT_EQ(ret, k.ret);
    EXPECT_EQ(r.player->data().Credit, k.diamondsAfter);
    if (k.ret != 0) {
      EXPECT_EQ(r.site(11)->ProbeEndTime, 13600);
      continue;
    }
    EXPECT_EQ(end, 10600);
    EXPECT_EQ(r.answer<MSG_RESP_RELIC_PROBE_CANCEL>(MSG_REQUEST_RELIC_PROBE_CANCEL{.WorldID = 11}).Ret,
              RelicReplies::kRefused);
    EXPECT_EQ(r.answer<MSG_RESP_RELIC_PROBE_SPEEDUP>(MSG_REQUEST_RELIC_PROBE_SPEEDUP{.WorldID = 11}).Ret,
              RelicReplies::kRefused);
    EXPECT_LE(r.collect(11).OpeTime, 0);
    EXPECT_EQ(r.player->data().Credit, k.diamondsAfter + 5);
  }
}

TEST(DevServerRelics, ARequestTooShortIsNotAnswered) {
  Relics r;
  std::vector<uint8_t> frame = hostRequestFrame(MSG_REQUEST_RELIC_PROBE{.WorldID = 11});
  frame.resize(frame.size() - 1);
  frame[0] = static_cast<uint8_t>(frame.size());
  std::string name;
  const auto replies = r.relics->answer(frame, name);
  ASSERT_TRUE(replies.has_value());
  EXPECT_TRUE(replies->empty());
  EXPECT_EQ(r.player->data().Gold, 1000);
}

namespace {

// World 21 held by the computer, world 22 by player 7, world 23 the player's own mine; people 7
// and 8 are known; a new opponent costs 300 gold.
struct Islands {
  explicit Islands(int32_t gold) {
    start.Gold = gold;
    player.emplace(start, tables);
    people = {Msg_Player_Base_DB{.UserID = 7, .Name = "Seven", .Lvl = 7},
              Msg_Player_Base_DB{.UserID = 8, .Name = "Eight", .Lvl = 8}};
    islands.emplace(std::vector<MSG_RES_DUNGEON_DB>{{.WorldID = 21, .DungeonID = 501, .StartTime = -60},
                                                    {.WorldID = 22, .DungeonID = 501, .DestUserID = 7, .DestName = "Seven"},
                                                    {.WorldID = 23}},
                    T_RewardInfo{.Type = 1, .Num = 300}, people, *player, [](const std::string&) {},
                    [this] { return now; });
  }
  std::vector<std::vector<uint8_t>> ask(uint16_t world) {
    std::string name;
    const auto replies = islands->answer(requestFrame(MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON{.WorldID = world}), name);
    EXPECT_TRUE(replies.has_value());
    return replies.value_or(std::vector<std::vector<uint8_t>>{});
  }

  int64_t now = 5000;
  Msg_Resp_PlayerDataBase start;
  ServerTables tables;
  std::vector<Msg_Player_Base_DB> people;
  std::optional<PlayerState> player;
  std::optional<ResourceIslandReplies> islands;
};

}  // namespace

// An island another holds gets the next known person who does not hold it, for its price; the
// player's own mine and a price he cannot pay leave the island as it was, and a world without a
// resource island is not answered.
TEST(DevServerResourceIslands, ANewOpponentIsTheNextKnownPersonForItsPrice) {
  struct Case {
    const char* what;
    int32_t gold;
    std::vector<uint16_t> worlds;  // replaced in turn; the last one's answer is checked
    int64_t holder;
    int32_t goldAfter;
  };
  for (const Case& k : {Case{"held by the computer", 1000, {21}, 7, 700}, Case{"the holder passed over", 1000, {22}, 8, 700},
                        Case{"in turn", 1000, {21, 21}, 8, 400}, Case{"gold short", 299, {21}, 0, 299},
                        Case{"the player's mine", 1000, {23}, 0, 1000}}) {
    SCOPED_TRACE(k.what);
    Islands i(k.gold);
    std::vector<std::vector<uint8_t>> replies;
    for (uint16_t world : k.worlds) replies = i.ask(world);
    ASSERT_FALSE(replies.empty());
    const auto island = readReply<MSG_RESP_CREATE_RES_DUNGEON>(replies.front());
    ASSERT_TRUE(island.complete);
    EXPECT_EQ(island.value.ResDungeonDB.WorldID, k.worlds.back());
    EXPECT_EQ(i.player->data().Gold, k.goldAfter);
    if (k.holder == 0) continue;
    EXPECT_EQ(island.value.ResDungeonDB.DestUserID, k.holder);
    EXPECT_EQ(island.value.ResDungeonDB.DestName, k.holder == 7 ? "Seven" : "Eight");
    EXPECT_EQ(island.value.ResDungeonDB.StartTime, 5000);
    EXPECT_EQ(i.islands->islands().ResDungeonDBs.front().DestUserID, k.worlds.back() == 21 ? k.holder : 0)
        << "the login data carry the new opponent";
  }
  Islands i(1000);
  EXPECT_TRUE(i.ask(99).empty());
  EXPECT_EQ(i.islands->islands().ResDungeonDBs.front().StartTime, 4940) << "from the server's start";
}

// The battle after a look at an island starts for an island another holds; the look left has no
// answer.
TEST(DevServerResourceIslands, ADetectionBattleStartsOnAnIslandAnotherHolds) {
  Islands i(1000);
  for (auto [world, ret] : {std::pair{21, 0}, {22, 0}, {23, int{ResourceIslandReplies::kRefused}},
                            {99, int{ResourceIslandReplies::kRefused}}}) {
    SCOPED_TRACE(world);
    std::string name;
    const auto replies =
        i.islands->answer(hostRequestFrame(MSG_REQUEST_DETECTION_BATTLE_START{.SeqID = 4, .WorldID = world}), name);
    ASSERT_TRUE(replies.has_value() && replies->size() == 1u);
    const auto reply = hostRecord<MSG_RESP_DETECTION_BATTLE_START>(replies->front());
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Ret, ret);
  }
  std::string name;
  const auto left = i.islands->answer(hostRequestFrame(MSG_REQUEST_DUNGEON_LEAVE_DETECTION{.SeqID = 5}), name);
  ASSERT_TRUE(left.has_value());
  EXPECT_TRUE(left->empty());
  EXPECT_EQ(name, "MSG_REQUEST_DUNGEON_LEAVE_DETECTION");
  std::vector<uint8_t> cut = hostRequestFrame(MSG_REQUEST_DETECTION_BATTLE_START{.WorldID = 21});
  cut.resize(cut.size() - 1);
  cut[0] = static_cast<uint8_t>(cut.size());
  const auto unanswered = i.islands->answer(cut, name);
  ASSERT_TRUE(unanswered.has_value());
  EXPECT_TRUE(unanswered->empty());
}
