/*
 * Plays one chapter dungeon from the first tap to the unlocked next stage, with the server's
 * answers delivered by hand. Taps on the panels produce requests, the test checks what was sent,
 * and each encoded reply drives the next step: the enter reply opens the loading panel and
 * prepares the battle, the leave reply updates scores, island and chapter. The tables, texts and
 * island must be in place before the panel is shown, and the battle has to be started before it
 * can be ended.
 */
#include <gtest/gtest.h>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/UI/BattleDataTest.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungeonOperationPanel.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/StaticTables.h"

// A story chapter from its island's panel to the battle and back: the player picks a dungeon,
// challenges it, the server agrees, the battle loads and is won, and the chapter moves on.
TEST(ChapterBattleRoad, ChallengeEntersLoadsAndWinsTheChapterDungeon) {
  Harness h;
  BattleCallbacks_getModule();  // loaded with the battle's modules at login
  // Tables are a header line and TAB-separated rows, with ";" between the items of a list: chapter
  // 1 holds dungeons 101 and 102, plus 111 in its second list.
  setTable(h, "chapter", "id\tnameId\tvecDungeonId[]\tvecElitDungeonId[]\n1\t18001\t101;102\t111\n");
  setTable(h, "dungeonSetup", "id\tDungeonType\tMaxMana[]\tInitialMana[]\tManaRecoverSpeed[]\n101\t1\t10;10\t5;5\t2800;2800\n");
  // unlockLevelId names the dungeon to be won first: 101 needs none, 102 needs 101, and 111 needs
  // 102.
  setTable(h, "dungeon",
           "id\tnameId\tcanPassMore\tunlockLevel\tunlockLevelId\tgoldMin\n"
           "101\t17101\t0\t1\t0\t10\n"
           "102\t17102\t0\t1\t101\t10\n"
           "111\t17111\t1\t1\t102\t10\n");
  h.host().texts().texts = {{17101, "Gate"}, {17102, "Bridge"}};
  h.host().map().createIsland(40, 1, 0, false)->setIslandType(eIslandType_PVE);
  DungeonDataManager& records = DungeonDataManager_getModule();
  // Starts with no dungeon won, so 102 is still locked when the chapter opens.
  records.setDungeonScore({});
  DungeonOperationPanel_getModule();  // the pop-up owns the enter reply from the first map showing

  DungenPvePanel& chapter = DungenPvePanel_getModule();
  chapter.setChapterId(1);
  chapter.setWorldId(40);
  chapter.show(true);
  const std::string list = "panelDungeon.panelChoose.panelLeft.listViewLeft";
  EXPECT_TRUE(h.widget("DungenPvePanel", list + ".cell[1].panelBlake")->isVisible());  // 102 locked
  ASSERT_TRUE(h.tap("DungenPvePanel", list + ".cell[0].btnDungeon"));
  ASSERT_TRUE(h.tap("DungenPvePanel", "panelDungeon.panelChoose.panelRight.btnBattle"));
  EXPECT_FALSE(h.shown("DungenPvePanel"));

  const auto sent = sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].wellFormed);
  EXPECT_EQ(sent[0].request.WorldID, 40);
  EXPECT_EQ(sent[0].request.DungeonID, 101);

  // The reply repeats the world and dungeon ids of the request; the checks below follow both into
  // the battle's setup.
  h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{40, 101}));
  EXPECT_TRUE(h.shown("BattleLoadingPanel"));
  EXPECT_EQ(h.host().battle().pveId(), 101);
  EXPECT_EQ(BattlePanelTest_getModule().getWorld(), 40);
  EXPECT_FALSE(BattleDataTest_getModule().isReplay());
  ASSERT_NE(h.host().battleSetups().getPlayerTestData(), nullptr);
  EXPECT_EQ(h.host().battleSetups().getPlayerTestData()->DungeonID, 101);

  startBattle(h.host());
  h.frame();
  h.host().battle().endBattle(E_BattleResult_Victory);
  EXPECT_TRUE(h.host().battle().ended());
  EXPECT_EQ(h.host().battle().getBattleResult(), E_BattleResult_Victory);

  // The leave reply records the win and the chapter goes on with the next dungeon.
  ASSERT_EQ(sentRequests<Msg_Request_Pve_Dungeon_Leave>(h.net()).size(), 1u);
  h.deliver(_MSG_RESP_PVE_DUNGEON_LEAVE,
            encodeHostResponse(MSG_RESP_PVE_DUNGEON_LEAVE{.Score = 1, .WorldID = 40, .DungeonID = 101}));
  EXPECT_EQ(records.getDungeonScore(101), 1);
  EXPECT_EQ(h.host().map().island(40)->islandName, "Bridge");
  // The island now shows the chapter's second dungeon by name and number.
  EXPECT_EQ(h.host().map().island(40)->child("level")->getText(), "2");
  chapter.show(true);
  EXPECT_EQ(chapter.selectedDugeonId, 102);
  EXPECT_TRUE(h.widget("DungenPvePanel", list + ".cell[0].btnDungeon.imageViewPass")->isVisible());
  EXPECT_FALSE(h.widget("DungenPvePanel", list + ".cell[1].panelBlake")->isVisible());
}
