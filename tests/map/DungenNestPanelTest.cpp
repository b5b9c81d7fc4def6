/*
 * Drives the two dungeon panels through a headless harness: a test fills a text table and the host
 * texts, sets the server clock, stores a ladder in the dungeon data manager, opens the panel and
 * reads widgets back by path. The ladder has to be stored before the panel opens, because an open
 * without one is refused. Where clock-driven widgets are checked, a frame is run first. Each case
 * builds its own Harness, so table-driven cases start from scratch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/DungenNestPanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungeonDecPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/StaticTables.h"
#include "support/WireTimes.h"

namespace {

constexpr const char* kPanel = "DungenNestPanel";
constexpr int kWorld = 30;
constexpr int64_t kOpens = 10'000, kEnds = 20'000;
const std::string kChoose = "panelDungeon.panelChoose.";
const std::string kList = kChoose + "panelLeft.listViewLeft";
const std::string kBattle = kChoose + "panelRight.btnBattle";
const std::string kInfo = kChoose + "panelRight.panelDungeonInfo.";

// Widget path of a child inside one list cell. The index counts from 0, so cell(1, ...) is the
// second stage.
std::string cell(int i, const std::string& child) {
  return kList + ".cell[" + std::to_string(i) + "]." + child;
}

// Stages 101, 102 and 103; 101 gives gold and a soldier card, 103 nothing.
void stages(Harness& h) {
  // Columns are split by tabs and rows by newlines. A column named with braces holds structs whose
  // fields are split by commas, so "4,1002,2" is resource type 4, sub type 1002, two pieces. An
  // empty last field is an empty list.
  setTable(h, "dungeon",
           "id\tnameId\tlistIcon\tdungeonNameId\tdungeonIntroId\tdungeonCardType\tdungeonCardId\t"
           "goldMin\tgoldMax\tvecReward{resourceType,subType,nums}\n"
           "101\t17101\tl1.png\t27101\t37101\t4\t1001\t50\t90\t4,1002,2\n"
           "102\t17102\tl2.png\t27102\t37102\t4\t1003\t0\t0\t\n"
           "103\t17103\tl3.png\t27103\t37103\t16\t4001\t0\t0\t\n");
  h.host().texts().texts = {{17101, "Gate"}, {27101, "The gate"}, {17102, "Bridge"},     {17103, "Keep"},
                            {27102, "The bridge"}, {37102, "Hold it"},    {27103, "The keep"},
                            {37103, "Take it"},    {50730, "Opens in"},   {50735, "Ends in"}};
}

// Stores one activity record for kWorld. Score i belongs to dungeon i, and a dungeon id of 0 ends
// the list, which is why callers append a 0 to both vectors. The default window runs from 10000 to
// 20000.
void ladder(std::vector<uint16_t> dungeons, std::vector<uint8_t> scores, int64_t opens = kOpens,
            int64_t ends = kEnds) {
  ActiveDungeonDB record;
  record.WorldID = kWorld;
  record.AtivateTime = opens;
  record.EndTime = ends;
  record.DungeonID = std::move(dungeons);
  record.Score = std::move(scores);
  DungeonDataManager_getModule().insertActivityDungeonInfo(record);
}

}  // namespace

// The first stage with score 0 is the one to play. Stages before it are covered and stamped,
// stages after it are covered without a stamp. With scores 1, 0, 0 the playable stage is 102, the
// second cell.
TEST(DungenNestPanel, ExactlyTheFirstUnclearedStageIsPlayableAndAttacked) {
  // What one cell must show. The stamp flag stands for two widgets, the pass image and the pass
  // box, which appear together; the reward button is their opposite, shown while the stage has no
  // score.
  struct Stage {
    bool covered, stamp, rewardButton;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> scores;
    std::vector<Stage> cells;
    int dungeonId;
    bool allFinished;
    const char* shownName;
  };
  // In the last case no stage has score 0, so the selection stays on the last listed stage, 103,
  // and IsAllFinished switches the battle button off.
  const std::vector<Case> cases = {
      {"none cleared", {0, 0, 0, 0}, {{false, false, true}, {true, false, true}, {true, false, true}}, 101,
       false, "The gate"},
      {"first cleared", {1, 0, 0, 0}, {{true, true, false}, {false, false, true}, {true, false, true}}, 102,
       false, "The bridge"},
      {"all cleared", {3, 1, 2, 0}, {{true, true, false}, {true, true, false}, {true, true, false}}, 103,
       true, "The keep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    stages(h);
    // The clock must lie inside the window, here 10005. Outside it the battle button is off
    // whatever the scores say.
    h.host().player().serverTime = kOpens + 5;
    ladder({101, 102, 103, 0}, c.scores);
    DungenNestPanel& panel = DungenNestPanel_getModule();
    panel.openByWorldId(kWorld);
    ASSERT_TRUE(h.shown(kPanel));
    h.frame();
    for (size_t i = 0; i < c.cells.size(); ++i) {
      SCOPED_TRACE(i);
      const int index = static_cast<int>(i);
      EXPECT_EQ(h.widget(kPanel, cell(index, "panelBlake"))->isVisible(), c.cells[i].covered);
      // The cover and the button's touch state must stay opposites, or a covered stage could still
      // be selected.
      EXPECT_EQ(h.widget(kPanel, cell(index, "btnDungeon"))->touchEnabled(), !c.cells[i].covered);
      EXPECT_EQ(h.widget(kPanel, cell(index, "btnDungeon.imageViewPass"))->isVisible(), c.cells[i].stamp);
      EXPECT_EQ(h.widget(kPanel, cell(index, "btnDungeon.imageViewPassBox"))->isVisible(), c.cells[i].stamp);
      EXPECT_EQ(h.widget(kPanel, cell(index, "btnLookReward"))->isVisible(), c.cells[i].rewardButton);
    }
    EXPECT_EQ(h.widget(kPanel, cell(1, "btnDungeon.labelName"))->getText(), "Bridge");
    EXPECT_EQ(h.widget(kPanel, cell(1, "btnDungeon.iconTips"))->getTexture(), "icon/castle/l2.png");
    EXPECT_EQ(panel.DungeonId, c.dungeonId);
    EXPECT_EQ(panel.IsAllFinished, c.allFinished);
    EXPECT_EQ(h.widget(kPanel, kInfo + "imageViewBG.labelName")->getText(), c.shownName);
    EXPECT_EQ(h.widget(kPanel, kBattle)->touchEnabled(), !c.allFinished);
    EXPECT_EQ(h.widget(kPanel, kBattle)->bright(), !c.allFinished);
    // With all stages cleared the button takes no touch, so there is no request to look for.
    if (c.allFinished) continue;
    ASSERT_TRUE(h.tap(kPanel, kBattle));
    const auto sent = sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net());
    // A fatal check, since the next lines index the first request.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].request.WorldID, kWorld);
    EXPECT_EQ(sent[0].request.DungeonID, c.dungeonId);
    EXPECT_FALSE(h.shown(kPanel));
  }
}

// The window includes its opening second and excludes its end. Before it the label counts down to
// the opening, from then on to the end.
TEST(DungenNestPanel, TheWindowFollowsTheServerClock) {
  struct Case {
    const char* name;
    int64_t now;
    const char* label;
    const char* left;
    bool open;
  };
  // 3725 seconds are 1 h 2 min 5 s, and the whole window of 10000 seconds is 2 h 46 min 40 s.
  // Sixty seconds past the end the difference is negative and has to show as zero.
  const std::vector<Case> cases = {
      {"before the opening", kOpens - 3725, "Opens in", "01:02:05", false},
      {"at the opening", kOpens, "Ends in", "02:46:40", true},
      {"one second before the end", kEnds - 1, "Ends in", "00:00:01", true},
      {"after the end", kEnds + 60, "Ends in", "00:00:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    stages(h);
    h.host().player().serverTime = c.now;
    ladder({101, 102, 0}, {0, 0, 0});
    DungenNestPanel_getModule().openByWorldId(kWorld);
    h.frame();
    EXPECT_EQ(h.widget(kPanel, kChoose + "labelOpenTime")->getText(), c.label);
    EXPECT_EQ(h.widget(kPanel, kChoose + "labelOpenTimeNum")->getText(), c.left);
    EXPECT_EQ(DungenNestPanel_getModule().IsOpenNow, c.open);
    EXPECT_EQ(h.widget(kPanel, kBattle)->touchEnabled(), c.open);
  }
}

// An opening or an end, or the server clock, at an end of the wire's range.
TEST(DungenNestPanel, TheWindowHoldsAtTheEndsOfTheClock) {
  // Each clock and time pair is used twice, once as the opening and once as the end. The other
  // border is pushed to the far limit of the range so that it does not decide the label.
  for (const WireTimeCase& c : kWireTimeCases) {
    for (bool opening : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.now << " " << c.time << (opening ? " opening" : " end"));
      Harness h;
      stages(h);
      h.host().player().serverTime = c.now;
      if (opening) {
        ladder({101, 0}, {0, 0}, c.time, kWireMax);
      } else {
        ladder({101, 0}, {0, 0}, kWireMin, c.time);
      }
      DungenNestPanel_getModule().openByWorldId(kWorld);
      h.frame();
      // Only an opening with time still to run gives the first label. One that has been reached
      // counts as open and shows the time to the end instead.
      const bool opensLater = opening && c.shownLeft > 0;
      EXPECT_EQ(h.widget(kPanel, kChoose + "labelOpenTime")->getText(), opensLater ? "Opens in" : "Ends in");
      // Open from its opening until the clock's end, which only a clock standing there has reached.
      const int64_t untilTheEnd = c.now == kWireMax ? 0 : kLongestShownSeconds;
      const int64_t left = opening ? (opensLater ? c.shownLeft : untilTheEnd) : c.shownLeft;
      // The expected text comes from the shared formatter, so this compares the number of seconds;
      // the written format is pinned by the literal strings of the test before.
      EXPECT_EQ(h.widget(kPanel, kChoose + "labelOpenTimeNum")->getText(), CommonUITool_getModule().getSubTimeShow(left));
      // Having passed the opening is not enough: with zero seconds left the window is closed.
      EXPECT_EQ(DungenNestPanel_getModule().IsOpenNow, !opensLater && left > 0);
    }
  }
}

// The clock moves from 9999 to 10000 while the panel stays up. The next frame must switch the
// button on without the panel being opened again.
TEST(DungenNestPanel, TheWindowOpensWhileThePanelIsShown) {
  Harness h;
  stages(h);
  h.host().player().serverTime = kOpens - 1;
  ladder({101, 0}, {0, 0});
  DungenNestPanel_getModule().openByWorldId(kWorld);
  h.frame();
  EXPECT_FALSE(h.widget(kPanel, kBattle)->touchEnabled());
  h.host().player().serverTime = kOpens;
  h.frame();
  EXPECT_TRUE(h.widget(kPanel, kBattle)->touchEnabled());
  EXPECT_TRUE(h.widget(kPanel, kBattle)->bright());
}

TEST(DungenNestPanel, StagesEndAtTheFirstEmptyPlace) {
  Harness h;
  stages(h);
  // The 0 in the third place ends the list, so 103 behind it gets no cell and the count is 2.
  ladder({101, 102, 0, 103}, {0, 0, 0, 0});
  DungenNestPanel_getModule().openByWorldId(kWorld);
  EXPECT_EQ(h.widget(kPanel, kList)->getCellNums(), 2);
}

// Opening without an argument reuses the world of the last open, but the ladder is looked up again
// each time, so a remembered world whose record has gone does not open.
TEST(DungenNestPanel, WithoutAnArgumentTheLastWorldOpensAgainWhileItsLadderStands) {
  Harness h;
  stages(h);
  DungenNestPanel& panel = DungenNestPanel_getModule();
  panel.openByWorldId(kWorld);
  EXPECT_FALSE(h.shown(kPanel));  // no ladder yet
  ladder({101, 102, 0}, {0, 0, 0});
  panel.openByWorldId(kWorld);
  ASSERT_TRUE(h.tap(kPanel, "btnCloseAll"));
  EXPECT_FALSE(h.shown(kPanel));
  panel.openByWorldId();
  EXPECT_TRUE(h.shown(kPanel));
  EXPECT_EQ(panel.WorldId, kWorld);
  // Hidden before the record is removed, so that the last check sees a refused open and not a
  // panel left standing.
  panel.show(false);
  DungeonDataManager_getModule().removeActiveDungeonInfo(kWorld);
  panel.openByWorldId();
  EXPECT_FALSE(h.shown(kPanel));
}

// Rewards fill the numbered buttons from 1 without gaps: stage 101 has gold and one card, so
// buttons 1 and 2 show and button 3 is hidden.
TEST(DungenNestPanel, RewardButtonListsTheStagesRewardsUntilTheCoverIsTapped) {
  Harness h;
  stages(h);
  h.host().player().serverTime = kOpens;
  ladder({101, 102, 0}, {0, 0, 0});
  DungenNestPanel_getModule().openByWorldId(kWorld);
  const std::string rewards = "panelReward.";
  EXPECT_FALSE(h.widget(kPanel, "panelReward")->isVisible());
  ASSERT_TRUE(h.tap(kPanel, cell(0, "btnLookReward")));
  ASSERT_TRUE(h.widget(kPanel, "panelReward")->isVisible());
  EXPECT_TRUE(h.widget(kPanel, rewards + "btnReward_1")->isVisible());
  EXPECT_EQ(h.widget(kPanel, rewards + "btnReward_1")->getTag(), 0);  // gold
  EXPECT_TRUE(h.widget(kPanel, rewards + "btnReward_2")->isVisible());
  // A card's button carries the key of type and id as its tag, while gold, which has no card,
  // carries 0.
  EXPECT_EQ(h.widget(kPanel, rewards + "btnReward_2")->getTag(), cardKey(E_CardType_Soldier, 1002));
  EXPECT_EQ(h.widget(kPanel, rewards + "btnReward_2.iconCard")->getLocalZOrder(), -2);
  EXPECT_FALSE(h.widget(kPanel, rewards + "btnReward_3")->isVisible());
  ASSERT_TRUE(h.tap(kPanel, rewards + "rewardTouchPanel"));
  EXPECT_FALSE(h.widget(kPanel, "panelReward")->isVisible());
}

// A dungeon id without a table row leaves the panel closed. With a row, the plain label is shown
// for Persian and hidden for English, whose text is drawn by other widgets.
TEST(DungeonDecPanel, ShowsTheDescriptionByLanguageAndStaysClosedWithoutARecord) {
  struct Case {
    const char* name;
    int dungeonId;
    int language;
    bool shown, labelShown;
  };
  const std::vector<Case> cases = {
      {"no record", 999, E_Language_EN, false, false},
      {"bitmap labels", 102, E_Language_EN, true, false},
      {"plain label in Persian", 102, E_Language_Per, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    setTable(h, "dungeon", "id\tintroId\n102\t9102\n");
    h.host().texts().texts = {{9102, "Hold the bridge"}};
    h.host().game().language = c.language;
    DungeonDecPanel_getModule().showByDungeonId(c.dungeonId);
    EXPECT_EQ(h.shown("DungeonDecPanel"), c.shown);
    // A panel that stayed closed has no label to read and nothing to close.
    if (!c.shown) continue;
    const auto label = h.widget("DungeonDecPanel", "panelAnswer.labelName");
    EXPECT_EQ(label->isVisible(), c.labelShown);
    if (c.labelShown) {
      EXPECT_EQ(label->getText(), "Hold the bridge");
    }
    ASSERT_TRUE(h.tap("DungeonDecPanel", "btnCloseAll"));
    EXPECT_FALSE(h.shown("DungeonDecPanel"));
  }
}
