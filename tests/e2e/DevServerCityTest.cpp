// The development server's city: activations, upgrades from the building-level table with their
// costs, their completion once the time is up, the paid and instant finishes and the cancel; the
// producing buildings' pickups, the builders hired and the cloud areas uncovered.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/CityReplies.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/StatueReplies.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HeadlessStaticData.h"
#include "host/headless/StaticTableText.h"
#include "src/Msg/CardMessages.h"

using namespace e2e;

namespace {

// Building 2 at level 1 (its upgrade to 2 takes 60 s and costs 600 gold and 400 wood, and gives
// 10 experience; to 3 another 120 s; level 3 the last), building 12 at its last level 2, making
// 120 gold a minute up to 200, last picked up 30 s before the server started, building 13 at
// level 1 (its upgrade takes 30 s and costs 100 gold) and building 26 not built; the castle at
// level 5. One builder, 1000 gold, 500 wood and 200 diamonds; the host's time prices (a diamond
// a minute, or 10 gold, or 10 wood). The clock stands at 1000.
struct City {
  explicit City(int32_t gold = 1000, int32_t wood = 500, int32_t diamonds = 200) {
    EXPECT_TRUE(loadStaticTable(statics, "buildLvl",
                                "id\tlevel\tvecValue1{resourceType,nums}\tvecConsume{resourceType,subType,nums}\t"
                                "playerExp\ttime\n"
                                "2\t1\t\t1,0,600;2,0,400\t10\t60\n2\t2\t\t1,0,1200\t20\t120\n2\t3\t\t\t0\t0\n"
                                "12\t1\t20,60;24,100\t\t5\t60\n12\t2\t20,120;24,200\t\t0\t0\n"
                                "13\t1\t\t1,0,100\t5\t30\n13\t2\t\t\t0\t0\n"));
    start.Lvl = 1;
    start.Farmer = 1;
    start.Gold = gold;
    start.Wood = wood;
    start.Credit = diamonds;
    for (uint16_t area : {1, 2}) start.UnlockCloud.push_back(area);
    player.emplace(start, tables);
    city.emplace(MSG_RESP_PLAYER_DATA_BUILD{.Len = 5,
                                            .BuildDB = {{.ID = 2, .BaseID = 2, .Lvl = 1},
                                                        {.ID = 12, .BaseID = 12, .Lvl = 2, .OpTime = 30},
                                                        {.ID = 13, .BaseID = 13, .Lvl = 1},
                                                        {.ID = 26, .BaseID = 26},
                                                        {.ID = 1, .BaseID = 1, .Lvl = 5}}},
                 trade, *player, statics, [this] { return now; },
                 [this](const std::string& line) { log.push_back(line); });
  }
  std::mt19937 random;
  HeadlessStaticData statics{random};
  int64_t now = 1000;
  std::vector<std::string> log;
  Msg_Resp_PlayerDataBase start;
  ServerTables tables;
  CannedCityTrade trade{.builderPrices = {50, 120},
                        .cloudAreas = {{.ID = 3, .CastleLevel = 5, .Price = 40}, {.ID = 4, .CastleLevel = 8}}};
  std::optional<PlayerState> player;
  std::optional<CityReplies> city;

