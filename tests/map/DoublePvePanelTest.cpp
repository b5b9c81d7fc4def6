/*
 * Plays through the lobby of a two-player stage ladder: which stage it opens at, its rewards and
 * the own player card, then a match from the request to its end. Lobby fills the dungeon table,
 * texts, clock and island record first, because showById is given nothing but a world id. Tapping
 * btnBegin sends the request and starts a countdown on the server clock. An answer of 0 hides the
 * panel and enters the battle, while a refusal, the deadline, the stop button or closing the panel
 * ends the match with a cancel. The checks count those cancels, since one too many or too few is
 * the likely mistake.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Enum.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/DoublePvePanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Guild/GuildManager.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"
#include "support/WireTimes.h"

namespace {

constexpr const char* kPanel = "DoublePvePanel";
constexpr int kWorld = 40;
constexpr int64_t kNow = 50'000;
const std::string kRoot = "panelDouble.";

// World 40 is a two-player ladder of 402 (cleared) and 403; 403 gives gold and stone and a
// chest, 402 nothing at all.
struct Lobby {
  // Scores stand in the order of the dungeon ids 402, 403, 0, and a score of 1 means cleared. {1,
  // 0, 0} makes 403 the current stage, {0, 0, 0} makes it 402.
  explicit Lobby(std::vector<uint8_t> scores = {1, 0, 0}) {
    // Tabs part the columns, and vecReward packs three fields into one cell. The row of 403 thus
    // has one extra reward, which the reward test expects as a chest; the empty cell of 402 gives
    // none.
    setTable(h, "dungeon",
             "id\tisDoublePve\tgoldMin\twoodMin\tstoneMin\tintroId\tvecReward{resourceType,subType,nums}\n"
             "402\t1\t0\t0\t0\t0\t\n"
             "403\t1\t120\t0\t30\t9403\t4,1002,1\n");
    // This assignment replaces the whole text map. The %d of the first two entries takes the
    // stage's position in the ladder and the seconds left.
    h.host().texts().texts = {{50468, "Stage %d"}, {30012, "%d s"}, {51146, "No partner"},
                              {9403, "Two hold the gate"}};
    h.host().player().serverTime = kNow;
    ActiveDungeonDB record;
    record.WorldID = kWorld;
    record.AtivateTime = kNow - 10;
    record.EndTime = kNow + 5000;
    record.DungeonID = {402, 403, 0};
    record.Score = std::move(scores);
    // Has to happen before showById, which finds the stages and their scores through the world id.
    DungeonDataManager_getModule().insertActivityDungeonInfo(record);
  }
  DoublePvePanel& lobby() { return DoublePvePanel_getModule(); }
  bool tap(const std::string& name) { return h.tap(kPanel, kRoot + name); }
  bool visible(const std::string& path) { return h.widget(kPanel, kRoot + path)->isVisible(); }
  // Checks both halves of the switch, what must be shown and what must be hidden, so a change that
  // leaves one of the four widgets behind does not pass as idle.
  bool idle() {
    return visible("panelOther.labelTips") && visible("btnBegin") && !visible("panelOther.panelDoing") &&
           !visible("btnEnd");
  }
  size_t cancels() { return sentRequests<Msg_Request_Cancel_Double_Match_Pvp>(h.net()).size(); }
  // 0 reports a partner found; the refusal test uses 3.
  void reply(int ret) {
    h.deliver(_MSG_RESP_DOUBLE_MATCH_PVP, encodeHostResponse(MSG_RESP_DOUBLE_MATCH_PVP{static_cast<uint8_t>(ret)}));
  }
  // Takes an absolute time, which may also lie before the current one. The frame is needed for the
  // panel to notice the new clock.
  void at(int64_t seconds) {
    h.host().player().serverTime = seconds;
    h.frame();
  }
  bool battleEntered() { return h.shown("BattleLoadingPanel"); }

  Harness h{server_sends::playerFromServer()};
};

}  // namespace

TEST(DoublePvePanel, OpensAtTheFirstUnclearedStageUnlessEveryStageIsCleared) {
  {
    // Both real stages are cleared. The third entry has dungeon id 0 and is no stage; if it
    // counted, its score of 0 would open the panel.
    Lobby l({1, 1, 0});
    l.lobby().showById(kWorld);
    EXPECT_FALSE(l.h.shown(kPanel));
  }
  Lobby l;
  l.lobby().showById(kWorld);
  ASSERT_TRUE(l.h.shown(kPanel));
  EXPECT_EQ(l.lobby().worldId, kWorld);
  EXPECT_EQ(l.lobby().dungeonId, 403);
  EXPECT_EQ(l.h.widget(kPanel, kRoot + "labelTitle")->getText(), "Stage 2");
  EXPECT_TRUE(l.idle());
  ASSERT_TRUE(l.tap("btnMark"));
  EXPECT_TRUE(l.h.shown("DungeonDecPanel"));
}

TEST(DoublePvePanel, RewardButtonsTakeTheStagesKindsInOrder) {
  struct Case {
    const char* name;
    std::vector<uint8_t> scores;  // which stage is current
    std::vector<std::pair<int, long long>> shown;
  };
  // Buttons fill from 1 without gaps: 403 has no wood, so stone moves up to button 2. An amount of
  // 0 stands for a reward shown without a number.
  const std::vector<Case> cases = {
      {"gold, stone and a chest", {1, 0, 0}, {{ItemType::gold, 120}, {ItemType::stone, 30}, {ItemType::chest, 0}}},
      {"nothing", {0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lobby l(c.scores);
    l.lobby().showById(kWorld);
    for (int i = 1; i <= 4; ++i) {
      SCOPED_TRACE(i);
      const std::string button = kRoot + "panelReward.btnReward_" + std::to_string(i);
      const bool filled = i <= static_cast<int>(c.shown.size());
      EXPECT_EQ(l.h.widget(kPanel, button)->isVisible(), filled);
      if (!filled) continue;
      const auto& [type, amount] = c.shown[static_cast<size_t>(i - 1)];
      // The expected icon is built by the same helper, with no amount at all for the chest;
      // passing 0 would ask for a different thing.
      EXPECT_EQ(l.h.widget(kPanel, button + ".iconCard")->getTexture(),
                CardInfoRefresh_getModule().getItemIcon(type, 0, "_reward",
                                                        amount > 0 ? std::optional(amount) : std::nullopt));
      EXPECT_EQ(l.h.widget(kPanel, button + ".cardNum")->isVisible(), amount > 0);
      // The frame at -2 has to stay below the icon at -1, or it would cover it.
      EXPECT_EQ(l.h.widget(kPanel, button + ".iconCard")->getLocalZOrder(), -1);
      EXPECT_EQ(l.h.widget(kPanel, button + ".frameBtnBG")->getLocalZOrder(), -2);
    }
  }
}

TEST(DoublePvePanel, OwnCardShowsTheGuildOnlyForAMember) {
  for (const bool member : {false, true}) {
    SCOPED_TRACE(member);
    Lobby l;
    server_sends::sendBaseData(l.h, [](Msg_Resp_PlayerDataBase& data) {
      data.Name = "Ann";
      data.Lvl = 12;
      data.Medal = 840;
    });
    if (member) {
      // The guild must be known before showById, which fills the own card.
      GuildManager& guild = GuildManager_getModule();
      guild.setGuildSelfId(77);
      guild.setGuildSelfName("Wolves");
      guild.setGuildSelfIcon(10203);
      guild.setGuildSelfPost(1);
    }
    l.lobby().showById(kWorld);
    const std::string own = "panelOur.";
    EXPECT_EQ(l.h.widget(kPanel, kRoot + own + "userNameText")->getText(), "Ann");
    EXPECT_EQ(l.h.widget(kPanel, kRoot + own + "lvButton.labelLV")->getText(), "12");
    EXPECT_EQ(l.h.widget(kPanel, kRoot + own + "frameCap.labelCapNum")->getText(), "840");
    for (const char* part : {"iconVexor", "labelVexorName", "labelPosition"}) {
      EXPECT_EQ(l.visible(own + part), member) << part;
    }
    if (member) {
      EXPECT_EQ(l.h.widget(kPanel, kRoot + own + "labelVexorName")->getText(), "Wolves");
    }
  }
}

TEST(DoublePvePanel, MatchingCountsDownOnTheServerClockAndCancelsAtTheDeadline) {
  Lobby l;
  l.lobby().showById(kWorld);
  // One tap must send exactly one request, for the stage the lobby opened at, and start the
  // countdown at 15 seconds.
  ASSERT_TRUE(l.tap("btnBegin"));
  const auto sent = sentRequests<Msg_Request_Double_Match_Pvp>(l.h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.WorldID, kWorld);
  EXPECT_EQ(sent[0].request.DungeonID, 403);
  EXPECT_EQ(sent[0].request.MatchType, 0);
  EXPECT_EQ(sent[0].request.DestUserID, 0);
  EXPECT_FALSE(l.idle());
  EXPECT_EQ(l.h.widget(kPanel, kRoot + "panelOther.panelDoing.labelTime")->getText(), "15 s");
  // Time left is the deadline less the server clock: asked at kNow and due at kNow + 15, so kNow +
  // 14 leaves 1 s. At kNow + 15 nothing is left and the match is cancelled.
  l.at(kNow + 14);
  EXPECT_EQ(l.h.widget(kPanel, kRoot + "panelOther.panelDoing.labelTime")->getText(), "1 s");
  EXPECT_EQ(l.cancels(), 0u);
  l.at(kNow + 15);
  EXPECT_EQ(l.cancels(), 1u);
  EXPECT_TRUE(l.idle());
  EXPECT_FALSE(l.lobby().openUpdate);
  l.at(kNow + 30);
  EXPECT_EQ(l.cancels(), 1u);  // the deadline cancels once
}

// Hiding sends a cancel even when no match was asked for. While matching, ending the match and
// hiding the panel must share one cancel instead of sending two.
TEST(DoublePvePanel, EveryHideSendsOneCancel) {
  struct Case {
    const char* name;
    bool matching;
  };
  for (const Case& c : {Case{"idle", false}, Case{"matching", true}}) {
    SCOPED_TRACE(c.name);
    Lobby l;
    l.lobby().showById(kWorld);
    if (c.matching) {
      ASSERT_TRUE(l.tap("btnBegin"));
    }
    ASSERT_TRUE(l.tap("btnClose"));
    EXPECT_FALSE(l.h.shown(kPanel));
    ASSERT_EQ(l.cancels(), 1u);
    EXPECT_EQ(sentRequests<Msg_Request_Cancel_Double_Match_Pvp>(l.h.net())[0].request.DungeonID, 403);
    EXPECT_FALSE(l.lobby().openUpdate);
  }
}

TEST(DoublePvePanel, PartnerFoundHidesTheLobbyWithOneCancelAndEntersTheIslandsDungeon) {
  Lobby l;
  l.lobby().showById(kWorld);
  ASSERT_TRUE(l.tap("btnBegin"));
  // The one cancel counted below comes from hiding the panel, which success does as well; the
  // battle is entered all the same.
  l.reply(0);
  EXPECT_FALSE(l.h.shown(kPanel));
  EXPECT_EQ(l.cancels(), 1u);
  EXPECT_TRUE(l.battleEntered());
  EXPECT_EQ(BattlePanelTest_getModule().getWorld(), kWorld);
  EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), 403);
}

TEST(DoublePvePanel, PartnerFoundWithoutAnIslandEntersNothing) {
  Lobby l;
  l.lobby().showById(kWorld);
  ASSERT_TRUE(l.tap("btnBegin"));
  // The island goes away between request and answer. The panel still hides, but without an island
  // there is no battle to enter.
  l.h.host().map().removeIsland(kWorld);
  l.reply(0);
  EXPECT_FALSE(l.h.shown(kPanel));
  EXPECT_FALSE(l.battleEntered());
}

TEST(DoublePvePanel, ALateSuccessIsCancelledOnceAndEntersNothing) {
  struct Case {
    const char* name;
    // The ASSERT inside these lambdas leaves only the lambda, so the count of cancels after the
    // call is what stops a case whose ending failed.
    std::function<void(Lobby&)> end;
    size_t cancelsBefore;
  };
  const std::vector<Case> cases = {
      {"after the stop button", [](Lobby& l) { ASSERT_TRUE(l.tap("btnEnd")); }, 1},
      {"after the deadline", [](Lobby& l) { l.at(kNow + 15); }, 1},
      {"after closing", [](Lobby& l) { ASSERT_TRUE(l.tap("btnClose")); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lobby l;
    l.lobby().showById(kWorld);
    ASSERT_TRUE(l.tap("btnBegin"));
    c.end(l);
    ASSERT_EQ(l.cancels(), c.cancelsBefore);
    // The match is already over on this side, so the success is met with one more cancel: 1
    // before, 2 after. Entering the battle now would pull the player out of whatever followed.
    l.reply(0);
    EXPECT_EQ(l.cancels(), c.cancelsBefore + 1);
    EXPECT_FALSE(l.battleEntered());
    EXPECT_TRUE(l.h.logged("co-op match reply after the matching ended"));
  }
}

TEST(DoublePvePanel, RefusalReturnsToIdleWithACancelAndAToast) {
  Lobby l;
  l.lobby().showById(kWorld);
  ASSERT_TRUE(l.tap("btnBegin"));
  // Unlike success, a refusal keeps the panel open for another try, so this cancel comes from
  // ending the match and not from a hide.
  l.reply(3);
  EXPECT_TRUE(l.idle());
  EXPECT_TRUE(l.h.shown(kPanel));
  EXPECT_EQ(l.cancels(), 1u);
  ASSERT_EQ(l.h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(l.h.host().toasts().toasts[0].text, "No partner");
  EXPECT_FALSE(l.battleEntered());
}

TEST(DoublePvePanel, AShortReplyChangesNothing) {
  Lobby l;
  l.lobby().showById(kWorld);
  ASSERT_TRUE(l.tap("btnBegin"));
  // The body lacks its result byte. Reading the missing byte as 0 would pass for a partner found,
  // so the reply is ignored and the match goes on waiting.
  l.h.deliver(_MSG_RESP_DOUBLE_MATCH_PVP, std::vector<uint8_t>{});
  EXPECT_TRUE(l.lobby().openUpdate);
  EXPECT_EQ(l.cancels(), 0u);
  EXPECT_TRUE(l.h.logged("short co-op match reply ignored"));
}

// A match asked for, then counted down, with the server clock at the ends of the wire's range.
TEST(DoublePvePanel, TheMatchCountdownHoldsAtTheEndsOfTheClock) {
  struct Case {
    int64_t askedAt, then;
    const char* shown;  // nullptr: the match is given up
  };
  // Asked at kWireMax - 20 the match is due at kWireMax - 5, so 5 s are left at kWireMax - 10.
  // Asked at kWireMax the deadline cannot lie any later, so the match is given up at once. With
  // the clock thrown back to kWireMin the time left is too large for the label, which stops at
  // 2147483647.
  const Case cases[] = {
      {kWireMax - 20, kWireMax - 10, "5 s"},
      {kWireMax, kWireMax, nullptr},
      {0, kWireMin, "2147483647 s"},
      {kWireMin, kWireMax, nullptr},
      {kWireMin, kWireMin + 1, "14 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.askedAt << " " << c.then);
    Lobby l;
    // Set before the tap, because the deadline is counted from the clock at that moment.
    l.h.host().player().serverTime = c.askedAt;
    l.lobby().showById(kWorld);
    ASSERT_TRUE(l.tap("btnBegin"));
    l.at(c.then);
    if (c.shown) {
      EXPECT_EQ(l.h.widget(kPanel, kRoot + "panelOther.panelDoing.labelTime")->getText(), c.shown);
    } else {
      EXPECT_EQ(l.cancels(), 1u);
      EXPECT_TRUE(l.idle());
    }
  }
}
