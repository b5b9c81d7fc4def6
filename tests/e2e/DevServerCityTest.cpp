// The development server's city: activations, upgrades from the building-level table, their
// completion once the time is up, the paid and instant finishes and the cancel.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/CityReplies.h"
#include "apps/dev-server/StatueReplies.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HeadlessStaticData.h"
#include "host/headless/StaticTableText.h"
#include "src/Msg/CardMessages.h"

using namespace e2e;

namespace {

// Building 2 at level 1 (its upgrade to 2 takes 60 s, to 3 another 120 s, level 3 the last),
// building 12 at its last level 2, building 13 at level 1 (its upgrade takes 30 s) and
// building 26 not built; one builder. The clock stands at 1000.
struct City {
  City() {
    EXPECT_TRUE(loadStaticTable(statics, "buildLvl",
                                "id\tlevel\ttime\n2\t1\t60\n2\t2\t120\n2\t3\t0\n12\t1\t60\n12\t2\t0\n13\t1\t30\n"
                                "13\t2\t0\n"));
  }
  std::mt19937 random;
  HeadlessStaticData statics{random};
  int64_t now = 1000;
  std::vector<std::string> log;
  CityReplies city{MSG_RESP_PLAYER_DATA_BUILD{.Len = 4,
                                              .BuildDB = {{.ID = 2, .BaseID = 2, .Lvl = 1},
                                                          {.ID = 12, .BaseID = 12, .Lvl = 2},
                                                          {.ID = 13, .BaseID = 13, .Lvl = 1},
                                                          {.ID = 26, .BaseID = 26}}},
                   1, statics, [this] { return now; }, [this](const std::string& line) { log.push_back(line); }};

  // The one answer to a request of the city.
  std::vector<uint8_t> ask(std::any record) {
    std::string name;
    const auto replies = city.answer(hostRequestFrame(std::move(record)), name);
    EXPECT_TRUE(replies.has_value() && replies->size() == 1u) << name;
    return replies && replies->size() == 1u ? replies->front() : std::vector<uint8_t>{};
  }
  std::optional<Msg_Resp_BuildUpgrade> upgrade(uint32_t id) {
    const auto reply = readReply<Msg_Resp_BuildUpgrade>(ask(MSG_REQUEST_BUILD_UPGRADE{.ID = id}));
    if (!reply.complete) return std::nullopt;
    return reply.value;
  }
  const MSG_RESP_PLAYER_DATA_BUILD::Building& building(uint32_t id) const {
    return *std::find_if(city.city().BuildDB.begin(), city.city().BuildDB.end(),
                         [id](const auto& b) { return b.ID == id; });
  }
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
// completion comes once, when that time is up, and the next entry sends the new level.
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
  EXPECT_EQ(c.upgrade(13)->Ret, 1) << "the one builder is busy";
  EXPECT_TRUE(c.logged("no builder is free for building 13"));

  c.now = 1059;
  EXPECT_TRUE(c.city.due().empty());
  c.now = 1060;
  const auto done = c.city.due();
  ASSERT_EQ(done.size(), 1u);
  const auto completion = hostRecord<MSG_RESP_BUILD_UPGRADE_COMPLETE>(done[0]);
  ASSERT_TRUE(completion.has_value());
  EXPECT_EQ(completion->ID, 2u);
  EXPECT_EQ(completion->Lvl, 2);
  EXPECT_TRUE(c.city.due().empty());
  EXPECT_EQ(c.building(2).Lvl, 2);
  EXPECT_EQ(c.building(2).UpgradeEndTime, 0);
  EXPECT_EQ(c.upgrade(13)->Ret, 0) << "the builder is free again";
}

// A running upgrade finished for a price, an instant upgrade and a cancel, each refused where
// the building does not allow it.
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
  EXPECT_EQ(speedUp(2)->Ret, 0);
  EXPECT_EQ(c.building(2).Lvl, 2);
  EXPECT_TRUE(c.city.due().empty()) << "finished: no completion follows";

  EXPECT_EQ(atOnce(2)->ID, 2u);
  EXPECT_EQ(c.building(2).Lvl, 3);
  EXPECT_EQ(atOnce(2)->ID, 0u) << "the last level";

  ASSERT_EQ(c.upgrade(13)->Ret, 0);
  EXPECT_EQ(atOnce(13)->ID, 0u) << "its upgrade runs";
  EXPECT_EQ(cancel(13)->ID, 13u);
  EXPECT_EQ(c.building(13).UpgradeEndTime, 0);
  EXPECT_EQ(c.building(13).Lvl, 1);
  c.now = 2000;
  EXPECT_TRUE(c.city.due().empty()) << "a cancelled upgrade never completes";
}

// A request too short for its building is logged and not answered; other requests are not the
// city's.
TEST(DevServerCity, ShortRequestsAreLoggedAndOthersPassedOn) {
  City c;
  for (const std::any& record : {std::any(MSG_REQUEST_BUILD_ACTIVE{.ID = 26}), std::any(MSG_REQUEST_BUILD_UPGRADE{.ID = 2}),
                                 std::any(MSG_REQUEST_BUILD_UPGRADE_CANCEL{.ID = 2})}) {
    std::string name;
    const auto frame = hostRequestFrame(record);
    const auto replies = c.city.answer(std::vector<uint8_t>(frame.begin(), frame.end() - 1), name);
    ASSERT_TRUE(replies.has_value());
    EXPECT_TRUE(replies->empty());
    EXPECT_TRUE(c.logged("game: " + name + " too short")) << name;
  }
  std::string name;
  EXPECT_FALSE(c.city.answer(hostRequestFrame(MSG_REQUEST_FARMER_ADD{}), name).has_value());
  EXPECT_EQ(c.building(2).UpgradeEndTime, 0);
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