  // Every answer to a request of the city: its own, then the player's totals when they changed.
  std::vector<std::vector<uint8_t>> answersTo(const std::vector<uint8_t>& frame) {
    std::string name;
    const auto replies = city->answer(frame, name);
    EXPECT_TRUE(replies.has_value() && !replies->empty()) << name;
    return replies.value_or(std::vector<std::vector<uint8_t>>{});
  }
  std::vector<std::vector<uint8_t>> answers(std::any record) { return answersTo(hostRequestFrame(std::move(record))); }
  // The answer itself, to a host record or a request frame.
  std::vector<uint8_t> ask(std::any record) { return firstOf(answers(std::move(record))); }
  std::vector<uint8_t> askFrame(const std::vector<uint8_t>& frame) { return firstOf(answersTo(frame)); }
  static std::vector<uint8_t> firstOf(const std::vector<std::vector<uint8_t>>& replies) {
    return replies.empty() ? std::vector<uint8_t>{} : replies.front();
  }
  std::optional<Msg_Resp_BuildUpgrade> upgrade(uint32_t id) {
    const auto reply = readReply<Msg_Resp_BuildUpgrade>(ask(MSG_REQUEST_BUILD_UPGRADE{.ID = id}));
    if (!reply.complete) return std::nullopt;
    return reply.value;
  }
  const MSG_RESP_PLAYER_DATA_BUILD::Building& building(uint32_t id) const {
    return *std::find_if(city->city().BuildDB.begin(), city->city().BuildDB.end(),
                         [id](const auto& b) { return b.ID == id; });
  }
  const Msg_Resp_PlayerDataBase& holds() const { return player->data(); }
  bool logged(const std::string& fragment) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  }
};

}  // namespace

// An activation is granted with the building's record, at level 1 when it stood at 0; a
// building the city does not hold is refused.
TEST(DevServerCity, ActivationOfACityBuildingIsGrantedAndKept) {
  City c;
  struct Case {
    uint32_t id;
    uint8_t ret, level;
  };
  for (const Case& k : {Case{26, 0, 1}, Case{2, 0, 1}, Case{27, 1, 0}}) {
    SCOPED_TRACE(k.id);
    const auto answer = hostRecord<MSG_RESP_BUILD_ACTIVE>(c.ask(MSG_REQUEST_BUILD_ACTIVE{.SeqID = 3, .ID = k.id}));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Ret, k.ret);
    EXPECT_EQ(answer->BuildDB.ID, k.ret == 0 ? k.id : 0u);
    EXPECT_EQ(answer->BuildDB.Lvl, k.level);
  }
  EXPECT_EQ(c.building(26).Lvl, 1);
  EXPECT_TRUE(c.logged("game: building 27 is not in the city, not activated"));
}

// An upgrade runs for the time of the building's level record while a builder is free; the
// completion comes once, when that time is up, with the level's experience, and the next entry
// sends the new level.
TEST(DevServerCity, AnUpgradeRunsForItsLevelsTimeAndCompletesOnce) {
  City c;
  const auto asTheCodecReadsIt = readRequest<MSG_Request_BuildUpgrade>(hostRequestFrame(MSG_REQUEST_BUILD_UPGRADE{.ID = 4}));
  ASSERT_TRUE(asTheCodecReadsIt.has_value()) << "the host's record goes out in the codec's layout";
  EXPECT_EQ(asTheCodecReadsIt->ID, 4);
  const auto last = c.upgrade(12);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->Ret, 1) << "no next level";
  const auto started = c.upgrade(2);
  ASSERT_TRUE(started.has_value());
  EXPECT_EQ(started->Ret, 0);
  EXPECT_EQ(started->ID, 2u);
  EXPECT_EQ(started->UpgradeEndTime, 1060);
  EXPECT_EQ(c.upgrade(2)->Ret, 1) << "already upgrading";
  EXPECT_EQ(c.upgrade(13)->Ret, 2) << "the one builder is busy";
  EXPECT_TRUE(c.logged("no builder is free for building 13"));

  c.now = 1059;
  EXPECT_TRUE(c.city->due().empty());
  c.now = 1060;
  const auto done = c.city->due();
  ASSERT_EQ(done.size(), 2u) << "the completion and the player's totals";
  const auto completion = hostRecord<MSG_RESP_BUILD_UPGRADE_COMPLETE>(done[0]);
  ASSERT_TRUE(completion.has_value());
  EXPECT_EQ(completion->ID, 2u);
  EXPECT_EQ(completion->Lvl, 2);
  const auto totals = hostRecord<MSG_RESP_UPDATE_PLAYER>(done[1]);
  ASSERT_TRUE(totals.has_value());
  EXPECT_EQ(totals->Exp, 10);
  EXPECT_TRUE(c.city->due().empty());
  EXPECT_EQ(c.building(2).Lvl, 2);
  EXPECT_EQ(c.building(2).UpgradeEndTime, 0);
  EXPECT_EQ(c.upgrade(13)->Ret, 0) << "the builder is free again";
}

