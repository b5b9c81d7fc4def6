// A new player from the end of loading through the tutorial: the skip dialog, the three
// tutorial battles with the world map between them, the way home and the naming, with the
// progress mask sent as each step starts. The login road runs over the loopback network with
// the project's own data (its tutorial records included).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/BuildSettings.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/Guide/FirstScreen.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/main.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "ProjectFolders.h"

namespace {

const std::string kGameServerFile = std::string(CLIENT_WINDOWS_ENDPOINT) + "game_server.xml";

HeadlessHost::Options withData() {
  HeadlessHost::Options options;
  options.dataDir = CLIENT_DATA_DIR;
  return options;
}

class NewPlayer {
 public:
  NewPlayer() : h(withData()) {
    h.host().http().serveFolder(CLIENT_WINDOWS_ENDPOINT, std::string(CLIENT_DATA_DIR) + "/server");
    h.host().store().setStringForKey("lastUserName", "alice");
  }

  bool runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3600 && !done(); ++i) h.frame();
    return done();
  }
  template <class M>
  bool sent() {
    return !sentRequests<M>(h.net()).empty();
  }

  // The login road up to the end of loading.
  void logIn() {
    runStartFile();
    ASSERT_TRUE(runUntil([&] { return sent<Msg_Request_List_ServerInfo_all>(); }));
    h.deliver(login_replies::serverHistory(1, {{2, "South"}}));
    h.deliver(login_replies::allServers(1, {{1, "North", 0}, {2, "South", 0}}));
    ASSERT_TRUE(h.tap("LoginPanel", "startButton"));
    h.deliver(login_replies::serverDetail(kGameServerFile));
    ASSERT_TRUE(runUntil([&] { return sent<MSG_Request_EnterGame>(); }));
    h.deliver(login_replies::playerDataFlag(1));
    // No name yet, and a first deck of soldiers.
    Msg_Resp_PlayerDataBase player{.Lvl = 1};
    player.FormationDBs.resize(MAX_FORMATION_NUM);
    for (uint32_t id : {1001, 1002, 1003}) {
      player.FormationDBs[0].Type.push_back(E_CardType_Soldier);
      player.FormationDBs[0].ID.push_back(id);
    }
    h.deliver(login_replies::playerData(player));
    ASSERT_TRUE(runUntil([] { return !chosenFirstScreen().empty(); }));
  }

  // The masks of the progress requests sent so far.
  std::vector<uint32_t> progress() {
    std::vector<uint32_t> masks;
    for (const auto& s : sentRequests<Msg_Request_PlayerGuide>(h.net())) masks.push_back(s.request.Guide);
    return masks;
  }

  // The tutorial's entry into `dungeon` is answered, the battle won and left for the map.
  void winTutorialBattle(int dungeon, uint32_t maskAtStart) {
    SCOPED_TRACE("dungeon " + std::to_string(dungeon));
    const auto enters = sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net());
    ASSERT_FALSE(enters.empty());
    EXPECT_EQ(enters.back().request.WorldID, 0);
    ASSERT_EQ(enters.back().request.DungeonID, dungeon);
    const size_t toasts = h.host().toasts().toasts.size();
    h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER,
              encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{0, static_cast<uint16_t>(dungeon)}));
    EXPECT_EQ(h.host().battle().pveId(), dungeon);
    ASSERT_NE(h.host().battleSetups().getPlayerTestData(), nullptr);
    EXPECT_EQ(h.host().battleSetups().getPlayerTestData()->DungeonID, dungeon);
    EXPECT_EQ(h.host().toasts().toasts.size(), toasts);  // world 0 is no refusal here
    startBattle(h.host());
    // The battle's step starts with the hand and is recorded at once.
    ASSERT_TRUE(runUntil([] { return Guide_getModule().isVisible(); }));
    EXPECT_EQ(progress().back(), maskAtStart);
    h.host().battle().endBattle(E_BattleResult_Victory);
    ASSERT_TRUE(runUntil([&] { return sent<Msg_Request_Pve_Dungeon_Leave>() && leaves() > leavesAnswered_; }));
    ++leavesAnswered_;
    h.deliver(_MSG_RESP_PVE_DUNGEON_LEAVE,
              encodeHostResponse(MSG_RESP_PVE_DUNGEON_LEAVE{
                  .Score = 1, .WorldID = 0, .DungeonID = static_cast<uint16_t>(dungeon)}));
    ASSERT_TRUE(runUntil([&] { return h.shown("SettlementPanel"); }));
    EXPECT_FALSE(Guide_getModule().isVisible());
    ASSERT_TRUE(h.tap("SettlementPanel", "panelSettlement.btnConfirm"));
    EXPECT_TRUE(h.shown("MapPanel"));
  }

  size_t leaves() { return sentRequests<Msg_Request_Pve_Dungeon_Leave>(h.net()).size(); }

  Harness h;

 private:
  size_t leavesAnswered_ = 0;
};

