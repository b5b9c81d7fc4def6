/*
 * Checks the store of dungeon progress and island records, and the map islands it keeps in step
 * with them. Scores drive unlocking, chapter type and the latest dungeon, and these in turn give a
 * chapter island its label. Resource, activity, small and player islands each have their own
 * record list, filled by direct calls or by server replies. The store is one shared module, so
 * each case starts a new Harness and puts tables, clock and level in place before asking.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Msg/Codec.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/MainMenu.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

// Chapter 1: normal 101, 102, 103 then elite 111, 112. Chapter 2: normal 201 and no elite list.
// Chapter 3 lists nothing.
void chapters(Harness& h) {
  // The unlockLevelId column below chains these dungeons: 101, 102, 103, 111, 112, with 201 also
  // waiting for 103. Only 102 asks for more than level 1.
  setTable(h, "chapter",
           "id\tnameId\tvecDungeonId[]\tvecElitDungeonId[]\n"
           "1\t18001\t101;102;103\t111;112\n"
           "2\t18002\t201\t\n"
           "3\t18003\t\t\n");
  setTable(h, "dungeon",
           "id\tnameId\tunlockLevel\tunlockLevelId\n"
           "101\t17101\t1\t0\n"
           "102\t17102\t3\t101\n"
           "103\t17103\t1\t102\n"
           "111\t17111\t1\t103\n"
           "112\t17112\t1\t111\n"
           "201\t17201\t1\t103\n");
  h.host().texts().texts = {{17101, "Gate"}, {17102, "Bridge"}, {17103, "Keep"},
                            {17111, "Crypt"}, {17112, "Throne"}, {50626, "My mine"}};
}

// Short name for the shared module. Each call goes through the accessor, so no reference is kept
// from one Harness to the next.
DungeonDataManager& records() { return DungeonDataManager_getModule(); }

// Builds the bytes of a server reply: the fields are written first, then wrapped in a frame with
// the id belonging to the message type. The decay strips const and reference from the deduced
// type, so that the id is looked up for the plain message.
std::vector<uint8_t> frameOf(const auto& reply) {
  WireWriter w;
  msg::write_fields(reply, w);
  return makeFrame(msg::messageId<std::decay_t<decltype(reply)>>(), w.bytes());
}

}  // namespace

// Level and prerequisite must both hold. For 102 that means level 3 and a score above 0 for 101;
// an entry with score 0 counts the same as no entry.
TEST(DungeonDataManager, UnlockFollowsLevelAndPrerequisiteScore) {
  struct Case {
    const char* name;
    int dungeon;
    int level;
    std::map<uint16_t, uint8_t> scores;
    bool unlocked;
  };
  const std::vector<Case> cases = {
      {"no prerequisite: level alone", 101, 1, {}, true},
      {"prerequisite cleared, level reached", 102, 3, {{101, 1}}, true},
      {"prerequisite cleared, level too low", 102, 2, {{101, 1}}, false},
      {"prerequisite not cleared", 102, 5, {}, false},
      {"prerequisite played without a score", 102, 5, {{101, 0}}, false},
      {"no static record", 999, 50, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    chapters(h);
    server_sends::sendTotals(h, {.level = c.level});
    records().setDungeonScore(c.scores);
    EXPECT_EQ(records().isDungeonUnlocked(c.dungeon), c.unlocked);
  }
}

// The type turns elite when no normal dungeon is left without a score, which also holds for an
// empty or unknown chapter. Being elite therefore does not mean that there is something to play,
// so the latest dungeon is optional.
TEST(DungeonDataManager, ChaptersTurnEliteOnceEveryNormalDungeonIsCleared) {
  using Latest = std::optional<std::pair<int, int>>;
  struct Case {
    const char* name;
    int chapter;
    std::map<uint16_t, uint8_t> scores;
    int type;
    Latest latest;
  };
  // The second number is the place in the current list, counted from 0. With 101 and 103 cleared
  // the gap at 102 is found at place 1. When the elite list is finished too, its last entry stays
  // the latest.
  const std::vector<Case> cases = {
      {"fresh chapter", 1, {}, ChapterType::normal, std::pair{101, 0}},
      {"a normal dungeon left", 1, {{101, 3}, {103, 1}}, ChapterType::normal, std::pair{102, 1}},
      {"normal list cleared", 1, {{101, 1}, {102, 1}, {103, 2}}, ChapterType::elite, std::pair{111, 0}},
      {"everything cleared: the last elite dungeon", 1,
       {{101, 1}, {102, 1}, {103, 1}, {111, 1}, {112, 3}}, ChapterType::elite, std::pair{112, 1}},
      {"cleared without an elite list: nothing", 2, {{201, 1}}, ChapterType::elite, std::nullopt},
      {"no record: clear and elite, nothing", 77, {}, ChapterType::elite, std::nullopt},
      {"empty chapter: clear", 3, {}, ChapterType::elite, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    chapters(h);
    records().setDungeonScore(c.scores);
    EXPECT_EQ(records().getChapterType(c.chapter), c.type);
    // Clear and elite are the same condition asked in two ways, so they must agree in each case.
    EXPECT_EQ(records().isChapterClear(c.chapter), c.type == ChapterType::elite);
    const auto latest = records().getLatestDungeonId(c.chapter);
    // Turned into a pair so that one comparison covers both numbers and the missing value.
    EXPECT_EQ(latest ? Latest(std::pair{latest->dungeonId, latest->position}) : std::nullopt, c.latest);
  }
}

TEST(DungeonDataManager, DungeonsAreFoundInTheFirstChapterListingThem) {
  Harness h;
  chapters(h);
  EXPECT_EQ(records().getDungeonType(102), ChapterType::normal);
  EXPECT_EQ(records().getDungeonType(112), ChapterType::elite);
  // A dungeon in no chapter also reports elite, so the type alone does not prove that it is
  // listed. The chapter lookup tells them apart by returning 0.
  EXPECT_EQ(records().getDungeonType(555), ChapterType::elite);
  EXPECT_EQ(records().getChapterIdByDungeonId(111), 1);
  EXPECT_EQ(records().getChapterIdByDungeonId(201), 2);
  EXPECT_EQ(records().getChapterIdByDungeonId(555), 0);
  EXPECT_EQ(records().getPreDungeonId(102), 101);
  EXPECT_EQ(records().getPreDungeonId(555), 0);
}

// Chapter 2 opens with 201, which waits for 103, so a score for 103 moves the answer from 1 to 2.
// Hiding chapter 2 moves it back. Chapter 3 has the highest id but no first dungeon, so it is not
// chosen.
TEST(DungeonDataManager, LatestChapterIsTheHighestUncoveredOneWhoseFirstDungeonIsOpen) {
  Harness h;
  chapters(h);
  EXPECT_EQ(records().getLatestChapterId(), 1);
  records().setDungeonScore({{103, 1}});
  EXPECT_EQ(records().getLatestChapterId(), 2);
  h.host().map().hiddenChapters = {2};
  EXPECT_EQ(records().getLatestChapterId(), 1);
}

TEST(DungeonDataManager, HeroAwardOfAChapterComesFromTheHeroUnlockedByItsNormalDungeons) {
  Harness h;
  chapters(h);
  // Hero 1 names a normal dungeon, but under condition type 1. Hero 2 has type 2 but names the
  // elite 111. Hero 3 matches with its second condition, so all conditions of a hero have to be
  // searched.
  setTable(h, "hero",
           "id\tvecUnlockConditions{unlockType,id}\n"
           "1\t1,102\n"
           "2\t2,111\n"
           "3\t4,1;2,103\n");
  EXPECT_EQ(records().getHeroAwardByChapterId(1), 3);
  // 0 means that the chapter has dungeons but no hero. An empty or missing chapter gives no value
  // at all, and callers have to keep the two apart.
  EXPECT_EQ(records().getHeroAwardByChapterId(2), 0);
  EXPECT_EQ(records().getHeroAwardByChapterId(3), std::nullopt);
  EXPECT_EQ(records().getHeroAwardByChapterId(77), std::nullopt);
}

// The island of a chapter follows the latest dungeon: its level text is the place in the list plus
// one and its name is that dungeon's name. With 101 cleared, 102 stands at place 1, so the text is
// "2".
TEST(DungeonDataManager, ModifiedScoreOnlyRisesAndRelabelsTheChapterIsland) {
  Harness h;
  chapters(h);
  h.host().map().createIsland(40, 1, 0, false);
  records().setDungeonScore({{101, 3}});
  auto island = h.host().map().island(40);
  EXPECT_EQ(island->child("level")->getText(), "2");
  EXPECT_EQ(island->islandName, "Bridge");

  // A wrong name is planted because the score will not change. Only a new labelling can put
  // "Bridge" back.
  island->islandName = "stale";
  records().modifyDungeonScore(101, 1);
  EXPECT_EQ(records().getDungeonScore(101), 3);
  EXPECT_EQ(island->islandName, "Bridge");  // relabelled all the same

  records().modifyDungeonScore(102, 2);
  records().modifyDungeonScore(103, 1);
  // The chapter has now turned elite, so counting starts again at 1 with 111, and the second frame
  // replaces the first.
  EXPECT_EQ(island->child("level")->getText(), "1");
  EXPECT_EQ(island->islandName, "Crypt");
  EXPECT_FALSE(island->child("frame")->isVisible());
  EXPECT_TRUE(island->child("frame_1")->isVisible());

  // A score is stored in eight bits. Cut down to that size 300 would become 44, which is higher
  // than the stored 3 and would replace it, so the range has to be checked before the value is
  // narrowed.
  records().modifyDungeonScore(101, 300);  // beyond a score's range
  EXPECT_EQ(records().getDungeonScore(101), 3);
  EXPECT_TRUE(h.logged("dungeon score out of range"));
}

// Chapter 2 has no elite list, so clearing 201 leaves no latest dungeon. The label then has
// nothing to follow and keeps its text.
TEST(DungeonDataManager, ChapterIslandKeepsItsLabelWhenNothingIsLeftToPlay) {
  Harness h;
  chapters(h);
  h.host().map().createIsland(41, 2, 0, false);
  records().setDungeonScore({});
  auto island = h.host().map().island(41);
  island->child("level")->setText("1");
  records().modifyDungeonScore(201, 1);
  EXPECT_EQ(island->child("level")->getText(), "1");
}

// A DungeonID of 0 marks the player's own mine, which is judged by time: strictly more than 3600
// seconds since StartTime. Any other id marks a held island, which is judged by Value alone,
// however old its start is.
TEST(DungeonDataManager, ResourceIslandsGatherAfterMoreThanAnHour) {
  struct Case {
    const char* name;
    ResDungeonDB island;
    bool gather;
  };
  const int64_t now = 100000;
  const std::vector<Case> cases = {
      {"own mine gathered 3600 s ago", {.WorldID = 5, .DungeonID = 0, .StartTime = now - 3600}, false},
      {"own mine gathered 3601 s ago", {.WorldID = 5, .DungeonID = 0, .StartTime = now - 3601}, true},
      {"held island, old start, nothing waiting", {.WorldID = 5, .DungeonID = 9, .StartTime = 0}, false},
      {"held island with something waiting", {.WorldID = 5, .DungeonID = 9, .StartTime = now, .Value = 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.host().player().serverTime = now;
    records().setResourceDungeonInfo({c.island});
    EXPECT_EQ(records().canResourceIslandGather(), c.gather);
  }
}

// A pickup treats the two kinds of island differently: the own mine gets the new start time, while
// the held island keeps its start and loses its waiting amount.
TEST(DungeonDataManager, PickupAndWonIslandRestampTheMines) {
  Harness h;
  h.host().player().serverTime = 40100;
  records().setResourceDungeonInfo({{.WorldID = 5, .DungeonID = 0, .StartTime = 1, .Value = 7},
                                    {.WorldID = 6, .DungeonID = 9, .StartTime = 2, .Value = 8}});
  records().setResourceIslandOpTime(40000);
  EXPECT_EQ(records().getResourceDungeonInfo(5)->StartTime, 40000);
  EXPECT_EQ(records().getResourceDungeonInfo(6)->StartTime, 2);
  EXPECT_EQ(records().getResourceDungeonInfo(6)->Value, 0u);
  // The mine's last pickup is 100 seconds ago at this clock and the held island has nothing
  // waiting.
  EXPECT_FALSE(records().canResourceIslandGather());

  // Winning an island turns it into a mine by setting its DungeonID to 0. The start is the current
  // server time, so the hour begins anew instead of counting from the old start of 2.
  records().setResourceDungeonMine(6);
  EXPECT_EQ(records().getResourceDungeonInfo(6)->DungeonID, 0);
  EXPECT_EQ(records().getResourceDungeonInfo(6)->StartTime, 40100);
  EXPECT_FALSE(records().canResourceIslandGather());
  // 3601 seconds after the win, one second past the limit for island 6.
  h.host().player().serverTime = 40100 + 3601;
  EXPECT_TRUE(records().canResourceIslandGather());
}

// Two ids decide the labels. DungeonID 0 is the own mine; otherwise DestUserID 0 is a computer
// opponent, named after the dungeon, and any other value is a player, shown with user name and
// level.
TEST(DungeonDataManager, ResourceIslandLabelsFollowWhoHoldsIt) {
  struct Case {
    const char* name;
    ResDungeonDB island;
    std::string islandName, userName;
    bool portrait, ownPortrait;
  };
  const std::vector<Case> cases = {
      {"own mine", {.WorldID = 5, .DungeonID = 0}, "My mine", "", false, true},
      {"computer opponent", {.WorldID = 5, .DungeonID = 101, .DestUserID = 0}, "Gate", "", true, false},
      {"player opponent", {.WorldID = 5, .DungeonID = 101, .DestUserID = 77, .DestName = "Ann", .DestLvl = 9},
       "", "Ann", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    chapters(h);
    // The second argument marks the island as new on the map.
    records().insertResourceDungeonInfo(c.island, true);
    auto island = h.host().map().island(5);
    ASSERT_TRUE(island);
    EXPECT_TRUE(island->isNew);
    EXPECT_EQ(island->kind, eIslandType_Resource);
    EXPECT_EQ(island->islandName, c.islandName);
    EXPECT_EQ(island->userName, c.userName);
    EXPECT_EQ(island->child("portrait")->isVisible(), c.portrait);
    EXPECT_EQ(island->child("portrait1")->isVisible(), c.ownPortrait);
    // The level text is checked for a player opponent alone, as the other two cases give no level.
    if (c.island.DestUserID != 0) {
      EXPECT_EQ(island->child("level")->getText(), "9");
    }
  }
}

// The current stage counts from 1 and stops at the number of stages: one cleared of three gives 2,
// and three cleared give 3 rather than 4, with allDone set.
TEST(DungeonDataManager, ActivityScheduleCountsClearedAndListedStages) {
  struct Case {
    const char* name;
    std::vector<uint16_t> dungeons;
    std::vector<uint8_t> scores;
    DungeonDataManager::Schedule expected;
  };
  const std::vector<Case> cases = {
      {"nothing cleared", {31, 32, 33}, {0, 0, 0}, {1, 3, 0}},
      {"one cleared", {31, 32, 33}, {1, 0, 0}, {2, 3, 0}},
      {"all three cleared", {31, 32, 33}, {1, 2, 1}, {3, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    ActiveDungeonDB island{.WorldID = 8};
    island.DungeonID = c.dungeons;
    // Both lists are filled up with zeros to the fixed number of places. The count must still be
    // 3, so empty places do not count as stages.
    island.DungeonID.resize(MAX_ACTIVE_SUB_DUNGEON_NUM);
    island.Score = c.scores;
    island.Score.resize(MAX_ACTIVE_SUB_DUNGEON_NUM);
    records().insertActivityDungeonInfo(island);
    const auto s = records().getDungeonShedule(8);
    EXPECT_EQ(std::tuple(s.current, s.count, s.allDone),
              std::tuple(c.expected.current, c.expected.count, c.expected.allDone));
    // The island shows the current stage's dungeon.
    EXPECT_EQ(h.host().map().island(8)->dungeonId, c.dungeons[static_cast<size_t>(c.expected.current - 1)]);
  }
  Harness h;
  // A world without a record still answers, with stage 1 of 0, so callers need not test for it
  // first.
  const auto none = records().getDungeonShedule(8);
  EXPECT_EQ(std::tuple(none.current, none.count, none.allDone), std::tuple(1, 0, 0));
}

// A world holds one record of a kind. Inserting again must leave the list at one entry and show
// the new dungeon on the map.
TEST(DungeonDataManager, SecondRecordOfAWorldReplacesTheFirst) {
  Harness h;
  ActiveDungeonDB active{.WorldID = 8, .Type = 1};
  active.DungeonID = {31};
  records().insertActivityDungeonInfo(active);
  active.Type = 2;
  records().insertActivityDungeonInfo(active);
  ASSERT_EQ(records().activityDungeons().size(), 1u);
  EXPECT_EQ(records().getActivityDungeonInfo(8)->Type, 2);

  records().insertResourceDungeonInfo({.WorldID = 5, .DungeonID = 9});
  auto first = h.host().map().island(5);
  records().insertResourceDungeonInfo({.WorldID = 5, .DungeonID = 10});
  ASSERT_EQ(records().resourceDungeons().size(), 1u);
  EXPECT_EQ(records().getResourceDungeonInfo(5)->DungeonID, 10);
  // The map holds a new island object, so a pointer taken before the second insert no longer
  // refers to the one shown.
  EXPECT_NE(h.host().map().island(5), first);
  EXPECT_EQ(h.host().map().island(5)->dungeonId, 10);

  // Removing an activity takes its island off the map together with the record.
  records().removeActiveDungeonInfo(8);
  EXPECT_FALSE(h.host().map().island(8));
  EXPECT_EQ(records().getActivityDungeonInfo(8), nullptr);
}

// A record with world 0 has no place on the map and is dropped whole. Unlike an activity island, a
// won small island stays on the map, with dungeon 0 and the same model, while its record goes.
TEST(DungeonDataManager, SmallIslandsNeedAWorldAndLeaveAnEmptyIslandWhenWon) {
  Harness h;
  // The model is looked up by world, so it is set before the island is inserted.
  h.host().map().modelOf[12] = 4;
  records().insertSmallPVEDungeonInfo({.WorldID = 0, .DungeonID = 9});
  EXPECT_TRUE(records().smallPveDungeons().empty());
  EXPECT_TRUE(h.host().map().islands.empty());

  records().insertSmallPVEDungeonInfo({.WorldID = 12, .DungeonID = 9});
  auto island = h.host().map().island(12);
  ASSERT_TRUE(island);
  EXPECT_EQ(island->kind, eIslandType_SMALL_PVE);
  EXPECT_EQ(island->modelId, 4);
  // Not new, because the insert was made without the flag; the create reply tested further down
  // sets it.
  EXPECT_FALSE(island->isNew);

  records().removeSmallPVEDungeonInfo(12);
  EXPECT_EQ(records().getSmallPVEDungeonInfo(12), nullptr);
  ASSERT_TRUE(h.host().map().island(12));
  EXPECT_EQ(h.host().map().island(12)->dungeonId, 0);
  EXPECT_EQ(h.host().map().island(12)->modelId, 4);
}

// Runs the setters one after another as a login would and then checks the map. The chapter island
// exists before the scores arrive, so the scores can label it.
TEST(DungeonDataManager, LoginHandsOverIslandsScoresAndClouds) {
  Harness h;
  chapters(h);
  h.host().map().createIsland(40, 1, 0, false);
  DungeonDataManager& d = records();
  d.setPVPDungeonInfo({{.DestUserID = 3, .WorldID = 60, .DungeonID = 9001}});
  MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW pve;
  pve.SmallPveDungeonDBs = {{.WorldID = 12, .DungeonID = 9}};
  d.setPVEDungeonInfo(pve);
  d.setDoneDailyDungeonDBs(std::vector<uint16_t>(MAX_DAILY_DUNGEON_NUM, 0));
  d.setDungeonScore({{101, 1}});
  d.setCloudInfo({3, 5});
  EXPECT_EQ(h.host().map().island(60)->dungeonId, 9001);
  EXPECT_EQ(h.host().map().island(12)->kind, eIslandType_SMALL_PVE);
  EXPECT_EQ(h.host().map().island(40)->child("level")->getText(), "2");
  EXPECT_EQ(h.host().map().unlockedAreas, (std::set<int>{3, 5}));
  // The list of finished daily dungeons is filled with zeros, so an id of 0 counts as done.
  EXPECT_TRUE(d.isDungeonDone(0));
  // Adds one area to those already unlocked, where setCloudInfo takes a whole list.
  d.insertCloudInfo(7);
  EXPECT_TRUE(h.host().map().unlockedAreas.contains(7));
}

// An opening is a type, a weekday and an hour, and lasts for the duration in hours. The answer is
// the opening that is running or the next one this week. Without one it is the second before the
// server clock.
TEST(DungeonDataManager, WeeklyBeginTimeCountsOnTheServerWeek) {
  // Wednesday 2026-12-30, 10:00:00 UTC.
  constexpr int64_t kNow = 1798624800;
  struct Case {
    const char* name;
    std::string openings;
    int dayOffset;
    int64_t begin;
  };
  // Wednesday 08:00 plus three hours reaches 11:00, so at 10:00 it still runs. Monday 08:00 is
  // over, which leaves Friday 20:00, two days and ten hours ahead. An offset of 16 hours turns
  // Wednesday 10:00 into Thursday 02:00, so an opening on Thursday at 01:00 began one hour ago.
  const std::vector<Case> cases = {
      {"began two hours ago, lasts three", "1,3,8", 0, kNow - 7200},
      {"ended earlier this week is passed over", "1,1,8;1,5,20", 0, kNow + 2 * 86400 + 10 * 3600},
      {"only openings already over", "1,1,8", 0, kNow - 1},
      {"other kinds of opening are not weekly", "2,3,9", 0, kNow - 1},
      {"the day offset moves the week: Thursday 02:00", "1,4,1", 16 * 3600, kNow - 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.host().player().serverTime = kNow;
    // Set on each pass, zero included, so that the week is the one the case describes.
    config().serverDayOffsetSeconds = c.dayOffset;
    setTable(h, "dungeon", "id\tduration\topenTime{timeType,date,hour}\n9\t3\t" + c.openings + "\n");
    EXPECT_EQ(records().getActivityBeginTime(9), c.begin);
    // The end is the begin plus the duration, also when the begin is the fallback value.
    EXPECT_EQ(records().getActivityEndTime(9), c.begin + 3 * 3600);
  }
  Harness h;
  h.host().player().serverTime = kNow;
  EXPECT_EQ(records().getActivityBeginTime(404), kNow - 1);
  // Without a row there is no duration to add, so begin and end are the same past second.
  EXPECT_EQ(records().getActivityEndTime(404), kNow - 1);
}

// A create reply differs from a login list in two ways: the island is marked as new and the main
// menu's fight tip goes on.
TEST(DungeonDataManager, CreateRepliesPlaceNewIslandsAndSwitchTheFightTipOn) {
  Harness h;
  // The result is dropped. The call makes sure that the manager has been reached before the first
  // frame is delivered.
  records();
  h.deliver(frameOf(MSG_RESP_CREATE_SMALL_PVE_DUNGEON{.SmallPveDungeonDB = {.WorldID = 12, .DungeonID = 9}}));
  ASSERT_TRUE(h.host().map().island(12));
  EXPECT_TRUE(h.host().map().island(12)->isNew);
  EXPECT_EQ(h.host().map().island(12)->kind, eIslandType_SMALL_PVE);
  EXPECT_TRUE(MainMenu_getModule().isFightTipShown());

  // Switched off by hand, so that the check below can tell whether the short reply turned it on. A
  // reply cut short must be logged and change nothing else.
  MainMenu_getModule().setFightTipShow(false);
  h.deliver(_MSG_RESP_CREATE_RES_DUNGEON, {1, 2, 3});  // cut short
  EXPECT_TRUE(h.logged("short create-island reply"));
  EXPECT_TRUE(records().resourceDungeons().empty());
  EXPECT_FALSE(MainMenu_getModule().isFightTipShown());

  MSG_RESP_CREATE_PVP_DUNGEON pvp{.Len = 2};
  pvp.PvpDungeonDB = {{.DestUserID = 4, .DestName = "Bo", .WorldID = 61, .DungeonID = 9001},
                      {.DestUserID = 5, .WorldID = 62, .DungeonID = 9001}};
  // This reply is encoded from the host's own record type, with Len equal to the number of
  // entries, and both entries must arrive.
  h.deliver(_MSG_RESP_CREATE_PVP_DUNGEON, encodeHostResponse(pvp));
  ASSERT_EQ(records().pvpDungeons().size(), 2u);
  EXPECT_EQ(records().pvpDungeons()[0].DestName, "Bo");
  EXPECT_TRUE(h.host().map().island(62));
}

// The callback is called directly with a decoded message, so that Len can claim 200 entries while
// the list has one. Reading has to stop at the real end of the list, or it would run past it.
TEST(DungeonDataManager, CreatePvpCountBeyondItsEntriesReadsOnlyTheEntries) {
  Harness h;
  records();
  Message message{.id = _MSG_RESP_CREATE_PVP_DUNGEON};
  MSG_RESP_CREATE_PVP_DUNGEON pvp{.Len = 200};
  pvp.PvpDungeonDB = {{.WorldID = 61, .DungeonID = 9001}};
  message.record = pvp;
  DungeonDataManager_NetCallback(_MSG_RESP_CREATE_PVP_DUNGEON, message);
  EXPECT_EQ(records().pvpDungeons().size(), 1u);
  // A message that carries no record must be passed over, leaving the earlier entry in place.
  DungeonDataManager_NetCallback(_MSG_RESP_CREATE_PVP_DUNGEON, Message{.id = _MSG_RESP_CREATE_PVP_DUNGEON});
  EXPECT_EQ(records().pvpDungeons().size(), 1u);
}
