#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Story/StoryManager.h"
#include "support/Harness.h"
#include "support/Requests.h"

namespace {

uint32_t bit(int step) { return 1u << (step - 1); }

std::vector<uint32_t> sentMasks(Harness& h) {
  std::vector<uint32_t> masks;
  for (const auto& sent : sentRequests<Msg_Request_PlayerGuide>(h.net())) {
    EXPECT_TRUE(sent.wellFormed);
    EXPECT_EQ(sent.request.GuideSub, 0u);
    masks.push_back(sent.request.Guide);
  }
  return masks;
}

std::vector<std::string> toasts(Harness& h) {
  std::vector<std::string> lines;
  for (const auto& t : h.host().toasts().toasts) lines.push_back(t.text);
  return lines;
}

}  // namespace

TEST(GuideManager, ProgressMaskReadsAndWritesBitStepMinusOne) {
  Harness h;
  GuideManager& guide = GuideManager_getModule();
  // Nothing is done before the mask is loaded.
  EXPECT_EQ(guide.isGuideComplete(E_Guide_Step_FirstBattle), 0);

  const uint32_t mask = bit(E_Guide_Step_FirstBattle) | bit(E_Guide_Step_SecondBattleResume) |
                        bit(E_Guide_Step_SetName) | bit(E_Guide_Step_Sign) | 0x80000000u;
  h.host().player().guide = mask;
  guide.initGuideComplete();
  struct Case {
    int step;
    int done;
  };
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
  const uint32_t withCardUp = mask | bit(E_Guide_Step_CardUp);
  EXPECT_EQ(sentMasks(h), std::vector<uint32_t>{withCardUp});
  EXPECT_EQ(h.host().player().guide, withCardUp);
  EXPECT_EQ(guide.isGuideComplete(E_Guide_Step_CardUp), 1);

  // A step already done sends nothing; the steps that always read undone send every time;
  // a step outside the mask is refused.
  guide.noticeGuideFinish(E_Guide_Step_CardUp);
  guide.noticeGuideFinish(E_Guide_Step_ThirdBattleResume);
  guide.noticeGuideFinish(E_Guide_Step_ThirdBattleResume);
  guide.noticeGuideFinish(40);
  const uint32_t withThird = withCardUp | bit(E_Guide_Step_ThirdBattleResume);
  EXPECT_EQ(sentMasks(h), (std::vector<uint32_t>{withCardUp, withThird, withThird}));
  EXPECT_TRUE(h.logged("step 40 has no progress bit"));
}

TEST(GuideManager, ChoosesTheFirstDueStepOfEachListFromTheMask) {
  const uint32_t early = bit(E_Guide_Step_UnlockDefenseTower) | bit(E_Guide_Step_CardUp);
  const uint32_t allHome = 0x7FFFFu & ~bit(E_Guide_Step_SetName);  // steps 1 to 19
  struct Case {
    const char* name;
    uint32_t mask;
    int level;
    std::string userName;
    bool arenaChest;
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
    Harness h;
    h.host().player().guide = c.mask;
    h.host().player().level = c.level;
    h.host().player().userName = c.userName;
    h.host().buildings().buildings[BuildingType::mainCity].level = 2;
    if (c.arenaChest) ChestManager_getModule().addArenaTreasure({.ID = 7, .BaseID = 3, .ArenaLvl = 1, .UnlockTime = 0});
    GuideManager& guide = GuideManager_getModule();
    guide.initGuideComplete();
    EXPECT_EQ(guide.chectPlayerGuide(), c.expected);
    EXPECT_EQ(guide.getGuideStep(), c.expected == 255 ? std::nullopt : std::optional<int>(c.expected));
    // While a step is current no choice makes another one current.
    if (c.expected != 255) {
      EXPECT_EQ(guide.chectPlayerGuide(), 255);
      EXPECT_EQ(guide.chectPlayerGuideByMap(), 255);
      EXPECT_EQ(guide.getGuideStep(), c.expected);
    }
  }
}

TEST(GuideManager, BattleAndMapListsFollowTheBattleAboutToBeFoughtAndTheTutorialScores) {
  struct Case {
    const char* name;
    std::optional<int> battleDungeon;
    std::map<uint16_t, uint8_t> scores;
    uint32_t mask;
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
    Harness h;
    h.host().player().guide = c.mask;
    if (c.battleDungeon) h.host().battleSetups().setup = BattleSetup{.DungeonID = *c.battleDungeon};
    DungeonDataManager_getModule().setDungeonScore(c.scores);
    GuideManager& guide = GuideManager_getModule();
    guide.initGuideComplete();
    EXPECT_EQ(guide.chectPlayerGuideByBattle(), c.battleStep);
    guide.setGuideStep(std::nullopt);
    EXPECT_EQ(guide.chectPlayerGuideByMap(), c.mapStep);
  }
}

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

  // The island pop-up owns the reply, refuses world 0 for itself and passes this one on.
  h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{0, 301}));
  EXPECT_EQ(BattlePanelTest_getModule().getWorld(), 0);
  EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), 301);
  EXPECT_EQ(h.host().battle().pveId(), 301);
  EXPECT_TRUE(toasts(h).empty());
  EXPECT_FALSE(guide.awaitsDungeonEnter());

  // A refusal of the tutorial's request: its toast once, no battle.
  guide.enterTutorialDungeon(302);
  h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{0, 0}));
  EXPECT_EQ(toasts(h), std::vector<std::string>{"enter refused"});
  EXPECT_EQ(h.host().battle().pveId(), 301);
}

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
    Harness h;
    h.host().player().guide = c.mask;
    h.host().player().userName = "p";
    DungeonDataManager_getModule().setDungeonScore(c.scores);
    GuideManager& guide = GuideManager_getModule();
    guide.initGuideComplete();
    EXPECT_EQ(guide.checkBeforeMenu(), c.map);
    guide.dealBeforeMenu();
    EXPECT_EQ(h.shown("MapPanel"), c.map);
    EXPECT_EQ(h.shown("MainMenu"), c.home);
    EXPECT_TRUE(sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net()).empty());
  }
}
