/*
 * Checks the arena search screen: its intro and loops, the match requests it sends and what it
 * does with each reply. Showing the panel sends a request with Ope 1 at once, and closing it sends
 * Ope 0. A match plays an exit animation before the battle loads, and a refusal leads home with a
 * toast. Animations advance only as the tests run frames, so play must cover a timeline's length
 * before its end can be seen. Replies that come when no search runs must not start a battle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/SearchPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"

namespace {

constexpr const char* kPanel = "SearchPanel";
constexpr float kTimeline = 0.5f;  // the headless length of every timeline

// Texts and timeline length are set before the panel shows, because the show starts the intro.
// Passing false leaves the search closed, for the case where the player never opened it.
struct Search {
  explicit Search(bool open = true) {
    h.host().texts().texts = {{30144, "No opponent"}};
    h.host().timelines().timelineSeconds = kTimeline;
    if (open) SearchPanel_getModule().show(true);
  }
  // The Ope of every match request sent, each sent with the flag.
  std::vector<int> opes() {
    std::vector<int> sent;
    for (const auto& [record, flag] : sentRecords<MSG_REQUEST_ONLINE_MATCH_PVP>(h.net())) {
      EXPECT_TRUE(flag);
      sent.push_back(record.Ope);
    }
    return sent;
  }
  // A ret of 0 is a match and dungeonId names its battle; other values refuse the search.
  void reply(int ret, int dungeonId = 0) {
    h.deliver(_MSG_RESP_ONLINE_MATCH_PVP,
              encodeHostResponse(MSG_RESP_ONLINE_MATCH_PVP{static_cast<uint8_t>(ret),
                                                           {static_cast<uint16_t>(dungeonId)}}));
  }
  void play(float seconds) {
    // Runs frames of 0.1 s, so 0.5 s take five. The small margin absorbs float rounding: a sum
    // that landed just below the target would otherwise run one frame too many.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) h.frame(0.1f);
  }
  bool closeShown() { return h.widget(kPanel, "closeButton")->isVisible(); }
  // Home needs both parts, the menu and the main panel behind it.
  bool home() { return MainMenu_getModule().isShown() && MainPanel_getModule().isVisible(); }

  Harness h;
};

}  // namespace

TEST(SearchPanel, ShowingPlaysTheIntroThenSearchesWithTheCloseButton) {
  Search s;
  EXPECT_TRUE(s.h.shown(kPanel));
  // The request goes out with the show, while the intro still plays and the close button is
  // hidden.
  EXPECT_EQ(s.opes(), (std::vector<int>{1}));
  EXPECT_FALSE(s.closeShown());
  EXPECT_EQ(s.h.host().timelines().nodeAnimationsPlayed,
            (std::vector<std::string>{"cloudAnimation", "nodeAnimation"}));
  EXPECT_TRUE(s.h.host().timelines().isLooping("nodeAnimation"));
  // One timeline length ends the intro, and the close button and the search loop appear.
  s.play(kTimeline);
  EXPECT_TRUE(s.closeShown());
  EXPECT_TRUE(s.h.widget(kPanel, "nodeSearch")->isVisible());
  EXPECT_TRUE(s.h.host().timelines().isLooping("search"));
  s.play(10);  // no time limit of its own
  EXPECT_TRUE(s.h.shown(kPanel));
  EXPECT_EQ(s.opes(), (std::vector<int>{1}));
}

TEST(SearchPanel, ClosingStopsTheSearchOnceAndGoesHome) {
  Search s;
  s.play(kTimeline);
  ASSERT_TRUE(s.h.tap(kPanel, "closeButton"));
  EXPECT_FALSE(s.h.shown(kPanel));
  EXPECT_TRUE(s.home());
  // One start and one stop: closing must tell the server exactly once.
  EXPECT_EQ(s.opes(), (std::vector<int>{1, 0}));
  EXPECT_FALSE(s.h.host().timelines().isLooping("search"));
  EXPECT_FALSE(s.h.host().timelines().isLooping("nodeAnimation"));
}

TEST(SearchPanel, AMatchPlaysTheExitAndThenEntersTheArenaBattle) {
  Search s;
  s.play(kTimeline);
  // Brings the menu up so that the checks below can see the match hide it.
  MainMenu_getModule().show(true);
  s.reply(0, 605);
  // The dungeon id is kept on the panel during the exit, as the battle is entered half a second
  // after the reply.
  EXPECT_EQ(SearchPanel_getModule().curBaseID, 605);
  EXPECT_FALSE(s.closeShown());
  EXPECT_FALSE(MainMenu_getModule().isShown());
  EXPECT_FALSE(MainPanel_getModule().isVisible());
  EXPECT_FALSE(s.h.host().timelines().isLooping("search"));
  EXPECT_FALSE(s.h.shown("BattleLoadingPanel"));  // not before the exit's frame event
  s.play(kTimeline);
  EXPECT_TRUE(s.h.shown("BattleLoadingPanel"));
  EXPECT_EQ(BattlePanelTest_getModule().getWorld(), 0);
  EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), 605);
  EXPECT_FALSE(s.h.shown(kPanel));
  // A match ends the search without a stop request.
  EXPECT_EQ(s.opes(), (std::vector<int>{1}));
}

TEST(SearchPanel, ARefusalGoesHomeWithAToast) {
  Search s;
  s.play(kTimeline);
  s.reply(4);
  EXPECT_FALSE(s.h.shown(kPanel));
  EXPECT_TRUE(s.home());
  ASSERT_EQ(s.h.host().toasts().toasts.size(), 1u);
  EXPECT_EQ(s.h.host().toasts().toasts[0].text, "No opponent");
}

TEST(SearchPanel, AMatchAfterClosingIsCancelledAndIgnored) {
  Search s;
  s.play(kTimeline);
  ASSERT_TRUE(s.h.tap(kPanel, "closeButton"));
  s.reply(0, 605);
  // Twice a timeline's length leaves room for an exit animation to finish, so a wrongly started
  // battle would have shown by now.
  s.play(2 * kTimeline);
  // Start, stop at the close, and a second stop that answers the late match, so the server does
  // not hold the player in it.
  EXPECT_EQ(s.opes(), (std::vector<int>{1, 0, 0}));
  EXPECT_FALSE(s.h.shown("BattleLoadingPanel"));
  EXPECT_FALSE(s.h.shown(kPanel));
  EXPECT_TRUE(s.home());
  s.reply(4);  // nothing is pending: no toast either
  EXPECT_TRUE(s.h.host().toasts().toasts.empty());
}

TEST(SearchPanel, AShortReplyIsIgnored) {
  Search s;
  s.play(kTimeline);
  // The single byte reads as success but no dungeon id follows, so the search has to go on as if
  // nothing came.
  s.h.deliver(_MSG_RESP_ONLINE_MATCH_PVP, std::vector<uint8_t>{0});
  EXPECT_TRUE(s.h.shown(kPanel));
  EXPECT_TRUE(s.closeShown());
  EXPECT_TRUE(s.h.logged("short arena search reply ignored"));
}

// The server's PvP enter answers the arena search: it enters the island's battle only while the
// search runs, and never starts or reloads a battle otherwise.
TEST(SearchPanel, ThePvpEnterActsOnlyWhileTheSearchRuns) {
  // Counts every showing of the loading panel, since a reloaded battle would show it again and a
  // plain shown check would miss that.
  auto loadings = [](Harness& h) {
    const auto& order = h.shownInOrder();
    return std::count(order.begin(), order.end(), std::string("BattleLoadingPanel"));
  };
  auto enter = [](Harness& h) {
    h.deliver(_MSG_RESP_PVP_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVP_DUNGEON_ENTER{0, 12}));
  };
  struct Case {
    const char* name;
    bool search;                          // the player opened the arena search
    std::function<void(Search&)> before;  // what happened before the enter came
    int loadingsBefore, loadingsAfter;
    int dungeon;  // of the battle entered last; 0: none
  };
  // 55 is the base id of island 12, which the enter names, and 605 comes from the search's own
  // match, so the last battle tells which reply started it. In the last row the first enter
  // already ended the search, and the second must change nothing.
  const std::vector<Case> cases = {
      {"while the search waits", true, [](Search&) {}, 0, 1, 55},
      {"at home, nothing asked", false, [](Search&) {}, 0, 0, 0},
      {"after the player closed the search", true,
       [](Search& s) { ASSERT_TRUE(s.h.tap(kPanel, "closeButton")); }, 0, 0, 0},
      {"after the search was refused", true, [](Search& s) { s.reply(4); }, 0, 0, 0},
      {"in the battle the search's match entered", true,
       [](Search& s) {
         s.reply(0, 605);
         s.play(kTimeline);
       },
       1, 1, 605},
      {"again, in the battle it entered", true, [&](Search& s) { enter(s.h); }, 1, 1, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Search s(c.search);
    DungeonOperationPanel_getModule();  // bound its replies when the map first showed
    auto island = s.h.host().map().createIsland(12, 55, 0, false);
    // Marks the island as PvP before the enter arrives, since the reply names a world and the
    // battle comes from its island.
    island->setIslandType(eIslandType_PVP);
    if (c.search) s.play(kTimeline);
    c.before(s);
    // Separates loadings caused by the setup from those caused by the enter below.
    ASSERT_EQ(loadings(s.h), c.loadingsBefore);
    enter(s.h);
    EXPECT_EQ(loadings(s.h), c.loadingsAfter);
    EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), c.dungeon);
    EXPECT_FALSE(s.h.shown(kPanel));
    // An equal count means the enter was dropped, and the log must say so.
    if (c.loadingsAfter == c.loadingsBefore) {
      EXPECT_TRUE(s.h.logged("PvP enter reply ignored: no arena search runs"));
    }
  }
}
