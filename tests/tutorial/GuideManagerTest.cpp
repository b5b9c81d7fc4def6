/*
 * Exercises the choice, recording and entry of tutorial steps against a headless host that is fed
 * tables and server messages by hand. A typical case builds a harness, delivers player data, calls
 * initGuideComplete to load the progress mask and then asks for a choice, so data sent later would
 * not count. The mask and the current step are the state the tests share with the manager: a
 * choice that finds a due step makes it current, and a current step blocks further choices until
 * it is cleared. Outcomes are read from return values, sent requests, toasts, shown panels and the
 * log. The arena and level-up tests need no mask and call their conditions directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/BattleEngine.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Enum.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Story/StoryManager.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

// Step 1 lives in bit 0, so step 6 gives 1u << 5 = 32. The step has to lie between 1 and 32: 0
// would shift by a negative count and 33 by the full width, both undefined in C++.
uint32_t bit(int step) { return 1u << (step - 1); }

// Returns the masks in sending order since the harness was built. Nothing is cleared between
// calls, so an expected list has to repeat the earlier masks too.
std::vector<uint32_t> sentMasks(Harness& h) {
  std::vector<uint32_t> masks;
  for (const auto& sent : sentRequests<Msg_Request_PlayerGuide>(h.net())) {
    // EXPECT rather than ASSERT, because a fatal gtest assertion can stand only in a function
    // returning void.
    EXPECT_TRUE(sent.wellFormed);
    EXPECT_EQ(sent.request.GuideSub, 0u);
    masks.push_back(sent.request.Guide);
  }
  return masks;
}

// Copies the texts of the toasts the host has collected so far, so an empty result means that no
// message was shown.
std::vector<std::string> toasts(Harness& h) {
  std::vector<std::string> lines;
  for (const auto& t : h.host().toasts().toasts) lines.push_back(t.text);
  return lines;
}

}  // namespace

// Covers both directions of the mask: reading bits delivered by the server, then setting bits
// locally and sending the result.
TEST(GuideManager, ProgressMaskReadsAndWritesBitStepMinusOne) {
  Harness h{server_sends::playerFromServer()};
  GuideManager& guide = GuideManager_getModule();
  // Nothing is done before the mask is loaded.
  EXPECT_EQ(guide.isGuideComplete(E_Guide_Step_FirstBattle), 0);

  // The bits of SecondBattleResume and SetName are set on purpose: the table below expects both to
  // read 0 all the same. 0x80000000u is bit 31, the one of step 32, and tests the upper end of the
  // range.
  const uint32_t mask = bit(E_Guide_Step_FirstBattle) | bit(E_Guide_Step_SecondBattleResume) |
                        bit(E_Guide_Step_SetName) | bit(E_Guide_Step_Sign) | 0x80000000u;
  server_sends::sendBaseData(h, [&](Msg_Resp_PlayerDataBase& data) { data.Guide = mask; });
  guide.initGuideComplete();
  struct Case {
    int step;
    int done;
  };
  // The rows for 0 and 33 lie just outside the mask and have to read as not done, instead of
  // shifting out of range.
  for (const Case c : std::vector<Case>{{E_Guide_Step_FirstBattle, 1},
                                        {E_Guide_Step_SecondBattleResume, 0},  // offered again, bit or not
                                        {E_Guide_Step_SecondBattle, 0},
                                        {E_Guide_Step_SetName, 0},
                                        {E_Guide_Step_Sign, 1},
                                        {E_Guide_Step_Vitality, 0},
                                        {32, 1},
                                        {0, 0},
                                        {33, 0}}) {
    EXPECT_EQ(guide.isGuideComplete(c.step), c.done) << "step " << c.step;
  }

  // Recording a step sets its bit, sends the whole mask and stores it in the player state.
  guide.noticeGuideFinish(E_Guide_Step_CardUp);
  // The new bit joins the ones already there. A request carrying the CardUp bit alone would drop
  // the server's record of the earlier steps.
  const uint32_t withCardUp = mask | bit(E_Guide_Step_CardUp);
  EXPECT_EQ(sentMasks(h), std::vector<uint32_t>{withCardUp});
  EXPECT_EQ(h.host().player().guide, withCardUp);
  EXPECT_EQ(guide.isGuideComplete(E_Guide_Step_CardUp), 1);

  // A step already done sends nothing; the steps that always read undone send every time;
  // a step outside the mask is refused.
  guide.noticeGuideFinish(E_Guide_Step_CardUp);
  // Both calls send, since this step reads undone even with its bit set. The second one adds no
  // new bit, which is why withThird stands twice in the list below.
  guide.noticeGuideFinish(E_Guide_Step_ThirdBattleResume);
  guide.noticeGuideFinish(E_Guide_Step_ThirdBattleResume);
  // Step 40 would need bit 39 of a 32-bit mask. It leaves a log line and no request, so the list
  // stays at three entries.
  guide.noticeGuideFinish(40);
  const uint32_t withThird = withCardUp | bit(E_Guide_Step_ThirdBattleResume);
  EXPECT_EQ(sentMasks(h), (std::vector<uint32_t>{withCardUp, withThird, withThird}));
  EXPECT_TRUE(h.logged("step 40 has no progress bit"));
}

TEST(GuideManager, ChoosesTheFirstDueStepOfEachListFromTheMask) {
  // Steps 8 and 9, that is 0x80 | 0x100 = 0x180.
  const uint32_t early = bit(E_Guide_Step_UnlockDefenseTower) | bit(E_Guide_Step_CardUp);
  const uint32_t allHome = 0x7FFFFu & ~bit(E_Guide_Step_SetName);  // steps 1 to 19
  struct Case {
    const char* name;
    uint32_t mask;
    int level;
    std::string userName;
    bool arenaChest;
    // 255 is the answer for "no step is due". It is never a step itself, and the current step then
    // stays empty.
    int expected;
  };
  const std::vector<Case> cases = {
      {"no name comes first at any level", allHome, 30, "", false, E_Guide_Step_SetName},
      {"new named player at level 1: nothing opened yet", 0, 1, "p", false, 255},
      {"level 2 opens the tower", 0, 2, "p", false, E_Guide_Step_UnlockDefenseTower},
      {"level 4 with tower and cards done: main task", early, 4, "p", false, E_Guide_Step_MainTask},
      {"level 3 with those done: nothing", early, 3, "p", false, 255},
      {"arena chest waits for a chest in slot 1", allHome & ~bit(E_Guide_Step_OpenArenaChest), 20, "p", false,
       255},
      {"arena chest with a chest", allHome & ~bit(E_Guide_Step_OpenArenaChest), 20, "p", true,
       E_Guide_Step_OpenArenaChest},
      {"main city step needs the city at level 1", allHome & ~bit(E_Guide_Step_MainUp), 20, "p", false, 255},
      {"every home step done", allHome | bit(E_Guide_Step_Sign), 30, "p", false, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness per case, built before the module getters are used, so that no mask, chest or
    // current step of the previous row is left over.
    Harness h{server_sends::playerFromServer()};
    server_sends::sendBaseData(h, [&](Msg_Resp_PlayerDataBase& data) {
      data.Guide = c.mask;
      data.Lvl = static_cast<uint8_t>(c.level);
      data.Name = c.userName;
    });
    // The main city stands at level 2 in all rows, so the main city step, which wants level 1, is
    // not due even in the row that clears its bit.
    server_sends::sendCity(h, {server_sends::building(BuildingType::mainCity, 2)});
    // One chest is enough for the arena step. It has to be there before the choice, which looks at
    // the chests when it is called.
    if (c.arenaChest) ChestManager_getModule().addArenaTreasure({.ID = 7, .BaseID = 3, .ArenaLvl = 1, .UnlockTime = 0});
    GuideManager& guide = GuideManager_getModule();
    guide.initGuideComplete();
    EXPECT_EQ(guide.chectPlayerGuide(), c.expected);
    // The return value and the stored step must agree: 255 goes with an empty step, a number with
    // that same step.
    EXPECT_EQ(guide.getGuideStep(), c.expected == 255 ? std::nullopt : std::optional<int>(c.expected));
    // While a step is current no choice makes another one current.
    if (c.expected != 255) {
      // The step chosen above is still undone and still due, yet asking again gives 255, from the
      // map's list as well. This keeps two steps from running over each other.
      EXPECT_EQ(guide.chectPlayerGuide(), 255);
      EXPECT_EQ(guide.chectPlayerGuideByMap(), 255);
      EXPECT_EQ(guide.getGuideStep(), c.expected);
    }
  }
}

// The battle list depends on the dungeon set up for battle, the map list on the scores. One row
// checks both against the same player.
TEST(GuideManager, BattleAndMapListsFollowTheBattleAboutToBeFoughtAndTheTutorialScores) {
  struct Case {
    const char* name;
    std::optional<int> battleDungeon;
    std::map<uint16_t, uint8_t> scores;
    uint32_t mask;
    // The map step goes by 302, then 303, then bit 6. With no scores or only 301 it is
    // SecondBattleResume; once 302 is scored it is ThirdBattleResume; with 303 scored too it is
    // the way home, unless bit 6 is set, which gives 255.
    int battleStep, mapStep;
  };
  const std::vector<Case> cases = {
      {"first battle", 301, {}, 0, E_Guide_Step_FirstBattle, E_Guide_Step_SecondBattleResume},
      {"first battle already done", 301, {}, bit(1), 255, E_Guide_Step_SecondBattleResume},
      {"no battle set up", std::nullopt, {{301, 1}}, bit(1), 255, E_Guide_Step_SecondBattleResume},
      {"second battle; 302 scored, 303 not", 302, {{301, 1}, {302, 1}}, bit(1), E_Guide_Step_SecondBattle,
       E_Guide_Step_ThirdBattleResume},
      {"all scored: the way home", 303, {{301, 1}, {302, 1}, {303, 1}}, bit(1) | bit(3) | bit(5), 255,
       E_Guide_Step_BackMainMune},
      {"all scored and the way home known", 1, {{301, 1}, {302, 1}, {303, 1}}, bit(6), 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h{server_sends::playerFromServer()};
    server_sends::sendBaseData(h, [&](Msg_Resp_PlayerDataBase& data) { data.Guide = c.mask; });
    if (c.battleDungeon) {
      // The row has to be in the table before setPveId, because setting the id makes the host
      // build the set-up of that dungeon.
      setTable(h, "dungeonSetup",
               "id\tDungeonType\n" + std::to_string(*c.battleDungeon) + "\t" +
                   std::to_string(E_DungeonType_HS) + "\n");
      BattleEngine::instance().setPveId(
          *c.battleDungeon);  // the battle entered, whose set-up the host builds
    }
    DungeonDataManager_getModule().setDungeonScore(c.scores);
    GuideManager& guide = GuideManager_getModule();
    guide.initGuideComplete();
    EXPECT_EQ(guide.chectPlayerGuideByBattle(), c.battleStep);
    // The battle choice may have made a step current, and the map choice would then answer 255. In
    // the first row FirstBattle would hide the expected SecondBattleResume.
    guide.setGuideStep(std::nullopt);
    EXPECT_EQ(guide.chectPlayerGuideByMap(), c.mapStep);
  }
}

// Follows one request from the loading decision to the battle, then a second one that the server
// refuses.
TEST(GuideManager, NewPlayerEntersTheFirstTutorialBattleThroughWorldZero) {
  Harness h;
  h.host().texts().texts = {{30144, "enter refused"}};
  GuideManager& guide = GuideManager_getModule();
  guide.initGuideComplete();
  guide.dealBeforeMenu();
  EXPECT_EQ(guide.firstScreen, GuideManager::FirstScreen::StoryDungeon);
  const auto enters = sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net());
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].request.WorldID, 0);
  EXPECT_EQ(enters[0].request.DungeonID, 301);
  EXPECT_EQ(StoryManager_getModule().getStoryDungeonId(), 301);

  // The island pop-up owns the reply, refuses world 0 for itself and passes this one on; cut
  // copies before it are no answer.
  const auto entered = makeFrame(_MSG_RESP_PVE_DUNGEON_ENTER,
                                 encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{0, 301}));
  // A truncated frame must not use up the wait. If it did, the complete frame delivered afterwards
  // would find nobody waiting and the battle would not open.
  for (const auto& cut : cutCopies(entered)) h.deliver(cut);
  EXPECT_TRUE(guide.awaitsDungeonEnter());
  // 0 means that no battle has been entered yet.
  EXPECT_EQ(h.host().battle().pveId(), 0);
  h.deliver(entered);
  EXPECT_EQ(BattlePanelTest_getModule().getWorld(), 0);
  EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), 301);
  EXPECT_EQ(h.host().battle().pveId(), 301);
  EXPECT_TRUE(toasts(h).empty());
  EXPECT_FALSE(guide.awaitsDungeonEnter());

  // A refusal of the tutorial's request: its toast once, no battle.
  guide.enterTutorialDungeon(302);
  // The refusal is a reply whose dungeon is 0; the accepted one above carried 301.
  h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{0, 0}));
  EXPECT_EQ(toasts(h), std::vector<std::string>{"enter refused"});
  // Still the dungeon of the first entry: the refused 302 must not replace it.
  EXPECT_EQ(h.host().battle().pveId(), 301);
}

// Leaving the map for the home screen takes two things, a score for 303 and bit 6 in the mask. The
// first two rows each lack one of them.
TEST(GuideManager, LoadingEndsOnTheMapUntilTheWayHomeIsTaughtThenOnTheHomeScreen) {
  struct Case {
    const char* name;
    std::map<uint16_t, uint8_t> scores;
    uint32_t mask;
    bool map, home;
  };
  const std::vector<Case> cases = {
      {"303 unscored", {{301, 1}, {302, 2}}, bit(6), true, false},
      {"way home unknown", {{301, 1}, {302, 1}, {303, 1}}, 0, true, false},
      {"all done", {{301, 1}, {302, 1}, {303, 1}}, bit(6), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h{server_sends::playerFromServer()};
    server_sends::sendBaseData(h, [&](Msg_Resp_PlayerDataBase& data) {
      data.Guide = c.mask;
      data.Name = "p";
    });
    DungeonDataManager_getModule().setDungeonScore(c.scores);
    GuideManager& guide = GuideManager_getModule();
    guide.initGuideComplete();
    EXPECT_EQ(guide.checkBeforeMenu(), c.map);
    guide.dealBeforeMenu();
    EXPECT_EQ(h.shown("MapPanel"), c.map);
    EXPECT_EQ(h.shown("MainMenu"), c.home);
    // 301 is scored in all three rows, so loading must not send the player into the first tutorial
    // battle as it does for a new player.
    EXPECT_TRUE(sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net()).empty());
  }
}

TEST(GuideManager, TheArenaOpensOnceTheFirstThreeDungeonsOfChapterOneAreScored) {
  struct Case {
    const char* name;
    const char* chapters;
    std::map<uint16_t, uint8_t> scores;
    bool open;
  };
  // Chapter 1 lists four dungeons here, and 304 has no score in any row. The arena opens without
  // it, which shows that only the first three count.
  const char* kChapterOne = "id\tvecDungeonId[]\n1\t301;302;303;304\n";
  // A stored score of 0 closes the arena just as a missing entry does. Without a chapter 1 there
  // is nothing to wait for and the arena is open; a chapter shorter than three is judged by the
  // dungeons it has.
  const std::vector<Case> cases = {
      {"no chapter 1", "id\tvecDungeonId[]\n2\t401\n", {}, true},
      {"the first three scored", kChapterOne, {{301, 1}, {302, 2}, {303, 3}}, true},
      {"the third unscored", kChapterOne, {{301, 1}, {302, 2}, {303, 0}}, false},
      {"the first never played", kChapterOne, {{302, 2}, {303, 3}}, false},
      {"a chapter of two dungeons, both scored", "id\tvecDungeonId[]\n1\t301;302\n", {{301, 1}, {302, 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    setTable(h, "chapter", c.chapters);
    DungeonDataManager_getModule().setDungeonScore(c.scores);
    EXPECT_EQ(GuideManager_getModule().isCanArena(), c.open);
  }
}

// Soldier 11 at level 1 (4 copies and 100 gold to level 2; level 3 is its last); hero 7 at level 2
// (30 blackwater and 200 gold to level 3), the hero altar at level 2.
TEST(GuideManager, CardAndHeroLevelUpConditions) {
  struct Case {
    const char* name;
    int copies, cardLevel, gold, blackWater, heroLevel, altarLevel;
    bool heroShown;  // as a card of the catalogue
    bool soldierUp, heroUp;
  };
  // Gold for the hero has to exceed the cost, not just meet it: against a cost of 200, 200 answers
  // false and 201 true. Blackwater may match exactly, 30 against 30, and so may the copies, 4
  // against 4. The hero may stand level with the altar, 2 and 2, but not above it.
  const std::vector<Case> cases = {
      {"everything covered", 4, 1, 201, 30, 2, 2, true, true, true},
      {"a copy short", 3, 1, 201, 30, 2, 2, true, false, true},
      {"gold exactly the card's cost but the hero's", 4, 1, 200, 30, 2, 2, true, true, false},
      {"gold short of the card", 4, 1, 99, 30, 2, 2, true, false, false},
      {"blackwater short", 4, 1, 201, 29, 2, 2, true, true, false},
      {"the hero above the altar", 4, 1, 201, 30, 2, 1, true, true, false},
      {"at their last level", 9, 3, 1000, 100, 3, 5, true, false, false},
      {"a hero that is no card", 4, 1, 201, 30, 2, 2, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    setTable(h, "soldier", "id\tisCard\tsortID\n11\t1\t1\n");
    // A row holds the price of leaving its level, so level 1 asks for 4 copies and 100 gold to
    // reach level 2. The row of level 3 has no cost because nothing follows it.
    setTable(h, "soldierLvl",
             "id\tlevel\tsameCard\tm_vecCost{resourceType,subType,nums}\n"
             "11\t1\t4\t1,0,100\n11\t2\t8\t1,0,200\n11\t3\t0\t\n");
    setTable(h, "hero", std::string("id\tisCard\tsortID\n7\t") + (c.heroShown ? "1" : "0") + "\t1\n");
    // Two costs are joined by a semicolon: type 9 is blackwater and type 1 gold, so level 2 asks
    // for 30 and 200.
    setTable(h, "heroLvl",
             "id\tlevel\tm_vecCost{resourceType,subType,nums}\n"
             "7\t1\t9,0,10;1,0,100\n7\t2\t9,0,30;1,0,200\n7\t3\t\n");
    h.deliver(login_replies::cardOwned(E_CardType_Soldier, 11, c.cardLevel, c.copies));
    server_sends::sendHeroes(h, {{.BaseID = 7, .Lvl = static_cast<uint8_t>(c.heroLevel)}});
    server_sends::sendCity(h, {server_sends::building(BuildingType::heroAltar, c.altarLevel)});
    // Blackwater travels in the field named stone.
    server_sends::sendTotals(h, {.gold = c.gold, .stone = c.blackWater});
    const GuideManager& guide = GuideManager_getModule();
    EXPECT_EQ(guide.isSoilderUp(), c.soldierUp);
    EXPECT_EQ(guide.isHeroCanUp(), c.heroUp);
    // Owning the hero is enough here: the answer stays true for the hero that is no card and for
    // the one at its last level.
    EXPECT_TRUE(guide.isHaveHero());
  }
  // With no tables, cards or heroes delivered, the three conditions have to answer false instead
  // of stumbling over empty data.
  Harness h;
  EXPECT_FALSE(GuideManager_getModule().isHaveHero());
  EXPECT_FALSE(GuideManager_getModule().isSoilderUp());
  EXPECT_FALSE(GuideManager_getModule().isHeroCanUp());
}
