/*
 * Covers the hero attributes screen and the star-up screen it opens, both painting heroes from the
 * host's store. The fixture sets up one hero who can gain a star, one at full stars and one with a
 * star-up in progress. Choosing a hero repaints the star-up screen; pressing its button checks the
 * costs and may send a request, and the answer can change the current hero. While the screen is
 * shown a timer follows the running star-up, and its shared slot has to be empty again once the
 * screen is hidden or closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/UI/HeroAttribPanel.h"
#include "src/UI/StarUpPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"

namespace {

constexpr const char* kStarUp = "StarUpPanel";
constexpr const char* kButton = "starUpLayout.starUpBtnLayout.starUpButton";

// Cells count from 0 in the order of the held heroes, so cells 0, 1 and 2 are heroes 5, 6 and 7.
std::string heroCell(int c) { return "starUpLayout.heroListSprite.heroListView.cell[" + std::to_string(c) + "].heroButton"; }

// Hero 5 has 3 stars and a next-star skill, costing 10 souls (item 600, 4 held) and 200 gold;
// hero 6 has all 5 stars; hero 7 has a star-up running for 90 of its 100 seconds.
struct Stars {
  Harness h;
  Stars() {
    auto& texts = h.host().texts().texts;
    for (auto [id, t] : std::vector<std::pair<int, std::string>>{
             {30016, "Needs %d stars"}, {30017, "%d/%d"}, {9001, "Fury"}, {9002, "Hits all"}}) {
      texts[id] = t;
    }
    auto& heroes = h.host().heroes().heroes;
    // The cost text holds entries separated by commas, with values separated by colons:
    // "6:600:10:0" is ten of item 600 and "1:0:200:0" is 200 gold. The last entry, "2:0:5", has
    // only three values and is there to be ignored.
    heroes[5] = {.level = 3, .name = "Ann", .description = "Ann's tale", .fighting = 900, .hp = 500,
                 .attacking = 70, .defence = 30, .stars = 3, .starUpLength = 100,
                 .starUpCost = "6:600:10:0,1:0:200:0,2:0:5",
                 .nextStarSkill = NextStarSkill{.id = 41, .nameId = 9001, .skillDesc = 9002}};
    heroes[6] = {.level = 9, .name = "Bo", .stars = 5};
    // The end is set relative to the server time at construction, which makes 90 seconds remaining
    // whatever the clock starts at. The cost of 1 gold keeps money from being what blocks this
    // hero.
    heroes[7] = {.level = 2,
                 .name = "Cy",
                 .stars = 1,
                 .starUpEnd = h.host().player().getServerTime() + 90,
                 .starUpLength = 100,
                 .starUpCost = "1:0:1:0"};
    // Four held souls against the ten asked give the "4/10" text and the 40 percent bar.
    h.host().items().held.push_back({600, EItemType_HeroChip, 4, ""});
    server_sends::sendTotals(h, {.gold = 500});
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) { return h.widget(kStarUp, path); }
  bool visible(const std::string& path) { return widget(path)->isVisible(); }
  size_t sent() { return sentRecords<MSG_REQUEST_HERO_STARUP>(h.net()).size(); }
};

}  // namespace

TEST(HeroAttribPanel, ShowsTheHeroesValuesByTabAndOpensTheStarUpScreen) {
  Stars t;
  HeroAttribPanel& attributes = HeroAttribPanel_getModule();
  // Hero 42 is not in the store, so showing does not open the screen. Choosing a held hero
  // afterwards has to work without any reset.
  attributes.setHeroId(42);
  attributes.show(true);
  EXPECT_FALSE(t.h.shown("HeroAttribPanel")) << "a hero the host does not hold";
  attributes.setHeroId(5);
  attributes.show(true);
  ASSERT_TRUE(t.h.shown("HeroAttribPanel"));
  auto w = [&](const std::string& path) { return t.h.widget("HeroAttribPanel", "heroLayout." + path); };
  EXPECT_EQ(w("equiLayout.heroNameText")->getText(), "Ann");
  EXPECT_EQ(w("equiLayout.lvVauleText")->getText(), "3");
  EXPECT_EQ(w("equiLayout.combatVauleText")->getText(), "900");
  EXPECT_EQ(w("heroAttrLayout.heroBackgLayout.heroDec_1Text")->getText(), "Ann's tale");
  EXPECT_EQ(w("heroAttrLayout.heroAttriLayout.lifeVauleText")->getText(), "500");
  // The store's single attack value, 70, lands in the magic attack field, and the single defence
  // value, 30, in the physical defence field.
  EXPECT_EQ(w("heroAttrLayout.heroAttriLayout.magicAttaVauleText")->getText(), "70");
  EXPECT_EQ(w("heroAttrLayout.heroAttriLayout.phyDefeValueText")->getText(), "30");

  struct Case {
    const char* button;
    const char* layer;
  };
  // After each tap exactly one of the three layers may be visible. The description button comes
  // last, so its layer has to return after having been hidden.
  for (Case c : {Case{"heroSkillButton", "skillLayout"}, Case{"fetterButton", "fetterLayout"},
                 Case{"heroDecButton", "heroAttrLayout"}}) {
    ASSERT_TRUE(t.h.tap("HeroAttribPanel", std::string("heroLayout.") + c.button)) << c.button;
    for (const char* layer : {"skillLayout", "fetterLayout", "heroAttrLayout"}) {
      EXPECT_EQ(w(layer)->isVisible(), std::string(layer) == c.layer) << c.button << " " << layer;
    }
  }
  // The star-up screen always starts on the first held hero.
  attributes.setHeroId(7);
  attributes.show(true);
  ASSERT_TRUE(t.h.tap("HeroAttribPanel", "heroLayout.advButton"));
  ASSERT_TRUE(t.h.shown(kStarUp));
  EXPECT_EQ(StarUpPanel_getModule().currentHeroId(), 5);
  ASSERT_TRUE(t.h.tap(kStarUp, "closeButton"));
  ASSERT_TRUE(t.h.tap("HeroAttribPanel", "closeButton"));
  EXPECT_FALSE(t.h.shown("HeroAttribPanel"));
}

TEST(StarUpPanel, PaintsTheStarsTheNextSkillAndTheCostOfTheNextStar) {
  Stars t;
  StarUpPanel_getModule().show(true);
  EXPECT_EQ(t.widget("starUpLayout.heroListSprite.heroListView")->getCellNums(), 3);
  EXPECT_EQ(t.widget("starUpLayout.heroLayout.heroNameBGSprite.heroNameTextBMFont")->getText(), "Ann");
  // Hero 5 has 3 stars, so sprites 1 to 3 are visible and 4 and 5 are hidden.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(t.visible("starUpLayout.heroLayout.starSprite_" + std::to_string(k)), k <= 3) << k;
  EXPECT_TRUE(t.visible("starUpLayout.skillBGSprite"));
  EXPECT_EQ(t.widget("starUpLayout.skillBGSprite.skillNameTextBMFont")->getText(), "Fury");
  // The condition names the star to be reached, one more than the hero has: 3 + 1 = 4.
  EXPECT_EQ(t.widget("starUpLayout.skillBGSprite.skillConditionTextBMFont")->getText(), "Needs 4 stars");
  EXPECT_EQ(t.widget(std::string(kButton) + ".consumptionNumTextBMFont_0_0")->getText(), "4/10");
  EXPECT_FLOAT_EQ(t.widget(std::string(kButton) + ".starBlueLoadingBar")->getPercent(), 40);
  EXPECT_EQ(t.widget(std::string(kButton) + ".consumptionLayout.consumptionNumTextBMFont")->getText(), "200")
      << "the entry of three values is no cost";
  EXPECT_TRUE(t.visible(std::string(kButton) + ".upTextBMFont"));
  EXPECT_FALSE(t.visible("starUpLayout.starUpBtnLayout.ligthSprite"));

  // At five stars there is no next star, so the full sign replaces the button and the skill part
  // is hidden too.
  ASSERT_TRUE(t.h.tap(kStarUp, heroCell(1)));
  EXPECT_EQ(StarUpPanel_getModule().currentHeroId(), 6);
  EXPECT_TRUE(t.visible("starUpLayout.starUpBtnLayout.upFullBGSprite"));
  EXPECT_FALSE(t.visible(kButton));
  EXPECT_FALSE(t.visible("starUpLayout.skillBGSprite"));
  // Back to a hero with stars to gain: the button is offered again.
  ASSERT_TRUE(t.h.tap(kStarUp, heroCell(0)));
  EXPECT_FALSE(t.visible("starUpLayout.starUpBtnLayout.upFullBGSprite"));
  EXPECT_TRUE(t.visible(kButton));
}

TEST(StarUpPanel, SendsTheRequestOnlyWhenEveryCostIsAffordableAndNoStarUpRuns) {
  Stars t;
  StarUpPanel_getModule().show(true);
  server_sends::sendTotals(t.h, {.gold = 100});
  // The hero is set again to repaint after the gold has dropped to 100, below the cost of 200. The
  // caption of the button then disappears, but the button can still be tapped.
  StarUpPanel_getModule().setHeroInfo(t.h.host().heroes().getHero(5));
  EXPECT_FALSE(t.visible(std::string(kButton) + ".upTextBMFont"));
  ASSERT_TRUE(t.h.tap(kStarUp, kButton));
  EXPECT_EQ(t.sent(), 0u);
  // Exactly 200 gold is enough. There is no repaint before this tap, so the press works out the
  // cost anew and does not rely on what was painted.
  server_sends::sendTotals(t.h, {.gold = 200});
  ASSERT_TRUE(t.h.tap(kStarUp, kButton));
  ASSERT_EQ(t.sent(), 1u);
  EXPECT_EQ(sentRecords<MSG_REQUEST_HERO_STARUP>(t.h.net())[0].first.HeroID, 5);

  // Hero 7 could pay its 1 gold, which leaves the running star-up as the reason why the count
  // stays at 1.
  ASSERT_TRUE(t.h.tap(kStarUp, heroCell(2)));
  ASSERT_TRUE(t.h.tap(kStarUp, kButton));
  EXPECT_EQ(t.sent(), 1u) << "a star-up is running";

  // A success answer makes the answer's hero current; a failure changes nothing; a short one is logged.
  t.h.deliver(_MSG_RESP_HERO_STARUP, encodeHostResponse(MSG_RESP_HERO_STARUP{.Ret = 1, .HeroDB = {.BaseID = 5}}));
  // Ret 1 is a failure, so the hero chosen by the last tap, 7, stays current. Ret 0 below is the
  // success that switches to the answer's hero 5.
  EXPECT_EQ(StarUpPanel_getModule().currentHeroId(), 7);
  t.h.deliver(_MSG_RESP_HERO_STARUP, encodeHostResponse(MSG_RESP_HERO_STARUP{.Ret = 0, .HeroDB = {.BaseID = 5}}));
  EXPECT_EQ(StarUpPanel_getModule().currentHeroId(), 5);
  t.h.deliver(_MSG_RESP_HERO_STARUP, {0x00});
  EXPECT_TRUE(t.h.logged("a star-up answer that cannot be read"));
}

TEST(StarUpPanel, OnlyTheRequestsCostCheckPassesTheHostsFlag) {
  Stars t;
  server_sends::sendTotals(t.h, {.gold = 200});
  StarUpPanel_getModule().show(true);
  StarUpPanel_getModule().setHeroInfo(t.h.host().heroes().getHero(5));
  // Two paints have happened by now, one from showing and one from setting the hero, and neither
  // may raise the counter.
  EXPECT_EQ(t.h.host().player().flaggedCostChecks, 0) << "the repaint asks without it";
  ASSERT_TRUE(t.h.tap(kStarUp, kButton));
  ASSERT_EQ(t.sent(), 1u);
  // Hero 5 has three cost entries, but the one of three values is skipped, which leaves two
  // checks.
  EXPECT_EQ(t.h.host().player().flaggedCostChecks, 2) << "once for each cost entry of four values";
}

TEST(StarUpPanel, TheTickFollowsTheRunningStarUpWhileShownAndEndsWhenHidden) {
  Stars t;
  StarUpPanel& screen = StarUpPanel_getModule();
  screen.show(true);
  ASSERT_TRUE(t.h.tap(kStarUp, heroCell(2)));
  EXPECT_TRUE(t.visible("starUpLayout.starUpBtnLayout.ligthSprite"));
  EXPECT_TRUE(t.visible(std::string(kButton) + ".timeTextBMFont"));
  EXPECT_FALSE(t.visible(std::string(kButton) + ".consumptionLayout"));
  // The 90 seconds left are shown as one minute thirty. The bar shows the part still remaining, 90
  // of 100, and so runs down as time passes.
  EXPECT_EQ(t.widget(std::string(kButton) + ".timeTextBMFont")->getText(), "00:01:30");
  EXPECT_FLOAT_EQ(t.widget(std::string(kButton) + ".starBlueLoadingBar")->getPercent(), 90);
  EXPECT_FALSE(t.h.panel(kStarUp)->animations().empty());

  t.h.frame(1.0f);
  EXPECT_TRUE(screen.isStarUpRunning());
  // Moving the end to the present finishes the star-up in the store only. The screen is not told,
  // so the next tick has to notice it and repaint.
  t.h.host().heroes().heroes[7].starUpEnd = t.h.host().player().getServerTime();
  t.h.frame(1.0f);
  EXPECT_FALSE(screen.isStarUpRunning());
  EXPECT_FALSE(t.visible("starUpLayout.starUpBtnLayout.ligthSprite")) << "repainted as ended within a second";
  EXPECT_TRUE(t.visible(std::string(kButton) + ".consumptionLayout"));

  ASSERT_TRUE(timerSlots().StarUpPanel_ScheduleId.has_value());
  ASSERT_TRUE(t.h.tap(kStarUp, "closeButton"));
  EXPECT_FALSE(timerSlots().StarUpPanel_ScheduleId.has_value()) << "the tick ends with the screen";
  // With the screen hidden, a new end 50 seconds ahead goes unnoticed, which confirms that no tick
  // is still reading the store.
  t.h.host().heroes().heroes[7].starUpEnd = t.h.host().player().getServerTime() + 50;
  t.h.frame(1.0f);
  EXPECT_FALSE(screen.isStarUpRunning());
  // Showing starts a fresh tick, and calling close directly must clear the slot just as the close
  // button did.
  screen.show(true);
  EXPECT_TRUE(timerSlots().StarUpPanel_ScheduleId.has_value());
  screen.close();
  EXPECT_FALSE(timerSlots().StarUpPanel_ScheduleId.has_value());
}
