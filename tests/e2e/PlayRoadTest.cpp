// The road after login, as headless-client --play takes it, against the development server over
// real sockets on 127.0.0.1: the world map, the first dungeon of the first chapter, its battle
// against the opponent, the settlement and its reward box, a slot chest unlocked and opened from
// the home screen, the finished task claimed on the task screen and home again; and the game
// server going away in the middle of the battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ClientRoad.h"
#include "apps/headless-client/PlayRoad.h"
#include "host/HostConstants.h"
#include "host/Texts.h"
#include "src/Logic/TaskManager.h"
#include "src/UI/AnswerWait.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/DungeonDataManager.h"

using namespace e2e;

namespace {

constexpr float kFrame = 1.0f / 30;
// Virtual seconds allowed for a stretch of the road: the battle itself lasts 30.
constexpr double kStretch = 60;

class PlayRoadTest : public testing::Test {
 protected:
  explicit PlayRoadTest(DevServer::Options server = {})
      : road{playerFromServer(), std::move(server)} {}

  void SetUp() override {
    ASSERT_NE(road.server, nullptr);
    play.prepareHost();
    road.start("dev");
    ASSERT_TRUE(road.runUntil([&] { return road.serverOffered(); }));
    ASSERT_TRUE(road.h.tap("LoginPanel", "startButton"));
    ASSERT_TRUE(road.runUntil([&] { return road.firstScreenChosen(); }));
    atFirstScreen = road.server->received().size();
  }

  // Frames on the virtual clock, the server answering between them and the road taken after
  // each while `driving`, until `done` or the stretch's time runs out. `done` is asked before
  // the road acts on the frame, so the state after a reply can be read before the next touch.
  bool runUntil(const std::function<bool()>& done, bool driving = true) {
    for (double t = 0; t < kStretch; t += kFrame) {
      road.server->poll(std::chrono::milliseconds(1));
      road.h.frame(kFrame);
      if (done()) return true;
      if (driving) play.afterFrame();
      EXPECT_EQ(play.failure(), "");
    }
    return false;
  }
  // Until the road has taken `step` (later steps may follow on the same frame).
  bool reached(const std::string& step) {
    const bool taken = runUntil([&] {
      return std::any_of(playLog.begin(), playLog.end(),
                         [&](const std::string& line) { return line.rfind("play: " + step, 0) == 0; });
    });
    if (!taken) {
      std::string steps;
      for (const std::string& line : playLog) steps += line + "\n";
      std::string screen;
      for (const std::string& line : road.h.screenLog()) screen += line + "\n";
      for (const std::string& line : road.h.logLines()) screen += line + "\n";
      ADD_FAILURE() << "the road did not take \"" << step << "\"; its steps:\n" << steps << screen;
    }
    return taken;
  }
  // The requests of the road since the first screen; the home screen's own asks (chat records,
  // mail, the shop's offers) come at their own time and are left out.
  std::vector<std::string> sinceFirstScreen() const {
    static const std::vector<std::string> kRoad = {
        "game: Msg_Request_Pve_Dungeon_Enter", "game: Msg_Request_Pve_Dungeon_Leave",
        "game: Msg_Request_UnlockArenaTreasure", "game: Msg_Request_Draw", "game: Msg_Request_Task_Complete"};
    const auto& all = road.server->received();
    std::vector<std::string> asked;
    for (auto it = all.begin() + static_cast<std::ptrdiff_t>(atFirstScreen); it != all.end(); ++it) {
      if (std::find(kRoad.begin(), kRoad.end(), *it) != kRoad.end()) asked.push_back(*it);
    }
    return asked;
  }
  bool shown(const std::string& layout) { return road.h.shown(layout); }
  // The top bar's gold, wood and experience as they read once their counters have rolled.
  bool topBarReads(const std::string& gold, const std::string& wood, const std::string& experience) {
    auto text = [&](const std::string& path) { return road.h.widget("MainHomePanel", path)->getText(); };
    return text("resourceInfoLayout.goldSprite.goldnumber") == gold &&
           text("resourceInfoLayout.woodstrip.woodnumber") == wood && text("panelInfo.imageExp.expText") == experience;
  }

  // The player store filled from the server's player data, as the program does.
  static HeadlessHost::Options playerFromServer() {
    HeadlessHost::Options options = overSockets();
    options.playerFromServer = true;
    return options;
  }