// An upgrade takes its level's costs; what the player lacks of gold or wood he pays in diamonds
// at the time prices, as the upgrade dialog asks; with too few diamonds it is refused and takes
// nothing. A granted upgrade is followed by the player's totals.
TEST(DevServerCity, AnUpgradeTakesItsCostsOrTheirPriceInDiamonds) {
  struct Case {
    const char* what;
    int32_t gold, wood, diamonds;
    uint8_t ret;
    int32_t goldAfter, woodAfter, diamondsAfter;
  };
  for (const Case& k : {Case{"enough of each", 1000, 500, 200, 0, 400, 100, 200},
                        Case{"100 gold lacking", 500, 500, 200, 0, 0, 100, 190},
                        Case{"gold and wood lacking", 0, 0, 100, 0, 0, 0, 0},
                        Case{"too few diamonds for the rest", 0, 0, 99, 3, 0, 0, 99}}) {
    SCOPED_TRACE(k.what);
    City c(k.gold, k.wood, k.diamonds);
    const auto replies = c.answers(MSG_REQUEST_BUILD_UPGRADE{.ID = 2});
    ASSERT_FALSE(replies.empty());
    const auto answer = readReply<Msg_Resp_BuildUpgrade>(replies[0]);
    EXPECT_EQ(answer.value.Ret, k.ret);
    EXPECT_EQ(c.holds().Gold, k.goldAfter);
    EXPECT_EQ(c.holds().Wood, k.woodAfter);
    EXPECT_EQ(c.holds().Credit, k.diamondsAfter);
    EXPECT_EQ(c.building(2).UpgradeEndTime, k.ret == 0 ? 1060 : 0);
    ASSERT_EQ(replies.size(), k.ret == 0 ? 2u : 1u);
    if (k.ret == 0) {
      const auto totals = hostRecord<MSG_RESP_UPDATE_PLAYER>(replies[1]);
      ASSERT_TRUE(totals.has_value());
      EXPECT_EQ(totals->Gold, k.goldAfter);
    }
  }
}

