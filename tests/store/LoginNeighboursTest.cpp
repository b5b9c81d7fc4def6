// The managers of other subsystems as far as the login road reaches them.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/Logic/AchievementManager.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/Logic/MonthCardMng.h"
#include "src/Logic/TaskManager.h"
#include "src/ModelManager/HeroManager.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/SoldierInfoPanel.h"
#include "src/UI/Vitality/VitalityManager.h"
#include "support/Harness.h"
#include "support/ServerSends.h"

TEST(GuideManager, MarksReadFromThePlayerAnswerEachStepButTheThreeNeverReported) {
  Harness h{server_sends::playerFromServer()};
  // All 32 bits of the guide number are set, so a step that still reads 0 after the marks are read
  // is held back by the manager itself and not by missing data.
  server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.Guide = 0xFFFFFFFF; });
  GuideManager& guide = GuideManager_getModule();
  EXPECT_EQ(guide.isGuideComplete(E_Guide_Step_FirstBattle), 0);  // nothing read yet
  // Sending the base data alone marks nothing. This call copies the player's guide number into the
  // marks, so it has to run again after each change of that number.
  guide.initGuideComplete();
  for (int step = E_Guide_Step_FirstBattle; step <= E_Guide_Step_Sign; ++step) {
    const bool neverReported = step == E_Guide_Step_SecondBattleResume ||
                               step == E_Guide_Step_ThirdBattleResume ||
                               step == E_Guide_Step_SetName;
    EXPECT_EQ(guide.isGuideComplete(step), neverReported ? 0 : 1) << step;
  }
  // Steps count from 1 to 32, one for each bit of the number. Steps 0 and 33 have no bit and must
  // read 0, not wrap round to another step.
  EXPECT_EQ(guide.isGuideComplete(0), 0);
  EXPECT_EQ(guide.isGuideComplete(33), 0);

  // Bit k - 1 stands for step k.
  server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) {
    data.Guide = (1u << (E_Guide_Step_BackMainMune - 1)) | (1u << (E_Guide_Step_Sign - 1));
  });
  // Reading again replaces the earlier marks instead of adding to them: FirstBattle read 1 above
  // and must be back at 0.
  guide.initGuideComplete();
  EXPECT_EQ(guide.isGuideComplete(E_Guide_Step_BackMainMune), 1);
  EXPECT_EQ(guide.isGuideComplete(E_Guide_Step_Sign), 1);
  EXPECT_EQ(guide.isGuideComplete(E_Guide_Step_FirstBattle), 0);
  EXPECT_EQ(guide.isGuideComplete(E_Guide_Step_Vitality), 0);
}

TEST(GuideManager, FirstScreenFollowsTheStoryDungeonsAndTheWayBackToTheHomeScreen) {
  using Screen = GuideManager::FirstScreen;
  struct Case {
    const char* name;
    std::map<uint16_t, uint8_t> scores;
    bool backHomeTaught;
    Screen expected;
  };
  // The checks run in order. 301 decides first, so without a score there the player goes to the
  // story dungeon even when 302 and 303 have one. With 301 scored, a gap at 302, at 303 or in the
  // way-back step leads to the world map, and the home screen comes first only when all of them
  // are filled.
  const std::vector<Case> cases = {
      {"new player", {}, true, Screen::StoryDungeon},
      {"301 without score", {{301, 0}, {302, 1}, {303, 1}}, true, Screen::StoryDungeon},
      {"302 not played", {{301, 1}, {303, 1}}, true, Screen::WorldMap},
      {"303 without score", {{301, 1}, {302, 1}, {303, 0}}, true, Screen::WorldMap},
      {"way back not taught", {{301, 1}, {302, 1}, {303, 1}}, false, Screen::WorldMap},
      {"all done", {{301, 3}, {302, 1}, {303, 2}}, true, Screen::Home},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h{server_sends::playerFromServer()};
    server_sends::sendBaseData(h, [&](Msg_Resp_PlayerDataBase& data) { data.Guide = c.backHomeTaught ? 1u << (E_Guide_Step_BackMainMune - 1) : 0; });
    DungeonDataManager_getModule().setDungeonScore(c.scores);
    GuideManager& guide = GuideManager_getModule();
    guide.initGuideComplete();
    // Settles firstScreen from the scores and the guide marks, so both must be in place. Called
    // before initGuideComplete, the last case would see the way back as not taught.
    guide.dealBeforeMenu();
    EXPECT_EQ(guide.firstScreen, c.expected);
  }
}

