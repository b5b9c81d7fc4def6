/*
 * Tests the search tab of the guild frame: the ranking list with its page bar, and the search for
 * a guild by name. The fixture opens the tab as a player without a guild, which sends the request
 * for page 0, and the tests then play the server by delivering pages or search results. Pages that
 * arrive are stored and reused while the tab stays open, so much of the checking compares the list
 * of pages asked for with what is drawn. A found guild takes the place of the ranking until the
 * tab is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/GuildScreens.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildSearch.h"

namespace {

constexpr const char* kList = "panelSearch.listViewVexor";
constexpr const char* kPageBar = "panelSearch.panelPage";

// Builds one ranking answer as parallel columns with one entry per guild, so each column must grow
// together with Len. Page counts from 0 while pageCount is a number of pages. Values derive from
// the id: guild 32 gets 32 members (32 % 50) and 320 medals.
Msg_Resp_GuildRank rankPage(uint8_t page, uint8_t pageCount, std::vector<int64_t> ids) {
  Msg_Resp_GuildRank answer{.Rank = 3, .Page = page, .MaxPage = pageCount, .Len = static_cast<uint8_t>(ids.size())};
  for (int64_t id : ids) {
    answer.GuildID.push_back(id);
    answer.GuildName.push_back("G" + std::to_string(id));
    answer.GuildMemberNum.push_back(static_cast<uint8_t>(id % 50));
    answer.GuildIcon.push_back(10101);
    answer.GuildMedalCount.push_back(static_cast<uint32_t>(id * 10));
    answer.GuildWeekGivingCount.push_back(7);
    answer.JoinType.push_back(GuildJoinType::NeedVerify);
  }
  return answer;
}

// The player, in no guild, opens the search tab.
struct Search : GuildScreens {
  Search() {
    // Replaces the captain's post set by the base fixture, and has to come before the frame is
    // shown.
    setOwnGuild(0, E_GUILD_POST_NONE);
    GuildBGPanel_getModule().show(true);
    press("GuildBGPanel", "panelVexor.panelTab.btnTabSearch");
  }
  // Pages in the order they were requested, counted since the sent messages were last cleared.
  std::vector<int> pagesAsked() {
    std::vector<int> pages;
    for (const auto& request : sentRequests<Msg_Request_GuildRank>(h)) pages.push_back(request.Page);
    return pages;
  }
  std::string pageLabel() { return widget("GuildSearch", std::string(kPageBar) + ".labelPageNum")->getText(); }
  WidgetRef row(int cell) { return widget("GuildSearch", kList)->getCell(cell)->getChildByName("btnRank"); }
  int rows() { return widget("GuildSearch", kList)->getCellNums(); }
  void pageButton(const std::string& name) { press("GuildSearch", std::string(kPageBar) + "." + name); }
  void searchFor(const std::string& name) {
    ASSERT_TRUE(h.type("GuildSearch", "panelSearch.panelTop.textField", name));
    press("GuildSearch", "panelSearch.panelTop.btnSearch");
  }
};

}  // namespace

TEST(GuildSearch, TheFirstPageComesBeforeThePageBarShows) {
  Search t;
  // Opening the tab has asked for page 0 already, and the bar stays hidden because the number of
  // pages is unknown until the answer.
  EXPECT_EQ(t.pagesAsked(), std::vector<int>{0});
  EXPECT_FALSE(t.seen("GuildSearch", kList));
  EXPECT_FALSE(t.seen("GuildSearch", kPageBar));

  t.deliver(rankPage(0, 3, {31, 32}));
  ASSERT_TRUE(t.seen("GuildSearch", kList));
  EXPECT_TRUE(t.seen("GuildSearch", kPageBar));
  // The label counts from 1, so page 0 of 3 reads 1/3.
  EXPECT_EQ(t.pageLabel(), "1/3");
  ASSERT_EQ(t.rows(), 2);
  EXPECT_EQ(t.row(1)->getChildByName("labelVexorName")->getText(), "G32");
  EXPECT_EQ(t.row(1)->getChildByName("labelDec")->getText(), "55002");
  EXPECT_EQ(t.row(1)->getChildByName("labelMembersNum")->getText(), "32/50");
  EXPECT_EQ(t.row(1)->getChildByName("frameCap")->getChildByName("labelCapNum")->getText(), "320");
  for (int cell : {0, 1}) {
    EXPECT_FALSE(t.widget("GuildSearch", std::string(kList) + ".cell[" + std::to_string(cell) + "].btnRank")->btnBounced());
  }

  t.pressInCell("GuildSearch", kList, 1, "btnRank");
  EXPECT_EQ(GuildMainPanel_getModule().getCurGuildId(), 32);
  // The guild screen is told where it was opened from, so it can lead back to the search.
  EXPECT_EQ(GuildMainPanel_getModule().backTarget(), GuildInfoBackPost::GuildSearch);
  EXPECT_EQ(GuildBGPanel_getModule().curChildPanel(), GuildMainPanel::kPath);
}

TEST(GuildSearch, PagingStaysWithinThePagesAndAnAnswerForAnotherPageDrawsNothing) {
  Search t;
  t.deliver(rankPage(0, 3, {31}));
  // On the first page, stepping back and jumping to the start both send nothing.
  t.pageButton("btnReturn");
  t.pageButton("btnReturnTop");
  EXPECT_EQ(t.pagesAsked(), std::vector<int>{0});

  t.pageButton("btnNext");
  EXPECT_FALSE(t.seen("GuildSearch", kList));
  EXPECT_TRUE(t.seen("GuildSearch", kPageBar));  // the page count is known
  EXPECT_EQ(t.pageLabel(), "2/3");
  t.pageButton("btnReturnTop");  // page 0 is stored
  EXPECT_EQ(t.rows(), 1);
  // Jumps from page 0 to the last page, index 2, while the answer for page 1 is still on its way.
  t.pageButton("btnNextDown");
  EXPECT_EQ(t.pagesAsked(), (std::vector<int>{0, 1, 2}));
  // The late page is stored but not drawn, which saves a request when it is visited below.
  t.deliver(rankPage(1, 3, {40, 41}));  // not the page shown
  EXPECT_FALSE(t.seen("GuildSearch", kList));
  t.deliver(rankPage(2, 3, {50, 51, 52}));
  ASSERT_TRUE(t.seen("GuildSearch", kList));
  EXPECT_EQ(t.pageLabel(), "3/3");
  EXPECT_EQ(t.rows(), 3);

  // On the last page both forward buttons leave the page as it is.
  t.pageButton("btnNext");
  t.pageButton("btnNextDown");
  t.pageButton("btnReturn");  // page 1 was stored on its way
  EXPECT_EQ(t.pageLabel(), "2/3");
  EXPECT_EQ(t.rows(), 2);
  t.pageButton("btnReturnTop");
  EXPECT_EQ(t.pageLabel(), "1/3");
  // Still the three requests from before: the pages visited since then came from the store.
  EXPECT_EQ(t.pagesAsked().size(), 3u);

  // Showing the tab again fetches afresh from the page shown last.
  t.pageButton("btnNext");
  t.press("GuildBGPanel", "panelVexor.panelTab.btnTabMyVexor");
  t.press("GuildBGPanel", "panelVexor.panelTab.btnTabSearch");
  // Page 1 was already stored, so asking for it again shows that reopening the tab does not rely
  // on stored pages.
  EXPECT_EQ(t.pagesAsked(), (std::vector<int>{0, 1, 2, 1}));
}

TEST(GuildSearch, AServerPageCountOfZeroIsOnePage) {
  Search t;
  // Taken literally, a count of 0 would put the last page at index -1; it counts as one page, so
  // the forward buttons have nowhere to go.
  t.deliver(rankPage(0, 0, {31}));
  EXPECT_EQ(t.pageLabel(), "1/1");
  t.pageButton("btnNext");
  t.pageButton("btnNextDown");
  EXPECT_EQ(t.pagesAsked(), std::vector<int>{0});
}

TEST(GuildSearch, ANameIsNotSearchedTwiceInARowAndNoResultLeavesTheList) {
  Search t;
  t.deliver(rankPage(0, 2, {31, 32}));
  // An empty name gives only a toast; the single request counted further down proves that nothing
  // was sent for it.
  t.searchFor("");
  EXPECT_EQ(t.toasts(), std::vector<std::string>{"50359"});
  t.searchFor("Foxes");
  // The repeat is dropped even though the first search has not been answered yet.
  t.searchFor("Foxes");
  ASSERT_EQ(sentRequests<Msg_Request_GuildSearch>(t.h).size(), 1u);
  EXPECT_EQ(sentRequests<Msg_Request_GuildSearch>(t.h)[0].Name, "Foxes");

  // An empty record means no guild was found, and the ranking drawn before has to survive it.
  t.deliver(Msg_Resp_GuildSearch{.MsgGuildDB = {}});
  EXPECT_EQ(t.toasts().back(), "55016");
  EXPECT_EQ(t.rows(), 2);
  EXPECT_EQ(t.pageLabel(), "1/2");

  // Leaving the tab and coming back forgets the last name, so the same search is sent again.
  t.press("GuildBGPanel", "panelVexor.panelTab.btnTabMyVexor");
  t.press("GuildBGPanel", "panelVexor.panelTab.btnTabSearch");
  t.searchFor("Foxes");
  EXPECT_EQ(sentRequests<Msg_Request_GuildSearch>(t.h).size(), 2u);
}

TEST(GuildSearch, AFoundGuildAsksForItsMembersInFullBatchesAndShowsAsTheOnlyRow) {
  Search t;
  t.deliver(rankPage(0, 3, {31, 32}));
  t.searchFor("Foxes");
  // Drops earlier requests so that the look-ups counted below belong to this answer.
  t.h.net().clearSent();
  t.deliver(Msg_Resp_GuildSearch{.MsgGuildDB = GuildScreens::guildRecord(60, {6, 7, 8})});
  const auto lookUps = sentRequests<Msg_Request_PlayerBaseDB>(t.h);
  ASSERT_EQ(lookUps.size(), 1u);
  // The id list is padded with zeros to the full batch size, and Len gives that size, not the
  // three real members.
  std::vector<int64_t> expected(MAX_MSG_PLAYER_BASE_INFO, 0);
  expected[0] = 6, expected[1] = 7, expected[2] = 8;
  EXPECT_EQ(lookUps[0].UserIDs, expected);
  EXPECT_EQ(lookUps[0].Len, MAX_MSG_PLAYER_BASE_INFO);

  // Member 7 is left unanswered on purpose. The member count still reads 3 because it comes from
  // the guild record, while the medals add up the bases received: 100 + 250 = 350.
  t.answerLookUps({GuildScreens::member(6, 100, 1, 0, 60), GuildScreens::member(8, 250, 1, 0, 60)});
  EXPECT_EQ(t.pageLabel(), "1/1");
  ASSERT_EQ(t.rows(), 1);
  EXPECT_EQ(t.row(0)->getChildByName("labelVexorName")->getText(), "G60");
  EXPECT_EQ(t.row(0)->getChildByName("labelMembersNum")->getText(), "3/50");
  EXPECT_EQ(t.row(0)->getChildByName("frameCap")->getChildByName("labelCapNum")->getText(), "350");
  EXPECT_EQ(GuildDBs_getModule().getGuildDB(60), nullptr);  // not kept in the record cache

  t.h.net().clearSent();
  // With a found guild shown the page buttons can still be pressed but neither ask for a page nor
  // change the label.
  for (const char* button : {"btnReturn", "btnReturnTop", "btnNext", "btnNextDown"}) t.pageButton(button);
  EXPECT_TRUE(sentRequests<Msg_Request_GuildRank>(t.h).empty());
  EXPECT_EQ(t.pageLabel(), "1/1");
  t.deliver(rankPage(0, 3, {31, 32}));  // a late ranking page does not replace the found guild
  EXPECT_EQ(t.rows(), 1);

  t.pressInCell("GuildSearch", kList, 0, "btnRank");
  EXPECT_EQ(GuildMainPanel_getModule().getCurGuildId(), 60);
}

TEST(GuildSearch, TheNameInputTakesTwentySixCharactersWithAPlaceholderOnlyInChinese) {
  for (int language : {E_Language_CN, E_Language_CN + 1}) {
    Harness h;
    // Language and text are set before the screen is first fetched, so they are in place when its
    // input is set up.
    h.host().game().language = language;
    h.host().texts().texts[50359] = "Guild name";
    GuildSearch_getModule();
    h.panel("GuildSearch")->show(true);
    const auto input = h.widget("GuildSearch", "panelSearch.panelTop.textField");
    EXPECT_EQ(input->placeholder(), language == E_Language_CN ? "Guild name" : "") << language;
    // Typing 30 characters is accepted, but the input keeps the first 26.
    EXPECT_TRUE(h.type("GuildSearch", "panelSearch.panelTop.textField", std::string(30, 'x')));
    EXPECT_EQ(input->getText(), std::string(26, 'x'));
  }
}