// A running upgrade is finished for the diamonds of its time left, a building upgraded at once
// for those of its full time and its gold and wood; a cancel gives the costs back. Each is
// refused where the building does not allow it or the player cannot pay.
TEST(DevServerCity, PaidFinishInstantUpgradeAndCancel) {
  City c;
  auto speedUp = [&](uint32_t id) {
    return hostRecord<MSG_RESP_BUILD_UPGRADE_SPEEDUP>(c.ask(MSG_REQUEST_BUILD_UPGRADE_SPEEDUP{.ID = id}));
  };
  auto atOnce = [&](uint32_t id) {
    return hostRecord<MSG_RESP_BUILD_UPGRADE_IMM>(c.ask(MSG_REQUEST_BUILD_UPGRADE_IMM{.ID = id}));
  };
  auto cancel = [&](uint32_t id) {
    return hostRecord<MSG_RESP_BUILD_UPGRADE_CANCEL>(c.ask(MSG_REQUEST_BUILD_UPGRADE_CANCEL{.ID = id}));
  };
  EXPECT_EQ(speedUp(2)->Ret, 1) << "nothing runs";
  EXPECT_EQ(cancel(2)->ID, 0u) << "nothing runs";
  ASSERT_EQ(c.upgrade(2)->Ret, 0);
  c.now = 1030;
  EXPECT_EQ(speedUp(2)->Ret, 0);
  EXPECT_EQ(c.holds().Credit, 199) << "30 s left: one diamond";
  EXPECT_EQ(c.holds().Exp, 10);
  EXPECT_EQ(c.building(2).Lvl, 2);
  EXPECT_TRUE(c.city->due().empty()) << "finished: no completion follows";

  c.player->spend(E_RewardType_Credit, 0, 199 - 121);
  EXPECT_EQ(atOnce(2)->ID, 0u) << "120 s and 1200 gold cost 122 diamonds";
  EXPECT_EQ(c.building(2).Lvl, 2);
  c.player->give(T_RewardInfo{.Type = E_RewardType_Credit, .Num = 1});
  EXPECT_EQ(atOnce(2)->ID, 2u);
  EXPECT_EQ(c.holds().Credit, 0);
  EXPECT_EQ(c.building(2).Lvl, 3);
  EXPECT_EQ(atOnce(2)->ID, 0u) << "the last level";

  const int32_t goldBefore = c.holds().Gold;
  ASSERT_EQ(c.upgrade(13)->Ret, 0);
  EXPECT_EQ(c.holds().Gold, goldBefore - 100);
  EXPECT_EQ(atOnce(13)->ID, 0u) << "its upgrade runs";
  EXPECT_EQ(speedUp(13)->Ret, 3) << "no diamonds for its time left";
  EXPECT_EQ(cancel(13)->ID, 13u);
  EXPECT_EQ(c.holds().Gold, goldBefore) << "the costs come back";
  EXPECT_EQ(c.building(13).UpgradeEndTime, 0);
  EXPECT_EQ(c.building(13).Lvl, 1);
  c.now = 2000;
  EXPECT_TRUE(c.city->due().empty()) << "a cancelled upgrade never completes";
}

// A producing building holds what its level's rate made since its last pickup, up to its cap; a
// pickup of its kind gives it all to the player, who is told his totals, and starts it afresh.
// A building that makes no such thing, or holds less than one, is refused.
TEST(DevServerCity, PickupsGiveWhatTheBuildingMade) {
  City c;
  auto gold = [&](uint16_t id) {
    const auto replies = c.answersTo(requestFrame(Msg_Request_Build_GoldPick{.BuildID = id}));
    return replies.empty() ? std::optional<BuildPickupReply>{} : hostRecord<BuildPickupReply>(replies[0]);
  };
  const auto first = gold(12);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->Ret, 0);
  EXPECT_EQ(first->Value, 60u) << "120 a minute for the 30 s since its last pickup";
  EXPECT_EQ(first->BuildID, 12);
  EXPECT_EQ(first->BuildValue, 0u);
  EXPECT_EQ(c.holds().Gold, 1060);
  EXPECT_EQ(c.building(12).OpTime, 1000);
  EXPECT_EQ(gold(12)->Ret, 1) << "nothing made since";
  EXPECT_EQ(gold(2)->Ret, 1) << "makes no gold";
  EXPECT_EQ(gold(99)->Ret, 1) << "not in the city";
  c.now = 1000 + 3600;
  EXPECT_EQ(gold(12)->Value, 200u) << "up to its cap";

  c.now += 60;
  const auto wood = hostRecord<BuildPickupReply>(c.askFrame(requestFrame(Msg_Request_Build_WoodPick{.BuildID = 12})));
  ASSERT_TRUE(wood.has_value());
  EXPECT_EQ(wood->Ret, 1) << "the gold mine makes no wood";
  const auto water = readReply<Msg_Resp_BuildBlackWaterPickUp>(c.askFrame(requestFrame(Msg_Request_BuildBlackWaterPickUp{.BuildID = 12})));
  ASSERT_TRUE(water.complete);
  EXPECT_EQ(water.value.Ret, 1);
  EXPECT_EQ(water.value.BuildID, 12);
  const auto food = hostRecord<BuildPickupReply>(c.ask(MSG_REQUEST_BUILD_FORAGE_PICKUP{.BuildID = 12}));
  ASSERT_TRUE(food.has_value());
  EXPECT_EQ(food->Ret, 1);
  EXPECT_EQ(gold(12)->Value, 120u) << "the refused pickups left the gold where it was";
  const auto islands = readReply<MSG_RESP_BUILD_RES_PICKUP>(c.askFrame(requestFrame(MSG_REQUEST_BUILD_RES_PICKUP{.BuildID = 27})));
  ASSERT_TRUE(islands.complete);
  EXPECT_EQ(islands.value.Ret, 1) << "no resource island to gather";
}

