/*
 * Checks the home HUD around the chests: which buttons a level opens and where they sit, the
 * badges, the fight tip, the timed mail and chat requests, the swipe on the chat strip and the way
 * into the arena search. Home sends the player's base data and only then shows the HUD, since
 * creating the HUD already depends on the name and level. Timers move only through frames, and
 * tests count recorded requests to see how often one fired. The HUD and other panels are modules
 * reached by getters, which is why a second login has to tear the old one down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/Enum.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/LoginPanel.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MapPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kHud = "MainMenu";

struct Home {
  Harness h{server_sends::playerFromServer()};
  explicit Home(int level = 1, const std::string& name = "Ann") {
    // An empty name stands for a player who has not chosen one yet, and the mail poll depends on
    // it.
    server_sends::sendBaseData(h, [&](Msg_Resp_PlayerDataBase& data) {
      data.Lvl = static_cast<uint8_t>(level);
      data.Name = name;
    });
    MainMenu_getModule().show(true);
  }
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) h.frame(0.1f);
  }
  float y(const std::string& button) { return h.widget(kHud, "leftLayout." + button)->getPositionY(); }
  float x(const std::string& button) { return h.widget(kHud, button)->getPositionX(); }
  // Counts from the start of the harness or from the last clearSent, so a test that clears starts
  // again at zero.
  size_t mailPolls() { return sentRequests<Msg_Request_Mail_List>(h.net()).size(); }
};

}  // namespace

TEST(MainMenu, ButtonsOpenByLevelAndTheColumnsCloseUp) {
  struct Case {
    int level;
    std::vector<std::pair<std::string, float>> left;  // visible left column, with its y
    std::vector<std::pair<std::string, float>> top;   // visible top row, with its x
    bool freeChest, dailyChest;
  };
  const std::vector<Case> cases = {
      {4, {{"friendButton", 300}, {"emailButton", 233}, {"settingButton", 166}, {"chatButton", 99}},
       {{"btnActAll", 219}, {"btnChangeStrong", 288}}, false, false},
      {8, {{"friendButton", 300}, {"emailButton", 233}, {"settingButton", 166}, {"chatButton", 99}},
       {{"btnActAll", 219}, {"btnChangeStrong", 288}}, true, false},
      {9,
       {{"friendButton", 300}, {"achievementButton", 233}, {"emailButton", 166}, {"settingButton", 99},
        {"chatButton", 32}},
       {{"btnActAll", 219}, {"btnChangeStrong", 288}}, true, false},
      {11, {{"achievementButton", 233}}, {{"btnActAll", 219}, {"btnChangeStrong", 288}}, true, true},
      {12, {{"chatButton", 32}}, {{"btnActAll", 219}, {"btnChangeStrong", 288}, {"btnVitality", 357}}, true, true},
  };
  for (const Case& c : cases) {
    Home home(c.level);
    // The free chest's visibility is set by this call with the level, so it is made before the
    // widgets are read.
    MainMenu_getModule().isFreeBoxOpen(c.level);
    for (const auto& [button, y] : c.left) {
      EXPECT_TRUE(home.h.widget(kHud, "leftLayout." + button)->isVisible()) << c.level << button;
      EXPECT_FLOAT_EQ(home.y(button), y) << c.level << button;
    }
    EXPECT_EQ(home.h.widget(kHud, "leftLayout.achievementButton")->isVisible(), c.level >= 9) << c.level;
    for (const auto& [button, x] : c.top) EXPECT_FLOAT_EQ(home.x(button), x) << c.level << button;
    EXPECT_EQ(home.h.widget(kHud, "btnVitality")->isVisible(), c.level >= 12) << c.level;
    EXPECT_EQ(home.h.widget(kHud, "btnFreeBox")->isVisible(), c.freeChest) << c.level;
    EXPECT_EQ(home.h.widget(kHud, "taskButton")->isVisible(), c.dailyChest) << c.level;
  }
}

TEST(MainMenu, TheTopBarLevelRefreshSetsTheButtons) {
  Home home(9);
  MainHomePanel_getModule().show(true);
  EXPECT_TRUE(home.h.widget(kHud, "leftLayout.achievementButton")->isVisible());
  // The level is lowered from 9 to 5, below the achievement button's level, so the button
  // vanishing shows that the top bar's refresh reached the HUD.
  server_sends::sendTotals(home.h, {.level = 5});
  EXPECT_FALSE(home.h.widget(kHud, "leftLayout.achievementButton")->isVisible());
}

TEST(MainMenu, BadgesShowTheirCountsAndHideAtZero) {
  Home home;
  MainMenu& hud = MainMenu_getModule();
  // Mail badges are set by a direct call and show without a frame, unlike the seven-day badge
  // further down.
  hud.RefreshMailRedPointTip(3);
  EXPECT_TRUE(home.h.widget(kHud, "leftLayout.emailButton.promptsprite")->isVisible());
  EXPECT_EQ(home.h.widget(kHud, "leftLayout.emailButton.promptsprite.numberText")->getText(), "3");
  EXPECT_EQ(hud.mailBadge(), 3);
  hud.RefreshMailRedPointTip(0);
  EXPECT_FALSE(home.h.widget(kHud, "leftLayout.emailButton.promptsprite")->isVisible());
  EXPECT_EQ(hud.mailBadge(), 0);

  // The seven-day badge follows the login rewards on every tick.
  home.h.frame();
  EXPECT_EQ(home.h.widget(kHud, "btnSevenDay.promptsprite.textBMFont")->getText(), "1");
  EXPECT_TRUE(home.h.widget(kHud, "btnSevenDay.promptsprite")->isVisible());
}

TEST(MainMenu, TheFightTipIsNotSwitchedOnWhileTheWorldMapShows) {
  Home home;
  MainMenu& hud = MainMenu_getModule();
  EXPECT_FALSE(hud.isFightTipShown()) << "hidden at creation";
  hud.setFightTipShow(true);
  EXPECT_TRUE(hud.isFightTipShown());
  ASSERT_TRUE(home.h.tap(kHud, "left_downLayout.fightButton"));
  EXPECT_TRUE(MapPanel_getModule().isShowNow());
  EXPECT_FALSE(hud.isShown());
  // Switching the tip off first clears the earlier true; otherwise the last check could not tell a
  // refused switch-on from a tip left showing.
  hud.setFightTipShow(false);
  hud.setFightTipShow(true);
  EXPECT_FALSE(hud.isFightTipShown());
}

TEST(MainMenu, MailIsPolledAtCreationAndEveryMinuteOnlyWithAName) {
  {
    // The inner scope destroys this harness before the next Home builds its own. 130 s would hold
    // two polls after the one at creation.
    Home nameless(1, "");
    nameless.run(130);
    EXPECT_EQ(nameless.mailPolls(), 0u);
  }
  Home home;
  EXPECT_EQ(home.mailPolls(), 1u);
  // 59 s is just short of the minute. With 2 s more the total is 61 and the second poll has gone
  // out; at 121 s the third has.
  home.run(59);
  EXPECT_EQ(home.mailPolls(), 1u);
  home.run(2);
  EXPECT_EQ(home.mailPolls(), 2u);
  home.run(60);
  EXPECT_EQ(home.mailPolls(), 3u);
}

TEST(MainMenu, ASecondLoginRunsOneMailPoll) {
  Home home;
  home.run(61);
  ASSERT_EQ(home.mailPolls(), 2u);
  // The reopened login ends the old HUD. Clearing the sent list next leaves only the requests of
  // the new HUD to count, beginning with its poll at creation.
  LoginPanel_getModule().reopen();
  home.h.net().clearSent();
  MainMenu_getModule();  // the HUD of the next login
  EXPECT_EQ(home.mailPolls(), 1u);
  // The old timer last fired at about 60 s, so if it had survived it would fire again about 59 s
  // into this run and the count would be 3.
  home.run(60.5f);
  EXPECT_EQ(home.mailPolls(), 2u) << "one poll a minute, not the old one beside the new";
}

TEST(MainMenu, TheChatRecordsAreAskedOnceASecondAfterCreation) {
  Home home;
  auto asked = [&] { return sentRequests<Msg_Request_Chat_Record>(home.h.net()).size(); };
  // Half a second is too early for the delayed request; the next second passes it, and five more
  // show that it does not repeat.
  home.h.frame(0.5f);
  EXPECT_EQ(asked(), 0u);
  home.run(1);
  EXPECT_EQ(asked(), 2u);  // world and guild
  home.run(5);
  EXPECT_EQ(asked(), 2u);
}

TEST(MainMenu, ASwipeRightOnTheChatStripOpensTheChatOnce) {
  Home home;
  const std::string strip = "panelChat.btnChat";
  ASSERT_TRUE(home.h.touchAt(kHud, strip, TouchEventType::began, {100, 50}));
  // 5 to the right is too little to count as a swipe, while 11 from the starting point is enough.
  ASSERT_TRUE(home.h.touchAt(kHud, strip, TouchEventType::moved, {105, 50}));
  home.h.frame(0.05f);
  EXPECT_FALSE(home.h.shown("ChatPanel"));
  ASSERT_TRUE(home.h.touchAt(kHud, strip, TouchEventType::moved, {111, 50}));
  home.h.frame(0.05f);
  EXPECT_TRUE(home.h.shown("ChatPanel"));
  const size_t shows = home.h.panel("ChatPanel")->history().size();
  ASSERT_TRUE(home.h.touchAt(kHud, strip, TouchEventType::moved, {140, 50}));
  home.h.frame(0.05f);
  // The same touch goes on moving after the chat has opened. An unchanged panel history shows that
  // it was not shown a second time.
  EXPECT_EQ(home.h.panel("ChatPanel")->history().size(), shows);
}

TEST(MainMenu, TheArenaSearchNeedsTheArenaAndAsksFirstWithEverySlotFull) {
  Home home(10);
  ASSERT_TRUE(home.h.tap(kHud, "aerenaSearchButton"));
  ASSERT_EQ(home.h.host().toasts().toasts.size(), 1u) << "no arena record: the arena is locked";
  EXPECT_FALSE(home.h.shown("ConfirmPanel"));
  EXPECT_TRUE(MainMenu_getModule().isShown());

  // An arena row with an empty condition cell has nothing left to unlock, so the arena is open
  // from here on.
  setTable(home.h, "build", "id\tvecConditions{unlockType,id,buildingLevel}\n" + std::to_string(E_BuildType_Arena) + "\t\n");
  ChestManager& chests = ChestManager_getModule();
  // Every slot must hold a chest for the question to appear, as a chest won in the arena would
  // find no free place.
  for (int slot = 1; slot <= MAX_ARENA_TREASURE_NUM; ++slot) {
    chests.saveArenaTreasureDB(slot, {.ID = static_cast<uint32_t>(slot), .BaseID = uint16_t(1), .ArenaLvl = 1, .UnlockTime = 0});
  }
  ASSERT_TRUE(home.h.tap(kHud, "aerenaSearchButton"));
  ASSERT_TRUE(home.h.shown("ConfirmPanel"));
  // The question alone does not leave the home screen; the HUD hides and the search opens after
  // the confirm button is tapped.
  EXPECT_TRUE(MainMenu_getModule().isShown());
  ASSERT_TRUE(home.h.tap("ConfirmPanel", "confirmButton"));
  EXPECT_FALSE(MainMenu_getModule().isShown());
  EXPECT_TRUE(home.h.shown("SearchPanel"));
}
