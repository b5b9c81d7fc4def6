/*
 * Checks what the world map does with a tap, a frame and a cloud reply, on the same kind of
 * headless harness. world() loads the tables, texts, clock and level that the tests rely on, so it
 * runs before islands are placed or the clock is changed. A tap goes through the map's router,
 * which picks one result from the island's kind, its locks and the records in DungeonDataManager:
 * a toast, the pop-up, or a chapter, ladder or lobby panel. Frames drive the activity countdowns,
 * which compare record times with the player's server time and remove what has ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HeadlessTimeText.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Enum.h"
#include "src/UI/DoublePvePanel.h"
#include "src/UI/DungenNestPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/MapPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"
#include "support/WireTimes.h"

namespace {

constexpr const char* kMap = "MapPanel";
constexpr const char* kPopup = "DungeonOperationPanel";
MapPanel& map() { return MapPanel_getModule(); }
DungeonDataManager& dungeons() { return DungeonDataManager_getModule(); }

// Chapters 1 to 3 hold dungeons 101, 102 and 103; chapter 2 is opened, chapter 5 not. Dungeon
// 7 (a chapter id seen as a dungeon) and 201 need 101; 402 is a two-player dungeon.
void world(Harness& h) {
  setTable(h, "chapter",
           "id\tnameId\tisOpened\tvecDungeonId[]\tvecElitDungeonId[]\n"
           "1\t18001\t1\t101\t\n"
           "2\t18002\t1\t102\t\n"
           "3\t18003\t1\t103\t\n"
           "5\t18005\t0\t105\t\n");
  // unlockLevelId names the dungeon that must be cleared first. With no scores set, 7 and 201 are
  // therefore locked behind 101, whose name text 17101 gives the toast "Clear Gate first".
  setTable(h, "dungeon",
           "id\tnameId\tunlockLevel\tunlockLevelId\tisDoublePve\n"
           "7\t17007\t1\t101\t0\n"
           "101\t17101\t1\t0\t0\n"
           "102\t17102\t1\t0\t0\n"
           "103\t17103\t1\t0\t0\n"
           "201\t17201\t1\t101\t0\n"
           "401\t17401\t1\t0\t0\n"
           "402\t17402\t1\t0\t1\n"
           "403\t17403\t1\t0\t1\n"
           "501\t17501\t1\t0\t0\n");
  h.host().texts().texts = {{30258, "Clear %s first"}, {30222, "Needs city level %d"},
                            {24013, "Not open"},       {55124, "Not yet"},
                            {30252, "All done"},       {30249, "Opens in %s"},
                            {30250, "Ends in %s"},     {17101, "Gate"},
                            {17102, "Bridge"},         {17401, "Tower stage"},
                            {18002, "Chapter two"},    {30, "My city"}};
  // The router cases repeat this value as kNow, and the countdown tests count from it, so the
  // numbers have to stay equal.
  h.host().player().serverTime = 1'000'000;
  server_sends::sendTotals(h, {.level = 5});
}

// Islands made here start out as new, which lets the router cases see whether a tap dropped the
// mark.
void island(Harness& h, int worldId, int dungeonId, int kind) {
  h.host().map().createIsland(worldId, dungeonId, 0, true)->setIslandType(kind);
}

// The stages and scores are parallel lists, and a stage of 0 is an empty place. Inserting the
// record also makes the island, so callers don't create one.
void activity(int worldId, std::vector<uint16_t> stages, std::vector<uint8_t> scores,
              int64_t opens, int64_t ends) {
  ActiveDungeonDB record;
  record.WorldID = static_cast<uint16_t>(worldId);
  record.AtivateTime = opens;
  record.EndTime = ends;
  record.DungeonID = std::move(stages);
  record.Score = std::move(scores);
  dungeons().insertActivityDungeonInfo(record, true);
}

// The record goes in first because that creates the island whose kind is set at the end. A holder
// of 0 is a computer opponent, and dungeon 0 marks the player's own mine.
void resource(Harness& h, int worldId, int dungeonId, int64_t holder, int64_t heldSince) {
  dungeons().insertResourceDungeonInfo({.WorldID = static_cast<uint16_t>(worldId),
                                        .DungeonID = static_cast<uint16_t>(dungeonId),
                                        .StartTime = heldSince,
                                        .DestUserID = holder});
  h.host().map().island(worldId)->setIslandType(eIslandType_Resource);
}

std::vector<std::string> toasts(Harness& h) {
  std::vector<std::string> lines;
  for (const auto& t : h.host().toasts().toasts) lines.push_back(t.text);
  return lines;
}

}  // namespace

TEST(MapPanel, RouterLeadsByKindLockAndRecords) {
  constexpr int64_t kNow = 1'000'000;
  struct Case {
    const char* name;
    std::function<void(Harness&)> setUp;  // places world 9's island
    std::vector<std::string> toasts;
    // Names the state the pop-up must open in, as one of DungeonOperationPanel's own state
    // constants.
    const char* popupState;  // nullptr: the pop-up stays hidden
    int chapterShown;        // 0: the chapter panel stays hidden
    // Each holds the world id its panel must show, and an empty list means that panel stays
    // hidden.
    std::vector<int> ladder, lobby;
    // Whether the island keeps its new mark after the tap. Toasts, the locked pop-up, the chapter
    // panel and story islands leave it; the normal pop-up of a small island, the resource states,
    // the ladder and the lobby drop it.
    bool stillNew;
  };
  // Several rows sit on a limit. A two-player activity that opens at kNow + 1 is refused, and one
  // that opens at kNow gets its lobby, while a single-player one shows its ladder even 50 s early.
  // Stages {402, 403, 0} with scores {1, 1, 0} count as all done, because the empty third place is
  // not a stage. A resource held since 1,000,000 - 165,600 = 834,400 is in the enemy state; held
  // since 834,401 it is still normal.
  const std::vector<Case> cases = {
      {"no island: the tap is refused, nothing shows", [](Harness&) {}, {}, nullptr, 0, {}, {},
       false},
      {"small island behind an uncleared dungeon: pop-up locked",
       [](Harness& h) { island(h, 9, 201, eIslandType_SMALL_PVE); }, {},
       DungeonOperationPanel::lockState, 0, {}, {}, true},
      {"chapter island behind an uncleared dungeon: toast only",
       [](Harness& h) { island(h, 9, 7, eIslandType_PVE); }, {"Clear Gate first"}, nullptr, 0, {},
       {}, true},
      {"clouded island of an opened chapter: the city level it needs",
       [](Harness& h) {
         island(h, 9, 101, eIslandType_SMALL_PVE);
         // Putting the island in an area that was never unlocked is what clouds it. The cloud
         // decides the result, although dungeon 101 itself has no lock.
         h.host().map().areaOf[9] = 4;
         h.host().map().areaNeedLevel[4] = 6;
         // Chapter 2 is opened in the table, so the toast names the level area 4 needs. The next
         // row uses chapter 5, which is not opened, and gets "Not open" instead.
         h.host().map().chapterOf[9] = 2;
       },
       {"Needs city level 6"}, nullptr, 0, {}, {}, true},
      {"clouded island of a chapter not opened",
       [](Harness& h) {
         island(h, 9, 101, eIslandType_SMALL_PVE);
         h.host().map().areaOf[9] = 4;
         h.host().map().chapterOf[9] = 5;
       },
       {"Not open"}, nullptr, 0, {}, {}, true},
      {"clouded island without a chapter record: nothing",
       [](Harness& h) {
         island(h, 9, 101, eIslandType_SMALL_PVE);
         h.host().map().areaOf[9] = 4;
       },
       {}, nullptr, 0, {}, {}, true},
      {"chapter 1 opens", [](Harness& h) { island(h, 9, 1, eIslandType_PVE); }, {}, nullptr, 1, {},
       {}, true},
      {"chapter 3 opens once chapter 2 is cleared",
       [](Harness& h) {
         // Dungeon 102 is the one dungeon of chapter 2, so a single score clears that chapter and
         // opens chapter 3. The row after this leaves the score out and gets the toast.
         dungeons().setDungeonScore({{102, 1}});
         island(h, 9, 3, eIslandType_PVE);
       },
       {}, nullptr, 3, {}, {}, true},
      {"chapter 3 before chapter 2 is cleared: toast naming chapter 2",
       [](Harness& h) { island(h, 9, 3, eIslandType_PVE); }, {"Clear Chapter two first"}, nullptr, 0,
       {}, {}, true},
      {"story island: normal pop-up", [](Harness& h) { island(h, 9, 101, eIslandType_Story); }, {},
       DungeonOperationPanel::normalState, 0, {}, {}, true},
      {"small island: normal pop-up, mark dropped",
       [](Harness& h) { island(h, 9, 101, eIslandType_SMALL_PVE); }, {},
       DungeonOperationPanel::normalState, 0, {}, {}, false},
      {"single-player activity before its opening: ladder",
       [](Harness&) { activity(9, {401, 0, 0}, {0, 0, 0}, kNow + 50, kNow + 500); }, {}, nullptr, 0,
       {9}, {}, false},
      {"two-player activity before its opening: toast",
       [](Harness&) { activity(9, {402, 0, 0}, {0, 0, 0}, kNow + 1, kNow + 500); }, {"Not yet"},
       nullptr, 0, {}, {}, true},
      {"two-player activity with every stage done: toast",
       [](Harness&) { activity(9, {402, 403, 0}, {1, 1, 0}, kNow, kNow + 500); }, {"All done"},
       nullptr, 0, {}, {}, true},
      {"two-player activity open: lobby",
       [](Harness&) { activity(9, {402, 403, 0}, {1, 0, 0}, kNow, kNow + 500); }, {}, nullptr, 0, {},
       {9}, false},
      {"resource held by a player for 165600 s: enemy state",
       [](Harness& h) { resource(h, 9, 501, 77, kNow - 165600); }, {},
       DungeonOperationPanel::resourceEnemyState, 0, {}, {}, false},
      {"resource held by a player one second less: normal state",
       [](Harness& h) { resource(h, 9, 501, 77, kNow - 165599); }, {},
       DungeonOperationPanel::normalState, 0, {}, {}, false},
      {"resource of a computer opponent: normal state",
       [](Harness& h) { resource(h, 9, 501, 0, 0); }, {}, DungeonOperationPanel::normalState, 0, {},
       {}, false},
      {"own mine: mine state", [](Harness& h) { resource(h, 9, 0, 0, 0); }, {},
       DungeonOperationPanel::resourceMineState, 0, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    world(h);
    c.setUp(h);
    map().show(true);
    // Drops whatever showing the map may have raised, so the comparison below covers the tap
    // alone.
    h.host().toasts().toasts.clear();
    if (h.host().map().island(9)) {
      ASSERT_TRUE(h.tapIsland(9));
    } else {
      // With no island at world 9 the free function is called directly, and the value it returns
      // means the tap was refused.
      EXPECT_TRUE(tapIsland(h.host(), 9).has_value());  // nothing there to tap
    }
    EXPECT_EQ(toasts(h), c.toasts);
    for (const auto& t : h.host().toasts().toasts) EXPECT_EQ(t.colour, (Color{255, 0, 0}));
    EXPECT_EQ(h.shown(kPopup), c.popupState != nullptr);
    if (c.popupState) {
      EXPECT_EQ(DungeonOperationPanel_getModule().currentState, c.popupState);
    }
    EXPECT_EQ(h.shown("DungenPvePanel"), c.chapterShown != 0);
    if (c.chapterShown) {
      // For a chapter island the island's dungeon number is read as a chapter id: placed with 3,
      // it opens chapter 3.
      EXPECT_EQ(DungenPvePanel_getModule().chapterId, c.chapterShown);
      EXPECT_EQ(DungenPvePanel_getModule().selectedWorldId, 9);
    }
    EXPECT_EQ(h.shown("DungenNestPanel"), !c.ladder.empty());
    if (!c.ladder.empty()) {
      EXPECT_EQ(DungenNestPanel_getModule().WorldId, c.ladder.front());
    }
    EXPECT_EQ(h.shown("DoublePvePanel"), !c.lobby.empty());
    if (!c.lobby.empty()) {
      EXPECT_EQ(DoublePvePanel_getModule().worldId, c.lobby.front());
    }
    if (auto placed = h.host().map().island(9)) {
      EXPECT_EQ(placed->isNew, c.stillNew);
    }
  }
}

TEST(MapPanel, OwnCityAndBackButtonLeadHome) {
  // Both ways home must end in the same state, so the checks after the branch are shared.
  for (bool byBack : {false, true}) {
    SCOPED_TRACE(byBack ? "back button" : "own city");
    Harness h;
    world(h);
    island(h, 9, 201, eIslandType_SMALL_PVE);  // a locked island elsewhere changes nothing
    island(h, MapPanel::kOwnCityWorld, 0, eIslandType_None);
    map().show(true);
    ASSERT_TRUE(h.shown(kMap));
    EXPECT_FALSE(h.shown("MainPanel"));
    EXPECT_FALSE(MainMenu_getModule().isShown());
    if (byBack) {
      ASSERT_TRUE(h.tap(kMap, "backButton"));
    } else {
      // Tapping the city also asks the guide about the way back to the main menu, a step this test
      // expects on this branch alone.
      ASSERT_TRUE(h.tapIsland(MapPanel::kOwnCityWorld));
      EXPECT_EQ(Guide_getModule().asked.back(),
                std::make_pair(E_Guide_Step_BackMainMune, E_Guide_Sub_Step_BackMainMune_Back));
    }
    EXPECT_FALSE(h.shown(kMap));
    EXPECT_TRUE(h.shown("MainPanel"));
    EXPECT_TRUE(MainMenu_getModule().isShown());
    EXPECT_FALSE(h.shown(kPopup));
  }
}

TEST(MapPanel, TheIslandPopUpKeepsItsOwnTouchesAndATouchOfTheMapClosesIt) {
  Harness h;
  world(h);
  // A resource island is used because its pop-up offers both the description and the change
  // button.
  resource(h, 9, 101, 0, 0);
  map().show(true);
  EXPECT_EQ(h.host().map().builtIn(), h.panel(kMap)) << "the map is built in its own panel";
  ASSERT_TRUE(h.tapIsland(9));
  ASSERT_TRUE(h.shown(kPopup));

  // Neither button's touch may count as a touch of the map beneath, or the pop-up would be gone
  // before the second tap.
  ASSERT_TRUE(h.tap(kPopup, "panelSmall.btnMark"));
  EXPECT_TRUE(h.shown("DungeonDecPanel"));
  EXPECT_TRUE(h.shown(kPopup));
  ASSERT_TRUE(h.tap("DungeonDecPanel", "btnCloseAll"));
  ASSERT_TRUE(h.tap(kPopup, "panelSmall.imageBg.btnChange"));
  EXPECT_EQ(sentRequests<MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON>(h.net()).size(), 1u);
  EXPECT_TRUE(h.shown(kPopup));

  // A drag that starts on the map itself closes the pop-up, with no tap on an island or a button.
  ASSERT_TRUE(h.dragMap({100, 100}, {30, 0}));
  EXPECT_FALSE(h.shown(kPopup));
}

TEST(MapPanel, ActivityIslandsCountDownAndLeaveWhenTheirTimeIsOver) {
  Harness h;
  world(h);
  const int64_t now = 1'000'000;
  // The time left is written as hours, minutes and seconds: 65 s to the opening gives 00:01:05,
  // and 3661 s to the end gives 01:01:01. An island not yet open counts to its opening, a running
  // one to its end.
  activity(11, {401, 0, 0}, {0, 0, 0}, now + 65, now + 500);   // not yet open
  activity(12, {401, 0, 0}, {0, 0, 0}, now - 10, now + 3661);  // running
  activity(13, {401, 0, 0}, {0, 0, 0}, now - 100, now + 2);    // about to end
  map().show(true);
  h.frame(0.1);
  EXPECT_EQ(h.host().map().island(11)->time, "Opens in 00:01:05");
  EXPECT_EQ(h.host().map().island(12)->time, "Ends in 01:01:01");
  EXPECT_EQ(h.host().map().island(12)->islandName, "Tower stage");

  // The clock now equals the end time of 13, and that already counts as over. Island 12 has 3661 -
  // 2 = 3659 s left, shown as 01:00:59.
  h.host().player().serverTime = now + 2;  // 13 ends; 12 goes on
  h.frame(0.1);
  // The island and its record must go together: a record left behind would still be counted down,
  // with no island to show it.
  EXPECT_EQ(h.host().map().island(13), nullptr);
  EXPECT_EQ(dungeons().getActivityDungeonInfo(13), nullptr);
  ASSERT_NE(h.host().map().island(12), nullptr);
  EXPECT_EQ(h.host().map().island(12)->time, "Ends in 01:00:59");

  // Two ending in the same frame both leave.
  h.host().player().serverTime = now + 5000;
  h.frame(0.1);
  EXPECT_TRUE(dungeons().activityDungeons().empty());
  EXPECT_EQ(h.host().map().island(11), nullptr);
  EXPECT_EQ(h.host().map().island(12), nullptr);
}

TEST(MapPanel, CloudRequestAndReply) {
  Harness h;
  world(h);
  server_sends::sendCity(h, {server_sends::building(BuildingType::mainCity, 6)});
  // The main city is at level 6, which is enough for area 4 and one short for area 5.
  h.host().map().areaNeedLevel = {{4, 6}, {5, 7}};
  map().requestUnlockArea(4);
  const auto sent = sentRecords<MSG_REQUEST_UNLOCL_CLOUD>(h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first.ID, 4);
  EXPECT_TRUE(sent[0].second);

  struct Case {
    const char* name;
    std::vector<uint8_t> body;
    bool uncovered;
  };
  // The rows share one harness and a granted area stays unlocked, so the grant has to come last.
  // The reply's first field is the result, 0 for granted, and the second is the area.
  const std::vector<Case> cases = {
      {"refused", encodeHostResponse(MSG_RESP_UNLOCL_CLOUD{1, 4}), false},
      {"short", {0}, false},
      {"granted", encodeHostResponse(MSG_RESP_UNLOCL_CLOUD{0, 4}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.deliver(_MSG_RESP_UNLOCL_CLOUD, c.body);
    const auto& clouds = dungeons().unlockedClouds();
    EXPECT_EQ(std::find(clouds.begin(), clouds.end(), 4) != clouds.end(), c.uncovered);
    // The main city's level uncovers what it opens, and no more.
    EXPECT_EQ(h.host().map().unlockedAreas.contains(4), c.uncovered);
    EXPECT_FALSE(h.host().map().unlockedAreas.contains(5));
  }
  h.takeLayoutErrors();
}

TEST(MapPanel, ShowingSetsTheSceneAndTheFirstRefreshScrollsToTheLatestChapter) {
  Harness h;
  world(h);
  island(h, MapPanel::kOwnCityWorld, 0, eIslandType_None);
  map().show(true);
  EXPECT_TRUE(MainHomePanel_getModule().isShown());
  EXPECT_EQ(h.host().map().island(MapPanel::kOwnCityWorld)->child("mycity")->getText(), "My city");
  // Chapters 1 to 3 are opened and 5 is not, so 3 is the latest and the one the first refresh
  // scrolls to.
  ASSERT_EQ(dungeons().getLatestChapterId(), 3);
  EXPECT_EQ(h.host().map().scrolledToChapter, 3);
  // Set to a value no chapter has, so a second scroll would show even if it went to chapter 3
  // again.
  h.host().map().scrolledToChapter = -1;
  map().show(false);
  map().show(true);
  EXPECT_EQ(h.host().map().scrolledToChapter, -1);  // later refreshes only mark it
  EXPECT_EQ(h.host().map().markedChapter, dungeons().getLatestChapterId());
  EXPECT_EQ(Guide_getModule().asked.back(),
            std::make_pair(E_Guide_Step_UnlockDefenseTower, E_Guide_Sub_Step_UnlockDefenseTower_Fight));
}

// End times, or a server clock, at the ends of the wire's range.
TEST(MapPanel, ActivityCountdownsHoldAtTheEndsOfTheClock) {
  for (const WireTimeCase& c : kWireTimeCases) {
    SCOPED_TRACE(testing::Message() << c.now << " " << c.time);
    Harness h;
    world(h);
    // Replaces the clock that world() set, so it has to follow that call.
    h.host().player().serverTime = c.now;
    // Opening at the lowest time the wire can carry means the activity is already open for any
    // clock in the table, and the text is the one for its end.
    activity(12, {401, 0, 0}, {0, 0, 0}, kWireMin, c.time);
    map().show(true);
    h.frame(0.1);
    // With nothing left to show the island must be gone after one frame; otherwise the text must
    // match the table's value, even where the plain difference of the two times would not fit in
    // 64 bits.
    if (c.shownLeft > 0) {
      ASSERT_NE(h.host().map().island(12), nullptr);
      EXPECT_EQ(h.host().map().island(12)->time, "Ends in " + durationText(c.shownLeft));
    } else {
      EXPECT_EQ(h.host().map().island(12), nullptr);
    }
  }
}
