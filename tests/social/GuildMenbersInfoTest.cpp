/*
 * Tests the screen that shows one player's record inside the guild frame: its management and
 * friend buttons, the profile, the hero and cards, which answers it draws and where its return
 * button leads. A test builds a fixture that logs the player in and shows the frame, then names a
 * player, opens the screen as the frame's child and delivers the record as the server's answer.
 * What follows is read from the widgets, from the neighbouring panels a press opens, and from the
 * requests recorded as sent. The player's own post, the frame's selected tab and the back target
 * are shared state that decides what the screen offers, so a test sets them before the record
 * arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "social/GuildScreens.h"
#include "src/Logic/PlayerDBs.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildMenbersInfo.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/Rank/RankPanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kInfo = "panelPlayerInfo.panelInfo";

// The scalar values mostly differ from one another, so a label filled from the wrong field shows.
// Two of the three deck slots hold card 101 at level 9, which lets tests check that equal cards
// are merged. A guild id of 0 also empties the guild's name and icon but leaves the post as given.
Msg_Player_DB fullRecord(int64_t userId, int post, int64_t guildId = GuildScreens::kOwnGuild) {
  return {.UserID = userId, .Name = "P" + std::to_string(userId), .Lvl = 7, .Medal = 1500, .GuildID = guildId,
          .GuildIcon = guildId ? 10203u : 0u, .GuildName = guildId ? "Lions" : "", .GuildPost = static_cast<uint8_t>(post),
          .GuildGivingCount = 40, .TopMedal = 2100, .VictoryTimes = 33,
          .BattleCard_Type = {4, 4, 1}, .BattleCard_Lvl = {9, 9, 3}, .BattleCard_ID = {101, 101, 5},
          .Battle_HeroID = 5, .Battle_HeroLvl = 12, .ArenaLvl = 3, .HavaCardCount = 60, .HomeLvl = 4, .TowerLvl = 2};
}

struct Members : GuildScreens {
  // The base constructor has already made the player captain of his guild by the time the frame is
  // shown.
  Members() { GuildBGPanel_getModule().show(true); }
  GuildMenbersInfo& screen() { return GuildMenbersInfo_getModule(); }
  // Opens the member screen in the frame for the record, which the server then sends.
  void open(const Msg_Player_DB& record, int backTarget = GuildInfoBackPost::GuildInfo) {
    // The player must be named before the child opens, because the screen refuses to show without
    // one.
    screen().setPlayerUserId(record.UserID, backTarget);
    GuildBGPanel_getModule().openChildPanel(GuildMenbersInfo::kPath);
    deliver(Msg_Resp_PlayerInfo{.PlayerDB = record});
  }
  // False also when the info panel around the widget is hidden, so a record that was never drawn
  // shows nothing.
  bool shows(const std::string& path) { return seen("GuildMenbersInfo", std::string(kInfo) + "." + path); }
  // Reads the widget whether or not it is visible, which lets a test check the caption of a hidden
  // button.
  std::string text(const std::string& path) { return widget("GuildMenbersInfo", std::string(kInfo) + "." + path)->getText(); }
  void tap(const std::string& path) { press("GuildMenbersInfo", std::string(kInfo) + "." + path); }
};

}  // namespace

// The actor's post against the target's decides which buttons show, while the caption of btnOut
// follows the target alone: 50383 for a member without a post, 55028 for one with a post. An
// elite, for example, may remove a plain member but not promote him, and has no button against
// another elite.
TEST(GuildMenbersInfo, ManagementButtonsFollowThePostPermissions) {
  constexpr int NONE = E_GUILD_POST_NONE, ELITE = E_GUILD_POST_ELITE, VICE = E_GUILD_POST_VICECHAIRMAN,
                CAPTAIN = E_GUILD_POST_CAPTAIN;
  struct Case {
    int actor, target;
    bool promote, out;
    std::string outText;
  };
  const std::vector<Case> cases = {
      {CAPTAIN, VICE, true, true, "55028"},  {CAPTAIN, NONE, true, true, "50383"},
      {ELITE, NONE, false, true, "50383"},   {ELITE, ELITE, false, false, "55028"},
      {VICE, CAPTAIN, false, false, "55028"}, {VICE, NONE, true, true, "50383"},
      {VICE, ELITE, false, true, "55028"},   {NONE, NONE, false, false, "50383"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps the requests of earlier cases out of the counts below.
    Members t;
    t.setOwnGuild(GuildScreens::kOwnGuild, c.actor);
    t.open(fullRecord(2002, c.target));
    const std::string name = std::to_string(c.actor) + " on " + std::to_string(c.target);
    ASSERT_TRUE(t.seen("GuildMenbersInfo", kInfo)) << name;
    EXPECT_EQ(t.shows("btnPromote"), c.promote) << name;
    EXPECT_EQ(t.shows("btnOut"), c.out) << name;
    EXPECT_EQ(t.text("btnOut.labelTabName"), c.outText) << name;
    if (c.promote) {
      t.tap("btnPromote");
      const auto posts = sentRequests<Msg_Request_GuildPost>(t.h);
      ASSERT_EQ(posts.size(), 1u) << name;
      EXPECT_EQ(posts[0].DestUserID, 2002) << name;
      // Posts are consecutive numbers, so a promotion asks for the target's post plus one.
      EXPECT_EQ(posts[0].Post, c.target + 1) << name;
    }
    if (c.out) {
      t.tap("btnOut");
      // The same button has two effects: it kicks a member without a post and lowers anyone else
      // by one post.
      if (c.target == NONE) {
        ASSERT_EQ(sentRequests<Msg_Request_GuildKick>(t.h).size(), 1u) << name;  // no question asked
        EXPECT_EQ(sentRequests<Msg_Request_GuildKick>(t.h)[0].DestUserID, 2002) << name;
      } else {
        // The last request is taken because a promotion may have sent one of the same type just
        // before. For a captain acting on a vice chairman the posts asked for are VICE + 1, then
        // VICE - 1: the second still counts from the delivered post, as no answer has changed it.
        EXPECT_EQ(sentRequests<Msg_Request_GuildPost>(t.h).back().Post, c.target - 1) << name;
      }
    }
  }
}

// The actor stays captain and the target has no post, so the permissions would allow both buttons
// and only the place the screen was opened from can hide them. The selected tab counts when coming
// from the guild screen, but not when coming from a guild opened through the ranking, where the
// own guild is enough even on the search tab.
TEST(GuildMenbersInfo, ManagementIsOfferedOnlyForTheOwnGuildOutsideTheRankScreen) {
  struct Case {
    const char* name;
    int tab;
    int backTarget;
    int64_t memberGuild;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"own guild, my-guild tab", GuildMainBtnTag::MyGuild, GuildInfoBackPost::GuildInfo, GuildScreens::kOwnGuild, true},
      {"search tab", GuildMainBtnTag::SearchGuild, GuildInfoBackPost::GuildInfo, GuildScreens::kOwnGuild, false},
      {"another guild", GuildMainBtnTag::MyGuild, GuildInfoBackPost::GuildInfo, 31, false},
      {"straight from the rank screen", GuildMainBtnTag::MyGuild, GuildInfoBackPost::RankPanel, GuildScreens::kOwnGuild,
       false},
      {"rank screen's guild, own", GuildMainBtnTag::SearchGuild, GuildInfoBackPost::RankGuildInfo,
       GuildScreens::kOwnGuild, true},
      {"rank screen's guild, another", GuildMainBtnTag::MyGuild, GuildInfoBackPost::RankGuildInfo, 31, false},
  };
  for (const Case& c : cases) {
    Members t;
    // Set ahead of the opening so that the tab is in place when the record is drawn.
    GuildBGPanel_getModule().setSelBtnTag(c.tab);
    t.open(fullRecord(2002, E_GUILD_POST_NONE, c.memberGuild), c.backTarget);
    EXPECT_EQ(t.shows("btnPromote"), c.offered) << c.name;
    EXPECT_EQ(t.shows("btnOut"), c.offered) << c.name;
  }
}

TEST(GuildMenbersInfo, ShowsTheProfileAndHidesTheGuildOfAPlayerInNone) {
  Members t;
  t.open(fullRecord(2002, E_GUILD_POST_ELITE));
  EXPECT_EQ(t.text("panelBaseInfo.labelPlayerName"), "P2002");
  EXPECT_EQ(t.text("panelBaseInfo.frameLV.labelLV"), "7");
  EXPECT_EQ(t.text("panelBaseInfo.labelVexorName"), "Lions");
  EXPECT_EQ(t.text("panelBaseInfo.labelPosition"), "55012");
  EXPECT_EQ(t.text("panelBaseInfo.frameCap.labelCapNum"), "1500");
  // For example 33 is VictoryTimes, 2100 TopMedal, 60 HavaCardCount and 40 GuildGivingCount in the
  // record.
  const std::vector<std::pair<std::string, std::string>> statistics = {
      {"panelInfo_1", "3"}, {"panelInfo_2", "33"}, {"panelInfo_4", "2100"}, {"panelInfo_5", "60"}, {"panelInfo_6", "40"}};
  for (const auto& [group, value] : statistics) EXPECT_EQ(t.text("panelBaseInfo." + group + ".labelNum"), value) << group;
  EXPECT_EQ(t.text("panelMainCityInfo.labelTitle"), "55078");
  // Three deck slots give two cells, because card 101 fills two of them.
  EXPECT_EQ(t.widget("GuildMenbersInfo", std::string(kInfo) + ".panelBattleCard.listViewCard")->getCellNums(), 2);

  // The same screen is reused on purpose: the guild widgets were visible a moment ago and have to
  // be hidden again for guild id 0.
  t.open(fullRecord(3003, E_GUILD_POST_NONE, 0));
  for (const char* hidden : {"iconVexor", "labelVexorName", "labelPosition"}) {
    EXPECT_FALSE(t.shows(std::string("panelBaseInfo.") + hidden)) << hidden;
  }
  // Going back to a guild member proves that the hiding does not stick.
  t.open(fullRecord(2002, E_GUILD_POST_ELITE));
  EXPECT_TRUE(t.shows("panelBaseInfo.labelVexorName"));
}

TEST(GuildMenbersInfo, HeroAndCardsOpenAtTheMembersOwnLevels) {
  Members t;
  t.open(fullRecord(2002, E_GUILD_POST_NONE));
  // The tag packs hero and level into one number: 5 * 1000 + 12 = 5012.
  EXPECT_EQ(t.widget("GuildMenbersInfo", std::string(kInfo) + ".panelBattleCard.btnHero")->getTag(), 5012);
  EXPECT_FALSE(t.widget("GuildMenbersInfo", std::string(kInfo) + ".panelBattleCard.btnHero")->btnBounced());
  t.tap("panelBattleCard.btnHero");
  EXPECT_EQ(HeroInfoPanel_getModule().selectedHero(), 5);
  EXPECT_EQ(HeroInfoPanel_getModule().selectedLevel(), 12);
  EXPECT_TRUE(HeroInfoPanel_getModule().isShown());
  t.press("HeroInfoPanel", "closeButton");

  // The deck is read from the stored record, so each cell is compared with the entry at its own
  // index and the test assumes no sort order.
  const auto& deck = PlayerDBs_getModule().getPlayerDB(2002)->BattleCard_Infos;
  ASSERT_EQ(deck.size(), 2u);
  const std::string cards = std::string(kInfo) + ".panelBattleCard.listViewCard";
  for (int cell = 0; cell < 2; ++cell) {
    EXPECT_FALSE(t.widget("GuildMenbersInfo", cards + ".cell[" + std::to_string(cell) + "].cardButton")->btnBounced());
    t.pressInCell("GuildMenbersInfo", cards, cell, "cardButton");
    const auto& card = deck[static_cast<size_t>(cell)];
    // Stops the test before the lines below dereference a card that is not there.
    ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard()) << cell;
    EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, card.CardId) << cell;
    EXPECT_EQ(SoldierInfoPanel_getModule().fixedLevel(), card.CardLvl) << cell;
    // This press fails unless the panel is showing, and closing it makes the next cell open it
    // anew.
    t.press("SoldierInfoPanel", "closeButton");
  }

  // Hero and deck cards are painted at the member's levels, not the player's, each card with the
  // copies the deck holds of it.
  t.h.host().texts().texts[50172] = "Lv.%d";
  // Id 5 is both the hero and a deck card, and the two tables give it different icons. Card 101
  // has type 4 and takes its icon from the hero table; card 5 has type 1 and takes it from the
  // soldier table.
  setTable(t.h, "hero", "id\ticon\tQuality\n5\tcard/h5.png\t4\n101\tcard/h101.png\t3\n");
  setTable(t.h, "soldier", "id\ticon\tQuality\n5\tcard/5.png\t2\n");
  // The tables and the level text were set after the first drawing, so the record is opened again
  // to paint with them.
  t.open(fullRecord(2002, E_GUILD_POST_NONE));
  const std::string hero = std::string(kInfo) + ".panelBattleCard.btnHero";
  EXPECT_EQ(t.widget("GuildMenbersInfo", hero + ".iconCard")->getTexture(), "card/h5.png");
  EXPECT_EQ(t.widget("GuildMenbersInfo", hero + ".frameLVBG.labelLV")->getText(), "Lv.12");
  const std::tuple<const char*, const char*, const char*> faces[] = {{"card/h101.png", "Lv.9", "2"},
                                                                      {"card/5.png", "Lv.3", "1"}};
  for (int cell = 0; cell < 2; ++cell) {
    const std::string button = cards + ".cell[" + std::to_string(cell) + "].cardButton";
    const auto& [icon, level, copies] = faces[cell];
    EXPECT_EQ(t.widget("GuildMenbersInfo", button + ".iconCard")->getTexture(), icon) << cell;
    EXPECT_EQ(t.widget("GuildMenbersInfo", button + ".frameLVBG.labelLV")->getText(), level) << cell;
    EXPECT_TRUE(t.widget("GuildMenbersInfo", button + ".formationNum")->isVisible()) << cell;
    EXPECT_EQ(t.widget("GuildMenbersInfo", button + ".formationNum")->getText(), copies) << cell;
  }

  // Without a hero the button hides.
  Msg_Player_DB heroless = fullRecord(3003, E_GUILD_POST_NONE);
  // The hero level stays 12, so the id of 0 alone has to hide the button.
  heroless.Battle_HeroID = 0;
  t.open(heroless);
  EXPECT_FALSE(t.shows("panelBattleCard.btnHero"));
}

TEST(GuildMenbersInfo, FriendButtonAsksAStrangerAndHidesForThePlayerHimself) {
  Members t;
  t.open(fullRecord(2002, E_GUILD_POST_NONE));
  ASSERT_TRUE(t.shows("btnFriend"));
  EXPECT_EQ(t.text("btnFriend.labelTabName"), "51143");
  t.tap("btnFriend");
  const auto asked = sentRequests<Msg_Request_Friend_Add>(t.h);
  // One tap sends one request, which carries both the id and the name from the record.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].UserID, 2002);
  EXPECT_EQ(asked[0].Name, "P2002");

  // Same screen, now with the player's own id, so the button shown before has to disappear.
  t.open(fullRecord(GuildScreens::kOwnUserId, E_GUILD_POST_CAPTAIN));
  EXPECT_FALSE(t.shows("btnFriend"));
}

TEST(GuildMenbersInfo, LoadsEachShowingAndDrawsOnlyTheRecordOfThePlayerShown) {
  Members t;
  t.screen().show(true);  // no player yet: refused
  // The panel may not exist yet, so the pointer is tested before its visibility.
  EXPECT_FALSE(t.h.panel("GuildMenbersInfo") && t.h.panel("GuildMenbersInfo")->isVisible());

  t.screen().setPlayerUserId(2002, GuildInfoBackPost::GuildInfo);
  GuildBGPanel_getModule().openChildPanel(GuildMenbersInfo::kPath);
  EXPECT_FALSE(t.seen("GuildMenbersInfo", kInfo));
  EXPECT_TRUE(t.screen().loading());
  // An answer for another player neither fills the screen nor ends the loading.
  t.deliver(Msg_Resp_PlayerInfo{.PlayerDB = fullRecord(3003, 0)});
  EXPECT_FALSE(t.seen("GuildMenbersInfo", kInfo));
  t.deliver(Msg_Resp_PlayerInfo{.PlayerDB = fullRecord(2002, 0)});
  EXPECT_TRUE(t.seen("GuildMenbersInfo", kInfo));
  EXPECT_FALSE(t.screen().loading());

  GuildBGPanel_getModule().refreshCurChildPanel();
  // One request came from opening and one from the refresh, although the record of 2002 had
  // already arrived by then.
  EXPECT_EQ(sentRequests<Msg_Request_PlayerDB>(t.h).size(), 2u);
  t.h.frame(16);
  // The whole list is compared, so a second toast would fail the test as well.
  EXPECT_EQ(t.toasts(), std::vector<std::string>{"55171"});
}

TEST(GuildMenbersInfo, ReturnFollowsTheBackTarget) {
  {
    Members t;
    t.open(fullRecord(2002, 0), GuildInfoBackPost::GuildInfo);
    t.press("GuildMenbersInfo", "panelPlayerInfo.returnButton");
    EXPECT_EQ(GuildBGPanel_getModule().curChildPanel(), GuildMainPanel::kPath);
  }
  {
    Members t;
    t.open(fullRecord(2002, 0), GuildInfoBackPost::RankPanel);
    // Cleared first, so that the flag found set below can only come from the return button.
    RankPanel_getModule().setRandInfoShow(false);
    t.press("GuildMenbersInfo", "panelPlayerInfo.returnButton");
    EXPECT_TRUE(RankPanel_getModule().isRandInfoShow());
    EXPECT_FALSE(t.h.panel("GuildMenbersInfo")->isVisible());
  }
  {
    Members t;
    // With the frame hidden, the member screen is shown on its own and has to bring back the guild
    // screen, prepared here for guild 31, instead of switching the frame's child.
    GuildBGPanel_getModule().show(false);
    GuildMainPanel_getModule().setCurGuildId(31, GuildInfoBackPost::RankPanel);
    t.screen().setPlayerUserId(2002, GuildInfoBackPost::RankGuildInfo);
    t.screen().show(true);
    // No record was delivered here: the return button lies outside the info panel and works while
    // the screen is still loading.
    t.press("GuildMenbersInfo", "panelPlayerInfo.returnButton");
    EXPECT_FALSE(t.h.panel("GuildMenbersInfo")->isVisible());
    EXPECT_TRUE(t.h.panel("GuildMain")->isVisible());
  }
}