TEST(DungeonDataManager, DailyDungeonsAndIslandsAddUpWhileScoresAndCloudsAreReplaced) {
  Harness h;
  DungeonDataManager& dungeons = DungeonDataManager_getModule();
  dungeons.setDoneDailyDungeonDBs({4});
  // The second call adds to the first, so dungeon 4 stays done beside 9. The islands below add up
  // in the same way.
  dungeons.setDoneDailyDungeonDBs({9});
  EXPECT_TRUE(dungeons.isDungeonDone(4));
  EXPECT_TRUE(dungeons.isDungeonDone(9));
  EXPECT_FALSE(dungeons.isDungeonDone(5));
  dungeons.setResourceDungeonInfo({MSG_RES_DUNGEON_DB{.WorldID = 2}});
  dungeons.setResourceDungeonInfo({MSG_RES_DUNGEON_DB{.WorldID = 3}});
  EXPECT_EQ(dungeons.resourceDungeons().size(), 2u);
  dungeons.setDungeonScore({{301, 2}});
  // A new map takes the place of the old one as a whole: 301 had score 2 and now reads 0, as an id
  // without a score does.
  dungeons.setDungeonScore({{302, 1}});
  EXPECT_EQ(dungeons.getDungeonScore(301), 0);
  EXPECT_EQ(dungeons.getDungeonScore(302), 1);
  // Scores are keyed by 16-bit ids, while the look-up takes a wider number. Values outside that
  // range, such as -1 and 70000, read 0.
  EXPECT_EQ(dungeons.getDungeonScore(-1), 0);
  EXPECT_EQ(dungeons.getDungeonScore(70000), 0);
}

TEST(CardInfoRefresh, IconOfEachKindWithLargerPicturesForLargeRewards) {
  Harness h;
  struct Case {
    int kind;
    int id;
    std::string suffix;
    std::optional<long long> amount;
    std::string icon;
  };
  // Only the suffix _reward takes the amount into account: 20000 gold with _small keeps the small
  // picture. The limits differ by kind. Gold is plain at 4999, middle at 9999 and much at 10000;
  // credit is middle at 100 and much at 500; stone is middle at 500 and much at 1000; wood stays
  // plain even at 99999. Food and fame show the picture of gold.
  const std::vector<Case> cases = {
      {ItemType::gold, 0, "", std::nullopt, "icon/resource/1.png"},
      {ItemType::gold, 0, "_reward", 9999, "icon/resource/1_reward_middle.png"},
      {ItemType::gold, 0, "_reward", 10000, "icon/resource/1_reward_much.png"},
      {ItemType::gold, 0, "_reward", 4999, "icon/resource/1_reward.png"},
      {ItemType::gold, 0, "_small", 20000, "icon/resource/1_small.png"},
      {ItemType::wood, 0, "_reward", 99999, "icon/resource/2_reward.png"},
      {ItemType::credit, 0, "_reward", 100, "icon/resource/3_reward_middle.png"},
      {ItemType::credit, 0, "_reward", 500, "icon/resource/3_reward_much.png"},
      {ItemType::credit, 0, "_small", std::nullopt, "icon/resource/3_small.png"},
      {ItemType::stone, 0, "_reward", 500, "icon/resource/9_reward_middle.png"},
      {ItemType::stone, 0, "_reward", 1000, "icon/resource/9_reward_much.png"},
      {ItemType::iron, 0, "_reward", 499, "icon/resource/10_reward.png"},
      {ItemType::iron, 0, "_reward", 1000, "icon/resource/10_reward_much.png"},
      {ItemType::currency, 4, "", std::nullopt, "icon/resource/currency_4.png"},
      {ItemType::chest, 12, "", std::nullopt, "res/icon/resource/reward_box_12.png"},
      {ItemType::food, 0, "_small", std::nullopt, "icon/resource/1_small.png"},
      {ItemType::fame, 0, "", std::nullopt, "icon/resource/1.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    EXPECT_EQ(CardInfoRefresh_getModule().getItemIcon(c.kind, c.id, c.suffix, c.amount), c.icon);
  }
}

TEST(CardInfoRefresh, PlayersAmountOfEachKindComesFromThePlayerState) {
  Harness h;
  // Each total gets a different number, so a kind that reads the wrong total shows up at once. The
  // names do not always match: iron reads dust (7) and fame reads honor (4).
  server_sends::sendTotals(h, {.exp = 5, .gold = 1, .wood = 2, .credit = 3, .stone = 6, .dust = 7, .food = 8, .honor = 4});
  server_sends::sendCurrencies(h, {{3, 9}});
  const std::vector<std::pair<int, int>> kinds = {
      {ItemType::gold, 1},      {ItemType::wood, 2},  {ItemType::credit, 3}, {ItemType::fame, 4},
      {ItemType::playerExp, 5}, {ItemType::stone, 6}, {ItemType::iron, 7},   {ItemType::food, 8},
      {ItemType::soldier, 0},   {ItemType::chest, 0},
  };
  const CardInfoRefresh& info = CardInfoRefresh_getModule();
  // The id 3 goes along for every kind while currency 3 holds 9, so a kind that wrongly looked at
  // the id would return 9.
  for (const auto& [kind, amount] : kinds)
    EXPECT_EQ(info.getNeedResCanCostNums(kind, 3), amount) << kind;
  EXPECT_EQ(info.getNeedResCanCostNums(ItemType::currency, 3), 9);
  EXPECT_EQ(info.getNeedResCanCostNums(ItemType::currency, 5), 0);
}

TEST(LoginNeighbours, ManagersAskTheServerForTheirInformation) {
  Harness h;
  LastLoginRewardMng_getModule().requestMonthSigningInfo();
  MonthCardMng_getModule().requestMonthCardInfo();
  const auto& sent = h.net().sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].id(), _MSG_REQUEST_MONTHSIGNING_INFO);
  EXPECT_TRUE(sent[0].flag);
  EXPECT_EQ(sent[1].id(), _MSG_REQUEST_MONTHCARD_INFO);
  EXPECT_TRUE(sent[1].flag);
}

