/*
 * Runs the hero model and the hero screens against a headless host, so a test can deliver server
 * answers, tap widgets by path and read back what the screens painted, sent or logged. The model
 * and the screens are reached through module getters, while the harness in each test supplies the
 * texts, static tables, player totals and clock they read. Data mostly enters as delivered answers
 * and leaves as widget state, toasts, request records or analytics lines. Tables and texts have to
 * be in place before a screen is shown, because painting looks them up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/ModelManager/HeroManager.h"
#include "src/UI/BattleChoseHeroPanel.h"
#include "src/UI/BattleChoseSoldiersPanel.h"
#include "src/UI/BuyHeroPanel.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/HeroAttribPanel.h"
#include "src/UI/HeroListPanel.h"
#include "src/UI/HeroPanel.h"
#include "src/UI/LorderPanel.h"
#include "src/UI/MapPanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

// Builds the answer the tests deliver. As the first test shows, type 1 changes a held hero or adds
// a missing one, type 0 removes, and type 2 has no effect. Advance and star default to 0 for cases
// that look only at the id or level.
MSG_RESP_UPDATE_HERO update(uint8_t type, uint16_t id, uint8_t level, uint8_t advance = 0, uint8_t star = 0) {
  return MSG_RESP_UPDATE_HERO{.Type = type, .HeroDB = {.BaseID = id, .Lvl = level, .Advance = advance, .Star = star}};
}

// Returns the live list rather than a copy, so each call sees the lines written so far.
std::vector<std::string>& reported(Harness& h) { return h.host().game().files["Analytics"]; }

}  // namespace

TEST(HeroManager, TheUpdateAnswerChangesAddsAndRemovesHeroesAndReportsLevelChanges) {
  Harness h;
  setTable(h, "hero", "id\tnameId\ttitleId\n5\t8005\t8105\n6\t8006\t8106\n");
  h.host().texts().texts[8005] = "Ann";
  h.host().texts().texts[8105] = "the Bold";
  HeroManager& heroes = HeroManager_getModule();  // binds the answer
  MSG_RESP_PLAYER_DATA_HERO login;
  login.Len = 1;
  login.HeroDB = {{.BaseID = 5, .Lvl = 2, .Advance = 1, .Star = 1}};
  heroes.setHerosInfo(login);

  // Level stays at 2 while advance goes from 1 to 3 and star from 1 to 4. This separates storing
  // the new values from reporting, which depends on the level alone.
  h.deliver(_MSG_RESP_UPDATE_HERO, encodeHostResponse(update(1, 5, 2, 3, 4)));
  EXPECT_EQ(heroes.getHeroAdvancedLevel(5), 3);
  EXPECT_EQ(heroes.getHeroStar(5), 4);
  EXPECT_TRUE(reported(h).empty()) << "same level: nothing to report";
  // Now only the level differs, 2 to 3, so exactly one line is written, and it carries the new
  // level.
  h.deliver(_MSG_RESP_UPDATE_HERO, encodeHostResponse(update(1, 5, 3, 3, 4)));
  EXPECT_EQ(heroes.getHeroLevel(5), 3);
  EXPECT_EQ(reported(h), (std::vector<std::string>{"Hero_5,Lvl,3-"}));
  // Hero 6 is not held, so the same type 1 adds it behind hero 5. Positions count from 1, which
  // puts it at index 2.
  h.deliver(_MSG_RESP_UPDATE_HERO, encodeHostResponse(update(1, 6, 1)));
  EXPECT_EQ(heroes.getOwnedHeroNums(), 2);
  EXPECT_EQ(heroes.getHeroInfoByIndex(2)->BaseID, 6);
  EXPECT_EQ(reported(h), (std::vector<std::string>{"Hero_5,Lvl,3-", "Hero_6,Lvl,1-"})) << "a new hero is reported";

  h.deliver(_MSG_RESP_UPDATE_HERO, encodeHostResponse(update(0, 7, 0)));
  EXPECT_EQ(heroes.getOwnedHeroNums(), 2) << "removing a hero the model lacks changes nothing";
  // Level 9 would show up in the look-up if type 2 were treated as a change; hero 5 must still be
  // at level 3.
  h.deliver(_MSG_RESP_UPDATE_HERO, encodeHostResponse(update(2, 5, 9)));
  EXPECT_EQ(heroes.getHeroLevel(5), 3);
  // Two bytes are too few for the record. The answer is logged and dropped, and the removal that
  // follows still works on an intact list.
  h.deliver(_MSG_RESP_UPDATE_HERO, {0x01, 0x05});
  EXPECT_TRUE(h.logged("a hero update that cannot be read"));
  // Removing the first hero closes the gap: hero 6 moves from index 2 to index 1. Indexes 0 and 2
  // then lie just outside the list on either side and give null.
  h.deliver(_MSG_RESP_UPDATE_HERO, encodeHostResponse(update(0, 5, 0)));
  ASSERT_EQ(heroes.getOwnedHeroNums(), 1);
  EXPECT_EQ(heroes.getHeroInfoByIndex(1)->BaseID, 6);
  EXPECT_EQ(heroes.getHeroInfoByIndex(0), nullptr);
  EXPECT_EQ(heroes.getHeroInfoByIndex(2), nullptr);
  EXPECT_EQ(heroes.getHeroLevel(5), std::nullopt);

  // Names and titles come from the static table and the texts, not from the held heroes, so hero 5
  // still has both after its removal. Hero 9 has no table row and therefore no name.
  EXPECT_EQ(heroes.getHeroName(5), "Ann");
  EXPECT_EQ(heroes.getHeroTitle(5), "the Bold");
  EXPECT_EQ(heroes.getHeroName(9), std::nullopt);
}

namespace {

constexpr const char* kShop = "HeroPanel";

// Builds the path of one hero's place in the list. Rows count from 0 but places in a row count
// from 1 to 4, so the fifth hero of a tab is slot(1, 1).
std::string slot(int row, int k) {
  return "heroLayout.heroListView.cell[" + std::to_string(row) + "].heroImageLayout_" + std::to_string(k);
}

// Eight static heroes 1..8; the active week lists 1, 2, an empty slot and 3 as its first four
// ids (4 and 7 after them: free, but featured by neither tab); the player holds 2 and 5. Hero 6
// has only an active skill.
struct Shop {
  Harness h;
  Shop() {
    setTable(h, "hero",
             "id\tnameId\tinitiativeSklID\tpassiveSklID\n1\t801\t11\t12\n2\t802\t21\t22\n3\t803\t31\t32\n"
             "4\t804\t41\t42\n5\t805\t51\t52\n6\t806\t61\t0\n7\t807\t71\t72\n8\t808\t81\t82\n");
    // Only heroes 6 and 8 have a price row. Hero 8's first price names resource type 1 instead of
    // 3, which the test about unsuitable prices relies on.
    setTable(h, "heroShop",
             "id\tdiamondPrice{resourceType,subType,nums}\tpowderPrice{resourceType,subType,nums}\n"
             "6\t3,0,100\t11,0,40\n8\t1,0,100\t11,0,40\n");
    auto& texts = h.host().texts().texts;
    for (auto [id, t] : std::vector<std::pair<int, std::string>>{
             {801, "One"}, {802, "Two"}, {806, "Six"}, {50123, "Shop"}, {50124, "Owned"}, {30143, "Held"}, {50126, "Buy"},
             {50125, "Try"}, {50071, "Skills"}, {30137, "Choose a way"}, {30135, "Too few diamonds"},
             {30136, "No powder"}, {30133, "Bought"}, {30134, "Refused"}}) {
      texts[id] = t;
    }
    h.deliver(login_replies::heroOwned(2, 1));
    h.deliver(login_replies::heroOwned(5, 1));
    // Time 500 lies inside the second week (400 to 600) and after the end of the first (100).
    // Tests move the clock to 700 to leave both.
    h.host().player().serverTime = 500;
    server_sends::sendTotals(h, {.credit = 150});
    // The finished week is put first in the list, so a look-up that simply took the first record
    // would wrongly make hero 8 free.
    HeroPanel::WeekRecord old{.StartTime = 0, .EndTime = 100, .BaseID = {8}};
    HeroPanel::WeekRecord now{.StartTime = 400, .EndTime = 600, .BaseID = {1, 2, 0, 3, 4, 7}};
    HeroPanel_getModule().setWeekHeroInfo({old, now});
  }
  HeroPanel& shop() { return HeroPanel_getModule(); }
  std::shared_ptr<HeadlessWidget> widget(const std::string& layout, const std::string& path) {
    return h.widget(layout, path);
  }
  std::string lastToast() { return h.host().toasts().toasts.empty() ? "" : h.host().toasts().toasts.back().text; }
  // Keeps only the records and drops the flag that comes paired with each of them.
  std::vector<MSG_REQUEST_HEROSHOP_BUY> sent() {
    std::vector<MSG_REQUEST_HEROSHOP_BUY> out;
    for (const auto& [record, flag] : sentRecords<MSG_REQUEST_HEROSHOP_BUY>(h.net())) out.push_back(record);
    return out;
  }
};

}  // namespace

TEST(HeroPanel, TheWeekFreeHeroesComeFromTheFirstActiveRecord) {
  Shop t;
  // The answer is 1 although the active record lists six ids, so this is not a count of heroes.
  // Once no week is active it is 0.
  EXPECT_EQ(t.shop().getWeekHeroNums(), 1);
  EXPECT_EQ(t.shop().getWeekHeroByIndex(1), 1);
  // Index 3 is the empty slot and gives 0, while index 7 is past the six ids and gives no value.
  // Callers have to tell the two apart.
  EXPECT_EQ(t.shop().getWeekHeroByIndex(3), 0);
  EXPECT_EQ(t.shop().getWeekHeroByIndex(7), std::nullopt);
  EXPECT_TRUE(t.shop().isFree(7)) << "listed past the first four, still free";
  EXPECT_FALSE(t.shop().isFree(8)) << "listed by a week that is over";
  // Id 0 does occur in the active record, but as an empty slot it must not count as a free hero.
  EXPECT_FALSE(t.shop().isFree(0));
  t.h.host().player().serverTime = 700;
  EXPECT_EQ(t.shop().getWeekHeroNums(), 0);
  EXPECT_EQ(t.shop().getWeekHeroByIndex(1), std::nullopt);
  EXPECT_FALSE(t.shop().isFree(1));
}

TEST(HeroPanel, EachTabLeadsWithTheFreeHeroesThenTheStaticHeroesNotHeldOrHeld) {
  Shop t;
  t.shop().show(true);
  ASSERT_TRUE(t.h.shown(kShop));
  EXPECT_EQ(t.widget(kShop, "heroLayout.powderLayout.powderNumTextBMFont")->getText(), "88");
  EXPECT_EQ(t.widget(kShop, "heroLayout.diamondLayout.diamondNumTextBMFont")->getText(), "150");
  EXPECT_EQ(t.widget(kShop, "heroLayout.buildNameTextBMFont")->getText(), "Shop");
  // Heroes 1, 2 and 3 lead because they are in the first four ids, and hero 2 stays although it is
  // held. Of the others, 5 is left out as held, 4 and 7 as free but not featured, which leaves 6
  // and 8.
  EXPECT_EQ(t.shop().tabHeroes(), (std::vector<int>{1, 2, 3, 6, 8}));
  // Five heroes at four to a row need two rows; the second holds only hero 8, so its place 1 is
  // visible and place 2 is hidden.
  EXPECT_EQ(t.widget(kShop, "heroLayout.heroListView")->getCellNums(), 2);
  EXPECT_TRUE(t.widget(kShop, slot(0, 1) + ".freeLayout")->isVisible());
  EXPECT_FALSE(t.widget(kShop, slot(1, 1) + ".freeLayout")->isVisible());
  EXPECT_FALSE(t.widget(kShop, slot(0, 1) + ".skillLayout")->isVisible());
  EXPECT_EQ(t.widget(kShop, slot(0, 1) + ".labelHeroName")->getText(), "One");
  EXPECT_EQ(t.widget(kShop, slot(0, 2) + ".buyButton.labelName")->getText(), "Held");
  EXPECT_EQ(t.widget(kShop, slot(0, 3) + ".buyButton.labelName")->getText(), "Buy");
  // The button's tag carries the hero id, here 6, the fourth hero of the tab.
  EXPECT_EQ(t.widget(kShop, slot(0, 4) + ".buyButton")->getTag(), 6);
  EXPECT_TRUE(t.widget(kShop, slot(1, 1))->isVisible());
  EXPECT_FALSE(t.widget(kShop, slot(1, 2))->isVisible());

  ASSERT_TRUE(t.h.tap(kShop, "heroLayout.heroHaveButton"));
  EXPECT_EQ(t.widget(kShop, "heroLayout.buildNameTextBMFont")->getText(), "Owned");
  // The same three free heroes lead, followed by the held heroes not already listed. Hero 2 is
  // both free and held but appears once, so only 5 is added.
  EXPECT_EQ(t.shop().tabHeroes(), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(t.widget(kShop, "heroLayout.heroListView")->getCellNums(), 1);
  EXPECT_FALSE(t.widget(kShop, slot(0, 1) + ".freeLayout")->isVisible());
  // Hero 1 is free but not held, so it can only be tried; hero 2 is held, so its button leads to
  // the skills.
  EXPECT_EQ(t.widget(kShop, slot(0, 1) + ".buyButton.labelName")->getText(), "Try");
  EXPECT_EQ(t.widget(kShop, slot(0, 2) + ".buyButton.labelName")->getText(), "Skills");
  // Hero 1 has two skills in the table, 11 and 12, so two skill buttons show and the third is
  // hidden.
  EXPECT_TRUE(t.widget(kShop, slot(0, 1) + ".skillLayout.skillButton_2")->isVisible());
  EXPECT_FALSE(t.widget(kShop, slot(0, 1) + ".skillLayout.skillButton_3")->isVisible());
  EXPECT_EQ(t.widget(kShop, slot(0, 1) + ".skillLayout.skillButton_1.lVNumTextBMFont")->getText(), "88");

  // Showing again lands on the shop tab; switching to the tab shown does not rebuild it.
  t.shop().show(false);
  t.shop().show(true);
  EXPECT_EQ(t.shop().currentTab(), HeroPanel::kShopTab);
  // Hero 8 becomes held while the shop tab is current. Hiding and showing leaves the old list with
  // 8 in it, and only the forced refresh drops it.
  t.h.deliver(login_replies::heroOwned(8, 1));
  t.shop().show(false);
  t.shop().show(true);
  EXPECT_EQ(t.shop().tabHeroes(), (std::vector<int>{1, 2, 3, 6, 8})) << "the tab is not forced";
  t.shop().forceRefreshPanel();
  EXPECT_EQ(t.shop().tabHeroes(), (std::vector<int>{1, 2, 3, 6}));
}

TEST(HeroPanel, WithoutAnActiveWeekBothTabsListOnlyStaticHeroes) {
  Shop t;
  t.h.host().player().serverTime = 700;
  t.shop().show(true);
  // With no active week nothing leads and no hero is held back as free: 4 and 7 return to the shop
  // list, and only the held heroes 2 and 5 are missing.
  EXPECT_EQ(t.shop().tabHeroes(), (std::vector<int>{1, 3, 4, 6, 7, 8}));
  ASSERT_TRUE(t.h.tap(kShop, "heroLayout.heroHaveButton"));
  EXPECT_EQ(t.shop().tabHeroes(), (std::vector<int>{2, 5}));
  EXPECT_EQ(t.widget(kShop, "heroLayout.heroListView")->getCellNums(), 1);
}

TEST(BuyHeroPanel, PaysWithDiamondsOnlyAndRepaintsTheShopAfterAPurchase) {
  Shop t;
  t.shop().show(true);
  ASSERT_TRUE(t.h.tap(kShop, slot(0, 4) + ".buyButton"));
  ASSERT_TRUE(t.h.shown("BuyHeroPanel"));
  BuyHeroPanel& dialog = BuyHeroPanel_getModule();
  EXPECT_EQ(dialog.heroId, 6);
  // The 150 diamonds cover the price of 100, so it is white; the powder price of 40 is not covered
  // and is painted red.
  EXPECT_EQ(t.widget("BuyHeroPanel", "labelCostDiamondNum")->getText(), "100");
  EXPECT_EQ(t.widget("BuyHeroPanel", "labelCostDiamondNum")->getColor(), (Color{255, 255, 255}));
  EXPECT_EQ(t.widget("BuyHeroPanel", "labelCostPowderNum")->getText(), "40");
  EXPECT_EQ(t.widget("BuyHeroPanel", "labelCostPowderNum")->getColor(), (Color{255, 0, 0}));

  // No way of paying is chosen yet, so the press ends in a toast before any price is checked.
  ASSERT_TRUE(t.h.tap("BuyHeroPanel", "buyButton"));
  EXPECT_EQ(t.lastToast(), "Choose a way");
  ASSERT_TRUE(t.h.tap("BuyHeroPanel", "powderCheckBox"));
  EXPECT_EQ(dialog.buyWay, BuyHeroPanel::kWayPowder);
  ASSERT_TRUE(t.h.tap("BuyHeroPanel", "buyButton"));
  EXPECT_EQ(t.lastToast(), "No powder");
  ASSERT_TRUE(t.h.tap("BuyHeroPanel", "diamondCheckBox"));
  EXPECT_EQ(dialog.buyWay, BuyHeroPanel::kWayDiamonds);
  EXPECT_FALSE(t.widget("BuyHeroPanel", "powderCheckBox")->getSelectedState()) << "one way at a time";
  EXPECT_TRUE(t.sent().empty());
  // One diamond short of the price of 100 is refused, while exactly 100 is enough. The balance is
  // read at the press, since the dialog is not reopened between the two.
  server_sends::sendTotals(t.h, {.credit = 99});
  ASSERT_TRUE(t.h.tap("BuyHeroPanel", "buyButton"));
  EXPECT_EQ(t.lastToast(), "Too few diamonds");
  server_sends::sendTotals(t.h, {.credit = 100});
  ASSERT_TRUE(t.h.tap("BuyHeroPanel", "buyButton"));
  ASSERT_EQ(t.sent().size(), 1u);
  EXPECT_EQ(t.sent()[0].ID, 6);
  EXPECT_EQ(t.sent()[0].Type, 1);

  // The toast count is kept because the last toast's text alone would not reveal a repeated
  // message.
  const size_t toasts = t.h.host().toasts().toasts.size();
  t.h.deliver(_MSG_RESP_HEROSHOP_BUY, encodeHostResponse(MSG_RESP_HEROSHOP_BUY{7}));
  EXPECT_EQ(t.h.host().toasts().toasts.size(), toasts) << "an unknown result shows nothing";
  t.h.deliver(_MSG_RESP_HEROSHOP_BUY, encodeHostResponse(MSG_RESP_HEROSHOP_BUY{1}));
  EXPECT_EQ(t.lastToast(), "Refused");
  EXPECT_TRUE(t.h.shown("BuyHeroPanel"));
  // The hero has to be held before the success answer arrives: that answer repaints the shop, and
  // hero 6 leaves the list only if it is already owned by then.
  t.h.deliver(login_replies::heroOwned(6, 1));
  t.h.deliver(_MSG_RESP_HEROSHOP_BUY, encodeHostResponse(MSG_RESP_HEROSHOP_BUY{0}));
  EXPECT_EQ(t.lastToast(), "Bought");
  EXPECT_FALSE(t.h.shown("BuyHeroPanel"));
  // Success also clears the chosen hero, whereas the refusal above left the dialog open for
  // another try.
  EXPECT_EQ(dialog.heroId, 0);
  EXPECT_EQ(t.shop().tabHeroes(), (std::vector<int>{1, 2, 3, 8}));
}

TEST(BuyHeroPanel, APriceInAnotherResourceOrNoPriceSendsNothing) {
  Shop t;
  BuyHeroPanel& dialog = BuyHeroPanel_getModule();
  // Hero 8 is priced in resource type 1, not the type 3 of the purchase that succeeds for hero 6,
  // and hero 3 has no price row. Both presses end silently, without a request or a toast.
  for (int hero : {8, 3}) {
    dialog.setHeroId(hero);
    dialog.show(true);
    // Choosing the way first gets the press past the "choose a way" toast, so the price itself is
    // what stops it.
    dialog.setBuyWay(BuyHeroPanel::kWayDiamonds);
    ASSERT_TRUE(t.h.tap("BuyHeroPanel", "buyButton")) << hero;
    dialog.show(false);
  }
  EXPECT_TRUE(t.sent().empty());
  EXPECT_TRUE(t.h.host().toasts().toasts.empty());
}

TEST(HeroPanel, TheOwnedTabsButtonOpensTheSkillScreenAndAHeldHeroIsNotSold) {
  Shop t;
  // Skill 21 is the first skill of hero 2, whose button is pressed below.
  setTable(t.h, "skill", "id\tNameID\tResumeID\n21\t1\t1\n");
  t.shop().show(true);
  // Place 2 is hero 2 on both tabs. In the shop its button reads "Held" and opens no purchase; on
  // the owned tab the same place opens the skill screen.
  ASSERT_TRUE(t.h.tap(kShop, slot(0, 2) + ".buyButton"));
  EXPECT_FALSE(t.h.shown("BuyHeroPanel"));
  ASSERT_TRUE(t.h.tap(kShop, "heroLayout.heroHaveButton"));
  ASSERT_TRUE(t.h.tap(kShop, slot(0, 2) + ".buyButton"));
  EXPECT_TRUE(LorderPanel_getModule().isShown());
}

TEST(HeroListPanel, ListsTheHeldHeroesTwoToARowAndOpensTheirAttributes) {
  Harness h;
  // Hero 9 has a row but is never delivered as held, so it must not take up a place in the list.
  setTable(h, "hero", "id\tnameId\ttitleId\n5\t801\t802\n6\t803\t0\n7\t804\t0\n9\t805\t0\n");
  for (auto [id, t] : std::vector<std::pair<int, std::string>>{{801, "Ann"}, {802, "the Bold"}, {803, "Bo"}, {804, "Cy"}}) {
    h.host().texts().texts[id] = t;
  }
  h.deliver(login_replies::heroOwned(5, 2));
  for (int hero : {6, 7}) h.deliver(login_replies::heroOwned(hero, 1));
  HeroListPanel_getModule().show(true);
  const std::string list = "heroListListView";
  // Three held heroes at two to a row give two rows: 5 and 6 in the first, 7 alone in the second
  // with its other button hidden.
  EXPECT_EQ(h.widget("HeroListPanel", list)->getCellNums(), 2);
  EXPECT_FALSE(h.widget("HeroListPanel", "noHeroLayout")->isVisible());
  EXPECT_EQ(h.widget("HeroListPanel", list + ".cell[0].hero_1Button.heroNameText")->getText(), "Ann");
  EXPECT_EQ(h.widget("HeroListPanel", list + ".cell[0].hero_1Button.heroTypeText")->getText(), "the Bold");
  EXPECT_TRUE(h.widget("HeroListPanel", list + ".cell[1].hero_1Button")->isVisible());
  EXPECT_FALSE(h.widget("HeroListPanel", list + ".cell[1].hero_2Button")->isVisible());

  ASSERT_TRUE(h.tap("HeroListPanel", list + ".cell[1].hero_1Button"));
  ASSERT_TRUE(h.shown("HeroAttribPanel"));
  EXPECT_EQ(HeroAttribPanel_getModule().heroId, 7);
  ASSERT_TRUE(h.tap("HeroAttribPanel", "closeButton"));
  ASSERT_TRUE(h.tap("HeroListPanel", "closeButton"));
  EXPECT_FALSE(h.shown("HeroListPanel"));
}

TEST(BattleChoseHeroPanel, GoesToTheMapAtOnceOrAfterTheConfirmationAndBackToTheSoldiers) {
  Harness h;
  h.host().texts().texts[BattleChoseHeroPanel::kGoOnText] = "Go on?";
  BattleChoseHeroPanel_getModule().show(true);
  // The soldiers screen has not been marked continuable yet, so the map opens without a question.
  ASSERT_TRUE(h.tap("BattleChoseHeroPanel", "battleButton"));
  EXPECT_TRUE(MapPanel_getModule().isShowNow());
  EXPECT_FALSE(ConfirmPanel_getModule().isVisible());

  // The map is hidden again so that the second pass can show that it stays closed until the
  // question is confirmed.
  MapPanel_getModule().show(false);
  BattleChoseSoldiersPanel_getModule().continuable = true;
  ASSERT_TRUE(h.tap("BattleChoseHeroPanel", "battleButton"));
  EXPECT_FALSE(MapPanel_getModule().isShowNow());
  ASSERT_TRUE(ConfirmPanel_getModule().isVisible());
  EXPECT_EQ(h.widget("ConfirmPanel", "buildingText")->getText(), "Go on?");
  ASSERT_TRUE(h.tap("ConfirmPanel", "confirmButton"));
  EXPECT_TRUE(MapPanel_getModule().isShowNow());
  EXPECT_FALSE(ConfirmPanel_getModule().isVisible());

  ASSERT_TRUE(h.tap("BattleChoseHeroPanel", "returnButton"));
  EXPECT_TRUE(BattleChoseSoldiersPanel_getModule().shown);
}
