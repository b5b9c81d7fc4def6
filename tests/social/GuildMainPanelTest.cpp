/*
 * Drives the guild main screen through a headless harness and checks widget texts, toasts,
 * requests and the screen that opens next. The fixture shows the screen, answers its load with a
 * guild record and its members' records, and then reads or taps widgets by their dotted paths.
 * Showing comes before answering, because the screen takes the answer for the guild it is set to.
 * Cases build a new fixture for each row, so toasts and sent requests count from an empty start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "social/GuildScreens.h"
#include "src/Config.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildMenbersInfo.h"
#include "src/UI/Guild/GuildSearch.h"
#include "src/UI/Guild/GuildSetting.h"
#include "src/UI/PlayerOperationPanel.h"
#include "src/UI/Rank/RankPanel.h"

namespace {

// The list holds the information block as well as the members: cell 2 carries the block, and
// member rows start at cell 3.
constexpr const char* kList = "panelMain.panelInfo.listViewPlayer";

// Adds to the shared guild fixture the two ways into this screen, the own guild in the frame and
// another guild from the search list, plus short access to the list's cells.
struct Main : GuildScreens {
  GuildMainPanel& screen() { return GuildMainPanel_getModule(); }
  // The own guild in the frame, loaded with these members' records.
  void openOwnGuild(const std::vector<Msg_Player_Base_DB>& bases) {
    // The guild's member list is built from the same records that answer the look-ups, so each
    // listed member has a record here. A test that wants a member without one calls answerGuild
    // itself.
    std::vector<int64_t> ids;
    for (const auto& base : bases) ids.push_back(base.UserID);
    GuildBGPanel_getModule().show(true);
    answerGuild(guildRecord(kOwnGuild, ids), bases);
  }
  // Another guild opened from the search list.
  void openFromSearch(const Msg_Guild_DB& guild, const std::vector<Msg_Player_Base_DB>& bases) {
    GuildBGPanel_getModule().show(true);
    // The guild id and the back target are set before the child panel opens, so that the load is
    // for this guild and the return button knows to lead to the search list.
    screen().setCurGuildId(guild.ID, GuildInfoBackPost::GuildSearch);
    GuildBGPanel_getModule().openChildPanel(GuildMainPanel::kPath);
    answerGuild(guild, bases);
  }
  WidgetRef cell(int index) { return widget("GuildMain", kList)->getCell(index); }
  // A widget of the information block as the list shows it.
  WidgetRef info(const std::string& path) {
    // Walks one child per dotted part. For "panelVexorDec.btnLeave" the first dot is at 13, which
    // gives "panelVexorDec", and the next search starts at 14. There find returns npos, substr
    // clamps the huge length to the rest of the string, and "btnLeave" is returned.
    WidgetRef node = cell(2)->getChildByName("panelVexorInfo");
    for (size_t start = 0;;) {
      const size_t dot = path.find('.', start);
      node = node->getChildByName(path.substr(start, dot - start));
      if (dot == std::string::npos) return node;
      start = dot + 1;
    }
  }
  void pressInfo(const std::string& path) {
    // Taps go through the harness by the full path from the panel's root, while info() only reads
    // widgets from the cell.
    h.tap("GuildMain", std::string(kList) + ".cell[2].panelVexorInfo." + path);
  }
  bool infoShown() { return seen("GuildMain", "panelMain.panelInfo"); }
};

}  // namespace

// The settings button depends on the player's post, but the leave button shows for all four posts
// tried. Expected labels such as "50368" are text ids, not wording.
TEST(GuildMainPanel, OwnGuildShowsItsInformationAndSettingsOnlyToCaptainAndViceChairman) {
  struct Case {
    int ownPost;
    bool settings;
  };
  for (const Case& c : {Case{E_GUILD_POST_CAPTAIN, true}, Case{E_GUILD_POST_VICECHAIRMAN, true},
                        Case{E_GUILD_POST_ELITE, false}, Case{E_GUILD_POST_NONE, false}}) {
    // A new fixture for each post keeps the records and the drawn list of the last case out of
    // this one.
    Main t;
    t.openOwnGuild({GuildScreens::member(GuildScreens::kOwnUserId, 100, 5, c.ownPost),
                    GuildScreens::member(2002, 50, 5, E_GUILD_POST_NONE)});
    ASSERT_TRUE(t.infoShown()) << c.ownPost;
    EXPECT_EQ(t.info("panelVexorDec.btnSetting")->isVisible(), c.settings) << c.ownPost;
    EXPECT_TRUE(t.info("panelVexorDec.btnLeave")->isVisible()) << c.ownPost;
    EXPECT_EQ(t.info("panelVexorDec.btnLeave.labelTitle")->getText(), "50368") << c.ownPost;
    // The texture is read through HeadlessWidget, so the reference is first turned into a plain
    // pointer for the cast.
    auto leave = dynamic_cast<HeadlessWidget*>(&*t.info("panelVexorDec.btnLeave"));
    EXPECT_EQ(leave->normalTexture(), "res/ui/new_ui/button/btn_3.png");
  }
  Main t;
  t.openOwnGuild({GuildScreens::member(GuildScreens::kOwnUserId, 100, 5, E_GUILD_POST_CAPTAIN)});
  EXPECT_EQ(t.info("panelVexorInfo.labelVexorName")->getText(), "G77");
  EXPECT_EQ(t.info("panelVexorInfo.panelCapNum.labelNum")->getText(), "9000");
  EXPECT_EQ(t.info("panelVexorInfo.panelSendCardNum.labelNum")->getText(), "12");
  EXPECT_EQ(t.info("panelVexorInfo.panelType.labelDec")->getText(), "55001");
  EXPECT_EQ(t.info("panelVexorInfo.panelNeedCapNum.labelNum")->getText(), "400");
  // The 1 is the single member passed above; the guild record lists just the player.
  EXPECT_EQ(t.info("panelVexorInfo.panelMembersNum.labelNum")->getText(), "1/50");
  EXPECT_EQ(t.info("panelVexorDec.labelDec")->getText(), "Welcome");
  // The own guild in the frame was not reached from another screen, so there is nothing to return
  // to.
  EXPECT_FALSE(t.seen("GuildMain", "panelMain.returnButton"));
}

// Medals outrank the rest: the captain has level 9 but only 500 medals and comes last. The other
// three tie at 700 medals and level 4, so the elite 2004 leads by post, and 2005 precedes 3003 by
// user id.
TEST(GuildMainPanel, MembersSortByMedalsLevelPostThenUserIdAndAMissingRecordIsLeftOut) {
  Main t;
  const std::vector<Msg_Player_Base_DB> bases = {
      GuildScreens::member(GuildScreens::kOwnUserId, 500, 9, E_GUILD_POST_CAPTAIN),
      GuildScreens::member(3003, 700, 4, E_GUILD_POST_NONE), GuildScreens::member(2005, 700, 4, E_GUILD_POST_NONE),
      GuildScreens::member(2004, 700, 4, E_GUILD_POST_ELITE)};
  GuildBGPanel_getModule().show(true);
  t.answerGuild(GuildScreens::guildRecord(GuildScreens::kOwnGuild, {GuildScreens::kOwnUserId, 3003, 2005, 2004, 4444}),
                bases);  // 4444's record never comes
  auto list = t.widget("GuildMain", kList);
  // Three leading cells plus five listed members make 8. The member without a record still takes
  // up a cell, though it is not drawn as a row.
  ASSERT_EQ(list->getCellNums(), 8);
  for (int c : {0, 1, 2}) EXPECT_FALSE(t.cell(c)->getChildByName("btnRank")->isVisible()) << c;
  std::vector<std::string> rows;
  // Cells 3 to 6 are the four members whose records came; rank and name are joined, so "1.P2004"
  // checks both the order and the numbering.
  for (int c = 3; c < 7; ++c) {
    WidgetRef row = t.cell(c)->getChildByName("btnRank");
    EXPECT_FALSE(t.widget("GuildMain", std::string(kList) + ".cell[" + std::to_string(c) + "].btnRank")->btnBounced());
    rows.push_back(row->getChildByName("labelRank")->getText() + row->getChildByName("labelPlayerName")->getText());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"1.P2004", "2.P2005", "3.P3003", "4.P1001"}));
  // The cell left over for 4444 has an empty rank label, and the numbering above it has no gap.
  EXPECT_EQ(t.cell(7)->getChildByName("btnRank")->getChildByName("labelRank")->getText(), "");
  WidgetRef first = t.cell(3)->getChildByName("btnRank");
  EXPECT_EQ(first->getChildByName("labelPosition")->getText(), "55012");
  EXPECT_EQ(first->getChildByName("frameCap")->getChildByName("labelCapNum")->getText(), "700");
  EXPECT_EQ(first->getChildByName("frameLV")->getChildByName("labelLV")->getText(), "4");
  EXPECT_EQ(first->getChildByName("frameSendCard")->getChildByName("labelCapNum")->getText(), "3");
}

// The leave button doubles as the join button. It needs both conditions: no own guild (id 0) and
// the rule that allows anyone. The last case has an open guild but a player who is already in
// guild 77, so the button stays hidden.
TEST(GuildMainPanel, AnotherGuildOffersJoiningOnlyWhenOpenAndThePlayerIsInNone) {
  struct Case {
    int64_t ownGuild;
    int rule;
    bool join;
  };
  for (const Case& c : {Case{0, GuildJoinType::AllowAnyPerson, true}, Case{0, GuildJoinType::NeedVerify, false},
                        Case{0, GuildJoinType::CanNotjoin, false},
                        Case{GuildScreens::kOwnGuild, GuildJoinType::AllowAnyPerson, false}}) {
    Main t;
    // The own guild is set before the screen opens, since the button is decided when the
    // information is drawn.
    t.setOwnGuild(c.ownGuild, E_GUILD_POST_NONE);
    t.openFromSearch(GuildScreens::guildRecord(31, {5}, c.rule), {GuildScreens::member(5, 10, 1, E_GUILD_POST_CAPTAIN, 31)});
    ASSERT_TRUE(t.infoShown());
    EXPECT_TRUE(t.seen("GuildMain", "panelMain.returnButton"));
    EXPECT_FALSE(t.info("panelVexorDec.btnSetting")->isVisible());
    EXPECT_EQ(t.info("panelVexorDec.btnLeave")->isVisible(), c.join) << c.rule << " in " << c.ownGuild;
    // With the button hidden there is no title to check and nothing to press.
    if (!c.join) continue;
    EXPECT_EQ(t.info("panelVexorDec.btnLeave.labelTitle")->getText(), "55017");
    t.pressInfo("panelVexorDec.btnLeave");
    const auto sent = sentRequests<Msg_Request_GuildJoin>(t.h);
    ASSERT_EQ(sent.size(), 1u);
    // The request must name the guild on show, 31, and not the player's own id, which is 0 here.
    EXPECT_EQ(sent[0].GuildID, 31);
  }
}

// The number of members decides, not the post: the player is captain in both cases. Alone he gets
// question 55027 and a dissolve request; with a second member he gets 55026 and a quit request.
TEST(GuildMainPanel, LeavingAsksFirstAndDissolvesWhenThePlayerIsTheOnlyMember) {
  struct Case {
    std::vector<Msg_Player_Base_DB> members;
    std::string question;
    bool dissolve;
  };
  const std::vector<Case> cases = {
      {{GuildScreens::member(GuildScreens::kOwnUserId, 1, 1, E_GUILD_POST_CAPTAIN)}, "55027", true},
      {{GuildScreens::member(GuildScreens::kOwnUserId, 1, 1, E_GUILD_POST_CAPTAIN), GuildScreens::member(2002, 1, 1, 0)},
       "55026", false},
  };
  for (const Case& c : cases) {
    Main t;
    t.openOwnGuild(c.members);
    // Opening the guild sends its own load requests; they are cleared so that the check for an
    // empty list below speaks of the button alone.
    t.h.net().clearSent();
    t.pressInfo("panelVexorDec.btnLeave");
    ASSERT_TRUE(t.h.panel("ConfirmPanel")->isVisible());
    EXPECT_EQ(t.widget("ConfirmPanel", "buildingText")->getText(), c.question);
    EXPECT_FALSE(t.widget("ConfirmPanel", "exitButton")->isVisible());
    // The button only asks. A request before the confirm button is pressed would make the question
    // pointless.
    EXPECT_TRUE(t.h.net().sent().empty());
    t.press("ConfirmPanel", "confirmButton");
    // Exactly one of the two requests goes out, so both counts are checked in each case.
    EXPECT_EQ(sentRequests<Msg_Request_GuildDissolve>(t.h).size(), c.dissolve ? 1u : 0u);
    EXPECT_EQ(sentRequests<Msg_Request_GuildQuit>(t.h).size(), c.dissolve ? 0u : 1u);
  }
}

// A cut answer is no answer: the request still waits, so the whole answer after it is the
// player's own, with its toast; after cut ones alone the time-out ends the wait, and the late
// answer only keeps the own guild true.
TEST(GuildMainPanel, JoiningOrLeavingTakesTheWholeAnswerAfterCutOnes) {
  using S = GuildScreens;
  // Quitting and dissolving share this path through the question; joining sends its request
  // straight from the button.
  const auto leave = [](Main& t) {
    t.pressInfo("panelVexorDec.btnLeave");
    t.press("ConfirmPanel", "confirmButton");
  };
  // Each case brings the screen to the point where its request waits; the whole answer is kept as
  // bytes so that cut copies can be made from it.
  struct Case {
    const char* name;
    std::function<void(Main&)> press;
    std::vector<uint8_t> whole;
    std::string ownToast;
    int64_t guildAfter;
  };
  // Success is Ret 0 for joining and quitting but Ret 1 for dissolving. Afterwards the own guild
  // is 31 for the join and 0 for the other two.
  const std::vector<Case> cases = {
      {"join",
       [](Main& t) {
         t.setOwnGuild(0, E_GUILD_POST_NONE);
         t.openFromSearch(S::guildRecord(31, {5}), {S::member(5, 10, 1, E_GUILD_POST_CAPTAIN, 31)});
         t.pressInfo("panelVexorDec.btnLeave");
       },
       encodedReply(Msg_Resp_GuildJoin{.Ret = 0, .GuildDB = S::guildRecord(31, {5, S::kOwnUserId})})
           .bytes,
       "55018", 31},
      {"quit",
       [&](Main& t) {
         // The second member is what turns the leave button into a quit rather than a dissolve.
         t.openOwnGuild({S::member(S::kOwnUserId, 1, 1, E_GUILD_POST_NONE),
                         S::member(2002, 1, 1, E_GUILD_POST_CAPTAIN)});
         leave(t);
       },
       encodedReply(Msg_Resp_GuildQuit{.Ret = 0}).bytes, "55023", 0},
      {"dissolve",
       [&](Main& t) {
         t.openOwnGuild({S::member(S::kOwnUserId, 1, 1, E_GUILD_POST_CAPTAIN)});
         leave(t);
       },
       encodedReply(Msg_Resp_GuildDissolve{.Ret = 1}).bytes, "55022", 0},
  };
  for (const Case& c : cases) {
    for (bool wholeFollows : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (wholeFollows ? ", then whole" : ", then nothing"));
      Main t;
      // Each toast text is set to its own id, so a toast tells which text was chosen.
      for (int id : {55018, 55022, 55023}) t.h.host().texts().texts[id] = std::to_string(id);
      c.press(t);
      // This is 0 for the join and the own guild's id for quit and dissolve; no cut copy may
      // change it.
      const int64_t before = GuildManager_getModule().getGuideSelfID();
      for (const auto& cut : cutCopies(c.whole)) t.h.net().deliver(cut);
      EXPECT_EQ(GuildManager_getModule().getGuideSelfID(), before);
      EXPECT_TRUE(t.toasts().empty());
      if (!wholeFollows) {
        // The loop runs one second more than the limit, because it counts from 0 up to and
        // including it. That carries the wait past its end.
        for (int i = 0; i <= config().requestTimeoutSeconds; ++i) t.h.frame(1);
        EXPECT_EQ(t.toasts(), std::vector<std::string>{"55171"});
      }
      t.h.net().deliver(c.whole);
      EXPECT_EQ(GuildManager_getModule().getGuideSelfID(), c.guildAfter);
      // After the time-out no request waits, so the late answer moves the guild id but adds no
      // toast of its own: 55171 stays the only one.
      EXPECT_EQ(t.toasts(), std::vector<std::string>{wholeFollows ? c.ownToast : "55171"});
    }
  }
}

// The screen is shown directly, with no guild id given to it and no frame to set one. It stays
// hidden and sends no load.
TEST(GuildMainPanel, WithoutAGuildTheScreenDoesNotShow) {
  Main t;
  t.screen().show(true);
  EXPECT_FALSE(t.h.panel("GuildMain")->isVisible());
  EXPECT_TRUE(t.h.net().sent().empty());
}

// A wait ends in one of three ways: the awaited guild arrives, the time runs out with one notice,
// or the screen is hidden without a notice.
TEST(GuildMainPanel, LoadingEndsWithTheGuildOrAfterTheTimeOutAndIgnoresOtherGuilds) {
  Main t;
  GuildBGPanel_getModule().show(true);
  EXPECT_FALSE(t.infoShown());
  EXPECT_TRUE(t.screen().loading());
  // The screen waits for the own guild, so a complete load of guild 31, members included, must not
  // end the wait or be drawn.
  t.deliver(Msg_Resp_GuildInfo{.MsgGuildDB = GuildScreens::guildRecord(31, {5})});
  t.answerLookUps({GuildScreens::member(5, 1, 1, 0, 31)});
  EXPECT_FALSE(t.infoShown());  // another guild's load

  // One second short of the limit there is no notice yet; the next step of 1.5 goes half a second
  // past it.
  t.h.frame(config().requestTimeoutSeconds - 1);
  EXPECT_TRUE(t.toasts().empty());
  t.h.frame(1.5f);
  EXPECT_EQ(t.toasts(), std::vector<std::string>{"55171"});
  EXPECT_FALSE(t.screen().loading());
  t.h.frame(config().requestTimeoutSeconds * 2);
  EXPECT_EQ(t.toasts().size(), 1u);  // one notice per wait

  // A late answer still draws; showing again waits again.
  t.answerGuild(GuildScreens::guildRecord(GuildScreens::kOwnGuild, {GuildScreens::kOwnUserId}),
                {GuildScreens::member(GuildScreens::kOwnUserId, 1, 1, E_GUILD_POST_CAPTAIN)});
  EXPECT_TRUE(t.infoShown());
  // The information from the late answer is already on show, yet a refresh starts a new wait with
  // its own time-out.
  GuildBGPanel_getModule().refreshCurChildPanel();
  EXPECT_TRUE(t.screen().loading());
  GuildBGPanel_getModule().show(false);
  EXPECT_FALSE(t.screen().loading());  // hiding ends the wait without a notice
  // Past the limit again, the count is still 1, so the hidden screen's wait did not run on.
  t.h.frame(config().requestTimeoutSeconds + 1);
  EXPECT_EQ(t.toasts().size(), 1u);
}

TEST(GuildMainPanel, MemberRowsOpenThePopupWhoseProfileButtonOpensTheMemberScreen) {
  Main t;
  t.openOwnGuild({GuildScreens::member(GuildScreens::kOwnUserId, 9, 1, E_GUILD_POST_CAPTAIN),
                  GuildScreens::member(2002, 5, 1, E_GUILD_POST_NONE)});
  // Sorted by medals, the player (9) is in cell 3 and member 2002 (5) in cell 4.
  t.pressInCell("GuildMain", kList, 4, "btnRank");
  ASSERT_TRUE(t.h.panel("PlayerOperationPanel")->isVisible());
  EXPECT_EQ(PlayerOperationPanel_getModule().curUserId(), 2002);
  // The popup was opened from the guild's own list, so it does not offer the way to the guild.
  EXPECT_FALSE(t.seen("PlayerOperationPanel", "contentPanel.operationPanel.guildInfoButton"));
  t.press("PlayerOperationPanel", "contentPanel.operationPanel.playerInfoButton");
  EXPECT_EQ(GuildBGPanel_getModule().curChildPanel(), GuildMenbersInfo::kPath);
  EXPECT_EQ(GuildMenbersInfo_getModule().shownUserId(), 2002);
  // Only the last look-up is checked, since earlier ones may belong to the screen's load.
  EXPECT_EQ(sentRequests<Msg_Request_PlayerDB>(t.h).back().UserID, 2002);
}

// Here the screen stands on its own, outside the guild frame. A member row skips the popup and
// opens the member screen in its place, and the back target is the rank screen.
TEST(GuildMainPanel, OverTheRankScreenMemberRowsOpenTheMemberScreenAndReturnShowsTheRanks) {
  Main r;
  r.screen().setCurGuildId(31, GuildInfoBackPost::RankPanel);
  r.screen().show(true);
  r.answerGuild(GuildScreens::guildRecord(31, {5}), {GuildScreens::member(5, 1, 1, 0, 31)});
  r.pressInCell("GuildMain", kList, 3, "btnRank");
  EXPECT_FALSE(r.h.panel("GuildMain")->isVisible());
  EXPECT_TRUE(r.h.panel("GuildMenbersInfo")->isVisible());
  EXPECT_EQ(GuildMenbersInfo_getModule().shownUserId(), 5);
  // The member screen took over, so the main screen is shown again to reach its return button.
  r.screen().show(true);
  // The flag is put to false first, so that a true value afterwards can only come from the return
  // button.
  RankPanel_getModule().setRandInfoShow(false);
  r.press("GuildMain", "panelMain.returnButton");
  EXPECT_TRUE(RankPanel_getModule().isRandInfoShow());
  EXPECT_FALSE(r.h.panel("GuildMain")->isVisible());
}

// Only a captain or vice chairman sees this button, so the player is loaded as captain.
TEST(GuildMainPanel, SettingsOpenInTheFrame) {
  Main t;
  t.openOwnGuild({GuildScreens::member(GuildScreens::kOwnUserId, 9, 1, E_GUILD_POST_CAPTAIN)});
  t.pressInfo("panelVexorDec.btnSetting");
  EXPECT_EQ(GuildBGPanel_getModule().curChildPanel(), GuildSetting::kPath);
}

// The back target was given when the guild was opened, and the return button follows it by
// changing the frame's child panel.
TEST(GuildMainPanel, ReturnLeadsBackToTheSearchList) {
  Main s;
  s.openFromSearch(GuildScreens::guildRecord(31, {5}), {GuildScreens::member(5, 1, 1, 0, 31)});
  s.press("GuildMain", "panelMain.returnButton");
  EXPECT_EQ(GuildBGPanel_getModule().curChildPanel(), GuildSearch::kPath);
}
