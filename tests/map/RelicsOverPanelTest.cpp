/*
 * Drives the screen of a running or ended relic exploration through the headless host and checks
 * what it shows, asks and sends. A test opens a site with openSite, then moves the server time,
 * taps widgets or delivers an encoded reply, and reads the result back from labels, sent records,
 * toasts and the relic store. The same site is held by the store, the map and the screen, so the
 * reply tests look at more than one of them. State depends on the clock: up to the end time the
 * site is exploring, from that second on it is explored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HeadlessTimeText.h"
#include "host/headless/HostRecordCodec.h"
#include "src/UI/BackpackManager/BackpackPanel.h"
#include "src/UI/MapPanel.h"
#include "src/UI/RelicsOverPanel.h"
#include "support/Requests.h"
#include "support/WireTimes.h"
#include "map/RelicFixtures.h"

namespace {

constexpr const char* kScreen = "RelicsOverPanel";
constexpr int64_t kNow = RelicWorld::kNow;
constexpr int kWorld = 7;

RelicsOverPanel& exploration() { return RelicsOverPanel_getModule(); }

// The site of kind 21 (rewards every 600 s) in the store, on the map, and on the screen.
void openSite(RelicWorld& w, int64_t opeTime, int64_t probeEndTime) {
  // The store, the island and the world id come before the show, because showing fills the labels
  // from the stored site. With no site in the store the labels stay blank, and without the island
  // the checks that a site stays on the map would fail.
  w.store().setRelicInfo({relicSite(kWorld, RelicWorld::kSmall, opeTime, probeEndTime)});
  w.h.host().map().createIsland(kWorld, 0, 0, false);
  exploration().setWorldId(kWorld);
  exploration().show(true);
}

std::string label(RelicWorld& w, const std::string& path) { return w.h.widget(kScreen, path)->getText(); }

}  // namespace

// Checks one refresh per case against a fixed clock. The reward multiple counts whole 600 s
// periods since opeTime, and the alert on the reward box is visible once that count is at least 1.
TEST(RelicsOverPanel, RefreshShowsTimePriceStateAndRewardAlert) {
  struct Case {
    const char* name;
    int64_t opeTime, probeEndTime;
    std::string time, price, stateText, buttonText;
    int multiple;
    bool alert;
  };
  // 599 s since the start give multiple 0 and 1300 s give 2, since 1300 / 600 is cut down to 2.
  // The 1200 s left show as 00:20:00 and cost 20, which is 1 for each 60 s. An end equal to the
  // clock already counts as ended. With a start of 0, about 1,000,000 s have passed, so the
  // multiple is 1666.
  const std::vector<Case> cases = {
      {"running, no period passed", kNow - 599, kNow + 1200, "00:20:00", "20", "Exploring", "Cancel", 0, false},
      {"running, two periods passed", kNow - 1300, kNow + 1200, "00:20:00", "20", "Exploring", "Cancel", 2, true},
      {"ended", kNow - 100, kNow, "00:00:00", "0", "Explored", "Collect", 0, false},
      {"ended long ago shows no negative time", kNow - 100, kNow - 500, "00:00:00", "0", "Explored", "Collect", 0,
       false},
      {"ended without a collection", 0, kNow - 5, "00:00:00", "0", "Explored", "Collect", 1666, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, so sent records, toasts and the server time of one case do not
    // reach the next.
    RelicWorld w;
    openSite(w, c.opeTime, c.probeEndTime);
    EXPECT_EQ(label(w, "relicsGoingLayout.labelTime"), c.time);
    EXPECT_EQ(label(w, "buttonLayout.speedButton.labelCostNum"), c.price);
    // The explorer count comes from kind 21's costPeople of 2, so it is the same while running and
    // after the end.
    EXPECT_EQ(label(w, "relicsGoingLayout.labelPeopleNum"), "2");
    EXPECT_EQ(label(w, "relicsGoingLayout.labelRelicsGoing"), c.stateText);
    EXPECT_EQ(label(w, "buttonLayout.unDoButton.labelInfo"), c.buttonText);
    EXPECT_EQ(label(w, "buildNameTextBMFont"), "Old well");
    EXPECT_EQ(exploration().getRewardMultiple(), c.multiple);
    EXPECT_EQ(w.h.widget(kScreen, "buttonLayout.boxButton.infoButton")->isVisible(), c.alert);
  }
}

// A show replays the animation of the current state even if that state did not change, while a
// frame adds an animation only when the clock changes the state.
TEST(RelicsOverPanel, EveryShowPlaysTheStateAgainAndTheFrameFollowsTheClock) {
  RelicWorld w;
  openSite(w, kNow, kNow + 30);
  // Created on "relicsDoing", and the show plays it again.
  EXPECT_EQ(w.h.panel(kScreen)->animations(), (std::vector<std::string>{"relicsDoing", "relicsDoing"}));
  exploration().show(false);
  exploration().show(true);
  // Hiding adds no animation and the second show adds one, so two become three.
  EXPECT_EQ(w.h.panel(kScreen)->animations().size(), 3u);

  w.h.frame();  // nothing changed: no new animation
  EXPECT_EQ(w.h.panel(kScreen)->animations().size(), 3u);
  // Exactly at the end time nothing is left, so this frame has to switch the state with no server
  // message involved.
  w.h.host().player().serverTime = kNow + 30;
  w.h.frame();
  EXPECT_EQ(w.h.panel(kScreen)->animations().back(), "relicsOver");
  EXPECT_EQ(label(w, "relicsGoingLayout.labelRelicsGoing"), "Explored");
  EXPECT_EQ(label(w, "buttonLayout.unDoButton.labelInfo"), "Collect");
  EXPECT_EQ(label(w, "relicsGoingLayout.labelTime"), "00:00:00");
}

// Walks one site through all its buttons. No reply is delivered along the way, so the stored times
// stay put and only the clock turns the site from running to ended.
TEST(RelicsOverPanel, ButtonsAskBeforeTheirRequests) {
  RelicWorld w;
  openSite(w, kNow, kNow + 600);

  // Speed-up: the price of the time left, asked first.
  w.h.tap(kScreen, "buttonLayout.speedButton");
  EXPECT_TRUE(w.h.shown("PopupWindowPanel"));
  // The request has to wait for the answer to the popup. Sending on the first tap would spend
  // diamonds unasked.
  EXPECT_TRUE(sentRecords<MSG_REQUEST_RELIC_PROBE_SPEEDUP>(w.h.net()).empty());
  w.h.tap("PopupWindowPanel", "determineButton");
  auto speedUps = sentRecords<MSG_REQUEST_RELIC_PROBE_SPEEDUP>(w.h.net());
  ASSERT_EQ(speedUps.size(), 1u);
  EXPECT_EQ(speedUps[0].first.WorldID, kWorld);

  // Running: the button cancels, after the confirm dialog.
  w.h.tap(kScreen, "buttonLayout.unDoButton");
  EXPECT_TRUE(w.h.shown("ConfirmPanel"));
  // As with the speed-up, the tap on its own sends nothing; the confirm button does.
  EXPECT_TRUE(sentRecords<MSG_REQUEST_RELIC_PROBE_CANCEL>(w.h.net()).empty());
  w.h.tap("ConfirmPanel", "confirmButton");
  auto cancels = sentRecords<MSG_REQUEST_RELIC_PROBE_CANCEL>(w.h.net());
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0].first.WorldID, kWorld);

  // No period passed: the reward box stays shut.
  w.h.tap(kScreen, "buttonLayout.boxButton");
  EXPECT_FALSE(BackpackPanel_getModule().isShown());
  // This step does two things at once: 600 s make one full reward period, so the box opens, and
  // they also reach the end time, so the next tap on unDoButton collects.
  w.h.host().player().serverTime = kNow + 600;
  w.h.frame();
  w.h.tap(kScreen, "buttonLayout.boxButton");
  EXPECT_TRUE(BackpackPanel_getModule().isShown());
  w.h.tap("BackpackPanel", "closeButton");

  // Ended: the button collects at once.
  w.h.tap(kScreen, "buttonLayout.unDoButton");
  auto collects = sentRecords<MSG_REQUEST_RELIC_OBTAIN_REWARD>(w.h.net());
  ASSERT_EQ(collects.size(), 1u);
  EXPECT_EQ(collects[0].first.WorldID, kWorld);
  // The same button cancelled earlier, so the count must stay at the one cancel already sent. A
  // second one would mean the ended state still took the cancel path.
  EXPECT_EQ(sentRecords<MSG_REQUEST_RELIC_PROBE_CANCEL>(w.h.net()).size(), 1u);

  w.h.tap(kScreen, "closeButton");
  EXPECT_FALSE(w.h.shown(kScreen));
}

// The reply's third value decides the outcome of a success: a new start time keeps the site
// exploring, while 0 removes it from store and map and frees its explorers. A refusal or an
// unknown world leaves the site as it was.
TEST(RelicsOverPanel, CollectReply) {
  struct Case {
    const char* name;
    MSG_RESP_RELIC_OBTAIN_REWARD reply;
    std::vector<std::string> toasts;
    bool siteKept, screenShown;
    int64_t opeTime;  // of the stored site
    // Kind 21 ties up 2 explorers for as long as its site stays in the store with an exploration,
    // and 0 once the site is gone.
    int explorersInUse;
  };
  const std::vector<Case> cases = {
      {"collected, still exploring", {0, kWorld, kNow}, {"Collected"}, true, true, kNow, 2},
      {"collected for good", {0, kWorld, 0}, {"Collected"}, false, false, 0, 0},
      {"refused", {1, kWorld, 0}, {"Cannot collect"}, true, true, kNow - 1300, 2},
      {"a world without a relic changes nothing", {0, 99, 0}, {}, true, true, kNow - 1300, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelicWorld w;
    openSite(w, kNow - 1300, kNow + 600);
    // The backpack is opened first so that the test can see a successful collection close it. A
    // refusal or a foreign world must leave it open.
    BackpackPanel_getModule().show(true);
    w.h.deliver(_MSG_RESP_RELIC_OBTAIN_REWARD, encodeHostResponse(c.reply));

    EXPECT_EQ(w.toasts(), c.toasts);
    EXPECT_EQ(w.h.shown(kScreen), c.screenShown);
    EXPECT_EQ(w.h.host().map().island(kWorld) != nullptr, c.siteKept);
    const RelicRecord* stored = w.store().getRelicInfo(kWorld);
    // Fatal on a mismatch.
    ASSERT_EQ(stored != nullptr, c.siteKept);
    if (stored) {
      EXPECT_EQ(stored->OpeTime, c.opeTime);
    }
    EXPECT_EQ(w.store().getRelicCostPeople(), c.explorersInUse);
    const bool collected = c.reply.Ret == 0 && c.reply.WorldID == kWorld;
    EXPECT_EQ(BackpackPanel_getModule().isShown(), !collected);
    // A collection that leaves the exploration running refreshes the screen: no period is due.
    if (collected && c.siteKept) {
      // The site was opened with 1300 s behind it, so 2 periods were due. The reply moves the
      // start to the current time, and 0 / 600 gives 0.
      EXPECT_EQ(exploration().getRewardMultiple(), 0);
      EXPECT_FALSE(w.h.widget(kScreen, "buttonLayout.boxButton.infoButton")->isVisible());
    }
  }
}

// A cancel reply brings a new end time and keeps the start, while a speed-up reply brings both.
// Refused and short replies must change neither.
TEST(RelicsOverPanel, CancelAndSpeedUpRepliesMoveTheTimes) {
  struct Case {
    const char* name;
    uint16_t id;
    std::vector<uint8_t> body;
    std::vector<std::string> toasts;
    int64_t opeTime, probeEndTime;  // of the shown and the stored site
    std::string state;
  };
  // The short body begins with 0, the code for success, so a reader that looked at the first byte
  // alone would take it for a speed-up. The cancel refusal carries a usable end time for the same
  // reason: it must not be applied.
  const std::vector<Case> cases = {
      {"cancelled", _MSG_RESP_RELIC_PROBE_CANCEL, encodeHostResponse(MSG_RESP_RELIC_PROBE_CANCEL{0, kNow}), {},
       kNow - 100, kNow, "Explored"},
      {"cancel refused", _MSG_RESP_RELIC_PROBE_CANCEL, encodeHostResponse(MSG_RESP_RELIC_PROBE_CANCEL{4, kNow}),
       {"Cannot cancel"}, kNow - 100, kNow + 600, "Exploring"},
      {"sped up", _MSG_RESP_RELIC_PROBE_SPEEDUP,
       encodeHostResponse(MSG_RESP_RELIC_PROBE_SPEEDUP{0, kNow - 1200, kNow - 1}), {}, kNow - 1200, kNow - 1,
       "Explored"},
      {"speed-up refused", _MSG_RESP_RELIC_PROBE_SPEEDUP,
       encodeHostResponse(MSG_RESP_RELIC_PROBE_SPEEDUP{1, 0, 0}), {"Cannot speed up"}, kNow - 100, kNow + 600,
       "Exploring"},
      {"short", _MSG_RESP_RELIC_PROBE_SPEEDUP, {0, 1, 2}, {}, kNow - 100, kNow + 600, "Exploring"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelicWorld w;
    openSite(w, kNow - 100, kNow + 600);
    w.h.tap(kScreen, "buttonLayout.unDoButton");  // the cancel question is up
    w.h.deliver(c.id, c.body);

    EXPECT_EQ(w.toasts(), c.toasts);
    // The record on the screen and the one in the store are checked separately, since an update
    // that reached just one of them would leave the two showing different times.
    ASSERT_NE(exploration().getRelicInfo(), nullptr);
    EXPECT_EQ(exploration().getRelicInfo()->OpeTime, c.opeTime);
    EXPECT_EQ(exploration().getRelicInfo()->ProbeEndTime, c.probeEndTime);
    EXPECT_EQ(w.store().getRelicInfo(kWorld)->OpeTime, c.opeTime);
    EXPECT_EQ(w.store().getRelicInfo(kWorld)->ProbeEndTime, c.probeEndTime);
    EXPECT_EQ(label(w, "relicsGoingLayout.labelRelicsGoing"), c.state);
    // Compares the case name, so renaming the "cancelled" row changes what is expected here. The
    // other replies, a successful speed-up among them, leave the question open.
    EXPECT_EQ(w.h.shown("ConfirmPanel"), std::string(c.name) != "cancelled");
  }
}

// Exploration times, or a server clock, at the ends of the wire's range.
TEST(RelicsOverPanel, TheTimeLeftHoldsAtTheEndsOfTheClock) {
  for (const WireTimeCase& c : kWireTimeCases) {
    SCOPED_TRACE(testing::Message() << c.now << " " << c.time);
    RelicWorld w;
    // The clock is set before the site opens because the show computes the time left. Start and
    // end share one value, so the extreme also reaches the period count.
    w.h.host().player().serverTime = c.now;
    openSite(w, c.time, c.time);
    EXPECT_EQ(label(w, "relicsGoingLayout.labelTime"), durationText(c.shownLeft));
    EXPECT_EQ(label(w, "relicsGoingLayout.labelRelicsGoing"), c.shownLeft > 0 ? "Exploring" : "Explored");
  }
}
