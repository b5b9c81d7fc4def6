/*
 * Checks the small popup that opens over a tapped player row and offers his profile and, when he
 * belongs to a guild, his guild. The fixture puts a row of another screen at known coordinates,
 * opens the popup on it and counts the requests this sends. Whether the guild button appears hangs
 * on the player's base record: a stored one is used at once, a missing one is asked for and may
 * arrive while the popup is open, after it was closed, or never.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/GuildScreens.h"
#include "src/Config.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/PlayerOperationPanel.h"

namespace {

constexpr const char* kPlayerButton = "contentPanel.operationPanel.playerInfoButton";
constexpr const char* kGuildButton = "contentPanel.operationPanel.guildInfoButton";

// A list row of another screen that the popup opens over.
struct Popup : GuildScreens {
  Popup() {
    h.defineLayout("SomeList", {{"list", WidgetKind::Node}, {"list.row", WidgetKind::Button}});
    PanelsManager::instance().createPanel("SomeList", false);
    auto list = h.panel("SomeList");
    list->show(true);
    auto parent = list->widget("list");
    // With anchor points at (0, 0) a position is a corner, not a middle, so the row's centre is a
    // plain sum: 100 + 50 + 80/2 = 190 and 200 + 20 + 40/2 = 240.
    parent->setPosition(100, 200);
    parent->setAnchorPoint({0, 0});
    parent->setContentSize({300, 100});
    row = list->widget("list.row");
    row->setPosition(50, 20);
    row->setAnchorPoint({0, 0});
    row->setContentSize({80, 40});
  }
  PlayerOperationPanel& popup() { return PlayerOperationPanel_getModule(); }
  void open(int64_t userId, bool withGuild = true) { popup().showUserId(WidgetRef(row), userId, withGuild); }
  bool shown() { return h.panel("PlayerOperationPanel")->isVisible(); }
  bool guildOffered() { return seen("PlayerOperationPanel", kGuildButton); }
  float contentHeight() { return widget("PlayerOperationPanel", "contentPanel")->getContentSize().height; }
  Point at(const std::string& path) {
    auto node = widget("PlayerOperationPanel", path);
    return {node->x(), node->y()};
  }
  size_t lookUps() { return sentRequests<Msg_Request_PlayerBaseDB>(h).size(); }
  // The users whose full record the profile asked for.
  std::vector<int64_t> profileLookUps() {
    std::vector<int64_t> ids;
    for (const auto& request : sentRequests<Msg_Request_PlayerDB>(h)) ids.push_back(request.UserID);
    return ids;
  }
  std::shared_ptr<HeadlessWidget> row;
};

}  // namespace

TEST(PlayerOperationPanel, OpensAtTheRowsCentreWithOneButtonOrTwoWhenThePlayerHasAGuild) {
  struct Case {
    const char* name;
    int64_t guild;
    bool two;
  };
  for (const Case& c : {Case{"with a guild", 31, true}, Case{"without one", 0, false}}) {
    Popup t;
    // Storing the record before opening is what keeps the look-up count at zero below. A guild id
    // of 0 is a known answer too, so it is not asked for either.
    PlayerBaseDBs_getModule().savePlayerBaseDB(GuildScreens::member(2002, 1, 1, 0, c.guild));
    t.open(2002);
    ASSERT_TRUE(t.shown()) << c.name;
    EXPECT_EQ(t.at("contentPanel"), (Point{190, 240})) << c.name;
    EXPECT_EQ(t.guildOffered(), c.two) << c.name;
    EXPECT_FLOAT_EQ(t.contentHeight(), c.two ? 120 : 60) << c.name;
    // One button sits at y 11 in a panel 60 high; with two the panel grows to 120 and they sit at
    // 16 and 67, so the player button moves as well.
    EXPECT_EQ(t.at(kPlayerButton), c.two ? (Point{36, 16}) : (Point{36, 11})) << c.name;
    if (c.two) {
      EXPECT_EQ(t.at(kGuildButton), (Point{36, 67}));
    }
    EXPECT_EQ(t.lookUps(), 0u) << c.name;
  }
}

TEST(PlayerOperationPanel, AStrangersRecordIsFetchedAndTheSecondButtonComesWithIt) {
  Popup t;
  t.open(5005);
  EXPECT_FALSE(t.guildOffered());
  ASSERT_EQ(t.lookUps(), 1u);
  EXPECT_EQ(sentRequests<Msg_Request_PlayerBaseDB>(t.h)[0].UserIDs, std::vector<int64_t>{5005});
  t.answerLookUps({GuildScreens::member(5005, 1, 1, 0, 31)});
  EXPECT_TRUE(t.guildOffered());

  // The guild button opens the guild screen's search tab on that guild.
  t.press("PlayerOperationPanel", kGuildButton);
  EXPECT_FALSE(t.shown());
  EXPECT_EQ(GuildBGPanel_getModule().getSelBtnTag(), GuildMainBtnTag::SearchGuild);
  EXPECT_EQ(GuildBGPanel_getModule().curChildPanel(), GuildMainPanel::kPath);
  EXPECT_EQ(GuildMainPanel_getModule().getCurGuildId(), 31);
  EXPECT_EQ(GuildMainPanel_getModule().backTarget(), GuildInfoBackPost::GuildSearch);
}

// A record the server does not give is asked for once more, then no longer: the popup keeps its
// one row, and neither a reply nor a time-out starts another request.
TEST(PlayerOperationPanel, ARecordTheServerDoesNotGiveIsAskedForOnceMore) {
  Popup t;
  t.open(5005);
  ASSERT_EQ(t.lookUps(), 1u);
  t.deliver(Msg_Resp_PlayerBaseDB{.Len = 0});  // none of the players asked for
  EXPECT_EQ(t.lookUps(), 1u);
  // The empty reply did not start a request by itself; the second goes out while these frames run.
  // They span several time-outs, so a popup that kept retrying would pass two.
  for (int i = 0; i < 4 * (config().requestTimeoutSeconds + 1); ++i) t.h.frame(1);
  EXPECT_EQ(t.lookUps(), 2u);
  EXPECT_TRUE(t.shown());
  EXPECT_FALSE(t.guildOffered());
  EXPECT_TRUE(t.toasts().empty());
}

// The popup's look-up and a guild's member load in flight together each get their own answer,
// matched by the players it carries, in whichever order the answers come; one that never comes
// shifts none of the others.
TEST(PlayerOperationPanel, LookUpsInFlightTogetherEachGetTheirOwnAnswer) {
  using S = GuildScreens;
  const Msg_Resp_PlayerBaseDB popupAnswer{.Len = 1,
                                          .MsgPlayerBaseDB = {S::member(5005, 1, 1, 0, 31)}};
  const Msg_Resp_PlayerBaseDB guildAnswer{
      .Len = 2,
      .MsgPlayerBaseDB = {S::member(S::kOwnUserId, 50, 5, E_GUILD_POST_CAPTAIN),
                          S::member(2002, 40, 5, 0)}};
  struct Case {
    const char* name;
    std::vector<const Msg_Resp_PlayerBaseDB*> answers;
  };
  const std::vector<Case> cases = {
      {"the popup's answer first", {&popupAnswer, &guildAnswer}},
      {"the guild's answer first", {&guildAnswer, &popupAnswer}},
      {"the popup's answer never comes", {&guildAnswer}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Popup t;
    t.open(5005);
    GuildBGPanel_getModule().show(
        true);  // the own guild's screen loads the guild, then its members
    t.deliver(
        Msg_Resp_GuildInfo{.MsgGuildDB = S::guildRecord(S::kOwnGuild, {S::kOwnUserId, 2002})});
    // One look-up is the popup's for 5005, the other the guild's for its two members; both are
    // open before either is answered.
    ASSERT_EQ(t.lookUps(), 2u);
    for (const Msg_Resp_PlayerBaseDB* answer : c.answers) t.deliver(*answer);
    EXPECT_TRUE(t.seen("GuildMain", "panelMain.panelInfo"));
    // Two answers mean the popup's own was among them. With the guild's alone, the guild screen
    // must load and the popup must not take that answer for its own.
    EXPECT_EQ(t.guildOffered(), c.answers.size() == 2);
    EXPECT_EQ(t.lookUps(), 2u);
  }
}

TEST(PlayerOperationPanel, ClosedBeforeTheRecordCameItStaysClosed) {
  Popup late;
  late.open(6006);
  late.press("PlayerOperationPanel", "touchLayout");
  late.answerLookUps({GuildScreens::member(6006, 1, 1, 0, 31)});
  EXPECT_FALSE(late.shown());
  // The button's own flag is read here, which shows that the late record did not switch it on
  // behind the closed popup.
  EXPECT_FALSE(late.widget("PlayerOperationPanel", kGuildButton)->isVisible());
}

TEST(PlayerOperationPanel, WithoutTheGuildButtonNothingIsFetched) {
  Popup t;
  t.open(5005, false);
  EXPECT_FALSE(t.guildOffered());
  EXPECT_EQ(t.lookUps(), 0u);
  // Even a stored record with guild 31 does not bring the button: the opener's flag outweighs it.
  PlayerBaseDBs_getModule().savePlayerBaseDB(GuildScreens::member(2002, 1, 1, 0, 31));
  t.open(2002, false);
  EXPECT_FALSE(t.guildOffered());
}

TEST(PlayerOperationPanel, AnOpenersActionReplacesTheProfileOnceAndATapOutsideDoesNothing) {
  Popup t;
  std::vector<int64_t> chosen;
  t.open(2002, false);
  // The function is handed over once the popup is open and serves that opening. The press runs it
  // with the popup's user id in place of the profile request.
  t.popup().setPlayerInfoFunc([&chosen](int64_t userId) { chosen.push_back(userId); });
  t.press("PlayerOperationPanel", kPlayerButton);
  EXPECT_EQ(chosen, std::vector<int64_t>{2002});
  EXPECT_TRUE(t.profileLookUps().empty());
  EXPECT_FALSE(t.shown());

  t.open(3003);  // the next opener gets the profile
  t.press("PlayerOperationPanel", kPlayerButton);
  EXPECT_EQ(chosen.size(), 1u);
  EXPECT_EQ(t.profileLookUps(), std::vector<int64_t>{3003});

  t.open(4004);
  t.popup().setPlayerInfoFunc([&chosen](int64_t userId) { chosen.push_back(userId); });
  // A tap outside runs neither the function nor the profile, so both lists stay as the earlier
  // presses left them.
  t.press("PlayerOperationPanel", "touchLayout");
  EXPECT_FALSE(t.shown());
  EXPECT_EQ(chosen.size(), 1u);
  EXPECT_EQ(t.profileLookUps(), std::vector<int64_t>{3003});
}
