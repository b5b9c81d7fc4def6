/*
 * Drives the island pop-up and the server replies that lead from it into a battle, on a headless
 * harness that records panels, toasts and sent requests. Islands are placed either straight in the
 * host's map or by inserting a record into DungeonDataManager, which makes the island itself. The
 * path under test runs from an island to showById, from a button to requestEnterBattle, from the
 * sent request to a delivered reply, and from there to BattleLoadingPanel and BattlePanelTest.
 * Order matters in the reply tests: a PvE enter or dungeon info reply starts a battle only while a
 * request waits for it, so the request precedes the delivery.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Config.h"
#include "src/UI/AnswerWait.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungeonDecPanel.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/MapPanel.h"
#include "src/UI/SearchPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kPanel = "DungeonOperationPanel";
DungeonOperationPanel& popup() { return DungeonOperationPanel_getModule(); }

// The kind is set in a separate step after creation, and the returned pointer is looked up in the
// map again, so a test works on the island the map holds under that world id.
std::shared_ptr<HeadlessIsland> island(Harness& h, int world, int dungeon, int kind) {
  auto made = h.host().map().createIsland(world, dungeon, 0, false);
  made->setIslandType(kind);
  return h.host().map().island(world);
}

// Assigns the whole text table, so a test that needs a further text, such as the time-out message,
// has to add it after this call or lose it.
void texts(Harness& h) {
  h.host().texts().texts = {{30144, "enter refused"}, {30220, "info refused"}, {50505, "Clear %s first"},
                            {103, "h"}, {50501, "%s per hour"}, {16001, "gold"}};
}

// Keeps order and repeats, so comparing the result with a list also proves that a message came
// once and that no other toast was raised.
std::vector<std::string> toasts(Harness& h) {
  std::vector<std::string> lines;
  for (const auto& t : h.host().toasts().toasts) lines.push_back(t.text);
  return lines;
}

}  // namespace

TEST(DungeonOperationPanel, PlacementKeepsThePopUpOnScreen) {
  // The pop-up is 300 x 200 with a body of 280 x 180; the screen 960 x 640.
  struct Case {
    const char* name;
    // The island's position on the map, before the scroll offset is added. In the scrolled case x
    // is 100 - 80 = 20 on the screen, and the body lands 170 to the right of that, at 190.
    Point island;
    Point scroll;
    Point body;
    float rotation;
    // Measured inside the 280 x 180 body: 140 and 90 are the middles of its sides. An arrow on the
    // right stands at 280 + 10.5 = 290.5 and one on top at 180 + 13.5 = 193.5.
    Point arrow;
  };
  // Above the island the body's centre is 220 higher (200 + 220 = 420), below it 120 lower (600 -
  // 120 = 480), and beside it 170 away (50 + 170 = 220, 900 - 170 = 730). With the island at y 600
  // on the left edge, the centre is held at 640 - 100 = 540, so that half the pop-up's height
  // still fits under the top of the screen.
  const std::vector<Case> cases = {
      {"in the middle: above", {480, 200}, {}, {480, 420}, 0, {140, -12.8f}},
      {"at the left edge: to its right", {50, 320}, {}, {220, 320}, 90, {-10.5f, 90}},
      {"at the right edge: to its left", {900, 320}, {}, {730, 320}, -90, {290.5f, 90}},
      {"near the top: below", {480, 600}, {}, {480, 480}, 180, {140, 193.5f}},
      {"left edge near the top: lowered to the top", {50, 600}, {}, {220, 540}, 90, {-10.5f, 90}},
      {"scrolled map: on the screen", {100, 300}, {-80, 0}, {190, 300}, 90, {-10.5f, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    // Position and scroll are set before showById, which works out the placement from them.
    h.host().map().positionOf[7] = c.island;
    h.host().map().screenOffset = c.scroll;
    auto target = island(h, 7, 101, eIslandType_SMALL_PVE);
    popup().showById(*target, 7, DungeonOperationPanel::normalState);
    ASSERT_TRUE(h.shown(kPanel));
    auto body = h.widget(kPanel, "panelSmall");
    auto arrow = h.widget(kPanel, "panelSmall.sptTriangle");
    EXPECT_FLOAT_EQ(body->getPositionX(), c.body.x);
    EXPECT_FLOAT_EQ(body->getPositionY(), c.body.y);
    EXPECT_FLOAT_EQ(arrow->getRotation(), c.rotation);
    EXPECT_FLOAT_EQ(arrow->getPositionX(), c.arrow.x);
    EXPECT_FLOAT_EQ(arrow->getPositionY(), c.arrow.y);
  }
}

TEST(DungeonOperationPanel, ShowingFillsLockTextRewardSlotsAndOutput) {
  Harness h;
  texts(h);
  // Dungeon 9 has no gold and dungeon 10 has all three rewards, which tests both a skipped zero
  // and one amount more than the two slots can hold.
  setTable(h, "dungeon",
           "id\tgoldMin\twoodMin\tstoneMin\n"
           "9\t0\t50\t30\n"
           "10\t5\t6\t7\n");
  h.host().map().areaOf[12] = 4;
  // Inserting the record also places the island: the lookup of world 12 just below finds it
  // without a createIsland call.
  DungeonDataManager_getModule().insertSmallPVEDungeonInfo({.WorldID = 12, .DungeonID = 9});
  auto target = h.host().map().island(12);
  target->output = 2;
  target->outputType = ItemType::gold;
  popup().showById(*target, 12, DungeonOperationPanel::normalState, "Gate");
  EXPECT_EQ(h.widget(kPanel, "panelSmall.labelCondition")->getText(), "Clear Gate first");
  EXPECT_EQ(h.panel(kPanel)->animations().back(), "normal");
  EXPECT_EQ(popup().areaId, 4);
  const std::string bg = "panelSmall.imageBg.";
  // The slots are filled in order by the amounts that are not zero, whatever the widget names say.
  // Gold is 0 for dungeon 9, so wood's 50 takes labelGold and stone's 30 takes labelWood.
  EXPECT_EQ(h.widget(kPanel, bg + "labelGold")->getText(), "50");
  EXPECT_EQ(h.widget(kPanel, bg + "labelWood")->getText(), "30");
  EXPECT_TRUE(h.widget(kPanel, bg + "frameBg_2")->isVisible());
  // An output of 2 is shown as 2 * 60 = 120 per hour; the unit beside it is a slash followed by
  // text 103.
  EXPECT_EQ(h.widget(kPanel, bg + "labelNum")->getText(), "120");
  EXPECT_EQ(h.widget(kPanel, bg + "labelNum2")->getText(), "/h");
  EXPECT_EQ(h.widget(kPanel, bg + "iconRes")->getTexture(), "new_ui/interface/gold.png");
  EXPECT_TRUE(h.exists(kPanel, bg + "LabelBMF_1"));

  // Gold, wood and stone: the stone amount has no slot left.
  DungeonDataManager_getModule().insertSmallPVEDungeonInfo({.WorldID = 13, .DungeonID = 10});
  popup().showById(*h.host().map().island(13), 13, DungeonOperationPanel::normalState);
  EXPECT_EQ(h.widget(kPanel, bg + "labelGold")->getText(), "5");
  EXPECT_EQ(h.widget(kPanel, bg + "labelWood")->getText(), "6");

  // An island without a dungeon offers no description.
  popup().showById(*island(h, 14, 0, eIslandType_Story), 14, DungeonOperationPanel::normalState);
  EXPECT_FALSE(h.widget(kPanel, "panelSmall.btnMark")->isVisible());

  // Closing must also clear the map's selection. The count is a lower bound, since more than one
  // clear does no harm here.
  ASSERT_TRUE(h.tap(kPanel, "panelSmall.btlClose"));
  EXPECT_FALSE(h.shown(kPanel));
  EXPECT_GE(h.host().map().selectionClears, 1);
}

TEST(DungeonOperationPanel, EnterRequestFollowsTheIslandKind) {
  struct Case {
    const char* name;
    int world, dungeon, kind;
    // Which of the two requests has to go out; with both false the call must send neither.
    bool pve, arena;
  };
  // The two base ids are recognised by the dungeon number alone, with no island placed. The other
  // rows depend on the kind of the island standing at the given world, so the same dungeon 301
  // sends nothing either for a story island or where there is no island.
  const std::vector<Case> cases = {
      {"arena search", 0, PVP_DUNGEON_BASEID, eIslandType_None, false, true},
      {"friendship battle: nothing", 0, FRIENDSHIP_DUNGEON_BASEID, eIslandType_None, false, false},
      {"small island", 12, 9, eIslandType_SMALL_PVE, true, false},
      {"chapter island", 40, 101, eIslandType_PVE, true, false},
      {"activity island", 50, 31, eIslandType_Active, true, false},
      {"resource island", 5, 77, eIslandType_Resource, true, false},
      {"story island: nothing", 60, 301, eIslandType_Story, false, false},
      {"no island: nothing", 61, 301, eIslandType_None, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    if (c.kind != eIslandType_None) island(h, c.world, c.dungeon, c.kind);
    // The pop-up is opened first so that the check below proves requestEnterBattle closes it, even
    // in the rows where nothing is sent.
    popup().show(true);
    popup().requestEnterBattle(c.world, c.dungeon);
    EXPECT_FALSE(h.shown(kPanel));
    const auto pve = sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net());
    // ASSERT rather than EXPECT, because the element access below would run past the end of an
    // empty list.
    ASSERT_EQ(pve.size(), c.pve ? 1u : 0u);
    if (c.pve) {
      EXPECT_EQ(pve[0].request.WorldID, c.world);
      EXPECT_EQ(pve[0].request.DungeonID, c.dungeon);
      EXPECT_TRUE(pve[0].flag);
    }
    const auto arena = sentRecords<MSG_REQUEST_ONLINE_MATCH_PVP>(h.net());
    ASSERT_EQ(arena.size(), c.arena ? 1u : 0u);
    if (c.arena) {
      EXPECT_EQ(arena[0].first.Ope, 1);
      EXPECT_TRUE(arena[0].second);
    }
  }
}

TEST(DungeonOperationPanel, ButtonsAttackChangeDescribeAndUnlock) {
  Harness h;
  setTable(h, "dungeon", "id\tintroId\n77\t9077\n");
  // The area is what the unlock button sends later: the request's ID is 3, not the world 5 or the
  // dungeon 77.
  h.host().map().areaOf[5] = 3;
  DungeonDataManager_getModule().insertResourceDungeonInfo({.WorldID = 5, .DungeonID = 77, .DestUserID = 8});
  popup().showById(*h.host().map().island(5), 5, DungeonOperationPanel::resourceEnemyState);
  // Change, description and unlock leave the pop-up open, so the taps can follow one another.
  // Attack comes last because entering closes it.
  ASSERT_TRUE(h.tap(kPanel, "panelSmall.imageBg.btnChange"));
  const auto change = sentRequests<MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON>(h.net());
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(change[0].request.WorldID, 5);
  ASSERT_TRUE(h.tap(kPanel, "panelSmall.btnMark"));
  EXPECT_TRUE(h.shown("DungeonDecPanel"));
  ASSERT_TRUE(h.tap("DungeonDecPanel", "btnCloseAll"));
  ASSERT_TRUE(h.tap(kPanel, "panelSmall.unlockButton"));
  const auto unlock = sentRecords<MSG_REQUEST_UNLOCL_CLOUD>(h.net());
  ASSERT_EQ(unlock.size(), 1u);
  EXPECT_EQ(unlock[0].first.ID, 3);
  EXPECT_TRUE(unlock[0].second);
  ASSERT_TRUE(h.tap(kPanel, "panelSmall.btnAttack"));
  const auto enter = sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net());
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].request.DungeonID, 77);
}

TEST(DungeonOperationPanel, EnterRepliesEnterWhereAnIslandStands) {
  struct Case {
    const char* name;
    uint16_t id;
    // The reply's payload alone, without the frame around it; h.deliver takes the message id
    // separately.
    std::vector<uint8_t> body;
    bool withIsland;
    int enteredWorld, enteredDungeon;  // 0, 0: no battle
    std::vector<std::string> toasts;
  };
  // The island of world 12 holds dungeon 55 while the PvE replies name dungeon 9, so the expected
  // number shows its source: a PvE reply enters the dungeon it carries, and the other two enter
  // the island's. In PvP and info replies the first field is a result, where 0 agrees. A PvE reply
  // has no such field and refuses with a 0 for the world or the dungeon. The one-byte reply causes
  // neither a battle nor a toast.
  const std::vector<Case> cases = {
      {"PvE entered", _MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{12, 9}), true, 12, 9, {}},
      {"PvE for a world whose island is gone", _MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{12, 9}), false, 0, 0, {}},
      {"PvE refused: world 0", _MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{0, 9}), true, 0, 0, {"enter refused"}},
      {"PvE refused: dungeon 0", _MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{12, 0}), true, 0, 0, {"enter refused"}},
      {"PvP entered: the island's dungeon", _MSG_RESP_PVP_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVP_DUNGEON_ENTER{0, 12}), true, 12, 55, {}},
      {"PvP refused", _MSG_RESP_PVP_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVP_DUNGEON_ENTER{3, 12}), true, 0, 0, {"enter refused"}},
      {"dungeon info agreed", _MSG_RESP_DUNGEON_INFO, encodeHostResponse(MSG_RESP_DUNGEON_INFO{0, 12}), true, 12, 55, {}},
      {"dungeon info without island", _MSG_RESP_DUNGEON_INFO, encodeHostResponse(MSG_RESP_DUNGEON_INFO{0, 12}), false, 0, 0, {}},
      {"dungeon info refused", _MSG_RESP_DUNGEON_INFO, encodeHostResponse(MSG_RESP_DUNGEON_INFO{1, 12}), true, 0, 0, {"info refused"}},
      {"short reply", _MSG_RESP_PVE_DUNGEON_ENTER, {1}, true, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    texts(h);
    island(h, 12, 55, eIslandType_SMALL_PVE);
    // The player attacks the island before every PvE enter reply; the details are asked for.
    if (c.id == _MSG_RESP_PVE_DUNGEON_ENTER) popup().requestEnterBattle(12, 9);
    if (c.id == _MSG_RESP_DUNGEON_INFO) popup().requestDungeonDetail();
    if (c.id == _MSG_RESP_PVP_DUNGEON_ENTER) SearchPanel_getModule().show(true);
    // The island goes after the request, not before: with no island at that world
    // requestEnterBattle would send nothing, and the case would no longer test a reply that was
    // asked for.
    if (!c.withIsland) h.host().map().removeIsland(12);
    // In the PvP case this is the first use of the pop-up's module, and it has to come before the
    // reply is delivered.
    popup();
    h.deliver(c.id, c.body);
    // World 0 stands for no battle, so one field gives both the panel's visibility and the world
    // it should report.
    EXPECT_EQ(h.shown("BattleLoadingPanel"), c.enteredWorld != 0);
    EXPECT_EQ(BattlePanelTest_getModule().getWorld(), c.enteredWorld);
    EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), c.enteredDungeon);
    EXPECT_EQ(toasts(h), c.toasts);
  }
}

// A PvE enter reply starts a battle only as the answer to the attack that still waits for it.
TEST(DungeonOperationPanel, AnEnterReplyNobodyWaitsForStartsNoBattle) {
  const auto reply = encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{12, 9});
  // Counts how often the loading panel was shown instead of asking whether it is shown now, since
  // a second, wrong entry would look the same while the first one is still open.
  auto loadings = [](Harness& h) {
    const auto& order = h.shownInOrder();
    return std::count(order.begin(), order.end(), std::string("BattleLoadingPanel"));
  };
  // Returns nothing because a failed ASSERT leaves the enclosing function with a plain return. It
  // ends this lambda only, and the case goes on after it.
  auto attackAndEnter = [&](Harness& h) {
    popup().requestEnterBattle(12, 9);
    h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER, reply);
    ASSERT_EQ(loadings(h), 1);
  };
  auto tutorialEnter = [&](Harness& h) {
    GuideManager_getModule().enterTutorialDungeon(9);
    h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER, reply);
    ASSERT_EQ(loadings(h), 1);
  };
  // Runs one frame more than the time-out has seconds, each with a step of 1, so the wait is over
  // and not just at its limit.
  auto waitOut = [](Harness& h) {
    for (int i = 0; i <= config().requestTimeoutSeconds; ++i) h.frame(1);
  };
  struct Case {
    const char* name;
    std::function<void(Harness&)> before;  // what the player did before the reply came
    std::vector<std::string> toasts;
  };
  // The reply is the same in all rows and would be valid for a waiting request. What differs is
  // why none waits: never asked, already answered, or timed out. Only the timed-out rows expect a
  // toast, and it comes from the time-out, not from the late reply.
  const std::vector<Case> cases = {
      {"at home, nothing asked", [](Harness&) {}, {}},
      {"repeated, in the battle the attack entered", attackAndEnter, {}},
      {"repeated, in the tutorial's battle", tutorialEnter, {}},
      {"after the attack's time-out",
       [&](Harness& h) {
         popup().requestEnterBattle(12, 9);
         waitOut(h);
       },
       {"no answer"}},
      {"after the tutorial request's time-out",
       [&](Harness& h) {
         GuideManager_getModule().enterTutorialDungeon(9);
         waitOut(h);
       },
       {"no answer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    texts(h);
    h.host().texts().texts[AnswerWait::kNoAnswerTextId] = "no answer";
    island(h, 12, 55, eIslandType_SMALL_PVE);
    popup();
    c.before(h);
    // Taken after the set-up, so it is 1 in the rows that entered a battle and 0 in the others;
    // the extra reply must leave either value as it is.
    const long before = loadings(h);
    const int world = BattlePanelTest_getModule().getWorld();
    h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER, reply);
    EXPECT_EQ(loadings(h), before);
    EXPECT_EQ(BattlePanelTest_getModule().getWorld(), world);
    EXPECT_EQ(toasts(h), c.toasts);
    // The log line shows that the reply arrived and was turned away, which the unchanged counts
    // alone would not prove.
    EXPECT_TRUE(h.logged("dungeon enter reply ignored"));
  }
}

TEST(DungeonOperationPanel, ADungeonInfoReplyEntersOnlyForTheRequestThatWaitsForIt) {
  Harness h;
  texts(h);
  h.host().texts().texts[AnswerWait::kNoAnswerTextId] = "no answer";
  island(h, 12, 55, eIslandType_SMALL_PVE);
  const auto agreed = encodeHostResponse(MSG_RESP_DUNGEON_INFO{0, 12});
  auto loadings = [&h] {
    const auto& order = h.shownInOrder();
    return std::count(order.begin(), order.end(), std::string("BattleLoadingPanel"));
  };
  popup();
  h.deliver(_MSG_RESP_DUNGEON_INFO, agreed);  // nothing asked
  EXPECT_EQ(loadings(), 0);
  EXPECT_TRUE(h.logged("dungeon info reply ignored"));

  // One request and two equal replies: the first uses up the wait, so the second must not raise
  // the count to 2.
  popup().requestDungeonDetail();
  h.deliver(_MSG_RESP_DUNGEON_INFO, agreed);
  h.deliver(_MSG_RESP_DUNGEON_INFO, agreed);  // repeated in the battle it entered
  EXPECT_EQ(loadings(), 1);

  // The third request runs out before its answer comes, so the count stays at 1. The single toast
  // at the end covers the whole test: neither the unasked nor the repeated reply raised one.
  popup().requestDungeonDetail();
  for (int i = 0; i <= config().requestTimeoutSeconds; ++i) h.frame(1);
  h.deliver(_MSG_RESP_DUNGEON_INFO, agreed);
  EXPECT_EQ(loadings(), 1);
  EXPECT_EQ(toasts(h), std::vector<std::string>{"no answer"});
}

// A cut reply is no answer: the attack (or the details asked for) still waits, and the whole
// reply after it enters the battle; cut replies alone leave the wait to its time-out.
TEST(DungeonOperationPanel, ACutReplyLeavesTheWaitToTheWholeOne) {
  struct Case {
    const char* name;
    // The complete frame, header included, because the cuts are made from it and may fall anywhere
    // in it.
    std::vector<uint8_t> whole;
    std::function<void(Harness&)> ask;
  };
  const std::vector<Case> cases = {
      {"attack",
       makeFrame(_MSG_RESP_PVE_DUNGEON_ENTER,
                 encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{12, 9})),
       [](Harness& h) {
         DungeonDataManager_getModule().insertSmallPVEDungeonInfo({.WorldID = 12, .DungeonID = 9});
         popup().showById(*h.host().map().island(12), 12, DungeonOperationPanel::normalState);
         ASSERT_TRUE(h.tap(kPanel, "panelSmall.btnAttack"));
       }},
      {"dungeon details",
       makeFrame(_MSG_RESP_DUNGEON_INFO, encodeHostResponse(MSG_RESP_DUNGEON_INFO{0, 12})),
       [](Harness& h) {
         island(h, 12, 9, eIslandType_SMALL_PVE);
         popup().requestDungeonDetail();
       }},
  };
  for (const Case& c : cases) {
    // Both endings use a fresh harness, so the wait and toasts of one run can't reach the next.
    for (bool wholeFollows : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (wholeFollows ? ", then whole" : ", then nothing"));
      Harness h;
      texts(h);
      h.host().texts().texts[AnswerWait::kNoAnswerTextId] = "no answer";
      c.ask(h);
      // All the cuts arrive while the same request waits. If one of them ended the wait, the whole
      // reply below would be ignored and the first ending would fail.
      for (const auto& cut : cutCopies(c.whole)) h.deliver(cut);
      EXPECT_TRUE(h.logged("short or malformed reply"));
      EXPECT_FALSE(h.shown("BattleLoadingPanel"));
      if (!wholeFollows) {
        for (int i = 0; i <= config().requestTimeoutSeconds; ++i) h.frame(1);
        EXPECT_EQ(toasts(h), std::vector<std::string>{"no answer"});
      }
      // Delivered in both endings. After the time-out it comes too late and must start nothing, so
      // the world stays 0 and the time-out's toast remains the only one.
      h.deliver(c.whole);
      EXPECT_EQ(h.shown("BattleLoadingPanel"), wholeFollows);
      EXPECT_EQ(BattlePanelTest_getModule().getWorld(), wholeFollows ? 12 : 0);
      EXPECT_EQ(toasts(h).empty(), wholeFollows);
    }
  }
}

TEST(DungeonOperationPanel, TutorialEnterReplyGoesToTheTutorialWhole) {
  Harness h;
  texts(h);
  island(h, 12, 9, eIslandType_SMALL_PVE);
  // An ordinary attack first sets lastEnteredWorld to 12, a value the tutorial's replies must then
  // leave alone.
  popup().requestEnterBattle(12, 9);
  h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{12, 9}));
  ASSERT_EQ(popup().lastEnteredWorld(), 12);

  // The tutorial's dungeon has world 0, which refuses an ordinary attack. While the tutorial
  // waits, the same 0 must enter dungeon 301 without a toast.
  GuideManager_getModule().enterTutorialDungeon(301);
  h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{0, 301}));
  EXPECT_EQ(BattlePanelTest_getModule().getWorld(), 0);
  EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), 301);
  EXPECT_EQ(h.host().battle().pveId(), 301);
  EXPECT_TRUE(toasts(h).empty());
  EXPECT_EQ(popup().lastEnteredWorld(), 12);
  EXPECT_FALSE(GuideManager_getModule().awaitsDungeonEnter());

  // Refused while the tutorial waits: the tutorial's toast, once.
  GuideManager_getModule().enterTutorialDungeon(302);
  h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{0, 0}));
  EXPECT_EQ(toasts(h), std::vector<std::string>{"enter refused"});
  EXPECT_EQ(popup().lastEnteredWorld(), 12);
}
