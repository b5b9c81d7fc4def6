/*
 * Checks how the player's portrait is held, chosen and sent to the server. The manager keeps the
 * current index and draws a random one when none is stored; the picker panel pages through the
 * portraits and marks the current choice. Choosing changes just the mark, and closing the panel
 * compares the choice with the held portrait, then stores and sends it if they differ. The tests
 * drive the panel by taps on widget paths and read the requests that went out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/SentRequests.h"
#include "src/Msg/LoginMessages.h"
#include "src/UI/ChangePlayerIcon/ChangeIconManager.h"
#include "src/UI/ChangePlayerIcon/ChangeIconPanel.h"
#include "support/Harness.h"

namespace {

constexpr const char* kView = "panelChange.pageViewIcon";

// Every test builds its own harness here, so no portrait, toast or sent request carries over. The
// seed fixes the host's random draw and makes a run repeatable.
struct Portraits {
  explicit Portraits(unsigned seed = 1) : h(options(seed)) {
    h.host().texts().texts[55207] = "Portrait changed";
  }
  static HeadlessHost::Options options(unsigned seed) {
    HeadlessHost::Options o;
    o.seed = seed;
    return o;
  }
  ChangeIconManager& portrait() { return ChangeIconManager_getModule(); }
  ChangeIconPanel& picker() { return ChangeIconPanel_getModule(); }
  std::vector<int> sent() {
    std::vector<int> indexes;
    for (const auto& request : sentRequests<Msg_Request_SetPlayerPicTure>(h)) indexes.push_back(request.idx);
    return indexes;
  }
  // Buttons count from 1 within a page. The cell number comes from the page on screen, so the same
  // k names another portrait after a page turn.
  std::shared_ptr<HeadlessWidget> button(int k) {
    return h.widget("ChangeIconPanel", std::string(kView) + ".cell[" + std::to_string(h.widget("ChangeIconPanel", kView)->firstShownCell()) +
                                           "].btnIcon_" + std::to_string(k));
  }
  std::string pageLabel() { return h.widget("ChangeIconPanel", "panelChange.labelPageNum")->getText(); }
  bool arrowShown(const char* name) { return h.widget("ChangeIconPanel", std::string("panelChange.") + name)->isVisible(); }
  // The portraits the shown page offers, by their index.
  std::vector<int> offered() {
    // A button's tag holds its portrait index. The last page has fewer portraits than buttons, so
    // hidden buttons must be skipped.
    std::vector<int> indexes;
    for (int k = 1; k <= ChangeIconPanel::kIconsPerPage; ++k) {
      if (button(k)->isVisible()) indexes.push_back(button(k)->getTag());
    }
    return indexes;
  }
  std::vector<int> marked() {
    std::vector<int> indexes;
    for (int k = 1; k <= ChangeIconPanel::kIconsPerPage; ++k) {
      if (button(k)->isVisible() && button(k)->child("iconHaveChoose")->isVisible()) indexes.push_back(button(k)->getTag());
    }
    return indexes;
  }
  void choose(int k) {
    const int page = h.widget("ChangeIconPanel", kView)->firstShownCell();
    h.tap("ChangeIconPanel", std::string(kView) + ".cell[" + std::to_string(page) + "].btnIcon_" + std::to_string(k));
  }
  Harness h;
};

std::vector<int> range(int first, int last) {
  std::vector<int> values;
  for (int v = first; v <= last; ++v) values.push_back(v);
  return values;
}

}  // namespace

TEST(ChangeIconManager, APlayerWithoutPortraitGetsARandomPlayerPortraitSentOnce) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    Portraits t(seed);
    const int first = t.portrait().getIconIndex();
    // Index 1 is the system portrait and must not be drawn, hence the lower bound of 2.
    EXPECT_GE(first, 2);
    EXPECT_LE(first, ChangeIconManager::kIconAllNum);
    // The second read must return the stored draw: drawing again could change the portrait and
    // would send another request.
    EXPECT_EQ(t.portrait().getIconIndex(), first);
    EXPECT_EQ(t.sent(), std::vector<int>{first});
  }
}

TEST(ChangeIconManager, AStoredPortraitIsKeptWithoutSendingAndAForeignIndexIsRefused) {
  Portraits t;
  t.portrait().setIconIndex(12);
  // Both 40 and -1 lie outside the known portraits, so the 12 stored before them has to survive.
  t.portrait().setIconIndex(40);
  t.portrait().setIconIndex(-1);
  EXPECT_EQ(t.portrait().getIconIndex(), 12);
  EXPECT_TRUE(t.sent().empty());
  EXPECT_TRUE(t.h.logged("portrait 40 ignored"));
}

TEST(ChangeIconPanel, OpensOnTheFirstPageWithTheHeldPortraitMarkedAndNeverOffersTheSystemOne) {
  Portraits t;
  t.portrait().setIconIndex(9);
  t.picker().show(true);
  EXPECT_EQ(t.pageLabel(), "1/3");
  EXPECT_FALSE(t.arrowShown("btnPageUp"));
  EXPECT_TRUE(t.arrowShown("btnPageDown"));
  // Fifteen buttons a page, starting at portrait 2: with pages counted from 0, button k shows page
  // * 15 + k + 1. Button 1 of the third page is therefore 2 * 15 + 1 + 1 = 32.
  EXPECT_EQ(t.offered(), range(2, 16));
  EXPECT_EQ(t.marked(), std::vector<int>{9});
  EXPECT_EQ(t.button(1)->child("imageIcon")->getTexture(), "res/icon/portraits/chatIcon_2.png");
  EXPECT_FALSE(t.button(1)->btnBounced());
}

TEST(ChangeIconPanel, PagesTurnWithTheArrowsAndTheLastShowsTheTwoLastPortraits) {
  Portraits t;
  t.portrait().setIconIndex(33);
  t.picker().show(true);
  t.h.tap("ChangeIconPanel", "panelChange.btnPageDown");
  EXPECT_EQ(t.pageLabel(), "2/3");
  EXPECT_TRUE(t.arrowShown("btnPageUp"));
  EXPECT_EQ(t.offered(), range(17, 31));
  // The held portrait 33 is on the last page, so this one must show no mark.
  EXPECT_TRUE(t.marked().empty());
  t.h.tap("ChangeIconPanel", "panelChange.btnPageDown");
  EXPECT_EQ(t.pageLabel(), "3/3");
  EXPECT_FALSE(t.arrowShown("btnPageDown"));
  EXPECT_EQ(t.offered(), (std::vector<int>{32, 33}));
  EXPECT_EQ(t.marked(), std::vector<int>{33});
  t.h.tap("ChangeIconPanel", "panelChange.btnPageUp");
  EXPECT_EQ(t.pageLabel(), "2/3");
}

TEST(ChangeIconPanel, ClosingSendsTheLastChoiceOnlyWhenItDiffers) {
  struct Case {
    const char* name;
    bool opened;
    std::vector<int> choices;  // buttons of the first page
    std::vector<int> sent;
    bool toast;
  };
  const std::vector<Case> cases = {
      {"hidden before it was ever shown", false, {}, {}, false},
      {"no choice", true, {}, {}, false},
      {"the held one again", true, {8}, {}, false},
      {"seven, then five", true, {6, 4}, {5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Portraits t;
    t.portrait().setIconIndex(9);
    if (c.opened) {
      t.picker().show(true);
      for (int k : c.choices) t.choose(k);
      if (!c.choices.empty()) {
        // On the first page button k is portrait k + 1: choices 6 and 4 mark 7 and then 5, and
        // closing sends 5 alone.
        EXPECT_EQ(t.marked(), std::vector<int>{c.choices.back() + 1});
      }
      EXPECT_TRUE(t.sent().empty()) << "choosing sends nothing yet";
      t.h.tap("ChangeIconPanel", "closeButton");
    } else {
      // Hiding a panel that was never opened has no choice to compare, so it must send nothing and
      // leave portrait 9 in place.
      t.picker().show(false);
    }
    EXPECT_FALSE(t.h.shown("ChangeIconPanel"));
    EXPECT_EQ(t.sent(), c.sent);
    EXPECT_EQ(t.portrait().getIconIndex(), c.sent.empty() ? 9 : c.sent.back());
    ASSERT_EQ(t.h.host().toasts().toasts.size(), c.toast ? 1u : 0u);
    if (c.toast) {
      EXPECT_EQ(t.h.host().toasts().toasts[0].text, "Portrait changed");
      EXPECT_EQ(t.h.host().toasts().toasts[0].colour, (Color{0, 255, 0}));
    }
  }
}

TEST(ChangeIconPanel, ReopeningResetsTheChoiceToTheHeldPortrait) {
  Portraits t;
  t.portrait().setIconIndex(9);
  t.picker().show(true);
  t.choose(2);
  t.h.tap("ChangeIconPanel", "closeButton");
  t.picker().show(true);
  EXPECT_EQ(t.marked(), std::vector<int>{3});
  t.h.tap("ChangeIconPanel", "closeButton");
  // The portrait changes while the panel is closed, so the next opening must read it again instead
  // of keeping its old choice of 3. The list of sent indexes shows that neither this change nor
  // the second closing sent anything.
  t.portrait().setIconIndex(4);
  t.picker().show(true);
  EXPECT_EQ(t.marked(), std::vector<int>{4});
  EXPECT_EQ(t.sent(), std::vector<int>{3});
}
