/*
 * Checks the captain's guild settings: what they show, how the buttons change the draft, and which
 * requests a save sends. The helper struct reaches the screen the way a player does, through the
 * main guild screen, and then empties the list of sent messages, so the tests count just what the
 * settings send. Edits stay on the screen until btnCreate compares them with the stored guild. The
 * current child panel tells whether the settings are still open or the main screen is back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "social/GuildScreens.h"
#include "src/CommonUITool.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildSetting.h"

namespace {

// The captain opens the settings from his guild's main screen.
struct Settings : GuildScreens {
  // The order matters: the guild screen must be shown and have its guild answer before the
  // settings button in cell 2 can be pressed. Pass another record to open the settings on a guild
  // with other stored values.
  explicit Settings(Msg_Guild_DB own = guildRecord(kOwnGuild, {kOwnUserId})) {
    GuildBGPanel_getModule().show(true);
    answerGuild(own, {member(kOwnUserId, 1, 1, E_GUILD_POST_CAPTAIN)});
    h.tap("GuildMain", "panelMain.panelInfo.listViewPlayer.cell[2].panelVexorInfo.panelVexorDec.btnSetting");
    // Opening the screens may send requests of its own; dropped here, they cannot be counted as
    // part of a save.
    h.net().clearSent();
  }
  std::string shows(const std::string& path) { return widget("GuildSetting", "panelCreate." + path)->getText(); }
  void type(const std::string& text) { EXPECT_TRUE(h.type("GuildSetting", "panelCreate.panelVexorDec.labelDec", text)); }
  void tap(const std::string& button) { press("GuildSetting", "panelCreate." + button); }
  const std::string& child() { return GuildBGPanel_getModule().curChildPanel(); }
  // Looks at the two kinds of request a save can send; other messages do not count.
  bool savedNothing() {
    return sentRequests<Msg_Request_GuildAnnounce>(h).empty() && sentRequests<Msg_Request_GuildJoinLimit>(h).empty();
  }
};

}  // namespace

TEST(GuildSetting, ShowsTheOwnGuildAndHidesTheEmblemButton) {
  Settings t;
  ASSERT_EQ(t.child(), GuildSetting::kPath);
  EXPECT_EQ(t.shows("panelVexorName.labelName"), "G77");
  EXPECT_EQ(t.shows("panelVexorDec.labelDec"), "Welcome");
  // Texts appear as their ids here: 55001 is the open rule and 55003 the closed one.
  EXPECT_EQ(t.shows("panelType.labelDec"), "55001");
  EXPECT_EQ(t.shows("panelNeedCap.labelNum"), "400");
  EXPECT_FALSE(t.seen("GuildSetting", "panelCreate.panelChooseIcon.btnLook"));
  EXPECT_EQ(t.widget("GuildSetting", "panelCreate.panelChooseIcon.iconVexor")->getTexture(),
            CommonUITool_getModule().getIconResByGuildIconId(10203).bottom);
}

TEST(GuildSetting, SavingSendsOnlyWhatChangedAndOpensTheMainScreenWhenDone) {
  struct Case {
    const char* name;
    std::function<void(Settings&)> edit;
    size_t announcements, joinLimits;
  };
  // The last case shows that a save compares values and keeps no mark of having been edited: the
  // limit goes from 400 to 600 and back to 400, and nothing is sent.
  const std::vector<Case> cases = {
      {"nothing changed", [](Settings&) {}, 0, 0},
      {"announcement", [](Settings& t) { t.type("Raid tonight"); }, 1, 0},
      {"medal limit", [](Settings& t) { t.tap("btnNextNum"); }, 0, 1},
      {"rule and text", [](Settings& t) { t.tap("btnNext"); t.type("Closed"); }, 1, 1},
      {"changed and changed back", [](Settings& t) { t.tap("btnNextNum"); t.tap("btnReturnNum"); }, 0, 0},
  };
  for (const Case& c : cases) {
    Settings t;
    c.edit(t);
    t.tap("btnCreate");
    EXPECT_EQ(sentRequests<Msg_Request_GuildAnnounce>(t.h).size(), c.announcements) << c.name;
    EXPECT_EQ(sentRequests<Msg_Request_GuildJoinLimit>(t.h).size(), c.joinLimits) << c.name;
    // With nothing to send, no answer will come, so the main screen must open at once. Otherwise
    // the settings stay until the answers arrive.
    const bool sent = c.announcements + c.joinLimits > 0;
    EXPECT_EQ(t.child(), sent ? GuildSetting::kPath : GuildMainPanel::kPath) << c.name;
    if (!sent) continue;
    // One answer for each kind of request sent; the panel is looked at after the last of them, so
    // "rule and text" gets both first.
    if (c.announcements) t.deliver(Msg_Resp_GuildAnnounce{.Announce = "x"});
    if (c.joinLimits) t.deliver(Msg_Resp_GuildJoinLimit{.Limit_Medal = 600});
    EXPECT_EQ(t.child(), GuildMainPanel::kPath) << c.name;
  }
  // The settings always send a level limit of 0: a guild with another one sends the rules.
  Msg_Guild_DB leveled = GuildScreens::guildRecord(GuildScreens::kOwnGuild, {GuildScreens::kOwnUserId});
  leveled.Limit_Lvl = 10;
  Settings t(leveled);
  t.tap("btnCreate");
  const auto rules = sentRequests<Msg_Request_GuildJoinLimit>(t.h);
  ASSERT_EQ(rules.size(), 1u);
  // Both limits travel in one message: the level goes from 10 to 0 while the medals keep their
  // stored 400.
  EXPECT_EQ(rules[0].Limit_Lvl, 0);
  EXPECT_EQ(rules[0].Limit_Medal, 400);
}

TEST(GuildSetting, AnEmptyAnnouncementShowsItsPlaceholderWhichSavesAsUnchanged) {
  Msg_Guild_DB silent = GuildScreens::guildRecord(GuildScreens::kOwnGuild, {GuildScreens::kOwnUserId});
  silent.Announce = "";
  Settings t(silent);
  // The placeholder is drawn into the same label that holds the announcement. If the save took it
  // for typed text, "55015" would go out as the new announcement.
  EXPECT_EQ(t.shows("panelVexorDec.labelDec"), "55015");
  t.tap("btnCreate");
  EXPECT_TRUE(t.savedNothing());
  EXPECT_EQ(t.child(), GuildMainPanel::kPath);
}

TEST(GuildSetting, RuleButtonsToggleBetweenOpenAndClosed) {
  struct Case {
    int stored;
    const char* button;
    std::string after;
  };
  // With two choices both buttons lead to the other one. NeedVerify is neither of them, so there
  // the direction decides: next gives open, return gives closed.
  const std::vector<Case> cases = {
      {GuildJoinType::CanNotjoin, "btnReturn", "55001"},     {GuildJoinType::CanNotjoin, "btnNext", "55001"},
      {GuildJoinType::AllowAnyPerson, "btnNext", "55003"},   {GuildJoinType::AllowAnyPerson, "btnReturn", "55003"},
      {GuildJoinType::NeedVerify, "btnNext", "55001"},       {GuildJoinType::NeedVerify, "btnReturn", "55003"},
  };
  for (const Case& c : cases) {
    Settings t(GuildScreens::guildRecord(GuildScreens::kOwnGuild, {GuildScreens::kOwnUserId}, c.stored));
    t.tap(c.button);
    EXPECT_EQ(t.shows("panelType.labelDec"), c.after) << c.stored << " " << c.button;
  }
}

TEST(GuildSetting, ReturnDropsTheEditsAndAnUncachedGuildLeavesTheFieldsAsTheyWere) {
  Settings t;
  t.tap("btnNextNum");
  t.tap("returnButton");
  EXPECT_EQ(t.child(), GuildMainPanel::kPath);
  EXPECT_TRUE(t.savedNothing());

  // Without the cached record the reopened screen has nothing to draw from and keeps its old
  // widgets. The 600 below is the dropped edit, one step up from 400.
  GuildDBs_getModule().delGuildDB(GuildScreens::kOwnGuild);
  GuildBGPanel_getModule().openChildPanel(GuildSetting::kPath);
  EXPECT_EQ(t.shows("panelNeedCap.labelNum"), "600");  // as last drawn
  GuildSetting_getModule().refreshGuildIcon(30302);  // drawn only
  EXPECT_EQ(t.widget("GuildSetting", "panelCreate.panelChooseIcon.iconVexor")->getTexture(),
            CommonUITool_getModule().getIconResByGuildIconId(30302).bottom);
  // Nothing was cleared since the settings first opened, so this covers the dropped edit, the
  // reopening and the icon change together.
  EXPECT_TRUE(t.savedNothing());
}
