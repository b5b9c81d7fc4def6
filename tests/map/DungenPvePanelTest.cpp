/*
 * Checks the chapter panel: how scores and unlock rules become cell states, how rewards are listed
 * and laid out, and how a chosen dungeon leads to a battle request. Tests fill the chapter and
 * dungeon tables and, where progress matters, the scores, then open the panel for a chapter and
 * tap widgets by path. The panel takes its progress from the dungeon data manager, so scores are
 * set before it opens. The last test calls the battle entry directly and checks the state it
 * leaves in the battle, map and loading panels.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/MapPanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "src/UI/Story/StoryManager.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kPanel = "DungenPvePanel";
const std::string kList = "panelDungeon.panelChoose.panelLeft.listViewLeft";

// Cells count from 0, so in a normal list of this chapter cell i holds dungeon 101 + i.
std::string cell(int i, const std::string& child) {
  return kList + ".cell[" + std::to_string(i) + "]." + child;
}

// Chapter 1 lists five normal dungeons and two elite ones; the player is level 5.
// 101 and 102 may not be played again once cleared (canPassMore 0), 103 may; 104 needs 103
// cleared; 105 gives no reward.
void chapter(Harness& h) {
  // Lists of plain ids are split by semicolons. The pass reward column holds two entries, 500 of
  // resource type 1 and five pieces of card 1002, which a later test counts as two buttons.
  setTable(h, "chapter",
           "id\tnameId\tvecDungeonId[]\tvecElitDungeonId[]\tvecPassReward{resourceType,subType,nums}\n"
           "1\t18001\t101;102;103;104;105\t111;112\t1,0,500;4,1002,5\n");
  // An unlockLevelId of 0 means no prerequisite. 105 has neither gold nor an entry in vecReward,
  // which makes it the dungeon without a reward button.
  setTable(h, "dungeon",
           "id\tnameId\tlistIcon\tcanPassMore\tunlockLevel\tunlockLevelId\tgoldMin\tgoldMax\t"
           "vecReward{resourceType,subType,nums}\n"
           "101\t17101\tc1.png\t0\t1\t0\t10\t20\t\n"
           "102\t17102\tc2.png\t0\t1\t0\t10\t20\t\n"
           "103\t17103\tc3.png\t1\t1\t0\t10\t20\t\n"
           "104\t17104\tc4.png\t0\t1\t103\t10\t20\t\n"
           "105\t17105\tc5.png\t0\t1\t0\t0\t0\t\n"
           "111\t17111\te1.png\t0\t1\t0\t10\t20\t\n"
           "112\t17112\te2.png\t0\t1\t111\t0\t0\t4,1001,1\n");
  // Level 5 is above each unlockLevel in the table, so only prerequisites can lock a dungeon here.
  server_sends::sendTotals(h, {.level = 5});
  h.host().texts().texts = {{1000, "Normal"}, {1001, "Elite"}, {17101, "Gate"}, {17111, "Crypt"},
                            {30239, "cleared"}, {51196, "again?"}};
}

// The chapter and world are set before show, so the panel has both when it builds its list. The
// world ends up in the battle request.
void open(int chapterId, int worldId = 40) {
  DungenPvePanel& panel = DungenPvePanel_getModule();
  panel.setChapterId(chapterId);
  panel.setWorldId(worldId);
  panel.show(true);
}

}  // namespace

// Walks one list holding each kind of cell: cleared for good, next to play, cleared but
// repeatable, unlocked by its prerequisite, and without a reward.
TEST(DungenPvePanel, NormalCellsShowStampRewardsAndCoverByScoreAndUnlock) {
  // The fields are 0 or 1 flags, except coverTag, which is the tag value expected on the cover
  // widget.
  struct Cell {
    int stamp, rewardButton, passBox, cover, coverTag, touchable;
  };
  Harness h;
  chapter(h);
  DungeonDataManager_getModule().setDungeonScore({{101, 2}, {102, 0}, {103, 1}});
  open(1);
  struct Case {
    int index;
    Cell cell;
  };
  // 101 is cleared and not repeatable, so it is covered with tag 2 yet stays touchable. 103 is
  // cleared too but repeatable, so it has the stamp and no cover. 104 is free because 103 has a
  // score. 105 has no reward, so neither the reward button nor the pass box shows.
  const std::vector<Case> cases = {
      {0, {1, 0, 1, 1, 2, 1}},
      {1, {0, 1, 0, 0, 0, 1}},
      {2, {1, 0, 1, 0, 0, 1}},
      {3, {0, 1, 0, 0, 0, 1}},
      {4, {0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cell " + std::to_string(c.index));
    auto button = h.widget(kPanel, cell(c.index, "btnDungeon"));
    EXPECT_EQ(h.widget(kPanel, cell(c.index, "btnDungeon.imageViewPass"))->isVisible(), c.cell.stamp == 1);
    EXPECT_EQ(h.widget(kPanel, cell(c.index, "btnLookReward"))->isVisible(), c.cell.rewardButton == 1);
    EXPECT_EQ(h.widget(kPanel, cell(c.index, "btnDungeon.imageViewPassBox"))->isVisible(), c.cell.passBox == 1);
    EXPECT_EQ(h.widget(kPanel, cell(c.index, "panelBlake"))->isVisible(), c.cell.cover == 1);
    EXPECT_EQ(h.widget(kPanel, cell(c.index, "panelBlake"))->getTag(), c.cell.coverTag);
    EXPECT_EQ(button->touchEnabled(), c.cell.touchable == 1);
    // The button's tag carries the dungeon id.
    EXPECT_EQ(button->getTag(), 101 + c.index);
    EXPECT_EQ(h.widget(kPanel, cell(c.index, "btnDungeon.iconTips.labelName"))->getText(), "Normal");
  }
  EXPECT_EQ(h.widget(kPanel, cell(0, "btnDungeon.iconTips"))->getTexture(), "icon/castle/c1.png");
  EXPECT_EQ(h.widget(kPanel, cell(0, "btnDungeon.labelName"))->getText(), "Gate");
  // The latest dungeon, 102, is selected.
  EXPECT_EQ(DungenPvePanel_getModule().selectedDugeonId, 102);
  // The frame texture marks the selection. 102 has score 0, which counts as not cleared, so it
  // comes before the unplayed 104.
  EXPECT_EQ(h.widget(kPanel, cell(1, "btnDungeon"))->normalTexture(), "ui/new_ui/frame/9_common_frame12.png");

  // A covered dungeon answers with a toast; a locked one does not react.
  ASSERT_TRUE(h.tap(kPanel, cell(0, "btnDungeon")));
  EXPECT_EQ(h.host().toasts().toasts.back().text, "cleared");
  // Remembered so that the following tap can be shown to add no toast.
  const size_t toasts = h.host().toasts().toasts.size();
  ASSERT_TRUE(h.tap(kPanel, cell(2, "btnDungeon")));
  EXPECT_EQ(DungenPvePanel_getModule().selectedDugeonId, 103);
  // Selecting another cell must also put the old one back to the plain frame, or two cells would
  // look selected.
  EXPECT_EQ(h.widget(kPanel, cell(1, "btnDungeon"))->normalTexture(), "ui/new_ui/frame/9_frame_plate.png");
  EXPECT_EQ(h.host().toasts().toasts.size(), toasts);
}

// Without scores 104 waits for 103. This cover has tag 0 where a cleared dungeon has 2, and the
// tag goes with the different answer: no toast for a locked dungeon.
TEST(DungenPvePanel, LockedDungeonIsCoveredWithoutAToast) {
  Harness h;
  chapter(h);
  DungeonDataManager_getModule().setDungeonScore({});
  open(1);
  auto cover = h.widget(kPanel, cell(3, "panelBlake"));
  EXPECT_TRUE(cover->isVisible());
  EXPECT_EQ(cover->getTag(), 0);
  EXPECT_FALSE(h.widget(kPanel, cell(3, "btnDungeon"))->touchEnabled());
  // The cover is tapped because the button below it takes no touch.
  ASSERT_TRUE(h.tap(kPanel, cell(3, "panelBlake")));
  EXPECT_TRUE(h.host().toasts().toasts.empty());
}

// Once the five normal dungeons have a score, the same panel lists 111 and 112 instead. 111 is
// cleared and 112 is not, so 112 is selected at first.
TEST(DungenPvePanel, ClearedChapterListsItsEliteDungeonsInLightYellow) {
  Harness h;
  chapter(h);
  DungeonDataManager_getModule().setDungeonScore({{101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 1}, {111, 1}});
  open(1);
  auto kind = h.widget(kPanel, cell(0, "btnDungeon.iconTips.labelName"));
  EXPECT_EQ(kind->getText(), "Elite");
  EXPECT_EQ(kind->getColor(), (Color{255, 255, 153}));
  EXPECT_EQ(h.widget(kPanel, kList)->getCellNums(), 2);
  // An elite list shows no stamp and covers nothing.
  EXPECT_FALSE(h.widget(kPanel, cell(0, "btnDungeon.imageViewPass"))->isVisible());
  EXPECT_FALSE(h.widget(kPanel, cell(0, "panelBlake"))->isVisible());
  EXPECT_EQ(DungenPvePanel_getModule().selectedDugeonId, 112);

  // Challenging a cleared elite dungeon asks first; an uncleared one starts at once.
  h.host().map().createIsland(40, 1, 0, false)->setIslandType(eIslandType_PVE);
  // 111 has to be picked by hand, as the panel starts on 112. Picking it is what brings up the
  // question.
  ASSERT_TRUE(h.tap(kPanel, cell(0, "btnDungeon")));
  ASSERT_TRUE(h.tap(kPanel, "panelDungeon.panelChoose.panelRight.btnBattle"));
  EXPECT_TRUE(ConfirmPanel_getModule().isVisible());
  // Nothing may be sent until the player confirms.
  EXPECT_TRUE(sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net()).empty());
  ASSERT_TRUE(h.tap("ConfirmPanel", "confirmButton"));
  auto sent = sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.WorldID, 40);
  EXPECT_EQ(sent[0].request.DungeonID, 111);
  // The story manager has to know the dungeon as well, so that it can follow the battle that was
  // asked for.
  EXPECT_EQ(StoryManager_getModule().getStoryDungeonId(), 111);
  EXPECT_FALSE(h.shown(kPanel));

  // Sending the request closed the panel, so it is opened again for the second half.
  open(1);
  ASSERT_TRUE(h.tap(kPanel, cell(1, "btnDungeon")));
  ASSERT_TRUE(h.tap(kPanel, "panelDungeon.panelChoose.panelRight.btnBattle"));
  // The network log keeps the first request, so two in total means that this tap sent one without
  // asking.
  EXPECT_EQ(sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net()).size(), 2u);
}

// A row holds five buttons, 158 apart. Up to five rewards share one row centred on x 416: four
// start at 179 and end at 653. More than five take two rows, at y 413 and 201, each starting from
// the left at 100.
TEST(DungenPvePanel, RewardGridLaysOutOneToTenRewards) {
  struct Case {
    int rewards;
    std::vector<std::pair<float, float>> positions;
    float scale;
  };
  // The scale drops from 1.2 to 1.0 between four and five rewards, when the row reaches its full
  // width.
  const std::vector<Case> cases = {
      {1, {{416, 307}}, 1.2f},
      {4, {{179, 307}, {337, 307}, {495, 307}, {653, 307}}, 1.2f},
      {5, {{100, 307}, {258, 307}, {416, 307}, {574, 307}, {732, 307}}, 1.0f},
      {7, {{100, 413}, {258, 413}, {416, 413}, {574, 413}, {732, 413}, {100, 201}, {258, 201}}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rewards) + " rewards");
    Harness h;
    std::string rewards;
    // Joins entries with semicolons but none in front: two rewards give "4,1001,1;4,1002,1". Ids
    // rise by one, so each button's tag shows which reward it holds.
    for (int i = 0; i < c.rewards; ++i) rewards += (i ? ";" : "") + std::string("4,") + std::to_string(1001 + i) + ",1";
    setTable(h, "chapter", "id\tvecDungeonId[]\n1\t101\n");
    setTable(h, "dungeon", "id\tvecReward{resourceType,subType,nums}\n101\t" + rewards + "\n");
    open(1);
    ASSERT_TRUE(h.tap(kPanel, cell(0, "btnLookReward")));
    EXPECT_TRUE(h.widget(kPanel, "panelReward")->isVisible());
    // Goes over all buttons, beyond the rewards too, because the surplus ones must be hidden.
    for (int i = 0; i < DungenPvePanel::kRewardButtons; ++i) {
      auto button = h.widget(kPanel, "panelReward.btnReward_" + std::to_string(i + 1));
      EXPECT_EQ(button->isVisible(), i < c.rewards) << "button " << i + 1;
      if (i >= c.rewards) continue;
      EXPECT_FLOAT_EQ(button->getPositionX(), c.positions[static_cast<size_t>(i)].first);
      EXPECT_FLOAT_EQ(button->getPositionY(), c.positions[static_cast<size_t>(i)].second);
      EXPECT_FLOAT_EQ(button->getScaleX(), c.scale);
      EXPECT_EQ(button->getTag(), cardKey(E_CardType_Soldier, 1001 + i));
    }
  }
}

// Resources come before cards, and the cards keep their table order. The reward list is checked
// first as data and then through the buttons built from it.
TEST(DungenPvePanel, RewardsComeInOrderAndOpenTheirCard) {
  Harness h;
  chapter(h);
  // Replaces the dungeon table that chapter() set, leaving 101 as its one row.
  setTable(h, "dungeon",
           "id\tgoldMin\tgoldMax\twoodMin\twoodMax\tstoneMin\tstoneMax\tvecReward{resourceType,subType,nums}\n"
           "101\t0\t5\t7\t9\t0\t0\t5,2,1;4,1003,3\n");
  using R = DungenPvePanel::Reward;
  // The amount is the minimum, but the maximum can decide whether the resource is listed: gold
  // from 0 to 5 appears with 0, wood from 7 to 9 with 7, and stone from 0 to 0 is left out.
  EXPECT_EQ(DungenPvePanel::dungeonRewards(101),
            (std::vector<R>{{0, 0, 0, ItemType::gold}, {0, 0, 7, ItemType::wood},
                            {E_CardType_Hero, 2, 1, ItemType::hero}, {E_CardType_Soldier, 1003, 3, ItemType::soldier}}));
  open(1);
  ASSERT_TRUE(h.tap(kPanel, cell(0, "btnLookReward")));
  EXPECT_EQ(h.widget(kPanel, "panelReward.btnReward_1")->getTag(), 0);
  EXPECT_EQ(h.widget(kPanel, "panelReward.btnReward_1.iconCard")->getLocalZOrder(), -1);
  EXPECT_EQ(h.widget(kPanel, "panelReward.btnReward_4.iconCard")->getLocalZOrder(), -2);
  ASSERT_TRUE(h.tap(kPanel, "panelReward.btnReward_3"));
  EXPECT_EQ(HeroInfoPanel_getModule().selectedHero(), 2);
  EXPECT_TRUE(HeroInfoPanel_getModule().isShown());
  // The card's panel is closed again before the next reward is tapped.
  ASSERT_TRUE(h.tap("HeroInfoPanel", "closeButton"));
  // A card id above 1000 still opens that card.
  ASSERT_TRUE(h.tap(kPanel, "panelReward.btnReward_4"));
  // Checked before the card is read through it in the lines below.
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardType, E_CardType_Soldier);
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 1003);
  EXPECT_EQ(SoldierInfoPanel_getModule().fixedLevel(), 1);
  ASSERT_TRUE(h.tap("SoldierInfoPanel", "closeButton"));
  ASSERT_TRUE(h.tap(kPanel, "panelReward.btnClose"));
  EXPECT_FALSE(h.widget(kPanel, "panelReward")->isVisible());

  // The chapter's pass rewards.
  ASSERT_TRUE(h.tap(kPanel, "panelDungeon.panelChoose.btnLookAllReward"));
  EXPECT_TRUE(h.widget(kPanel, "panelReward.btnReward_2")->isVisible());
  EXPECT_FALSE(h.widget(kPanel, "panelReward.btnReward_3")->isVisible());
}

// Entering must reset what an earlier replay left behind and hand the same world and dungeon to
// each part of the battle. World 0 is accepted with the two base ids.
TEST(DungenPvePanel, EnterDungeonHandsTheBattleOverAsALiveBattle) {
  struct Case {
    int world, dungeon;
  };
  for (const Case& c : {Case{0, PVP_DUNGEON_BASEID}, Case{12, 101}, Case{0, FRIENDSHIP_DUNGEON_BASEID}}) {
    SCOPED_TRACE(std::to_string(c.world) + "/" + std::to_string(c.dungeon));
    Harness h;
    chapter(h);
    open(1);
    MapPanel_getModule().show(true);
    // Set to replay on purpose, and the map shown above, so that the checks below see enterDungeon
    // change both.
    BattleDataTest_setIsReplay(true);
    DungenPvePanel_getModule().enterDungeon(c.world, c.dungeon);
    EXPECT_FALSE(BattleDataTest_getModule().isReplay());
    EXPECT_EQ(BattlePanelTest_getModule().getWorld(), c.world);
    EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), c.dungeon);
    EXPECT_EQ(h.host().battle().pveId(), c.dungeon);
    EXPECT_TRUE(h.shown("BattleLoadingPanel"));
    EXPECT_FALSE(MapPanel_getModule().isShowNow());
    EXPECT_FALSE(h.shown(kPanel));
  }
}