// Builders after the first are hired in turn for their prices until none is left; clouds are
// uncovered once, while the castle stands at their level, for their price.
TEST(DevServerCity, BuildersAndCloudsAreBoughtForTheirPrices) {
  City c(1000, 500, 100);
  auto hire = [&] { return hostRecord<MSG_RESP_FARMER_ADD>(c.ask(MSG_REQUEST_FARMER_ADD{})); };
  const auto second = hire();
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->Ret, 0);
  EXPECT_EQ(second->Farmer, 2);
  EXPECT_EQ(c.holds().Credit, 50);
  EXPECT_EQ(hire()->Ret, 3) << "the third costs 120";
  c.player->give(T_RewardInfo{.Type = E_RewardType_Credit, .Num = 70});
  EXPECT_EQ(hire()->Farmer, 3);
  EXPECT_EQ(hire()->Ret, 1) << "none left to hire";
  EXPECT_EQ(c.holds().Farmer, 3);

  c.player->give(T_RewardInfo{.Type = E_RewardType_Credit, .Num = 40});
  struct Case {
    uint16_t area;
    uint8_t ret;
  };
  for (const Case& k : {Case{9, 1}, Case{4, 1}, Case{3, 0}, Case{3, 1}, Case{1, 1}}) {
    SCOPED_TRACE(k.area);
    const auto answer = hostRecord<MSG_RESP_UNLOCL_CLOUD>(c.ask(MSG_REQUEST_UNLOCL_CLOUD{.ID = k.area}));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Ret, k.ret);
    EXPECT_EQ(answer->ID, k.area);
  }
  EXPECT_EQ(c.holds().Credit, 0);
  EXPECT_EQ(std::vector<uint16_t>(c.holds().UnlockCloud.begin(), c.holds().UnlockCloud.end()),
            (std::vector<uint16_t>{1, 2, 3}));
  EXPECT_TRUE(c.logged("cloud area 4 needs the castle at level 8"));
}

// A request too short for what it names is logged and not answered; other requests are not the
// city's.
TEST(DevServerCity, ShortRequestsAreLoggedAndOthersPassedOn) {
  City c;
  for (const std::any& record :
       {std::any(MSG_REQUEST_BUILD_ACTIVE{.ID = 26}), std::any(MSG_REQUEST_BUILD_UPGRADE{.ID = 2}),
        std::any(MSG_REQUEST_BUILD_UPGRADE_CANCEL{.ID = 2}), std::any(MSG_REQUEST_BUILD_FORAGE_PICKUP{.BuildID = 12}),
        std::any(MSG_REQUEST_UNLOCL_CLOUD{.ID = 3}), std::any(MSG_REQUEST_FARMER_ADD{})}) {
    std::string name;
    const auto frame = hostRequestFrame(record);
    const auto replies = c.city->answer(std::vector<uint8_t>(frame.begin(), frame.end() - 1), name);
    ASSERT_TRUE(replies.has_value());
    EXPECT_TRUE(replies->empty());
    EXPECT_TRUE(c.logged("game: " + name + " too short")) << name;
  }
  std::string name;
  EXPECT_FALSE(c.city->answer(hostRequestFrame(MSG_REQUEST_DUNGEON_INFO{}), name).has_value());
  EXPECT_EQ(c.building(2).UpgradeEndTime, 0);
  EXPECT_EQ(c.holds().Farmer, 1);
}