TEST(LoginNeighbours, ManagersBindTheirAnswersByName) {
  Harness h;
  FriendshipBattleManager_getModule();
  // A second fetch must leave the bindings of the first in place.
  FriendshipBattleManager_getModule();
  for (int id : {_MSG_RESP_FRIENDSHIP_BATTLE_APPLY, _MSG_RESP_FRIENDSHIP_BATTLE_ADD,
                 _MSG_RESP_FRIENDSHIP_BATTLE, _MSG_RESP_FRIENDSHIP_BATTLE_UPDATE,
                 _MSG_RESP_FRIENDSHIP_DUNGEON_ENTER}) {
    // A missing binding is a null pointer, so this check has to end the test before the next line
    // reads through it.
    ASSERT_NE(h.net().binding(id), nullptr) << id;
    EXPECT_EQ(h.net().binding(id)->name, "FriendshipBattleManager_NetCallback");
    EXPECT_TRUE(h.net().binding(id)->raw);
  }
  AchievementManager_getModule().InitAchievement();
  for (int id : {_MSG_RESP_PLAYER_DATA_ACHIEVEMENT, _MSG_RESP_ACHIEVEMENT_UPDATE}) {
    ASSERT_NE(h.net().binding(id), nullptr) << id;
    EXPECT_EQ(h.net().binding(id)->name, "AchievementManager_NetCallback");
  }
  // The task data was reset, which binds all five task answers.
  for (int id : {_MSG_RESP_UPDATE_TASK, _MSG_RESP_TASK_COMPLETE, _MSG_RESP_DAILY_TASK_COMPLETE,
                 _MSG_RESP_UPDATE_DAILY_TASK, _MSG_RESP_RESET_DAILY_TASK}) {
    ASSERT_NE(h.net().binding(id), nullptr) << id;
    EXPECT_EQ(h.net().binding(id)->name, "TaskManager_NetCallback");
    EXPECT_TRUE(h.net().binding(id)->raw);
  }
}

TEST(LoginNeighbours, VitalityTiersTakenAreTheBitsOfTheNumber) {
  Harness h;
  VitalityManager& vitality = VitalityManager_getModule();
  // Bit k - 1 stands for tier k, so 0b101 sets bits 0 and 2 and marks tiers 1 and 3 as taken.
  vitality.initRecvInfos(0b101);
  EXPECT_TRUE(vitality.isRewardRecv(1));
  EXPECT_FALSE(vitality.isRewardRecv(2));
  EXPECT_TRUE(vitality.isRewardRecv(3));
  // Tiers run from 1 to 32; numbers outside that range have no bit and read as not taken.
  EXPECT_FALSE(vitality.isRewardRecv(0));
  EXPECT_FALSE(vitality.isRewardRecv(33));
  // The top bit is tier 32, the last one that fits. The new number replaces the old, so tier 1 is
  // open again.
  vitality.initRecvInfos(0x80000000u);
  EXPECT_TRUE(vitality.isRewardRecv(32));
  EXPECT_FALSE(vitality.isRewardRecv(1));
}

TEST(LoginNeighbours, OlderHeroModelKeepsTheFourFieldsOfEachHero) {
  Harness h;
  MSG_HERO_DB hero;
  hero.BaseID = 501;
  hero.Lvl = 4;
  hero.Advance = 2;
  hero.Star = 3;
  HeroManager_getModule().addHeroInfo(hero);
  ASSERT_EQ(HeroManager_getModule().getAllHerosInfo().size(), 1u);
  const MSG_HERO_DB& kept = HeroManager_getModule().getAllHerosInfo()[0];
  EXPECT_EQ(kept.BaseID, 501);
  EXPECT_EQ(kept.Lvl, 4);
  EXPECT_EQ(kept.Advance, 2);
  EXPECT_EQ(kept.Star, 3);
}

TEST(LoginNeighbours, InstantCardUpgradeIsNeverOffered) {
  Harness h;
  h.host().texts().texts[30225] = "Not available";
  SoldierInfoPanel_getModule().requestUpgradeIMM();
  ASSERT_EQ(h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(h.host().toasts().toasts[0].text, "Not available");
  EXPECT_TRUE(h.net().sent().empty());
}