uint32_t upTo(int step) { return (1u << step) - 1; }

}  // namespace

TEST(NewPlayerTutorial, LeadsFromTheSkipDialogThroughTheBattlesAndTheMapToTheHomeScreen) {
  NewPlayer p;
  Harness& h = p.h;
  p.logIn();
  EXPECT_EQ(chosenFirstScreen(), "the tutorial-skip choice");
  h.host().map().createIsland(2001, 0, 0, false);

  // Playing the tutorial enters the first battle through world 0.
  ASSERT_TRUE(h.tap("GuideTipsPanel", "tipsBg.btnGuide"));
  EXPECT_FALSE(h.shown("GuideTipsPanel"));
  p.winTutorialBattle(301, upTo(1));

  // The map offers the return to the second battle; after its text the overlay sends the entry.
  EXPECT_EQ(GuideManager_getModule().getGuideStep(), E_Guide_Step_SecondBattleResume);
  EXPECT_EQ(p.progress().back(), upTo(2));
  ASSERT_TRUE(h.tap("GuidePanel", "dialogPanel"));
  EXPECT_EQ(GuideManager_getModule().getGuideStep(), std::nullopt);
  p.winTutorialBattle(302, upTo(3));

  EXPECT_EQ(GuideManager_getModule().getGuideStep(), E_Guide_Step_ThirdBattleResume);
  EXPECT_EQ(p.progress().back(), upTo(4));
  ASSERT_TRUE(h.tap("GuidePanel", "dialogPanel"));
  p.winTutorialBattle(303, upTo(5));

  // The way home: a forced click on the player's own island.
  EXPECT_EQ(GuideManager_getModule().getGuideStep(), E_Guide_Step_BackMainMune);
  EXPECT_EQ(p.progress().back(), upTo(6));
  EXPECT_TRUE(h.widget("GuidePanel", "panelBG.highlight")->isVisible());
  ASSERT_TRUE(h.tapIsland(2001));

  // Home: the HUD and the city, whose check offers the naming first; its text opens the dialog.
  EXPECT_TRUE(h.shown("MainMenu"));
  EXPECT_TRUE(h.shown("MainPanel"));
  EXPECT_FALSE(h.shown("MapPanel"));
  EXPECT_EQ(GuideManager_getModule().getGuideStep(), E_Guide_Step_SetName);
  EXPECT_EQ(p.progress().back(), upTo(7));
  ASSERT_TRUE(h.tap("GuidePanel", "dialogPanel"));
  EXPECT_TRUE(h.shown("SetNamePanel"));
  EXPECT_EQ(GuideManager_getModule().getGuideStep(), std::nullopt);
  EXPECT_TRUE(h.host().game().mainPanelTouchEnabled);
  EXPECT_EQ(p.progress(), (std::vector<uint32_t>{upTo(1), upTo(2), upTo(3), upTo(4), upTo(5), upTo(6), upTo(7)}));
}
