/*
 * Drives the help screen's jumps to other screens and its list of topics on a headless home
 * screen. Most tests build a Home, call wantToGoUI or tap a button, then read the outcome from the
 * shown layouts, the city's scroll positions, the toasts and the log. The answer of wantToGoUI is
 * false for a refusal, which also raises a red toast and leaves the screens as they were. Each
 * case in a table gets a Home of its own, so nothing opened by one case can satisfy the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/Msg/RankMessages.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/Chat/ChatInfo.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Friend/FriendPanel.h"
#include "src/UI/HelpPanel.h"
#include "src/UI/Hero/ChooseHeroPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/StoreMainPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kHelp = "HelpPanel";
constexpr Color kRed{255, 0, 0};
// Id looked for among the effects the host created when a chapter's island is the target.
constexpr int kChallengeEffect = 2199;

HelpPanel& help() { return HelpPanel_getModule(); }

// The home screen with the help screen open over it; the player is at level 11 and the arena
// building opens at level 20 unless `arenaOpen`.
struct Home {
  // Declared first, so the harness exists before the constructor body sends data and opens panels
  // through it.
  Harness h{server_sends::playerFromServer()};
  explicit Home(bool arenaOpen = false) {
    // Level 11 is the value the level checks compare with, and user id 77 is the one the RoleInfo
    // case expects in its request.
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) {
      data.Lvl = 11;
      data.UserID = 77;
    });
    // Assigning the map drops all other texts, so the toasts and labels compared below come from
    // these entries alone. Those with "%d" take a level: 51109 with 12 gives "Needs level 12".
    h.host().texts().texts = {{51109, "Needs level %d"}, {30002, "Upgrading"},
                              {51115, "Arena locked"},   {50693, "From level %d"},
                              {4006, "Grow"},            {4125, "City"},
                              {4524, "Upgrade the city"}};
    // The condition cell reads as unlockType 4, id 0, buildingLevel 20. At level 11 the arena is
    // therefore locked, while a level of 1 opens it.
    setTable(h, "build",
             std::string("id\tname\tbuildingType\tvecConditions{unlockType,id,buildingLevel}\n") +
                 "28\tArena\t28\t4,0," + (arenaOpen ? "1" : "20") + "\n");
    MainMenu_getModule().show(true);
    MainPanel_getModule().show(true, true);
    // The topics are filled in before the help screen is shown, since its first showing already
    // selects one and lists its entries. It is shown last to lie over the two home panels.
    help().initHelpKeyInfos();
    help().show(true);
  }
  // Also a check: every toast read through here must be red, so a test that calls it verifies the
  // colour as well as the words.
  std::vector<std::string> toasts() {
    std::vector<std::string> lines;
    for (const auto& t : h.host().toasts().toasts) {
      EXPECT_EQ(t.colour, kRed) << t.text;
      lines.push_back(t.text);
    }
    return lines;
  }
  // The percentages the city was scrolled to, in order; empty when nothing scrolled it.
  const std::vector<int>& cityScrolls() { return h.host().game().mainPanelPercents; }
  // Path of an entry's cell, counted from 0 and ending in a dot, so that a widget name can be
  // appended directly.
  std::string entry(int cell) { return "panelHelp.panelDec.listViewDec.cell[" + std::to_string(cell) + "]."; }
};

// Chapter 1 holds dungeons 101 and 102, 101 cleared; its island stands at world 9.
void chapterOne(Harness& h) {
  setTable(h, "chapter",
           "id\tnameId\tisOpened\tvecDungeonId[]\tvecElitDungeonId[]\n"
           "1\t18001\t1\t101;102\t\n");
  // Dungeon 102 names 101 as the one to clear first, and the score set below clears it. Both
  // belong to chapter 1 through the chapter's list "101;102".
  setTable(h, "dungeon",
           "id\tnameId\tunlockLevel\tunlockLevelId\n"
           "101\t17101\t1\t0\n"
           "102\t17102\t1\t101\n");
  DungeonDataManager_getModule().setDungeonScore({{101, 3}});
  // The second argument is the id the island stands for. With the PVE type it is a chapter, here
  // 1; the Story island made in a later test carries a dungeon's id.
  h.host().map().createIsland(9, 1, 0, false)->setIslandType(eIslandType_PVE);
}

}  // namespace

TEST(HelpPanel, EachTargetKindOpensItsScreen) {
  struct Case {
    const char* name;
    int kind, id, subId;
    std::vector<std::string> shown, hidden;
    std::vector<int> scrolls;
    // Null when the layouts, scrolls and toasts say enough about the case.
    std::function<void(Home&)> check;
  };
  // Both panels are open in a new Home. Unless a case lists them as hidden, they must still be
  // open after the jump.
  const std::vector<std::string> home = {"MainMenu", "MainPanel"};
  // For the kinds that scroll the city, subId is the percentage: CityUp with 40 expects a scroll
  // to 40. With -1 no scroll is expected.
  const std::vector<Case> cases = {
      {"CityUp opens the building's upgrade dialog and scrolls",
       S_WantToGo::CityUp, 26, 40, {kHelp, "MainMenu", "MainPanel"}, {}, {40},
       [](Home&) {
         EXPECT_TRUE(BuildUpgradePanel_getModule().isVisible());
         EXPECT_EQ(BuildUpgradePanel_getModule().buildingId, 26);
       }},
      {"ToWorldMap 0 is the map alone", S_WantToGo::ToWorldMap, 0, -1, {"MapPanel"},
       {kHelp, "MainMenu", "MainPanel"}, {},
       [](Home& s) { EXPECT_EQ(s.h.host().map().scrolledToChapter, 0); }},
      {"PVP searches an opponent", S_WantToGo::PVP, 0, -1, {"SearchPanel"},
       {kHelp, "MainMenu", "MainPanel", "MapPanel"}, {}, nullptr},
      {"CardUp", S_WantToGo::CardUp, 0, -1, {"CardRoomPanel", kHelp}, {}, {}, nullptr},
      {"MainHomePage selects the building and scrolls", S_WantToGo::MainHomePage, 12, 67,
       {"MainPanel"}, {kHelp}, {67},
       [](Home&) { EXPECT_EQ(MainPanel_getModule().currentBuildingId, 12); }},
      {"HeroUp looks at the heroes", S_WantToGo::HeroUp, 0, -1, {"ChooseHeroPanel"}, {}, {},
       [](Home&) { EXPECT_EQ(ChooseHeroPanel_getModule().panelState(), HeroPanelState::LookInfo); }},
      // The profile shows once the player's record has arrived.
      {"RoleInfo asks for the player's own record", S_WantToGo::RoleInfo, 0, -1, {}, {}, {},
       [](Home& s) {
         // The panel waits for an answer from the server, which the test does not send, so the
         // request itself is checked. Exactly one must go out, with the player's own id.
         const auto asked = sentRequests<Msg_Request_PlayerDB>(s.h.net());
         ASSERT_EQ(asked.size(), 1u);
         EXPECT_EQ(asked[0].request.UserID, 77);
       }},
      {"Shop_Box", S_WantToGo::Shop_Box, 100, -1, {"StoreMainPanel"}, {}, {},
       [](Home&) { EXPECT_EQ(StoreMainPanel_getModule().getCurShopType(), ShopType::Box); }},
      {"Shop_Mystery", S_WantToGo::Shop_Mystery, 0, -1, {"StoreMainPanel"}, {}, {},
       [](Home&) { EXPECT_EQ(StoreMainPanel_getModule().getCurShopType(), ShopType::Mystery); }},
      {"Shop_Res", S_WantToGo::Shop_Res, 9, -1, {"StoreMainPanel"}, {}, {},
       [](Home&) { EXPECT_EQ(StoreMainPanel_getModule().getCurShopType(), ShopType::Resources); }},
      {"Shop_Credit", S_WantToGo::Shop_Credit, 0, -1, {"StoreMainPanel"}, {}, {},
       [](Home&) { EXPECT_EQ(StoreMainPanel_getModule().getCurShopType(), ShopType::Credit); }},
      {"TaskMainLook", S_WantToGo::TaskMainLook, 0, -1, {"TaskMainPanel"}, {}, {}, nullptr},
      {"HonorLook", S_WantToGo::HonorLook, 0, -1, {"ArenaInfoPanel"}, {}, {}, nullptr},
      {"DailyTask opens the daily tasks", S_WantToGo::DailyTask, 0, 10, {"TaskPanel"}, {}, {10},
       nullptr},
      {"FriendUI on its search tab", S_WantToGo::FriendUI, FriendTabType_Search, -1,
       {"FriendPanel"}, {}, {},
       [](Home&) { EXPECT_EQ(FriendPanel_getModule().getCurSelTabBtn(), FriendTabType_Search); }},
      {"Chat on the private channel", S_WantToGo::Chat, E_ChatType_Private, -1, {"ChatPanel"},
       {kHelp}, {},
       [](Home&) { EXPECT_EQ(ChatPanel_getModule().currentTab(), E_ChatType_Private); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arena has to be open here, or the PVP case would end in the "Arena locked" toast.
    Home s(/*arenaOpen=*/true);
    // The fourth argument is the level the target demands; 0 demands none.
    EXPECT_TRUE(help().wantToGoUI(c.kind, c.id, c.subId, 0, 0, 0));
    for (const std::string& layout : c.shown) EXPECT_TRUE(s.h.shown(layout)) << layout;
    for (const std::string& layout : c.hidden) EXPECT_FALSE(s.h.shown(layout)) << layout;
    // Screens a kind does not hide stay open under the one it opens.
    for (const std::string& layout : home) {
      // For Chat only the help screen is listed as hidden, so MainMenu and MainPanel are both
      // checked as open. For ToWorldMap both are listed and skipped here.
      const bool hides = std::find(c.hidden.begin(), c.hidden.end(), layout) != c.hidden.end();
      if (!hides) {
        EXPECT_TRUE(s.h.shown(layout)) << layout;
      }
    }
    // Compares the full history, so a second or unwanted scroll fails as well as a missing one.
    EXPECT_EQ(s.cityScrolls(), c.scrolls);
    EXPECT_TRUE(s.toasts().empty());
    // Calling an empty std::function would throw, hence the test before the call.
    if (c.check) c.check(s);
  }
}

