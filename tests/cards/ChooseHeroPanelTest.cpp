/*
 * Drives the hero list through a headless host: a test builds a fresh fixture, opens the panel in
 * a chosen state, taps row widgets or delivers server frames, and then reads back widgets, toasts
 * and the requests on the fake net. The fixture loads texts and static tables before it hands over
 * heroes, deck and totals, because the rows are painted from all of them together. Time stands
 * still unless a test changes the server time, and a frame must run afterwards before an open list
 * shows the new countdown. Purchases pass through a cost dialog, and their answers also touch the
 * home panel's hold on experience refreshes, so some tests look at that flag too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/Hero/ChooseHeroPanel.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/MainHomePanel.h"
#include "src/StaticDB/StaticDBManager.h"
#include "src/UI/StoreMainPanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"
#include "support/WireTimes.h"

namespace {

constexpr const char* kLayout = "ChooseHeroPanel";
// Rows count from 1 here while list cells count from 0, so row 3 addresses cell[2]. The number
// matches the keys of rowStates().
std::string row(int r, const std::string& path) {
  return "panelChooseHero.listViewHero.cell[" + std::to_string(r - 1) + "].heroButton." + path;
}

// Both card lists are filled to the full MAX_DUNGEON_CARD_NUM with zeros, so the deck has its
// fixed length without holding a card. A hero of 0 makes a deck without a hero.
CardDataMng::Formation deckWithHero(uint32_t hero) {
  CardDataMng::Formation d;
  d.Type.assign(MAX_DUNGEON_CARD_NUM, 0);
  d.ID.assign(MAX_DUNGEON_CARD_NUM, 0);
  d.HeroID = hero;
  return d;
}

// Seven heroes in list order: 1 (the deck's) and 2 owned and free, 3 dead for 5 more minutes of
// its 10, 4 levelling, 6 for sale (100 gold, or 40 diamonds at once), 7 for sale behind the
// barracks at level 5 (100 gold, or 40 diamonds at once), 8 not open. The server time is 1000.
struct Heroes {
  Harness h;
  Heroes() {
    auto& texts = h.host().texts().texts;
    // The ids 30001 to 30008 are the names that the nameId column below refers to, and 50001 is
    // the name of building 2. The texts with %d or %s are formats that the panel fills in, which
    // is why the tests can compare finished sentences.
    for (auto [id, t] : std::vector<std::pair<int, std::string>>{
             {30001, "Ann"}, {30002, "Bo"}, {30003, "Cy"}, {30004, "Di"}, {30006, "Fay"}, {30007, "Gus"},
             {30008, "Hal"}, {55093, "Dead"}, {55094, "Dead."}, {55095, "Dead.."}, {55082, "Picked"},
             {55067, "Revived"}, {55068, "Not revived"}, {55069, "Needs %d gold"},
             {55070, "Revive for %d gold?"}, {55149, "Revive for %d gold, %d diamonds?"},
             {55054, "Too few diamonds"}, {30232, "%s Lv%d"}, {50001, "Barracks"}}) {
      texts[id] = t;
    }
    // There is no hero 5, so from the fifth row on row and id part: row 5 is hero 6, row 6 is hero
    // 7 and row 7 is hero 8. Hero 7's condition 1,2,5 names building 2 at level 5, and no city is
    // sent here, so it stays unmet.
    setTable(h, "hero",
             "id\tnameId\tisCard\tsortID\tvecUnlockConditions{unlockType,id,buildingLevel}\t"
             "vecBuyCost{resourceType,subType,nums}\tvecBuyImmCost{resourceType,subType,nums}\n"
             "1\t30001\t1\t1\t\t\t\n2\t30002\t1\t2\t\t\t\n3\t30003\t1\t3\t\t\t\n4\t30004\t1\t4\t\t\t\n"
             "6\t30006\t1\t6\t\t1,0,100\t3,0,40\n7\t30007\t1\t7\t1,2,5\t1,0,100\t3,0,40\n"
             "8\t30008\t0\t8\t\t\t\n");
    // The revive time is in minutes: 10 gives the 600 seconds against which the progress bar of
    // hero 3 is measured.
    setTable(h, "heroLvl", "id\tlevel\treviveTime\n3\t1\t10\n");
    setTable(h, "build", "id\tname\n2\t50001\n");
    for (int id : {1, 2}) h.deliver(login_replies::heroOwned(id, 2));
    // Hero 3 comes through the level-up answer because that message carries a revive time along
    // with the level.
    h.deliver(login_replies::heroLevelledUp(hero(3)));
    // This upgrade ends 100 seconds after the fixture's clock of 1000.
    levelling(4, 1100);
    h.host().player().serverTime = 1000;
    // The totals sit on either side of the prices: 100 gold just covers hero 6, while 30 diamonds
    // fall short of the 40 asked for hero 7 at once.
    server_sends::sendTotals(h, {.gold = 100, .credit = 30});
    // Hero 1 leads the first deck and the second has none. getFormationHeroId(1) reads the first
    // deck, which goes over the wire as index 0.
    CardDataMng_getModule().initFormationCardInfos({deckWithHero(1), deckWithHero(0)});
  }
  // Heroes 1, 2 and 4 at level 2; hero 3 at level 1, dead until 1300 (or `reviveTime`).
  static login_replies::HeroState hero(int id, int64_t reviveTime = 1300) {
    // The revive time applies to hero 3 alone; for another id the argument is ignored. A levelling
    // hero 3 built from this therefore stays dead as well, which gives the combined state.
    if (id == 3) return {.id = 3, .level = 1, .reviveTime = reviveTime};
    return {.id = id, .level = 2};
  }
  // The level-up answer that starts the hero's timed upgrade, to end at `end`.
  void levelling(int id, int64_t end) { h.deliver(login_replies::heroLevelledUp(hero(id), id, end)); }
  ChooseHeroPanel& panel() { return ChooseHeroPanel_getModule(); }
  // The state is set before the panel is shown, so that the first paint already works with it.
  void open(int state) {
    panel().setPanelState(state);
    panel().show(true);
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) { return h.widget(kLayout, path); }
  bool shows(int r, const std::string& path) { return widget(row(r, path))->isVisible(); }
  // An empty string stands for "no toast yet", so a comparison fails normally instead of reading
  // the back of an empty list.
  std::string lastToast() { return h.host().toasts().toasts.empty() ? "" : h.host().toasts().toasts.back().text; }
};

}  // namespace

TEST(ChooseHeroPanel, EachRowShowsTheActionOfItsHerosState) {
  Heroes t;
  t.open(HeroPanelState::LookInfo);
  // Two different widgets end in panelDie: deadCover is the one over the hero's picture, revive
  // the one in the row that holds the countdown and the speed-up button.
  struct Case {
    int row, state;
    bool lock, buy, unlock, pick, levelFrame, deadCover, revive;
  };
  // Row 6 shows the buy button and the unlock panel together, because unmet conditions still leave
  // the immediate purchase open. The level frame goes with the heroes the player holds, dead or
  // levelling ones included.
  const Case cases[] = {{1, HeroState::Skill, false, false, false, true, true, false, false},
                        {2, HeroState::Skill, false, false, false, true, true, false, false},
                        {3, HeroState::Die, false, false, false, false, true, true, true},
                        {4, HeroState::LvUp, false, false, false, false, true, false, false},
                        {5, HeroState::None, false, true, false, false, false, false, false},
                        {6, HeroState::None, false, true, true, false, false, false, false},
                        {7, HeroState::NoOpen, true, false, false, false, false, false, false}};
  // The row number is streamed into each check, so a failure names its row. A row without a
  // recorded state makes at() throw, which also fails the test.
  for (const Case& c : cases) {
    EXPECT_EQ(t.panel().rowStates().at(c.row), c.state) << c.row;
    EXPECT_EQ(t.shows(c.row, "labelLock"), c.lock) << c.row;
    EXPECT_EQ(t.shows(c.row, "btnBuy"), c.buy) << c.row;
    EXPECT_EQ(t.shows(c.row, "panelUnlock"), c.unlock) << c.row;
    EXPECT_EQ(t.shows(c.row, "btnGoBattle"), c.pick) << c.row;
    EXPECT_EQ(t.shows(c.row, "imageViewHero.frameLVBG"), c.levelFrame) << c.row;
    EXPECT_EQ(t.shows(c.row, "imageViewHero.panelDie"), c.deadCover) << c.row;
    EXPECT_EQ(t.shows(c.row, "panelDie"), c.revive) << c.row;
    // These two panels stay hidden in every row, even for hero 4 in LvUp and for the rows in the
    // Skill state.
    EXPECT_FALSE(t.shows(c.row, "panelUpGrade")) << c.row;
    EXPECT_FALSE(t.shows(c.row, "panelSkill")) << c.row;
  }
  EXPECT_EQ(t.widget(row(3, "labelName"))->getText(), "Cy");
  // The deck's hero: marked, its pick button dimmed with the tick.
  EXPECT_TRUE(t.shows(1, "frameHaveChoose"));
  EXPECT_FALSE(t.shows(2, "frameHaveChoose"));
  EXPECT_TRUE(t.shows(1, "btnGoBattle.imageViewChoose"));
  EXPECT_FALSE(t.shows(1, "btnGoBattle.labelTitle"));
  // The host's own tap returns a value when the touch is not taken, the reverse of the harness's
  // tap, which is true on success. The dimmed button of the deck's hero must refuse the touch.
  EXPECT_TRUE(t.h.host().tap(kLayout, row(1, "btnGoBattle")).has_value());
  EXPECT_TRUE(t.shows(2, "btnGoBattle.labelTitle"));
  // The dead hero's countdown: 5 of its 10 minutes left.
  EXPECT_EQ(t.widget(row(3, "imageViewHero.panelDie.labelDie"))->getText(), "Dead");
  // The revive time 1300 less the server time 1000 leaves 300 seconds.
  EXPECT_EQ(t.widget(row(3, "panelDie.progressBG.labelNum"))->getText(), "00:05:00");
  // The bar shows the share still to wait: 300 of 600 seconds is 50, and it falls as the time runs
  // out.
  EXPECT_EQ(t.widget(row(3, "panelDie.progressBG.progressHero"))->getPercent(), 50);
  // For sale: the regular price on the button once the conditions are met; the conditions with
  // the regular price, and the immediate price on the button, while they are not.
  EXPECT_EQ(t.widget(row(5, "btnBuy.labelNum"))->getText(), "100");
  // White marks a price the player can pay: 100 gold held against 100 asked.
  EXPECT_EQ(t.widget(row(5, "btnBuy.labelNum"))->getColor(), (Color{255, 255, 255}));
  // The condition's building id 2 leads to the name text 50001, which fills "%s Lv%d" together
  // with the level 5.
  EXPECT_EQ(t.widget(row(6, "panelUnlock.labelUnlock_1"))->getText(), "Barracks Lv5");
  EXPECT_EQ(t.widget(row(6, "panelUnlock.labelNum"))->getText(), "100");
  EXPECT_EQ(t.widget(row(6, "btnBuy.labelNum"))->getText(), "40");
  // Red marks a price out of reach: 30 diamonds held against 40.
  EXPECT_EQ(t.widget(row(6, "btnBuy.labelNum"))->getColor(), (Color{255, 0, 0}));
  // A hero not open: its picture takes no touch.
  EXPECT_TRUE(t.h.host().tap(kLayout, row(7, "imageViewHero")).has_value());
  EXPECT_FALSE(t.h.shown("HeroInfoPanel"));
}

TEST(ChooseHeroPanel, CountdownsRunAndEndedStatesArePaintedAgain) {
  struct Case {
    const char* name;
    int upgrading;  // the levelling hero
    int deadRowState;
  };
  // The same countdown runs once for a hero who is only dead and once for one who is also
  // levelling. The row must not lose its death display to the upgrade.
  for (const Case& c : {Case{"dead", 4, HeroState::Die}, Case{"dead and levelling", 3, HeroState::DieAndLvUp}}) {
    Heroes t;
    // The end at 2000 lies beyond the revival at 1300, so the upgrade is still running when the
    // death ends.
    t.levelling(c.upgrading, 2000);
    t.open(HeroPanelState::LookInfo);
    ASSERT_EQ(t.panel().rowStates().at(3), c.deadRowState) << c.name;
    t.h.host().player().serverTime = 1060;
    // At 1060 there are 240 seconds left: "00:04:00", and 240 of 600 gives 40 percent.
    t.h.host().frame(0.1f);
    EXPECT_EQ(t.widget(row(3, "panelDie.progressBG.labelNum"))->getText(), "00:04:00") << c.name;
    EXPECT_EQ(t.widget(row(3, "panelDie.progressBG.progressHero"))->getPercent(), 40) << c.name;
    EXPECT_EQ(t.widget(row(3, "imageViewHero.panelDie.labelDie"))->getText(), "Dead.") << c.name;
    // The server time stays the same here, so the dots move with the frames and not with the
    // clock. The three texts take turns and start over after "Dead..".
    t.h.host().frame(0.1f);
    EXPECT_EQ(t.widget(row(3, "imageViewHero.panelDie.labelDie"))->getText(), "Dead..") << c.name;
    t.h.host().frame(0.1f);
    EXPECT_EQ(t.widget(row(3, "imageViewHero.panelDie.labelDie"))->getText(), "Dead") << c.name;
    // The clock stands exactly on the revive time. Zero seconds left already counts as alive.
    t.h.host().player().serverTime = 1300;
    t.h.host().frame(0.1f);
    EXPECT_FALSE(t.shows(3, "panelDie")) << c.name;
    // What remains after the death depends on the upgrade: hero 3 still levels until 2000 and gets
    // no pick button, otherwise the row turns to Skill and offers one.
    const int after = c.upgrading == 3 ? HeroState::LvUp : HeroState::Skill;
    EXPECT_EQ(t.panel().rowStates().at(3), after) << c.name;
    EXPECT_EQ(t.shows(3, "btnGoBattle"), after == HeroState::Skill) << c.name;
  }
  // A new fixture is needed because hero 4's upgrade must end at the original 1100, which is again
  // tested on the exact second.
  Heroes t;
  t.open(HeroPanelState::LookInfo);
  t.h.host().player().serverTime = 1100;
  t.h.host().frame(0.1f);
  EXPECT_EQ(t.panel().rowStates().at(4), HeroState::Skill) << "the upgrade ended";
  EXPECT_TRUE(t.shows(4, "btnGoBattle"));
}

TEST(ChooseHeroPanel, APickChangesTheDecksHeroAndSendsTheDeckOnlyOutsideTheDeckEditor) {
  struct Case {
    int state;
    size_t decksSent;
  };
  // The plain list and state 0 send the deck as soon as a hero is picked. In the Formation state
  // the pick stays local and nothing goes out.
  for (const Case& c : {Case{HeroPanelState::LookInfo, 1}, Case{0, 1}, Case{HeroPanelState::Formation, 0}}) {
    Heroes t;
    t.open(c.state);
    ASSERT_TRUE(t.h.tap(kLayout, row(2, "btnGoBattle")));
    EXPECT_EQ(t.lastToast(), "Picked") << c.state;
    // The local deck takes the new hero in all three states, whether or not a request follows.
    EXPECT_EQ(CardDataMng_getModule().getFormationHeroId(1), 2u) << c.state;
    std::vector<std::vector<uint8_t>> sent;  // the deck requests' fields
    for (const auto& s : t.h.net().sent()) {
      // The first six payload bytes come before the fields, so after the cut index 0 is the deck's
      // own index.
      if (s.id() == _MSG_REQUEST_SET_FORMATION) sent.emplace_back(s.payload.begin() + 6, s.payload.end());
    }
    ASSERT_EQ(sent.size(), c.decksSent) << c.state;
    if (!sent.empty()) {
      // Deck index 0, then the card kinds and ids, then the hero.
      const size_t hero = 1 + 3 * MAX_DUNGEON_CARD_NUM;
      // The hero follows one byte of deck index and three bytes for each card, kind and id
      // together. It takes four bytes with the lowest first, so hero 2 reads 2, 0, 0, 0.
      ASSERT_GE(sent[0].size(), hero + 4);
      EXPECT_EQ(sent[0][0], 0);
      EXPECT_EQ(std::vector<uint8_t>(sent[0].begin() + hero, sent[0].begin() + hero + 4),
                (std::vector<uint8_t>{2, 0, 0, 0}));
    }
    // The mark and the tick move to the picked hero.
    EXPECT_FALSE(t.shows(1, "frameHaveChoose")) << c.state;
    EXPECT_TRUE(t.shows(2, "frameHaveChoose")) << c.state;
    EXPECT_TRUE(t.shows(2, "btnGoBattle.imageViewChoose")) << c.state;
    EXPECT_TRUE(t.shows(1, "btnGoBattle.labelTitle")) << c.state;
  }
}

TEST(ChooseHeroPanel, BuyingGoesThroughTheCostDialogAndSendsTheHerosId) {
  {
    Heroes t;
    t.open(HeroPanelState::LookInfo);
    // Row 5 has no conditions, so its button buys at the regular price. The tap only opens the
    // dialog, and the request waits for the confirmation.
    ASSERT_TRUE(t.h.tap(kLayout, row(5, "btnBuy")));
    ASSERT_TRUE(t.h.shown("PopupWindowPanel"));
    ASSERT_TRUE(t.h.tap("PopupWindowPanel", "determineButton"));
    const auto bought = sentRequests<Msg_Request_HeroUnlock>(t.h.net());
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].request.BaseID, 6);
    EXPECT_TRUE(bought[0].wellFormed);
    const auto& payload = t.h.net().sent().back().payload;
    // The id closes the payload as two bytes, the lower first: hero 6 is 6, 0.
    EXPECT_EQ(std::vector<uint8_t>(payload.end() - 2, payload.end()), (std::vector<uint8_t>{6, 0}));
    EXPECT_TRUE(sentRequests<Msg_Request_HeroUnlockImm>(t.h.net()).empty());
  }
  {
    // The conditions unmet: 40 diamonds at once; 30 is too few.
    Heroes t;
    t.open(HeroPanelState::LookInfo);
    ASSERT_TRUE(t.h.tap(kLayout, row(6, "btnBuy")));
    // The shortage is caught before a request is made, so the toast is the whole result.
    EXPECT_EQ(t.lastToast(), "Too few diamonds");
    EXPECT_TRUE(t.h.net().sent().empty());
    // Exactly 40 diamonds must be enough, which pins the comparison at its border. Row 6 then buys
    // hero 7 through the immediate request.
    server_sends::sendTotals(t.h, {.credit = 40});
    ASSERT_TRUE(t.h.tap(kLayout, row(6, "btnBuy")));
    ASSERT_TRUE(t.h.tap("PopupWindowPanel", "determineButton"));
    const auto bought = sentRequests<Msg_Request_HeroUnlockImm>(t.h.net());
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].request.BaseID, 7);
    EXPECT_TRUE(bought[0].wellFormed);
  }
}

// The hero detail owns the buy answers; a buy from the list is answered although the detail was
// never opened, once per answer.
TEST(ChooseHeroPanel, ABuyFromTheListIsAnsweredWithoutTheDetailOpen) {
  // An answer that carries the hero's id means success and 0 means refusal. The field released
  // tells whether the home panel may refresh experience again afterwards.
  struct Case {
    const char* name;
    int row;
    bool immediate;
    uint16_t answer;
    std::string toast;
    bool released;
  };
  for (const Case& c : {Case{"bought", 5, false, 6, "Bought", false}, Case{"refused", 5, false, 0, "Not bought", true},
                        Case{"bought at once", 6, true, 7, "Bought", false},
                        Case{"refused at once", 6, true, 0, "Not bought", true}}) {
    SCOPED_TRACE(c.name);
    Heroes t;
    t.h.host().texts().texts[30133] = "Bought";
    t.h.host().texts().texts[30134] = "Not bought";
    server_sends::sendTotals(t.h, {.credit = 40});
    t.open(HeroPanelState::LookInfo);
    ASSERT_TRUE(t.h.tap(kLayout, row(c.row, "btnBuy")));
    ASSERT_TRUE(t.h.tap("PopupWindowPanel", "determineButton"));
    // Sending a purchase puts experience refreshes on hold. Without this check the released cases
    // could pass although no hold was ever taken.
    ASSERT_FALSE(MainHomePanel_getModule().expRefreshAllowed());
    // The count is taken just before the answer, so a second handler for the same message would
    // show up as an extra toast.
    const size_t before = t.h.host().toasts().toasts.size();
    if (c.immediate) t.h.deliver(replyFrame(Msg_Resp_HeroUnlockImm{.BaseID = c.answer}));
    else t.h.deliver(replyFrame(Msg_Resp_HeroUnlock{.BaseID = c.answer}));
    ASSERT_EQ(t.h.host().toasts().toasts.size(), before + 1);
    EXPECT_EQ(t.lastToast(), c.toast);
    // A refusal lifts the hold at once, while a success leaves it in place.
    EXPECT_EQ(MainHomePanel_getModule().expRefreshAllowed(), c.released);
  }
}

TEST(ChooseHeroPanel, RevivingPricesTheTimeLeftInGoldAndDiamonds) {
  // 300 s left: 5 credits of a credit a minute, 10 gold each: 50 gold, at 10 gold a diamond.
  struct Case {
    const char* name;
    int gold, diamonds;
    const char* dialog;  // nullptr: asked at once
    bool confirmAsks;    // the dialog's confirm sends the revival (or opens the shop)
  };
  // With 20 gold, 30 of the 50 are missing, which is 3 diamonds at 10 gold each. With 2 diamonds
  // only 20 more are covered, 40 in all, so the dialog names the gold needed and its confirm
  // button leads to the shop.
  const Case cases[] = {{"gold enough", 100, 0, "Revive for 50 gold?", true},
                        {"gold 20, diamonds for the other 30", 20, 3, "Revive for 50 gold, 3 diamonds?", true},
                        {"too few of both", 20, 2, "Needs 50 gold", false}};
  for (const Case& c : cases) {
    Heroes t;
    t.h.host().staticDB().files["res/game_data/revive_price.csv"] = "3600\t60\t0\r\n";
    // The price file is put in place after the fixture was built, so the static data must be
    // loaded again before the panel can price anything.
    ASSERT_TRUE(StaticDBManager_getModule().loadDBFileByIndex());
    // These totals take the place of the fixture's 100 gold and 30 diamonds, which would have paid
    // for every case.
    server_sends::sendTotals(t.h, {.gold = c.gold, .credit = c.diamonds});
    t.open(HeroPanelState::LookInfo);
    ASSERT_TRUE(t.h.tap(kLayout, row(3, "panelDie.btnSpeedDie"))) << c.name;
    ASSERT_TRUE(t.h.shown("ConfirmPanel")) << c.name;
    EXPECT_EQ(t.h.widget("ConfirmPanel", "buildingText")->getText(), c.dialog) << c.name;
    EXPECT_TRUE(t.h.widget("ConfirmPanel", "cancelButton")->isVisible()) << c.name;
    ASSERT_TRUE(t.h.tap("ConfirmPanel", "confirmButton")) << c.name;
    const auto revived = sentRequests<Msg_Request_HeroReviveTimeImm>(t.h.net());
    ASSERT_EQ(revived.size(), c.confirmAsks ? 1u : 0u) << c.name;
    if (c.confirmAsks) {
      EXPECT_EQ(revived[0].request.BaseID, 3);
      EXPECT_TRUE(revived[0].wellFormed);
    } else {
      EXPECT_TRUE(t.h.shown("StoreMainPanel"));
      EXPECT_EQ(StoreMainPanel_getModule().getCurShopType(), ShopType::Resources);
    }
  }
  // A free revival (no price table) is asked for without a dialog.
  Heroes t;
  t.open(HeroPanelState::LookInfo);
  ASSERT_TRUE(t.h.tap(kLayout, row(3, "panelDie.btnSpeedDie")));
  EXPECT_FALSE(t.h.shown("ConfirmPanel"));
  EXPECT_EQ(sentRequests<Msg_Request_HeroReviveTimeImm>(t.h.net()).size(), 1u);
}

TEST(ChooseHeroPanel, TheRevivalAnswerRepaintsOrRefuses) {
  Heroes t;
  t.open(HeroPanelState::LookInfo);
  // An id of 0 is a refusal: a toast appears and the row stays dead.
  t.h.deliver(replyFrame(Msg_Resp_HeroReviveTimeImm{.BaseID = 0}));
  EXPECT_EQ(t.lastToast(), "Not revived");
  EXPECT_TRUE(t.shows(3, "panelDie"));
  // The server time is still 1000, well before 1300, so it is the answer and not the clock that
  // brings the hero back.
  t.h.deliver(replyFrame(Msg_Resp_HeroReviveTimeImm{.BaseID = 3}));
  EXPECT_EQ(t.lastToast(), "Revived");
  EXPECT_FALSE(t.shows(3, "panelDie"));
  EXPECT_TRUE(t.shows(3, "btnGoBattle"));
  // A short answer changes nothing.
  t.h.deliver(login_replies::heroLevelledUp(Heroes::hero(3, 5000)));
  const size_t toasts = t.h.host().toasts().toasts.size();
  // Hero 3 was just made dead again until 5000, but the row has not been repainted. If this
  // one-byte answer were handled as a revival, it would add a toast.
  t.h.deliver(_MSG_RESP_HERO_REVIVETIME_IMM, {3});
  EXPECT_EQ(t.h.host().toasts().toasts.size(), toasts);
  EXPECT_FALSE(t.shows(3, "panelDie"));
  EXPECT_TRUE(t.h.logged("ChooseHeroPanel_NetCallback"));
}

TEST(ChooseHeroPanel, ThePictureOpensTheHerosOwnDetailAndTheHostsHeroUpdateRepaints) {
  Heroes t;
  t.open(HeroPanelState::LookInfo);
  ASSERT_TRUE(t.h.tap(kLayout, row(2, "imageViewHero")));
  EXPECT_TRUE(t.h.shown("HeroInfoPanel"));
  // The detail receives the row's hero id and opens as the player's own view.
  EXPECT_EQ(HeroInfoPanel_getModule().selectedHero(), 2);
  EXPECT_TRUE(HeroInfoPanel_getModule().ownView());
  // A bought hero: the host's broadcast repaints the list.
  t.h.deliver(login_replies::heroOwned(6, 1));
  // Hero 6 was for sale in row 5. Once held, it offers the pick button without the list being
  // opened again.
  EXPECT_TRUE(t.shows(5, "btnGoBattle"));
  ASSERT_TRUE(t.h.tap("HeroInfoPanel", "closeButton"));
  ASSERT_TRUE(t.h.tap(kLayout, "panelChooseHero.closeHeroButton"));
  EXPECT_FALSE(t.h.shown(kLayout));
}

// A revive time, or the server clock, at an end of the wire's range.
TEST(ChooseHeroPanel, TheReviveCountdownHoldsAtTheEndsOfTheClock) {
  for (const WireTimeCase& c : kWireTimeCases) {
    SCOPED_TRACE(testing::Message() << c.now << " " << c.time);
    Heroes t;
    t.h.deliver(login_replies::heroLevelledUp(Heroes::hero(3, c.time)));
    // The clock of the case replaces the fixture's 1000 before the panel opens, so the first paint
    // already meets the extreme values.
    t.h.host().player().serverTime = c.now;
    t.open(HeroPanelState::LookInfo);
    const bool dead = c.shownLeft > 0;
    EXPECT_EQ(t.shows(3, "panelDie"), dead);
    // The expected text comes from the same formatter the game uses, so this checks the seconds
    // left and not their layout.
    if (dead) {
      EXPECT_EQ(t.widget(row(3, "panelDie.progressBG.labelNum"))->getText(),
                CommonUITool_getModule().getSubTimeShow(c.shownLeft));
    }
  }
}