// The statues of the run: one created at a time, finished by the instant upgrade of its id,
// placed in a free slot and recycled from it; what cannot be done is refused.
TEST(DevServerStatues, AStatueIsCreatedFinishedPlacedAndRecycled) {
  std::mt19937 random;
  HeadlessStaticData statics{random};
  ASSERT_TRUE(loadStaticTable(statics, "buildLvl", "id\tlevel\ttime\n31\t1\t600\n32\t1\t1200\n"));
  int64_t now = 1000;
  std::vector<std::string> log;
  StatueReplies statues(statics, [&now] { return now; }, [&log](const std::string& line) { log.push_back(line); });
  auto ask = [&](std::any record) {
    std::string name;
    const auto replies = statues.answer(hostRequestFrame(std::move(record)), name);
    return replies && replies->size() == 1u ? replies->front() : std::vector<uint8_t>{};
  };
  auto ret = [&](std::any record) {
    const auto answer = hostRecord<StatueRetReply>(ask(std::move(record)));
    return answer ? int(answer->Ret) : -1;
  };
  auto pos = [&](std::any record) {
    const auto answer = hostRecord<StatuePosReply>(ask(std::move(record)));
    return answer ? int(answer->Pos) : -1;
  };
  EXPECT_EQ(ret(MSG_REQUEST_STATUE_CREATE{.BaseID = 99}), 255) << "no level record";
  EXPECT_EQ(ret(MSG_REQUEST_STATUE_CREATE_CANCEL{}), 255) << "nothing being built";
  EXPECT_EQ(ret(MSG_REQUEST_STATUE_CREATE{.BaseID = 31}), 0);
  EXPECT_EQ(ret(MSG_REQUEST_STATUE_CREATE{.BaseID = 32}), 255) << "31 is not placed yet";
  EXPECT_EQ(ret(MSG_REQUEST_BUILD_UPGRADE_IMM{.ID = 31}), 0) << "the paid finish";
  std::string name;
  EXPECT_FALSE(statues.answer(hostRequestFrame(MSG_REQUEST_BUILD_UPGRADE_IMM{.ID = 2}), name))
      << "a building's instant upgrade is the city's";
  EXPECT_EQ(ret(MSG_REQUEST_STATUE_CREATE_CANCEL{}), 255) << "built already";
  EXPECT_EQ(pos(MSG_REQUEST_STATUE_PLACE{.Pos = 4}), 255);
  EXPECT_EQ(pos(MSG_REQUEST_STATUE_PLACE{.Pos = 1}), 1);
  EXPECT_EQ(pos(MSG_REQUEST_STATUE_PLACE{.Pos = 2}), 255) << "no statue left to place";
  EXPECT_EQ(ret(MSG_REQUEST_STATUE_CREATE{.BaseID = 32}), 0);
  EXPECT_EQ(pos(MSG_REQUEST_STATUE_PLACE{.Pos = 1}), 255) << "slot 1 is taken";
  EXPECT_EQ(pos(MSG_REQUEST_STATUE_PICKUP{.Pos = 0}), 0) << "the unplaced one recycled";
  EXPECT_EQ(pos(MSG_REQUEST_STATUE_PICKUP{.Pos = 0}), 255);
  EXPECT_EQ(pos(MSG_REQUEST_STATUE_PICKUP{.Pos = 1}), 1);
  EXPECT_EQ(pos(MSG_REQUEST_STATUE_PICKUP{.Pos = 1}), 255);
  EXPECT_TRUE(statues.answer(std::vector<uint8_t>{0x06, 0x00, 0x05, 0x10, 0x01, 0x00}, name)->empty()) << "too short";
  EXPECT_NE(std::find(log.begin(), log.end(), "game: statue 31 placed in slot 1"), log.end());
}