TEST(HelpPanel, RefusalsToastInRedAndOpenNothing) {
  struct Case {
    const char* name;
    int kind, id, level;
    std::function<void(Home&)> setUp;
    std::string toast;
  };
  // One case for each ground of refusal: the player's level, a building already upgrading, and a
  // closed arena. The second needs setUp to make the server report building 26 as busy.
  const std::vector<Case> cases = {
      {"level 12 for a level-11 player", S_WantToGo::CardUp, 0, 12, nullptr, "Needs level 12"},
      {"CityUp while the building upgrades", S_WantToGo::CityUp, 26, 0,
       [](Home& s) { server_sends::sendCity(s.h, {server_sends::building(26, 0, 30)}); },
       "Upgrading"},
      {"PVP before the arena is active", S_WantToGo::PVP, 0, 0, nullptr, "Arena locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built with the arena locked, which the PVP case relies on. The other two cases are refused
    // before that matters.
    Home s;
    if (c.setUp) c.setUp(s);
    // A scroll position of 50 is passed on purpose: the empty scroll list below then shows that a
    // refused jump does not move the city either.
    EXPECT_FALSE(help().wantToGoUI(c.kind, c.id, 50, c.level, 0, 1));
    // The whole list is compared, so a refusal gives one toast and no second one.
    EXPECT_EQ(s.toasts(), std::vector<std::string>{c.toast});
    EXPECT_TRUE(s.h.shown(kHelp));
    EXPECT_TRUE(s.h.shown("MainPanel"));
    EXPECT_FALSE(s.h.shown("CardRoomPanel"));
    EXPECT_FALSE(s.h.shown("SearchPanel"));
    EXPECT_FALSE(BuildUpgradePanel_getModule().isVisible());
    EXPECT_TRUE(s.cityScrolls().empty());
  }
  // Level 1, or at the player's level, is never refused.
  for (int level : {1, 11}) {
    Home s;
    EXPECT_TRUE(help().wantToGoUI(S_WantToGo::CardUp, 0, -1, level, 0, 0));
    EXPECT_TRUE(s.h.shown("CardRoomPanel"));
    EXPECT_TRUE(s.toasts().empty());
  }
}

TEST(HelpPanel, AnUnknownKindAnswersTrueAndOpensNothing) {
  // Values on both sides of the known kinds, with zero and a negative number among them.
  for (int kind : {0, 17, -3}) {
    SCOPED_TRACE(kind);
    Home s;
    // Taken before the call and compared with its order afterwards, so a panel that opens, closes
    // or changes its place in the stack is noticed.
    const std::vector<std::string> before = s.h.shownInOrder();
    // True here only means that the jump was not refused; it does not promise that a screen
    // opened.
    EXPECT_TRUE(help().wantToGoUI(kind, 5, 50, 0, 0, 1));
    EXPECT_EQ(s.h.shownInOrder(), before);
    EXPECT_TRUE(s.h.shown(kHelp));
    EXPECT_TRUE(s.cityScrolls().empty());
    EXPECT_TRUE(s.toasts().empty());
  }
}

TEST(HelpPanel, FromHomeBringsTheCityUpBeforeTheUpgradeDialog) {
  Home s;
  // Home opens both panels, so they are closed again to start from a state where the city is not
  // on view.
  MainMenu_getModule().show(false);
  MainPanel_getModule().show(false);
  // The dialog belongs over the city, so the jump must first show both panels again. With subId -1
  // it leaves the city where it is.
  EXPECT_TRUE(help().wantToGoUI(S_WantToGo::CityUp, 1, -1, 0, 0, 1));
  EXPECT_TRUE(s.h.shown("MainMenu"));
  EXPECT_TRUE(s.h.shown("MainPanel"));
  EXPECT_TRUE(BuildUpgradePanel_getModule().isVisible());
  EXPECT_EQ(BuildUpgradePanel_getModule().buildingId, 1);
  EXPECT_TRUE(s.cityScrolls().empty());
}

TEST(HelpPanel, WorldMapTargetsTapTheIslandOfTheDungeonOrItsChapter) {
  struct Case {
    const char* name;
    int id;
    std::function<void(Harness&)> setUp;
    // Also the chapter the map must scroll to when it is not 0.
    int chapterShown;  // 0: the map alone
  };
  // An island of the dungeon's own comes before that of its chapter. Dungeon 102 leads to chapter
  // 1's island while it has none, but no longer does once the Story island with id 102 exists.
  // Dungeon 555 is in no chapter's list and has no island, so there is nothing to tap.
  const std::vector<Case> cases = {
      {"-1: the latest chapter's island", -1, nullptr, 1},
      {"a dungeon of a chapter without its own island: the chapter's", 102, nullptr, 1},
      {"a dungeon with an island of its own", 102,
       [](Harness& h) { h.host().map().createIsland(12, 102, 0, false)->setIslandType(eIslandType_Story); },
       0},
      {"a dungeon of no chapter and without island: the map alone", 555, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Home s;
    chapterOne(s.h);
    // The extra island must be on the map before the jump looks for one.
    if (c.setUp) c.setUp(s.h);
    EXPECT_TRUE(help().wantToGoUI(S_WantToGo::ToWorldMap, c.id, -1, 0, 0, 0));
    EXPECT_TRUE(s.h.shown("MapPanel"));
    EXPECT_FALSE(s.h.shown(kHelp));
    // The chapter's dungeon panel opens exactly in the cases that end on a chapter's island, and
    // must stay closed in the others.
    EXPECT_EQ(s.h.shown("DungenPvePanel"), c.chapterShown != 0);
    if (c.chapterShown != 0) {
      EXPECT_EQ(s.h.host().map().scrolledToChapter, c.chapterShown);
      const auto& created = s.h.host().effects().created;
      // Counts by id, so other effects may exist, but this one must have been created once.
      EXPECT_EQ(std::count(created.begin(), created.end(), kChallengeEffect), 1);
    }
    // Separates the two cases with chapterShown 0: the dungeon with its own island finds a target
    // and logs nothing of this kind, while 555 falls back to the bare map.
    EXPECT_EQ(s.h.logged("the map is shown alone"), c.id == 555);
  }
}

TEST(HelpPanel, TopicsAndEntriesShowTheContentTable) {
  Home s;
  const auto& topics = helpKeyInfos();
  // An assert, because the comparisons of cells and topics below make sense only with all six
  // topics present.
  ASSERT_EQ(topics.size(), 6u);
  std::vector<int> keys, counts;
  for (const HelpTopic& t : topics) keys.push_back(t.Key), counts.push_back(int(t.Info.size()));
  // The keys are not in ascending order: the topics keep the order of the content table, and the
  // cell indexes used below follow it.
  EXPECT_EQ(keys, (std::vector<int>{4006, 4007, 4001, 4003, 4004, 4005}));
  EXPECT_EQ(counts, (std::vector<int>{5, 3, 7, 3, 4, 2}));

  // The first topic is selected on the first show.
  EXPECT_EQ(s.h.widget(kHelp, "panelHelp.listViewTitle")->getCellNums(), 6);
  EXPECT_EQ(s.h.widget(kHelp, "panelHelp.listViewTitle.cell[0].btnAct.labelName")->getText(), "Grow");
  EXPECT_TRUE(s.h.widget(kHelp, "panelHelp.listViewTitle.cell[0].btnAct.imageChoose")->isVisible());
  EXPECT_FALSE(s.h.widget(kHelp, "panelHelp.listViewTitle.cell[0].btnAct.promptsprite")->isVisible());
  EXPECT_EQ(s.h.widget(kHelp, "panelHelp.panelDec.listViewDec")->getCellNums(), 5);
  EXPECT_EQ(s.h.widget(kHelp, s.entry(0) + "labelActName")->getText(), "City");
  EXPECT_EQ(s.h.widget(kHelp, s.entry(0) + "panelDec.labelName")->getText(), "Upgrade the city");
  // Text 50693, "From level %d", filled with the entry's level of 1.
  EXPECT_EQ(s.h.widget(kHelp, s.entry(0) + "panelLimit.labelName")->getText(), "From level 1");
  EXPECT_FALSE(s.h.widget(kHelp, s.entry(0) + "panelLimit.labelNum")->isVisible());
  EXPECT_EQ(s.h.widget(kHelp, s.entry(0) + "imageViewIcon.iconTitle")->getTexture(),
            "icon/help/help_strong_1.png");
  // Shop_Box from level 8 is open at 11; the city upgrade too.
  EXPECT_TRUE(s.h.widget(kHelp, s.entry(3) + "btnGo")->isEnabled());

  // Topic 4007 for a level-9 player: an entry above the player's level has a dimmed, disabled
  // button; the entry without a target has none.
  server_sends::sendTotals(s.h, {.level = 9});
  s.h.tap(kHelp, "panelHelp.listViewTitle.cell[1].btnAct");
  EXPECT_FALSE(s.h.widget(kHelp, "panelHelp.listViewTitle.cell[0].btnAct.imageChoose")->isVisible());
  EXPECT_TRUE(s.h.widget(kHelp, "panelHelp.listViewTitle.cell[1].btnAct.imageChoose")->isVisible());
  EXPECT_EQ(s.h.widget(kHelp, "panelHelp.panelDec.listViewDec")->getCellNums(), 3);
  // Three states of the button are told apart: entry 0 is visible but disabled and dim, entry 1
  // can be used, and entry 2 has no visible button.
  const auto locked = s.h.widget(kHelp, s.entry(0) + "btnGo");
  EXPECT_TRUE(locked->isVisible());
  EXPECT_FALSE(locked->isEnabled());
  EXPECT_FALSE(locked->bright());
  EXPECT_TRUE(s.h.widget(kHelp, s.entry(1) + "btnGo")->isEnabled());
  EXPECT_FALSE(s.h.widget(kHelp, s.entry(2) + "btnGo")->isVisible());

  // Closing and reopening keeps the topic chosen last.
  s.h.tap(kHelp, "panelHelp.closeButton");
  EXPECT_FALSE(s.h.shown(kHelp));
  help().show(true);
  // Index 1 is topic 4007, tapped above. Its mark and its three entries must be back too, not just
  // the stored index.
  EXPECT_EQ(help().selectedTopic(), 1);
  EXPECT_TRUE(s.h.widget(kHelp, "panelHelp.listViewTitle.cell[1].btnAct.imageChoose")->isVisible());
  EXPECT_EQ(s.h.widget(kHelp, "panelHelp.panelDec.listViewDec")->getCellNums(), 3);
}

TEST(HelpPanel, GoButtonsOpenTheirEntrysTarget) {
  {
    // Topic 4001, entry 6: the city at 67 % with building 12's menu; the help screen closes.
    Home s;
    s.h.tap(kHelp, "panelHelp.listViewTitle.cell[2].btnAct");
    // The list is scrolled before the tap so that the sixth entry, cell 5 counted from 0, can be
    // reached among the topic's seven.
    s.h.scroll(kHelp, "panelHelp.panelDec.listViewDec", 2);
    s.h.tap(kHelp, s.entry(5) + "btnGo");
    EXPECT_FALSE(s.h.shown(kHelp));
    EXPECT_EQ(s.cityScrolls(), std::vector<int>{67});
    EXPECT_EQ(MainPanel_getModule().currentBuildingId, 12);
  }
  {
    // Topic 4006, entry 1: the main city's upgrade dialog, over the help screen, no scroll.
    Home s;
    // Unlike the jump above, this one leaves the help screen open under the dialog, and the city
    // is not scrolled.
    s.h.tap(kHelp, s.entry(0) + "btnGo");
    EXPECT_TRUE(s.h.shown(kHelp));
    EXPECT_TRUE(BuildUpgradePanel_getModule().isVisible());
    EXPECT_EQ(BuildUpgradePanel_getModule().buildingId, 1);
    EXPECT_TRUE(s.cityScrolls().empty());
  }
}

TEST(HelpPanel, TheHomeScreensButtonOpensTheHelpScreen) {
  Harness h;
  server_sends::sendTotals(h, {.level = 12});
  // Needed here because this test uses a bare Harness and not Home, which would fill in the topics
  // itself.
  HelpPanel_getModule().initHelpKeyInfos();
  MainMenu_getModule().show(true);
  MainMenu_getModule().isFreeBoxOpen(12);
  // Goes through the real button, so the link from the home screen to the help screen is covered
  // and not only show().
  h.tap("MainMenu", "btnChangeStrong");
  EXPECT_TRUE(h.shown(kHelp));
  // No topic has been tapped, so the first one is selected.
  EXPECT_EQ(HelpPanel_getModule().selectedTopic(), 0);
}