  Road road;
  std::vector<std::string> playLog;
  PlayRoad play{road.h.host(), [this](const std::string& line) { playLog.push_back(line); }};
  size_t atFirstScreen = 0;
};

// The server sends each reply of the road first cut short, then whole.
class CutRepliesPlayRoadTest : public PlayRoadTest {
 protected:
  CutRepliesPlayRoadTest() : PlayRoadTest(DevServer::Options{.cutPlayReplies = true}) {}
};

}  // namespace

TEST_F(PlayRoadTest, FirstDungeonIsEnteredPlayedWonAndSettled) {
  // The login data of the road: the chests in their slots and the current tasks.
  ASSERT_NE(ChestManager_getModule().getArenaTreasureDB(1), nullptr);
  EXPECT_EQ(ChestManager_getModule().getArenaTreasureDB(1)->ID, 7001u);
  EXPECT_EQ(TaskManager_getModule().MainTaskDB.BaseID, 10001);
  EXPECT_EQ(TaskManager_getModule().MainTaskDB.Value, 0);
  EXPECT_EQ(road.h.host().player().getGuildGivingCount(), 12);
  ASSERT_TRUE(runUntil([&] { return topBarReads("52000", "31000", "3400/14400"); }, false));

  // The world map, the chapter, its first dungeon challenged: the server lets the player in.
  ASSERT_TRUE(reached("challenge it"));
  EXPECT_FALSE(shown("DungenPvePanel"));
  ASSERT_TRUE(runUntil([&] { return shown("BattleLoadingPanel") || shown("BattleBegin") || shown("BattlePanel"); }));
  EXPECT_EQ(sinceFirstScreen(), std::vector<std::string>{"game: Msg_Request_Pve_Dungeon_Enter"});
  EXPECT_EQ(road.h.host().battle().pveId(), 101);
  EXPECT_EQ(BattlePanelTest_getModule().getWorld(), PlayRoad::kChapterWorld);

  // The battle is the one entered: the dungeon's set-up against the player's current deck and
  // hero of the login data, and its opponent named on the intro.
  const BattleSetup* setup = road.h.host().battleSetups().getPlayerTestData();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->DungeonID, 101);
  EXPECT_EQ(setup->DungeonType, E_DungeonType_HS);
  std::vector<std::pair<int, int>> own, theirs;
  for (const auto& card : setup->CardInfos[0]) own.emplace_back(card.CardType, card.BaseID);
  for (const auto& card : setup->CardInfos[1]) theirs.emplace_back(card.CardType, card.BaseID);
  EXPECT_EQ(own, (std::vector<std::pair<int, int>>{
                     {1, 1001}, {1, 1002}, {1, 1003}, {1, 1004}, {2, 2001}, {2, 2002}, {3, 3001}, {3, 3002}}));
  EXPECT_EQ(setup->HeroID[0], 1);
  EXPECT_EQ(setup->HeroLvl[0], 3);
  EXPECT_EQ(theirs, (std::vector<std::pair<int, int>>{{1, 1001}, {1, 1002}, {1, 1003}, {2, 2001}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
  EXPECT_EQ(setup->AIScriptID[1], 2);
  // The banner's animation reports its end, so the hand-over to the battle does not wait for
  // the banner's ten-second fallback.
  ASSERT_TRUE(runUntil([&] { return shown("BattleBegin"); }));
  EXPECT_EQ(road.h.widget("BattleBegin", "beginNode.panelBegin2.red.labelName1")->getText(), "Raider captain");
  const double bannerShown = road.h.host().now();
  ASSERT_TRUE(runUntil([&] { return shown("BattlePanel"); }));
  EXPECT_LT(road.h.host().now() - bannerShown, 5);
  EXPECT_FALSE(road.h.logged("the banner reported no end"));

  // The hand is played until the timeline ends the battle won; the leave answer scores it.
  ASSERT_TRUE(runUntil([&] { return road.h.host().battle().ended(); }));
  EXPECT_GE(play.handPlays(), 3);
  EXPECT_GE(play.tappedPlays(), 1) << "a card tapped, then put down by a tap on the map";
  EXPECT_EQ(road.h.host().battle().getBattleResult(), E_BattleResult_Victory);
  ASSERT_TRUE(runUntil([&] { return shown("SettlementPanel"); }));
  EXPECT_EQ(sinceFirstScreen(),
            (std::vector<std::string>{"game: Msg_Request_Pve_Dungeon_Enter", "game: Msg_Request_Pve_Dungeon_Leave"}));
  EXPECT_EQ(DungeonDataManager_getModule().getDungeonScore(101), 1);
  EXPECT_EQ(TaskManager_getModule().MainTaskDB.Value, 1);  // the task progress that followed
  EXPECT_EQ(road.h.widget("SettlementPanel", "panelSettlement.labelNum3")->getText(), "+30");
  EXPECT_TRUE(road.h.widget("SettlementPanel", "panelSettlement.NodeVictory")->isVisible());

  // The reward box, then back on the world map and home; the top bar shows the totals the
  // server sent after the win: its 120 gold, 60 wood and 30 experience, over the 300 wood of the
  // daily task claimed at login.
  ASSERT_TRUE(reached("back on the world map"));
  EXPECT_FALSE(shown("SettlementPanel"));
  ASSERT_TRUE(runUntil([&] { return topBarReads("52120", "31360", "3430/14400"); }));
  ASSERT_TRUE(reached("the chest row"));
  EXPECT_TRUE(shown("MainMenu"));
  EXPECT_FALSE(shown("MapPanel"));

  // The first slot's chest is unlocked (the server's time comes back); the server clock runs
  // on from the login data's, and once the unlock has run out the chest is opened as ready and
  // its reveal closed.
  ASSERT_TRUE(runUntil([&] {
    const auto* chest = ChestManager_getModule().getArenaTreasureDB(1);
    return chest != nullptr && chest->UnlockTime > 0;
  }));
  EXPECT_EQ(sinceFirstScreen().back(), "game: Msg_Request_UnlockArenaTreasure");
  const int64_t unlockTime = ChestManager_getModule().getArenaTreasureDB(1)->UnlockTime;
  EXPECT_NEAR(unlockTime - road.h.host().player().getServerTime(), 3, 1);
  ASSERT_TRUE(reached("its unlock has run out"));
  EXPECT_GE(road.h.host().player().getServerTime(), unlockTime);
  ASSERT_TRUE(runUntil([&] { return shown("GetRewardPanel"); }));
  // The chest's 800 gold, kept by the host from the totals that follow the opening; its cards
  // are no amount.
  EXPECT_TRUE(runUntil([&] { return road.h.host().player().getGold() == 52920; }, false));
  EXPECT_EQ(road.serverLogged("chest 7001 opened"), std::vector<std::string>{"game: chest 7001 opened"})
      << "asked open in its time";
  ASSERT_TRUE(reached("the main task button"));
  EXPECT_EQ(ChestManager_getModule().getArenaTreasureDB(1), nullptr);
  ASSERT_NE(ChestManager_getModule().getArenaTreasureDB(2), nullptr);
  EXPECT_EQ(ChestManager_getModule().getArenaTreasureDB(2)->ID, 7002u);
  EXPECT_FALSE(shown("GetRewardPanel"));

  // The finished task is claimed; the chain moves on to the next, and the road ends at home.
  ASSERT_TRUE(runUntil([&] { return play.finished(); }));
  EXPECT_EQ(sinceFirstScreen(),
            (std::vector<std::string>{"game: Msg_Request_Pve_Dungeon_Enter", "game: Msg_Request_Pve_Dungeon_Leave",
                                      "game: Msg_Request_UnlockArenaTreasure", "game: Msg_Request_Draw",
                                      "game: Msg_Request_Task_Complete"}));
  EXPECT_EQ(TaskManager_getModule().MainTaskDB.BaseID, 10002);
  EXPECT_TRUE(shown("MainMenu"));
  EXPECT_FALSE(shown("TaskMainPanel"));
  ASSERT_TRUE(runUntil([&] { return topBarReads("53420", "31360", "3430/14400"); }, false)) << "the chest's 800 gold and the task's 500";

  // The keys of the login data: the second slot's chest, once unlocking, can be opened with
  // three of the three gold keys held.
  ASSERT_TRUE(road.h.tap("MainMenu", "panelBoxPage.btnOpenBox_2"));
  ASSERT_TRUE(runUntil([&] { return shown("OpenBoxSpeed"); }, false));
  ASSERT_TRUE(road.h.tap("OpenBoxSpeed", "panelBoxInfo.panelNoOpen.btnOpen"));
  ASSERT_TRUE(runUntil([&] { return ChestManager_getModule().getArenaTreasureState(2) == TreasureState::Doing; }, false));
  ASSERT_TRUE(runUntil([&] { return !shown("OpenBoxSpeed"); }, false));
  ASSERT_TRUE(road.h.tap("MainMenu", "panelBoxPage.btnOpenBox_2"));
  ASSERT_TRUE(runUntil([&] { return shown("OpenBoxSpeed"); }, false));
  EXPECT_EQ(road.h.widget("OpenBoxSpeed", "panelBoxInfo.panelOnOpen.btnKeyOpen.labelNum")->getText(), "3/3");

  // What the server left unanswered is the home screen's own, never a request of the road.
  for (const std::string& line : road.serverLogged("not answered")) {
    const bool homeOwn = line.find("request 1303 ") != std::string::npos || line.find("request 5801 ") != std::string::npos;
    EXPECT_TRUE(homeOwn) << line;
  }
}

// A reply too short to read answers no wait: every wait of the road takes the whole reply that
// follows, and the road ends as it does without the cut copies.
TEST_F(CutRepliesPlayRoadTest, EveryWaitTakesTheWholeReplyAfterItsCutCopies) {
  ASSERT_TRUE(runUntil([&] { return road.h.host().battle().ended(); }));
  ASSERT_TRUE(runUntil([&] { return shown("SettlementPanel"); }));
  EXPECT_EQ(DungeonDataManager_getModule().getDungeonScore(101), 1);
  ASSERT_TRUE(runUntil([&] { return play.finished(); }));
  EXPECT_EQ(sinceFirstScreen(),
            (std::vector<std::string>{
                "game: Msg_Request_Pve_Dungeon_Enter", "game: Msg_Request_Pve_Dungeon_Leave",
                "game: Msg_Request_UnlockArenaTreasure", "game: Msg_Request_Draw",
                "game: Msg_Request_Task_Complete"}));
  EXPECT_EQ(ChestManager_getModule().getArenaTreasureDB(1), nullptr);
  EXPECT_EQ(TaskManager_getModule().MainTaskDB.BaseID, 10002);
  for (const char* cut :
       {"DungeonOperationPanel_NetCallback: short or malformed reply",
        "BattlePanel_NetCallback: short or malformed reply", "short Msg_Resp_UnlockArenaTreasure",
        "short Msg_Resp_Draw", "short Msg_Resp_Task_Complete"}) {
    EXPECT_TRUE(road.h.logged(cut)) << cut;
  }
  const std::string noAnswer = MapResumeManager::instance().getContent(AnswerWait::kNoAnswerTextId);
  for (const auto& toast : road.h.host().toasts().toasts) EXPECT_NE(toast.text, noAnswer);
}

TEST_F(PlayRoadTest, GameServerGoneInTheBattleLeadsToTheLoginScreenWithTheSavedLogin) {
  const std::string saved = road.h.host().store().getStringForKey("UserLoginData_dev", "");
  ASSERT_FALSE(saved.empty());
  ASSERT_TRUE(runUntil([&] { return play.handPlays() >= 1; }));

  road.server->dropGameConnections();
  ASSERT_TRUE(runUntil([&] { return shown("ConfirmPanel"); }, false));
  EXPECT_FALSE(road.h.net().connected());
  ASSERT_TRUE(road.h.tap("ConfirmPanel", "confirmButton"));
  ASSERT_TRUE(runUntil([&] { return road.login() && road.login()->isVisible(); }, false));

  EXPECT_EQ(road.h.host().store().getStringForKey("UserLoginData_dev", ""), saved);
  EXPECT_EQ(road.login()->widget("setAccountPanel.setAccountTextField")->getText(), "dev");
  EXPECT_TRUE(chosenFirstScreen().empty());
}

// A frame announced at its longest and never finished would swallow every later reply; once it
// has waited past its bound the client takes the connection for lost, as if it had dropped.
TEST_F(PlayRoadTest, FrameLeftUnfinishedInTheBattleLeadsToTheLostConnectionDialog) {
  ASSERT_TRUE(runUntil([&] { return play.handPlays() >= 1; }));
  road.server->sendToGameConnections({0xFF, 0xFF, 0x01, 0x00, 0x00});
  const double sent = road.h.host().now();
  ASSERT_TRUE(runUntil([&] { return shown("ConfirmPanel"); }, false));
  EXPECT_GE(road.h.host().now() - sent, HeadlessHost::Options{}.partialFrameSeconds);
  EXPECT_FALSE(road.h.net().connected());
  ASSERT_TRUE(road.h.tap("ConfirmPanel", "confirmButton"));
  ASSERT_TRUE(runUntil([&] { return road.login() && road.login()->isVisible(); }, false));
}
