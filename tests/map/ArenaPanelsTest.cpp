/*
 * Checks three arena panels against small tables: the paged list of levels, the rewards of a
 * level, and the notice of a promotion or demotion. A test loads the tables with arenas() before
 * it opens a panel, then finds widgets by path and compares their text, visibility, tags and
 * colours. Taps lead from one panel to the next, such as from a card to its detail or from the
 * help button to the rewards. The change panel remembers the level it last showed, so the steps of
 * its test depend on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/UI/ArenaCanGetPanel.h"
#include "src/UI/ArenaChangePanel.h"
#include "src/UI/ArenaInfoPanel.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/SoldierInfoPanel.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

const std::string kPages = "panelArena.arenaPageView";

// Cells count from 0 and arena levels from 1, so page(0, ...) belongs to level 1.
std::string page(int index, const std::string& child) {
  return kPages + ".cell[" + std::to_string(index) + "]." + child;
}

// Three arena levels: 1 unlocks soldiers 1001 (legendary) and 1002, 2 unlocks six soldiers, 3
// none. Level 2 gives nothing for a draw; level 3 has no rewards at all.
void arenas(Harness& h) {
  // Columns marked [] hold lists separated by semicolons, and those with braces hold one reward as
  // type, subtype and amount: "1,0,30" is 30 of type 1. The upGrade value is the trophy limit,
  // shown as "400+" for level 2.
  setTable(h, "arena",
           "id\tnameId\tupGrade\tcardId[]\tcardType[]\tvecWinReward{resourceType,subType,nums}\t"
           "vecDrawReward{resourceType,subType,nums}\tvecFailedReward{resourceType,subType,nums}\n"
           "1\t40001\t0\t1001;1002\t1;1\t1,0,30\t1,0,10\t1,0,5\n"
           "2\t40002\t400\t1003;1004;1005;1006;1007;1008\t1;1;1;1;1;1\t2,0,60\t\t7,0,2\n"
           "3\t40003\t1000\t\t\t\t\t\n");
  setTable(h, "soldier",
           "id\tisCard\tQuality\n1001\t1\t4\n1002\t1\t1\n1003\t1\t1\n1004\t1\t1\n1005\t1\t1\n"
           "1006\t1\t1\n1007\t1\t1\n1008\t1\t1\n");
  // The text " arena" begins with a space because the level number is put directly in front of it,
  // giving "2 arena".
  h.host().texts().texts = {{40001, "Training camp"}, {40002, "Bone pit"}, {40003, "Crown hall"},
                            {50221, " arena"},        {50710, "Arena %d rewards"},
                            {51191, "Demoted"},       {51202, "Win to climb"},
                            {50509, "Promoted"},      {51201, "New cards"}};
  // The player owns 1002 and nothing else, which is what makes 1001 appear locked in the list.
  h.deliver(login_replies::cardOwned(E_CardType_Soldier, 1002, 1, 1));
}

}  // namespace

TEST(ArenaInfoPanel, PagesShowTheLevelTheTrophiesAndTheCardsInOneOrTwoRows) {
  // The index is that of the page; row1Shown and row2Shown tell how many of a row's four card
  // buttons are filled.
  struct Case {
    const char* name;
    int index;
    const char* title;
    const char* trophies;
    bool row1, row2;
    int row1Shown, row2Shown;
  };
  const std::vector<Case> cases = {
      {"first: two cards in one row", 0, "Training camp", "0+", true, false, 2, 0},
      {"middle: six cards over two rows", 1, "Bone pit", "400+", true, true, 4, 2},
      {"last: no cards", 2, "Crown hall", "1000+", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    arenas(h);
    ArenaInfoPanel& list = ArenaInfoPanel_getModule();
    // The level to open is passed, not the page index, hence the added 1.
    list.showArenaLv(true, c.index + 1);
    ASSERT_TRUE(h.shown("ArenaInfoPanel"));
    EXPECT_EQ(list.maxPage, 3);
    EXPECT_EQ(h.widget("ArenaInfoPanel", page(c.index, "frameName.labelName"))->getText(), c.title);
    // The help button carries the level in its tag, counted from 1.
    EXPECT_EQ(h.widget("ArenaInfoPanel", page(c.index, "frameName.btnFaq"))->getTag(), c.index + 1);
    EXPECT_EQ(h.widget("ArenaInfoPanel", page(c.index, "iconCard.labelName"))->getText(), c.trophies);
    EXPECT_EQ(h.widget("ArenaInfoPanel", page(c.index, "iconLv.labelName"))->getText(),
              std::to_string(c.index + 1) + " arena");
    const std::string rows = page(c.index, "panelCardInfo.");
    EXPECT_EQ(h.widget("ArenaInfoPanel", rows + "panelCard_1")->isVisible(), c.row1);
    EXPECT_EQ(h.widget("ArenaInfoPanel", rows + "panelCard_2")->isVisible(), c.row2);
    // A lone row is moved to its own height; with two rows the first keeps its place in the
    // layout, which is not checked here.
    if (c.row1 && !c.row2) {
      EXPECT_FLOAT_EQ(h.widget("ArenaInfoPanel", rows + "panelCard_1")->getPositionY(), ArenaInfoPanel::kSingleRowY);
    }
    // Cards fill the first row before the second, so six cards give four and two, and the buttons
    // left over are hidden. Buttons of a hidden row are skipped, since their state has no effect
    // on the screen.
    for (int k = 1; k <= 4; ++k) {
      SCOPED_TRACE(k);
      const std::string b = "btnCard_" + std::to_string(k);
      if (c.row1) {
        EXPECT_EQ(h.widget("ArenaInfoPanel", rows + "panelCard_1." + b)->isVisible(), k <= c.row1Shown);
      }
      if (c.row2) {
        EXPECT_EQ(h.widget("ArenaInfoPanel", rows + "panelCard_2." + b)->isVisible(), k <= c.row2Shown);
      }
    }
    // The page counter and the paging buttons follow the shown page.
    EXPECT_EQ(h.widget("ArenaInfoPanel", "panelArena.pageNumText")->getText(), std::to_string(c.index + 1) + "/3");
    // The first page has nothing before it and the third nothing after it, so the button that
    // would leave the range is hidden.
    EXPECT_EQ(h.widget("ArenaInfoPanel", "panelArena.lastNode.lastButton")->isVisible(), c.index > 0);
    EXPECT_EQ(h.widget("ArenaInfoPanel", "panelArena.nextNode.nextButton")->isVisible(), c.index < 2);
  }
}

TEST(ArenaInfoPanel, LockedCardsAreMarkedAndAnyCardOpensItsDetailAtLevelOne) {
  Harness h;
  arenas(h);
  ArenaInfoPanel_getModule().showArenaLv(true, 1);
  const std::string row = page(0, "panelCardInfo.panelCard_1.");
  // 1001 is locked and legendary, 1002 unlocked.
  EXPECT_TRUE(h.widget("ArenaInfoPanel", row + "btnCard_1.panelUnlock")->isVisible());
  // These parts and the lock overlay exclude each other: a locked card hides all three, an
  // unlocked one shows them.
  for (const char* mark : {"labelCardName", "frameCostBg", "frameTips"}) {
    EXPECT_FALSE(h.widget("ArenaInfoPanel", row + "btnCard_1." + mark)->isVisible()) << mark;
    EXPECT_TRUE(h.widget("ArenaInfoPanel", row + "btnCard_2." + mark)->isVisible()) << mark;
  }
  EXPECT_EQ(h.widget("ArenaInfoPanel", row + "btnCard_1.frameBtnBG")->getTexture(), "icon/cardquality/cardLock.png");
  EXPECT_FALSE(h.widget("ArenaInfoPanel", row + "btnCard_2.panelUnlock")->isVisible());
  // The tag holds the card's type and id in one key, which ties the button to its card.
  EXPECT_EQ(h.widget("ArenaInfoPanel", row + "btnCard_2")->getTag(), cardKey(E_CardType_Soldier, 1002));
  ASSERT_TRUE(h.tap("ArenaInfoPanel", row + "btnCard_2"));
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 1002);
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardType, E_CardType_Soldier);
  // The detail is shown at a fixed level 1, whatever the player's own card has reached.
  EXPECT_EQ(SoldierInfoPanel_getModule().fixedLevel(), 1);
}

TEST(ArenaInfoPanel, PagingButtonsTurnPagesAndHelpOpensTheRewards) {
  Harness h;
  arenas(h);
  ArenaInfoPanel_getModule().showArenaLv(true, 1);
  ASSERT_TRUE(h.tap("ArenaInfoPanel", "panelArena.nextNode.nextButton"));
  EXPECT_EQ(h.widget("ArenaInfoPanel", "panelArena.pageNumText")->getText(), "2/3");
  ASSERT_TRUE(h.tap("ArenaInfoPanel", "panelArena.lastNode.lastButton"));
  EXPECT_EQ(h.widget("ArenaInfoPanel", "panelArena.pageNumText")->getText(), "1/3");
  // The help button of the first page asks for level 1, which the %d of the title confirms.
  ASSERT_TRUE(h.tap("ArenaInfoPanel", page(0, "frameName.btnFaq")));
  EXPECT_TRUE(h.shown("ArenaCanGetPanel"));
  EXPECT_EQ(h.widget("ArenaCanGetPanel", "panelTitle.titleTextBMFont")->getText(), "Arena 1 rewards");
  ASSERT_TRUE(h.tap("ArenaCanGetPanel", "panelTitle.closeButton"));
  ASSERT_TRUE(h.tap("ArenaInfoPanel", "panelArena.btnClose"));
  EXPECT_FALSE(h.shown("ArenaInfoPanel"));
}

TEST(ArenaCanGetPanel, RowsShowTheFirstRewardOfAWinADrawAndALoss) {
  struct Row {
    bool shown;
    int type;
    const char* amount;
  };
  struct Case {
    const char* name;
    int level;
    // The rows stand for a win, a draw and a loss, in that order.
    Row rows[3];
  };
  const std::vector<Case> cases = {
      {"first", 1, {{true, 1, "30"}, {true, 1, "10"}, {true, 1, "5"}}},
      {"middle, no draw reward", 2, {{true, 2, "60"}, {false, 0, ""}, {true, 7, "2"}}},
      {"last, no rewards", 3, {{false, 0, ""}, {false, 0, ""}, {false, 0, ""}}},
      {"past the last", 4, {{false, 0, ""}, {false, 0, ""}, {false, 0, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    arenas(h);
    ArenaCanGetPanel_getModule().Refresh(c.level);
    ASSERT_TRUE(h.shown("ArenaCanGetPanel"));
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const std::string row = "panelTitle.panelInfo.panelInfo_" + std::to_string(i + 1);
      EXPECT_EQ(h.widget("ArenaCanGetPanel", row)->isVisible(), c.rows[i].shown);
      // A hidden row's text and icon are not defined, so there is nothing to compare.
      if (!c.rows[i].shown) continue;
      EXPECT_EQ(h.widget("ArenaCanGetPanel", row + ".labelNum")->getText(), c.rows[i].amount);
      EXPECT_EQ(h.widget("ArenaCanGetPanel", row + ".iconCity")->getTexture(),
                CardInfoRefresh_getModule().getItemIcon(c.rows[i].type, 0, ""));
    }
    ASSERT_TRUE(h.tap("ArenaCanGetPanel", "panelTitle.closeButton"));
    EXPECT_FALSE(h.shown("ArenaCanGetPanel"));
  }
}

TEST(ArenaChangePanel, ShowsOnlyAChangeOfLevelAsPromotionOrDemotion) {
  Harness h;
  arenas(h);
  // The level has to reach the client before the module is first fetched, because the panel takes
  // its starting level at creation.
  server_sends::sendTotals(h, {.arenaLevel = 2});
  ArenaChangePanel& change = ArenaChangePanel_getModule();
  EXPECT_EQ(change.backArenaLv, 2);
  change.showArenaLv(2);  // the level at creation
  EXPECT_FALSE(h.shown("ArenaChangePanel"));

  const std::string root = "panelChange.";
  auto variantShown = [&](const char* v) { return h.widget("ArenaChangePanel", root + v)->isVisible(); };

  // Going from 2 to 1 is a demotion, so exactly one of the three variants may be visible.
  change.showArenaLv(1);
  ASSERT_TRUE(h.shown("ArenaChangePanel"));
  EXPECT_TRUE(variantShown("panelDown"));
  EXPECT_FALSE(variantShown("panelUpHaveCard"));
  EXPECT_FALSE(variantShown("panelUpNotCard"));
  EXPECT_EQ(h.widget("ArenaChangePanel", root + "panelDown.lvButton.labelNum")->getText(), "1");
  EXPECT_EQ(h.widget("ArenaChangePanel", root + "panelDown.labelName")->getText(), "1 arena");
  EXPECT_EQ(h.widget("ArenaChangePanel", root + "panelDown.frameTop.labelTips")->getText(), "Demoted");
  EXPECT_EQ(h.widget("ArenaChangePanel", root + "panelDown.frameTop.labelTips")->getColor(), (Color{255, 0, 0}));
  EXPECT_EQ(h.widget("ArenaChangePanel", root + "panelDown.araneTips")->getText(), "Win to climb");
  // The remembered level moves along with what was shown, so the next comparison is made against
  // 1.
  EXPECT_EQ(change.backArenaLv, 1);
  ASSERT_TRUE(h.tap("ArenaChangePanel", root + "btnClose"));
  change.showArenaLv(1);  // the level it last showed
  EXPECT_FALSE(h.shown("ArenaChangePanel"));

  // New totals alone do not change the remembered level. It is still 1, which is why the following
  // call counts as a promotion.
  server_sends::sendTotals(h, {.arenaLevel = 2});
  // Measured before the promotion is shown, because showing it widens the list.
  const float restingWidth = h.widget("ArenaChangePanel", root + "panelUpHaveCard.listViewCard")->getContentSize().width;
  change.showArenaLv(2);
  EXPECT_TRUE(variantShown("panelUpHaveCard"));
  EXPECT_FALSE(variantShown("panelDown"));
  const std::string up = root + "panelUpHaveCard.";
  EXPECT_EQ(h.widget("ArenaChangePanel", up + "frameTop.labelTips")->getText(), "Promoted");
  EXPECT_EQ(h.widget("ArenaChangePanel", up + "frameTop.labelTips")->getColor(), (Color{255, 255, 153}));
  EXPECT_EQ(h.widget("ArenaChangePanel", up + "araneTips")->getColor(), (Color{0, 255, 0}));
  EXPECT_EQ(h.widget("ArenaChangePanel", up + "listViewCard")->getCellNums(), 6);
  // The resting width holds three cards, so the six cards of level 2 need twice that width.
  EXPECT_FLOAT_EQ(h.widget("ArenaChangePanel", up + "listViewCard")->getContentSize().width, restingWidth / 3 * 6);
  // The cells follow the order of the table's card list, so 1003 comes first.
  EXPECT_EQ(h.widget("ArenaChangePanel", up + "listViewCard.cell[0].moveButton")->getTag(),
            cardKey(E_CardType_Soldier, 1003));
  ASSERT_TRUE(h.tap("ArenaChangePanel", up + "listViewCard.cell[0].moveButton"));
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 1003);

  // The totals still say level 2, so the panel goes by the level it is given. Level 3 unlocks no
  // cards, which selects the variant without a list.
  change.showArenaLv(3);
  EXPECT_TRUE(variantShown("panelUpNotCard"));
  EXPECT_FALSE(variantShown("panelUpHaveCard"));
  // In this variant the top line holds the level's name, where the other two say "Promoted" or
  // "Demoted".
  EXPECT_EQ(h.widget("ArenaChangePanel", root + "panelUpNotCard.frameTop.labelTips")->getText(), "3 arena");
  EXPECT_EQ(h.widget("ArenaChangePanel", root + "panelUpNotCard.labelName")->getText(), "3 arena");
}
