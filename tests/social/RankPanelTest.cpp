/*
 * Drives the rank screen as a player would, by tapping tabs, ranges, page buttons and rows, and
 * checks what it asks the server for and what it then shows. The usual path is a tap, a request,
 * an empty screen while the page is missing, and a drawn list once the answer is delivered. Each
 * list remembers its own page, and -1 stands for the own page until an answer names it. Pages
 * shown count from 1, pages asked for from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "social/GuildScreens.h"
#include "social/RankPages.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/PlayerOperationPanel.h"
#include "src/UI/Rank/RankManager.h"
#include "src/UI/Rank/RankPanel.h"

namespace {

using namespace RankObjectType;
using RankRangeType::Local;
using RankRangeType::World;

// The trailing dot lets a child's name be appended directly.
constexpr const char* kInfo = "panelRank.panelInfo.";

// The rank screen as the home screen opens it, over the guild screens' player and texts; the
// own rank lines read "Rank <value>" and "Guild rank <value>".
struct RankScreen : GuildScreens {
  RankScreen() {
    h.host().texts().texts[50472] = "Rank %s";
    h.host().texts().texts[50473] = "Guild rank %s";
    // This is the right-hand number of a guild row's member label, as in "20/50".
    h.host().gameXml().guildPlayerNumMax = 50;
  }
  RankPanel& screen() { return RankPanel_getModule(); }
  void open() { screen().show(true); }
  // Reads the text whether or not the widget can be seen; the helpers below ask sees() first and
  // give "" for a hidden one, so a stale text does not pass for a shown one.
  std::string at(const std::string& path) { return widget("RankPanel", path)->getText(); }
  bool sees(const std::string& path) { return seen("RankPanel", path); }
  std::string pageLabel() { return sees(std::string(kInfo) + "panelPage") ? at(std::string(kInfo) + "panelPage.labelPageNum") : ""; }
  std::string ownRank() { return sees("panelRank.labelOurRank") ? at("panelRank.labelOurRank") : ""; }
  void tap(const std::string& path) { press("RankPanel", path); }
  void tapRow(const std::string& list, int row) { pressInCell("RankPanel", kInfo + list, row, "btnRank"); }
  std::string row(const std::string& list, int index, const std::string& path) {
    // For list "listViewPlayer", index 3 and path "labelRank" this gives
    // panelRank.panelInfo.listViewPlayer.cell[3].btnRank.labelRank.
    return at(std::string(kInfo) + list + ".cell[" + std::to_string(index) + "].btnRank." + path);
  }
  bool rowSees(const std::string& list, int index, const std::string& path) {
    return sees(std::string(kInfo) + list + ".cell[" + std::to_string(index) + "].btnRank." + path);
  }
  // The lists a player sees.
  std::vector<std::string> listsShown() {
    // The order is that of the names below, not of opening. Tests compare the whole vector, so a
    // second list left visible by mistake fails them too.
    std::vector<std::string> shown;
    for (const char* list : {"listViewPlayer", "listViewVexor", "listViewBattle"}) {
      if (sees(std::string(kInfo) + list)) shown.push_back(list);
    }
    return shown;
  }
  // The page each rank request asked for, in the order sent, for the request table M.
  template <class M>
  std::vector<int> asked() {
    std::vector<int> pages;
    // The page types differ between requests: the own page comes out as -1 for players and as 255
    // for guilds, whose page is an unsigned byte.
    for (const M& request : sentRequests<M>(h)) pages.push_back(static_cast<int>(request.Page));
    return pages;
  }
};

std::vector<int64_t> ids(int64_t first, int count) {
  // ids(31, 4) gives 31, 32, 33, 34; a count of 0 gives an empty list.
  std::vector<int64_t> list;
  for (int i = 0; i < count; ++i) list.push_back(first + i);
  return list;
}

}  // namespace

TEST(RankPanel, FirstOpeningWaitsForTheLocalPlayerPageThenShowsItsRowsAndTheOwnRank) {
  RankScreen t;
  t.open();
  EXPECT_EQ(t.asked<Msg_Request_ArenaRank>(), std::vector<int>{0});
  EXPECT_TRUE(t.listsShown().empty());
  EXPECT_EQ(t.pageLabel(), "");
  EXPECT_EQ(t.ownRank(), "");
  EXPECT_FALSE(t.sees("panelRank.panelTab.btnTabFriend"));  // the combat tab is not offered

  // Four players are the least that show both cases of the medal rule. The first alone gets a
  // guild, so rows 0 and 1 cover both name layouts.
  auto answer = playerPage<Msg_Resp_ArenaRank>(212, 0, 9, ids(31, 4));
  answer.PlayerDBs[0].GuildName = "Lions";
  answer.PlayerDBs[0].Medal = 4100;
  answer.PlayerDBs[0].Lvl = 12;
  answer.PlayerDBs[0].ArenaLvl = 6;
  t.deliver(answer);
  EXPECT_EQ(t.listsShown(), std::vector<std::string>{"listViewPlayer"});
  EXPECT_EQ(t.pageLabel(), "1/9");
  EXPECT_EQ(t.ownRank(), "Rank 212");
  EXPECT_TRUE(t.sees("panelRank.btnGoOur"));

  // Places 1 to 3 wear the medals, the fourth none.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(t.rowSees("listViewPlayer", i, "iconRank")) << i;
    EXPECT_EQ(t.widget("RankPanel", std::string(kInfo) + "listViewPlayer.cell[" + std::to_string(i) + "].btnRank.iconRank")
                  ->getTexture(),
              "res/ui/new_ui/icon/icon_" + std::to_string(i + 1) + ".png");
  }
  EXPECT_FALSE(t.rowSees("listViewPlayer", 3, "iconRank"));
  // The place is the row index plus one on the first page: index 3 reads "4.".
  EXPECT_EQ(t.row("listViewPlayer", 3, "labelRank"), "4.");

  // A player in a guild shows it beside his name; one without shows his name alone.
  EXPECT_TRUE(t.rowSees("listViewPlayer", 0, "panelHaveVexor"));
  EXPECT_FALSE(t.rowSees("listViewPlayer", 0, "labelPlayerNameNoVexor"));
  EXPECT_EQ(t.row("listViewPlayer", 0, "panelHaveVexor.labelPlayerName"), "P31");
  EXPECT_EQ(t.row("listViewPlayer", 0, "panelHaveVexor.labelVexorName"), "Lions");
  EXPECT_EQ(t.row("listViewPlayer", 0, "frameCap.labelCapNum"), "4100");
  EXPECT_EQ(t.row("listViewPlayer", 0, "frameLV.labelLV"), "12");
  // The arena level picks the picture behind the player's level, so level 6 must appear in the
  // texture's name.
  EXPECT_NE(t.widget("RankPanel", std::string(kInfo) + "listViewPlayer.cell[0].btnRank.frameLV")->getTexture().find("arena_6"),
            std::string::npos);
  EXPECT_FALSE(t.rowSees("listViewPlayer", 1, "panelHaveVexor"));
  EXPECT_EQ(t.row("listViewPlayer", 1, "labelPlayerNameNoVexor"), "P32");
}

TEST(RankPanel, EachTabAndRangeAsksForItsFirstPageAndShowsItInItsList) {
  struct Case {
    const char* name;
    int object, range;
    std::string list, ownRank;
  };
  // The sixth pair, the players of the own server, is what the screen opens on and has its own
  // test above.
  const std::vector<Case> cases = {
      {"players of all servers", Player, World, "listViewPlayer", "Rank 7"},
      {"guilds of the server", Guild, Local, "listViewVexor", "Guild rank 7"},
      {"guilds of all servers", Guild, World, "listViewVexor", "Guild rank 7"},
      {"combat power of the server", Combat, Local, "listViewBattle", "Rank 7"},
      {"combat power of all servers", Combat, World, "listViewBattle", "Rank 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RankScreen t;
    t.open();
    // Opening has already asked for the local players' page 0; dropping that request leaves the
    // ones caused by the taps below.
    t.h.net().clearSent();
    // The combat tab is hidden: its list is reached where a caller selects it.
    if (c.object == Guild) t.tap("panelRank.panelTab.btnTabVexor");
    if (c.object == Combat) t.screen().setCurObjectType(Combat);
    // The range is tapped after the tab, so a world case passes through the tab's local list
    // first. That list's request is of another type and does not disturb the expectation.
    if (c.range == World) t.tap(std::string(kInfo) + "panelChooseBtn.btnWorld");
    EXPECT_TRUE(t.listsShown().empty());
    // Object and range are packed into one number so that a single switch can tell the pairs
    // apart: Guild, type 2, gives 20 plus the range. The default is combat power of all servers.
    switch (c.object * 10 + c.range) {
      case Player * 10 + World:
        EXPECT_EQ(t.asked<Msg_Request_ArenaRankWorld>(), std::vector<int>{0});
        t.deliver(playerPage<Msg_Resp_ArenaRankWorld>(7, 0, 2, {5, 6}));
        break;
      case Guild * 10 + Local:
        EXPECT_EQ(t.asked<Msg_Request_GuildRank>(), std::vector<int>{0});
        // Rank 7 is passed to replace the helper's default of 3, so that all cases expect the same
        // number.
        t.deliver(guildPage(0, 2, {5, 6}, 7));
        break;
      case Guild * 10 + World:
        EXPECT_EQ(t.asked<Msg_Request_GuildRankWorld>(), std::vector<int>{0});
        t.deliver(worldGuildPage(0, 2, {5, 6}, 7));
        break;
      case Combat * 10 + Local:
        EXPECT_EQ(t.asked<Msg_Request_CombatRank>(), std::vector<int>{0});
        t.deliver(playerPage<Msg_Resp_CombatRank>(7, 0, 2, {5, 6}));
        break;
      default:
        EXPECT_EQ(t.asked<Msg_Request_CombatRankWorld>(), std::vector<int>{0});
        t.deliver(playerPage<Msg_Resp_CombatRankWorld>(7, 0, 2, {5, 6}));
    }
    EXPECT_EQ(t.listsShown(), std::vector<std::string>{c.list});
    EXPECT_EQ(t.widget("RankPanel", kInfo + c.list)->getCellNums(), 2);
    EXPECT_EQ(t.pageLabel(), "1/2");
    EXPECT_EQ(t.ownRank(), c.ownRank);
    // The chosen tab and range are marked, the others not.
    const std::string tab = c.object == Player ? "btnTabAllPlayer" : c.object == Guild ? "btnTabVexor" : "btnTabFriend";
    // One unchosen tab is enough to compare with: the guild tab, or the player tab when the guild
    // tab is the chosen one.
    const std::string other = c.object == Guild ? "btnTabAllPlayer" : "btnTabVexor";
    EXPECT_TRUE(t.widget("RankPanel", "panelRank.panelTab." + tab + ".iconChoose")->isVisible());
    EXPECT_FALSE(t.widget("RankPanel", "panelRank.panelTab." + other + ".iconChoose")->isVisible());
    // The chosen tab's title is drawn slightly larger than the others, 0.75 against 0.7.
    EXPECT_FLOAT_EQ(t.widget("RankPanel", "panelRank.panelTab." + tab + ".labelTitle")->scale(), 0.75f);
    EXPECT_FLOAT_EQ(t.widget("RankPanel", "panelRank.panelTab." + other + ".labelTitle")->scale(), 0.7f);
    const std::string range = c.range == World ? "btnWorld" : "btnOurCity";
    const std::string otherRange = c.range == World ? "btnOurCity" : "btnWorld";
    // The inner brackets are needed: kInfo and the literal are both plain character pointers,
    // which cannot be added, so the std::string has to join first.
    EXPECT_EQ(t.widget("RankPanel", kInfo + ("panelChooseBtn." + range))->normalTexture(), "res/ui/new_ui/button/btn_10.png");
    EXPECT_EQ(t.widget("RankPanel", kInfo + ("panelChooseBtn." + otherRange))->normalTexture(), "res/ui/new_ui/button/btn_9.png");
  }
}

TEST(RankPanel, GuildRowsTellTheJoinRuleOnlyOnTheServerListAndCombatRowsShowCombatPower) {
  RankScreen t;
  t.open();
  t.tap("panelRank.panelTab.btnTabVexor");
  // Guild 20 gets 20 members and 200 trophies from the helper, which the row shows as "20/50" and
  // "200".
  t.deliver(guildPage(0, 1, {20}));
  EXPECT_EQ(t.row("listViewVexor", 0, "labelVexorName"), "G20");
  EXPECT_EQ(t.row("listViewVexor", 0, "labelDec"), "55002");
  EXPECT_TRUE(t.rowSees("listViewVexor", 0, "labelTips"));
  EXPECT_EQ(t.row("listViewVexor", 0, "labelMembersNum"), "20/50");
  EXPECT_EQ(t.row("listViewVexor", 0, "frameCap.labelCapNum"), "200");

  t.tap(std::string(kInfo) + "panelChooseBtn.btnWorld");
  t.deliver(worldGuildPage(0, 1, {21}));
  EXPECT_EQ(t.row("listViewVexor", 0, "labelVexorName"), "G21");
  // The same row showed a join rule a moment ago, so the world list has to hide the labels and not
  // just leave them unfilled.
  EXPECT_FALSE(t.rowSees("listViewVexor", 0, "labelDec"));
  EXPECT_FALSE(t.rowSees("listViewVexor", 0, "labelTips"));
  EXPECT_EQ(t.row("listViewVexor", 0, "labelMembersNum"), "40/50");

  // Selecting another object keeps the range, so the combat list comes up for all servers and
  // takes the world answer below.
  t.screen().setCurObjectType(Combat);
  auto combat = playerPage<Msg_Resp_CombatRankWorld>(1, 0, 1, {8});
  // Combat and Medal are given different values because the same label shows trophies in the
  // player list and combat power here.
  combat.PlayerDBs[0].Combat = 98765;
  combat.PlayerDBs[0].Medal = 11;
  t.deliver(combat);
  EXPECT_EQ(t.row("listViewBattle", 0, "frameCap.labelCapNum"), "98765");
}

TEST(RankPanel, PagingStaysWithinTheListAndKnownPagesShowAtOnce) {
  RankScreen t;
  t.open();
  // Three pages mean the valid pages are 0, 1 and 2, and the screen stands on 0.
  t.deliver(playerPage<Msg_Resp_ArenaRank>(3, 0, 3, {1}));
  t.h.net().clearSent();
  for (const char* button : {"btnReturn", "btnReturnTop"}) t.tap(std::string(kInfo) + "panelPage." + button);
  EXPECT_TRUE(t.h.net().sent().empty()) << "nothing before page 0";

  t.tap(std::string(kInfo) + "panelPage.btnNext");
  EXPECT_EQ(t.asked<Msg_Request_ArenaRank>(), std::vector<int>{1});
  EXPECT_TRUE(t.listsShown().empty());
  EXPECT_EQ(t.pageLabel(), "1/3");  // the page count is known: the bar stays
  t.deliver(playerPage<Msg_Resp_ArenaRank>(3, 1, 3, ids(51, 2)));
  EXPECT_EQ(t.pageLabel(), "2/3");
  // Places run on across pages: row index 1 on page 1 is one full page plus 2.
  EXPECT_EQ(t.row("listViewPlayer", 1, "labelRank"), std::to_string(MAX_RANK_PAGE_NUM + 2) + ".");
  // Medals go by place, not by row: the first row here comes right after a full page.
  EXPECT_FALSE(t.rowSees("listViewPlayer", 0, "iconRank"));

  t.tap(std::string(kInfo) + "panelPage.btnNextDown");
  EXPECT_EQ(t.asked<Msg_Request_ArenaRank>(), (std::vector<int>{1, 2}));
  t.deliver(playerPage<Msg_Resp_ArenaRank>(3, 2, 3, {9}));
  t.h.net().clearSent();
  for (const char* button : {"btnNext", "btnNextDown"}) t.tap(std::string(kInfo) + "panelPage." + button);
  EXPECT_TRUE(t.h.net().sent().empty()) << "nothing after the last page";
  EXPECT_EQ(t.pageLabel(), "3/3");

  // Jumps from page 2 straight to page 0. Page 0 is still stored, so it is drawn without a
  // request.
  t.tap(std::string(kInfo) + "panelPage.btnReturnTop");
  EXPECT_TRUE(t.h.net().sent().empty());
  EXPECT_EQ(t.pageLabel(), "1/3");
  EXPECT_EQ(t.listsShown(), std::vector<std::string>{"listViewPlayer"});
}

TEST(RankPanel, AnUnrankedPlayerSeesTheRowsOfAllPagesAsHisBound) {
  struct Case {
    const char* name;
    bool guilds;
    uint8_t pageCount;
    std::string ownRank, pageLabel;
  };
  // The own rank is 0 in these answers, meaning not ranked, and the line shows pages times rows
  // per page as a lower bound. Guild pages have their own row limit. A count of 0 pages is treated
  // as one page, which gives one page of rows and "1/1".
  const std::vector<Case> cases = {
      {"players, 7 pages", false, 7, "Rank >" + std::to_string(7 * MAX_RANK_PAGE_NUM), "1/7"},
      {"guilds, 3 pages", true, 3, "Guild rank >" + std::to_string(3 * MAX_GUILD_RANK_PAGE_NUM), "1/3"},
      {"players, no page", false, 0, "Rank >" + std::to_string(MAX_RANK_PAGE_NUM), "1/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RankScreen t;
    t.open();
    if (c.guilds) {
      t.tap("panelRank.panelTab.btnTabVexor");
      // The last argument sets the rank to 0; without it the helper's 3 would make the guild a
      // ranked one.
      t.deliver(guildPage(0, c.pageCount, {}, 0));
    } else {
      t.deliver(playerPage<Msg_Resp_ArenaRank>(0, 0, c.pageCount, {}));
    }
    EXPECT_EQ(t.ownRank(), c.ownRank);
    EXPECT_EQ(t.pageLabel(), c.pageLabel);
    // There is no own page to go to without a rank, so the button is hidden.
    EXPECT_FALSE(t.sees("panelRank.btnGoOur"));
  }
}

TEST(RankPanel, GoingToTheOwnPageAsksForItAndTakesThePageTheAnswerNames) {
  RankScreen t;
  t.open();
  t.deliver(playerPage<Msg_Resp_ArenaRank>(212, 0, 9, {1}));
  t.h.net().clearSent();
  t.tap("panelRank.btnGoOur");
  EXPECT_EQ(t.asked<Msg_Request_ArenaRank>(), std::vector<int>{-1});
  EXPECT_TRUE(t.listsShown().empty());
  // The page bar goes away although the count of 9 is known, since the current page has no number
  // yet. When paging to a numbered page the bar stays.
  EXPECT_EQ(t.pageLabel(), "");
  EXPECT_EQ(t.screen().getCurPage(), -1);

  t.deliver(playerPage<Msg_Resp_ArenaRank>(212, 4, 9, ids(201, 12)));
  // The screen takes over page 4 from the answer, so paging on from here works with a real number.
  EXPECT_EQ(t.screen().getCurPage(), 4);
  EXPECT_EQ(t.pageLabel(), "5/9");
  // Twelve rows were sent, so index 11 is the last: four full pages come before it, then 12 more
  // places.
  EXPECT_EQ(t.row("listViewPlayer", 11, "labelRank"), std::to_string(4 * MAX_RANK_PAGE_NUM + 12) + ".");
}

TEST(RankPanel, AnAnswerDrawsOnlyThePageCurrentWhenItArrives) {
  RankScreen t;
  t.open();
  t.deliver(playerPage<Msg_Resp_ArenaRank>(212, 0, 9, {1}));
  // Both lists end up waiting for their own page, the player list in the background and the guild
  // list in front, so -1 alone does not tell whose answer has come.
  t.tap("panelRank.btnGoOur");
  t.tap("panelRank.panelTab.btnTabVexor");
  t.deliver(guildPage(0, 5, {7}));
  t.tap("panelRank.btnGoOur");
  t.h.net().clearSent();

  // The player list's answer is stored; the guild list still waits for its own page.
  t.deliver(playerPage<Msg_Resp_ArenaRank>(212, 4, 9, {1}));
  EXPECT_EQ(t.screen().getCurPage(), -1);
  EXPECT_TRUE(t.listsShown().empty());
  // The request said -1 and this answer belongs to the list in front, so its page 2 becomes the
  // current one and is drawn as "3/5".
  t.deliver(guildPage(2, 5, {7}));
  EXPECT_EQ(t.screen().getCurPage(), 2);
  EXPECT_EQ(t.listsShown(), std::vector<std::string>{"listViewVexor"});
  EXPECT_EQ(t.pageLabel(), "3/5");

  // Back on the player list, its page is still the own one: it is asked for again.
  t.tap("panelRank.panelTab.btnTabAllPlayer");
  EXPECT_EQ(t.screen().getCurPage(), -1);
  EXPECT_EQ(t.asked<Msg_Request_ArenaRank>(), std::vector<int>{-1});
  EXPECT_TRUE(t.listsShown().empty());
}

TEST(RankPanel, ReopeningFetchesTheRememberedListAndPageAgain) {
  RankScreen t;
  t.open();
  t.tap("panelRank.panelTab.btnTabVexor");
  t.tap(std::string(kInfo) + "panelChooseBtn.btnWorld");
  t.deliver(worldGuildPage(0, 4, {1}));
  t.tap(std::string(kInfo) + "panelPage.btnNext");
  t.deliver(worldGuildPage(1, 4, {1}));
  // Page 2 is reached step by step, so that the remembered page differs from the page 0 a first
  // opening asks for.
  t.tap(std::string(kInfo) + "panelPage.btnNext");
  t.deliver(worldGuildPage(2, 4, {1}));
  t.tap("closeButton");
  EXPECT_FALSE(t.h.shown("RankPanel"));
  t.h.net().clearSent();

  t.open();
  // Object, range and page outlive the closing while the stored pages do not, so a single request
  // goes straight to page 2 of the world guild list.
  EXPECT_EQ(t.asked<Msg_Request_GuildRankWorld>(), std::vector<int>{2});
  EXPECT_TRUE(sentRequests<Msg_Request_ArenaRank>(t.h).empty());
  EXPECT_TRUE(t.listsShown().empty());
  EXPECT_EQ(t.pageLabel(), "");  // the page count was dropped with the pages
  t.deliver(worldGuildPage(2, 4, {1}));
  EXPECT_EQ(t.pageLabel(), "3/4");
}

TEST(RankPanel, RowsOfTheServerListsOpenThePlayerPopupOrTheGuildOverTheRanks) {
  // Ids past what a widget's tag holds reach the popup and the guild whole.
  constexpr int64_t kFarUser = 5'000'000'002, kFarGuild = 7'000'000'032;
  RankScreen t;
  t.open();
  t.deliver(playerPage<Msg_Resp_ArenaRank>(1, 0, 1, {4001, kFarUser}));
  // Row 1 holds the large id. Row 0 holds another one, so opening the wrong row is noticed as
  // well.
  t.tapRow("listViewPlayer", 1);
  EXPECT_TRUE(t.h.shown("PlayerOperationPanel"));
  EXPECT_EQ(PlayerOperationPanel_getModule().curUserId(), kFarUser);
  PlayerOperationPanel_getModule().show(false);

  t.tap("panelRank.panelTab.btnTabVexor");
  t.deliver(guildPage(0, 1, {31, kFarGuild}));
  t.tapRow("listViewVexor", 1);
  GuildMainPanel& info = GuildMainPanel_getModule();
  EXPECT_EQ(info.getCurGuildId(), kFarGuild);
  // The guild screen is told where it was opened from, and its back button relies on that to
  // return to the ranks and not to the guild search.
  EXPECT_EQ(info.backTarget(), GuildInfoBackPost::RankPanel);
  EXPECT_TRUE(t.h.shown("GuildMain"));
  EXPECT_FALSE(t.sees(std::string(kInfo) + "listViewVexor"));

  // Its back button shows the ranks again.
  t.answerGuild(GuildScreens::guildRecord(kFarGuild, {}), {});
  t.press("GuildMain", "panelMain.returnButton");
  EXPECT_FALSE(t.h.shown("GuildMain"));
  // The list is there again without a new answer, unlike after open(), which drops the pages and
  // waits for a fresh one.
  EXPECT_EQ(t.listsShown(), std::vector<std::string>{"listViewVexor"});
}

TEST(RankPanel, RowsOfTheWorldListsOpenNothing) {
  RankScreen t;
  t.open();
  // The range holds for the guild tab as well, so both taps on rows below happen in world lists.
  t.tap(std::string(kInfo) + "panelChooseBtn.btnWorld");
  t.deliver(playerPage<Msg_Resp_ArenaRankWorld>(1, 0, 1, {4001}));
  t.tapRow("listViewPlayer", 0);
  t.tap("panelRank.panelTab.btnTabVexor");
  t.deliver(worldGuildPage(0, 1, {31}));
  t.tapRow("listViewVexor", 0);
  EXPECT_FALSE(t.h.shown("PlayerOperationPanel"));
  EXPECT_FALSE(t.h.shown("GuildMain"));
  // The ranks stay in front: a tap on a world row neither opens a screen nor hides this one.
  EXPECT_EQ(t.listsShown(), std::vector<std::string>{"listViewVexor"});
}
