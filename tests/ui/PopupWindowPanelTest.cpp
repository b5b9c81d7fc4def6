/*
 * Tests the confirmation dialog that stands between the player and a payment, on a headless host.
 * Dialog sets up a small city with cards, texts and cost tables. A test sends the server's totals
 * and sets the builders first, because the price, its colour and the shortfall are worked out from
 * them on opening. It then opens the dialog in one of its modes, reads what is shown, confirms,
 * and compares the requests, message ids, toasts or callback runs that follow. When nothing has to
 * be paid, an ordinary upgrade goes out without the dialog.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/PopupWindowPanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"

namespace {

using Request = CityRequest;

// Price colours: white while the diamonds held cover the price, equality included, and red when
// they do not.
constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};

// One cost entry as the static tables hold it, with numbers kept as strings. The kind must be one
// of the ItemType values that the lack tables use as keys.
StaticRecordPtr cost(int kind, int nums) {
  return std::make_shared<FieldRecord>(FieldRecord{
      {"resourceType", std::to_string(kind)}, {"subType", "0"}, {"nums", std::to_string(nums)}});
}

// A city with the barracks (building 5: its next upgrade costs 500 gold and 300 wood and takes
// 20 minutes) and a mine (building 7); soldier card 7 at level 2, whose next level costs 300
// gold; hero 3 at level 4, whose next level costs 100 wood. Prices: 10 gold, 10 wood or one
// minute for a diamond.
struct Dialog {
  Dialog() {
    // The wording differs from case to case, so info() alone tells which text was chosen and which
    // arguments filled it. Ids 1 to 4 are passed in by the tests themselves.
    auto& texts = h.host().texts().texts;
    texts = {{50061, "Finish now"},
             {30107, "Upgrade"},
             {51198, "Card upgrade"},
             {51199, "Hero upgrade"},
             {30019, "Fill in"},
             {30110, "Pay %d to finish %s"},
             {30112, "Short, and builders busy: finish %s to upgrade %s"},
             {30113, "Builders busy: finish %s to upgrade %s"},
             {30114, "Missing resources for %d"},
             {30117, "Upgrade now for %d: %s"},
             {30118, "Short; upgrade now for %d: %s"},
             {55151, "Fill in for %d on day %d"},
             {55054, "Not enough diamonds"},
             {30004, "Not enough resources"},
             {30225, "No instant upgrade"},
             {900, "Archer"},
             {901, "Knight"},
             {1, "Title"},
             {2, "Pay %d"},
             {3, "Missing, pay %d"},
             {4, "%s has %d"}};

    auto barracks = std::make_shared<FieldRecord>(FieldRecord{{"time", "1200"}});
    barracks->lists["vecConsume"] = {cost(ItemType::gold, 500), cost(ItemType::wood, 300)};
    city().buildings[5] = {2, 5, "Barracks", barracks, 0, 1200};
    // The mine has no level record, so its own instant price is 0. Its part is to keep a builder
    // busy when a test gives it time left.
    city().buildings[7] = {1, 12, "Mine", nullptr, 0, 600};

    auto& tables = h.host().staticData().tables;
    tables["soldier"].push_back(
        std::make_shared<FieldRecord>(FieldRecord{{"id", "7"}, {"nameId", "900"}}));
    tables["hero"].push_back(
        std::make_shared<FieldRecord>(FieldRecord{{"id", "3"}, {"nameId", "901"}}));
    auto soldierLevel = std::make_shared<FieldRecord>(FieldRecord{{"id", "7"}, {"level", "2"}});
    soldierLevel->lists["m_vecCost"] = {cost(ItemType::gold, 300)};
    tables["soldierLvl"].push_back(soldierLevel);
    auto heroLevel = std::make_shared<FieldRecord>(FieldRecord{{"id", "3"}, {"level", "4"}});
    heroLevel->lists["m_vecCost"] = {cost(ItemType::wood, 100)};
    tables["heroLvl"].push_back(heroLevel);
    // The levels owned, 2 and 4, match the level rows added above, which is how the next level's
    // cost is found. A card without such a row counts as having nothing short.
    h.deliver(login_replies::cardOwned(E_CardType_Soldier, 7, 2, 1));
    h.deliver(login_replies::heroOwned(3, 4));
    SoldierInfoPanel_getModule().setCardTypeAndId(E_CardType_Soldier, 7);
    HeroInfoPanel_getModule().setSelHeroId(3, 1, true);

    h.host().panels().defineLayout("PopupWindowPanel", [](HeadlessPanel& p) {
      // Sizes behind the item row test: a row 400 wide and slots 100 wide. Slot 1 alone gets a
      // position, and its y of 30 is expected of the other slots too.
      p.widget("itemLayout")->setContentSize({400, 120});
      p.widget("itemLayout.itemBGSprite_1")->setContentSize({100, 100});
      p.widget("itemLayout.itemBGSprite_1")->setPosition(50, 30);
    });
  }

  PopupWindowPanel& dialog() { return PopupWindowPanel_getModule(); }
  HeadlessBuildings& city() { return h.host().buildings(); }
  std::shared_ptr<HeadlessPanel> panel() { return h.panel("PopupWindowPanel"); }
  // Follows panel() without a null check, so the panel must have been built, for instance by
  // calling dialog(). visible() does check, and can be asked at any time.
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) { return panel()->widget(path); }
  std::string title() { return widget("titleTextBMFont")->getText(); }
  std::string info() { return widget("infoTextBMFont")->getText(); }
  std::string price() { return widget("determineButton.btnTextBMFont")->getText(); }
  Color priceColour() { return widget("determineButton.btnTextBMFont")->getColor(); }
  std::string priceIcon() { return widget("determineButton.iconSprite")->getTexture(); }
  bool visible() { return panel() && panel()->isVisible(); }
  // The shortfall row's amounts, in order, while it shows.
  std::vector<std::string> row() {
    std::vector<std::string> values;
    auto node = widget("resourceNode");
    // A hidden row counts as empty even if it still has children, so tests that care about
    // leftovers look at childCount() as well.
    if (!node->isVisible()) return values;
    for (int k = 1; k <= 5; ++k) {
      const std::string name = "value" + std::to_string(k);
      if (node->hasChild(name)) values.push_back(node->child(name)->getText());
    }
    return values;
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }
  // Ids alone, in sending order; the contents of the messages are not compared.
  std::vector<uint16_t> sentIds() {
    std::vector<uint16_t> ids;
    for (const auto& sent : h.net().sent()) ids.push_back(sent.id());
    return ids;
  }
  void confirm() { h.tap("PopupWindowPanel", "determineButton"); }

  Harness h;
};

}  // namespace

TEST(PopupWindowPanel, BuildingUpgradePriceAndTextByCase) {
  struct Case {
    const char* name;
    bool instant;
    // farmers is the number of builders. With the mine's upgrade running, one farmer means they
    // are all busy, while two leave one free.
    int gold, wood, credit, farmers;
    // Seconds left on each upgrade. At a minute per diamond, 600 seconds on the barracks cost 10,
    // and 120 on the mine cost 2.
    int64_t barracksLeft, mineLeft;
    const char* title;
    const char* text;
    const char* price;
    Color colour;
    std::vector<std::string> row;
    // The order counts: with the builders busy, the mine is sped up first to free a builder, and
    // then the barracks upgrade is asked for.
    std::vector<Request> onConfirm;
  };
  // In the first case gold and wood are both 0, yet the price is just the 10 diamonds for the time
  // left and no shortfall is shown, because the barracks upgrade is already running. In the
  // fourth, 2 diamonds exactly cover a price of 2, so it stays white.
  const std::vector<Case> cases = {
      {"instant finish of the running upgrade",
       true,
       0,
       0,
       100,
       1,
       600,
       0,
       "Finish now",
       "Pay 10 to finish Barracks",
       "10",
       kWhite,
       {},
       {{"speedUp", 5}}},
      // 50 + 30 for the resources, 20 for the 20 minutes; a red price only warns
      {"instant upgrade while another runs",
       true,
       0,
       0,
       50,
       1,
       0,
       60,
       "Finish now",
       "Pay 100 to finish Barracks",
       "100",
       kRed,
       {},
       {{"imm", 5}}},
      // 200 gold short is 20 diamonds, the mine's two minutes 2 more
      {"builders busy and gold short",
       false,
       300,
       300,
       100,
       1,
       0,
       120,
       "Upgrade",
       "Short, and builders busy: finish Mine to upgrade Barracks",
       "22",
       kWhite,
       {"200"},
       {{"speedUp", 7}, {"upgrade", 5}}},
      {"builders busy and nothing short",
       false,
       500,
       300,
       2,
       1,
       0,
       120,
       "Upgrade",
       "Builders busy: finish Mine to upgrade Barracks",
       "2",
       kWhite,
       {},
       {{"speedUp", 7}, {"upgrade", 5}}},
      // 20 diamonds for the gold, 30 for the wood
      {"free builder and two kinds short",
       false,
       300,
       0,
       10,
       2,
       0,
       120,
       "Upgrade",
       "Missing resources for 50",
       "50",
       kRed,
       {"200", "300"},
       {{"upgrade", 5}}},
  };
  for (const Case& c : cases) {
    // A new Dialog for each case, so requests recorded by an earlier case cannot enter the lists
    // compared here.
    Dialog t;
    server_sends::sendTotals(t.h, {.gold = c.gold, .wood = c.wood, .credit = c.credit});
    t.city().farmers = c.farmers;
    t.city().buildings[5].upgradeEndTime = c.barracksLeft;
    t.city().buildings[7].upgradeEndTime = c.mineLeft;

    t.dialog().showByUpgradeType(UpgradeType::buildingLvlUp, 5, c.instant);
    ASSERT_TRUE(t.visible()) << c.name;
    EXPECT_EQ(t.panel()->animations().back(), "haveIcon") << c.name;
    EXPECT_EQ(t.title(), c.title) << c.name;
    EXPECT_EQ(t.info(), c.text) << c.name;
    EXPECT_EQ(t.price(), c.price) << c.name;
    EXPECT_EQ(t.priceColour(), c.colour) << c.name;
    EXPECT_EQ(t.priceIcon(), "icon/resource/3_small.png") << c.name;
    EXPECT_EQ(t.row(), c.row) << c.name;
    // Opening the dialog merely asks; a request may leave after the confirm below and not before.
    EXPECT_TRUE(cityRequests(t.h.host().net()).empty()) << c.name;

    t.confirm();
    // A red price does not hold the request back: the second case has 50 diamonds for a price of
    // 100 and still sends "imm".
    EXPECT_EQ(cityRequests(t.h.host().net()), c.onConfirm) << c.name;
    EXPECT_FALSE(t.visible()) << c.name;
  }
}

TEST(PopupWindowPanel, BuildingUpgradeNeedingNoPaymentIsAskedForAtOnce) {
  Dialog t;
  // Exactly the cost, 500 gold and 300 wood, counts as enough. The mine is still running, but the
  // second builder is free, so there is no time to buy either.
  server_sends::sendTotals(t.h, {.gold = 500, .wood = 300});
  t.city().farmers = 2;
  t.city().buildings[7].upgradeEndTime = 120;
  t.dialog().showByUpgradeType(UpgradeType::buildingLvlUp, 5, false);
  EXPECT_EQ(cityRequests(t.h.host().net()), (std::vector<Request>{{"upgrade", 5}}));
  EXPECT_FALSE(t.visible());  // nothing is left to press
}

TEST(PopupWindowPanel, ShortfallRowIsCentredAndRebuiltEachTime) {
  Dialog t;
  server_sends::sendTotals(t.h, {.gold = 300, .wood = 0});  // 200 gold and 300 wood short
  t.city().farmers = 2;
  t.dialog().showByUpgradeType(UpgradeType::buildingLvlUp, 5, false);
  // Kept across both openings: the node stays the same while its children are rebuilt, so the
  // checks at the end look at the row that was filled here.
  auto row = t.widget("resourceNode");
  ASSERT_TRUE(row->isVisible());
  // Headless icons have no width; each label is three glyphs (30) wide: the row is
  // 2 * (0 + 10 + 30 + 20) - 20 = 100 wide, from -50.
  struct Placed {
    const char* name;
    float x;
  };
  // Traced from -50: icon1 has no width, a gap of 10 leads to a label from -40 to -10 whose middle
  // is -25, and a gap of 20 leads to icon2 at 10. The second label then spans 20 to 50, with its
  // middle at 35.
  for (const Placed& p :
       {Placed{"icon1", -50}, Placed{"value1", -25}, Placed{"icon2", 10}, Placed{"value2", 35}}) {
    ASSERT_TRUE(row->hasChild(p.name)) << p.name;
    EXPECT_EQ(row->child(p.name)->x(), p.x) << p.name;
    EXPECT_EQ(row->child(p.name)->y(), 0) << p.name;
  }
  EXPECT_EQ(row->child("icon1")->getTexture(), "icon/resource/1.png");
  EXPECT_EQ(row->child("icon2")->getTexture(), "icon/resource/2.png");

  // Nothing short now, but the builders are busy: the row is emptied and stays hidden.
  server_sends::sendTotals(t.h, {.gold = 500, .wood = 300});
  // One builder, kept busy by the mine, makes the dialog open although nothing is short. With a
  // free builder the upgrade would be sent at once and the row would not be tested.
  t.city().farmers = 1;
  t.city().buildings[7].upgradeEndTime = 60;
  t.dialog().showByUpgradeType(UpgradeType::buildingLvlUp, 5, false);
  EXPECT_FALSE(row->isVisible());
  // Checked besides visibility, since stale children would come back the next time the row is
  // shown.
  EXPECT_EQ(row->childCount(), 0u);
}

TEST(PopupWindowPanel, CardUpgradePriceAndTextByCase) {
  struct Case {
    const char* name;
    int cardType, cardId;
    bool instant;
    int gold, wood;
    const char* title;
    const char* text;
    const char* price;
    // Empty for the instant cases even when gold is short; there the shortage shows in the text
    // and the price.
    std::vector<std::string> row;
    std::vector<uint16_t> sent;
    std::vector<std::string> toasts;
  };
  // Ten units make a diamond: 300 gold short is 30, 300 - 100 = 200 gold is 20, and 100 - 40 = 60
  // wood is 6. The instant cases open even at a price of 0, and confirming them sends nothing and
  // shows a toast.
  const std::vector<Case> cases = {
      {"instant, gold short",
       E_CardType_Soldier,
       7,
       true,
       0,
       0,
       "Finish now",
       "Short; upgrade now for 30: Archer",
       "30",
       {},
       {},
       {"No instant upgrade"}},
      {"instant, nothing short",
       E_CardType_Soldier,
       7,
       true,
       300,
       0,
       "Finish now",
       "Upgrade now for 0: Archer",
       "0",
       {},
       {},
       {"No instant upgrade"}},
      {"soldier short",
       E_CardType_Soldier,
       7,
       false,
       100,
       0,
       "Card upgrade",
       "Missing resources for 20",
       "20",
       {"200"},
       {_MSG_REQUEST_CARD_LVLUP},
       {}},
      {"hero short",
       E_CardType_Hero,
       3,
       false,
       0,
       40,
       "Hero upgrade",
       "Missing resources for 6",
       "6",
       {"60"},
       {_MSG_REQUEST_HERO_LVLUP},
       {}},
  };
  for (const Case& c : cases) {
    Dialog t;
    server_sends::sendTotals(t.h, {.gold = c.gold, .wood = c.wood, .credit = 100});
    t.dialog().showByUpgradeType(UpgradeType::cardLvlUp, c.cardId, c.instant, c.cardType);
    ASSERT_TRUE(t.visible()) << c.name;
    EXPECT_EQ(t.title(), c.title) << c.name;
    EXPECT_EQ(t.info(), c.text) << c.name;
    EXPECT_EQ(t.price(), c.price) << c.name;
    // White throughout, as the 100 diamonds cover the dearest case, 30.
    EXPECT_EQ(t.priceColour(), kWhite) << c.name;
    EXPECT_EQ(t.row(), c.row) << c.name;
    EXPECT_TRUE(t.sentIds().empty()) << c.name;
    t.confirm();
    EXPECT_EQ(t.sentIds(), c.sent) << c.name;
    EXPECT_EQ(t.toasts(), c.toasts) << c.name;
    EXPECT_FALSE(t.visible()) << c.name;
  }
}

TEST(PopupWindowPanel, CardUpgradeNeedingNoPaymentIsSentAtOnce) {
  struct Case {
    int cardType, cardId;
    uint16_t sent;
  };
  for (const Case& c : {Case{E_CardType_Soldier, 7, _MSG_REQUEST_CARD_LVLUP},
                        Case{E_CardType_Hero, 3, _MSG_REQUEST_HERO_LVLUP}}) {
    Dialog t;
    // Exactly what the soldier's and the hero's next levels cost, so nothing is short and no
    // confirm is needed.
    server_sends::sendTotals(t.h, {.gold = 300, .wood = 100});
    t.dialog().showByUpgradeType(UpgradeType::cardLvlUp, c.cardId, false, c.cardType);
    // Braces give a vector with this one id; parentheses would give c.sent zeros.
    EXPECT_EQ(t.sentIds(), std::vector<uint16_t>{c.sent}) << c.cardType;
    EXPECT_FALSE(t.visible()) << c.cardType;
  }
}

TEST(PopupWindowPanel, CardWithoutALevelRecordHasNothingShort) {
  Dialog t;
  // Card 8 is owned at level 1, but the tables have no level row for it.
  t.h.deliver(login_replies::cardOwned(E_CardType_Soldier, 8, 1, 1));
  // Read before the next query, so the check holds whether the function returns a new table or a
  // reference to one that it refills.
  const auto& lack = t.dialog().getSoldierUpgradeLackResource(E_CardType_Soldier, 8);
  EXPECT_TRUE(lack.empty());
  server_sends::sendTotals(t.h, {.gold = 0});
  // A shortfall is kept as a negative number, holdings minus cost: 0 - 300 = -300.
  EXPECT_EQ(t.dialog().getSoldierUpgradeLackResource(E_CardType_Soldier, 7),
            (LackTable{{ItemType::gold, -300}}));
}

TEST(PopupWindowPanel, WithoutTheDialogTheActionRunsAtOnceAndNothingShows) {
  Dialog t;
  t.city().buildings[5].upgradeEndTime = 30;
  // The last argument turns the dialog off. The request goes out without a confirm, and the empty
  // animation list shows that the panel was not even opened and closed again.
  t.dialog().showByUpgradeType(UpgradeType::buildingLvlUp, 5, true, 0, false);
  EXPECT_EQ(cityRequests(t.h.host().net()), (std::vector<Request>{{"speedUp", 5}}));
  EXPECT_FALSE(t.visible());
  EXPECT_TRUE(t.panel()->animations().empty());
}

TEST(PopupWindowPanel, OtherUpgradeKindsShowNothing) {
  Dialog t;
  // A kind that has no dialog: it leaves a log line, sends nothing and keeps the panel hidden.
  t.dialog().showByUpgradeType(UpgradeType::buyHero, 5, false);
  EXPECT_FALSE(t.visible());
  EXPECT_TRUE(cityRequests(t.h.host().net()).empty());
  EXPECT_TRUE(t.h.logged("no upgrade dialog for kind"));
}

TEST(PopupWindowPanel, InstantPriceAndShortfallWithoutBuildingOrRecord) {
  Dialog t;
  EXPECT_EQ(BuildUpgradePanel::getInstantFinishPrice(5), 100);  // 50 + 30 resources, 20 minutes
  EXPECT_EQ(BuildUpgradePanel::getInstantFinishPrice(7), 0);    // no level record
  EXPECT_EQ(BuildUpgradePanel::getInstantFinishPrice(99), 0);   // no building
  EXPECT_TRUE(t.dialog().getBuildingUpgradeLackResource(99).empty());
  // No totals were sent in this test, so the whole cost is missing.
  EXPECT_EQ(t.dialog().getBuildingUpgradeLackResource(5),
            (LackTable{{ItemType::gold, -500}, {ItemType::wood, -300}}));
}

TEST(PopupWindowPanel, ResourceCostByCase) {
  struct Case {
    const char* name;
    ResourceCost cost;
    // Holdings at the edge of each rule: 50 diamonds against costs of 50 and 51, and 200 missing
    // gold, worth 20 diamonds, against 20 and 19 held.
    int gold, credit;
    // False when the cost itself is in diamonds and they fall short: then a toast takes the
    // dialog's place and there is nothing to confirm.
    bool dialog;
    const char* text;
    const char* price;
    // The icon follows what is really paid. Covered gold shows the gold icon, while short gold
    // turns the price into diamonds and the icon with it.
    const char* icon;
    Color colour;
    std::vector<std::string> row;
    // Unlike the upgrade and common modes, a red price blocks here: with 19 diamonds for a price
    // of 20, confirming closes the dialog and shows a toast, but the action does not run.
    bool actionRuns;
    std::vector<std::string> toasts;
  };
  const std::vector<Case> cases = {
      {"diamonds just covered",
       {ItemType::credit, 0, 50},
       0,
       50,
       true,
       "Pay 50",
       "50",
       "icon/resource/3.png",
       kWhite,
       {},
       true,
       {}},
      {"diamonds short",
       {ItemType::credit, 0, 51},
       0,
       50,
       false,
       "",
       "",
       "",
       kWhite,
       {},
       false,
       {"Not enough diamonds"}},
      {"gold just covered",
       {ItemType::gold, 0, 500},
       500,
       0,
       true,
       "Pay 500",
       "500",
       "icon/resource/1.png",
       kWhite,
       {},
       true,
       {}},
      {"gold short, diamonds cover it",
       {ItemType::gold, 0, 500},
       300,
       20,
       true,
       "Missing, pay 20",
       "20",
       "icon/resource/3.png",
       kWhite,
       {"200"},
       true,
       {}},
      {"gold short, diamonds do not",
       {ItemType::gold, 0, 500},
       300,
       19,
       true,
       "Missing, pay 20",
       "20",
       "icon/resource/3.png",
       kRed,
       {"200"},
       false,
       {"Not enough resources"}},
  };
  for (const Case& c : cases) {
    Dialog t;
    server_sends::sendTotals(t.h, {.gold = c.gold, .credit = c.credit});
    std::vector<int> ran;
    // 77 is handed back to the action as its parameter. The last three ids are the title, the text
    // for a covered cost and the text for a short one.
    t.dialog().showByCostType(
        UpgradeType::none, 77, c.cost,
        [&](const DialogParam& p) { ran.push_back(std::any_cast<int>(p)); }, 1, 2, 3);
    ASSERT_EQ(t.visible(), c.dialog) << c.name;
    if (c.dialog) {
      EXPECT_EQ(t.title(), "Title") << c.name;
      EXPECT_EQ(t.info(), c.text) << c.name;
      EXPECT_EQ(t.price(), c.price) << c.name;
      EXPECT_EQ(t.priceIcon(), c.icon) << c.name;
      EXPECT_EQ(t.priceColour(), c.colour) << c.name;
      EXPECT_EQ(t.row(), c.row) << c.name;
      t.confirm();
      EXPECT_FALSE(t.visible()) << c.name;
    }
    EXPECT_EQ(ran, c.actionRuns ? std::vector<int>{77} : std::vector<int>{}) << c.name;
    EXPECT_EQ(t.toasts(), c.toasts) << c.name;
  }
}

TEST(PopupWindowPanel, CommonPriceIsRedOnlyWhenDiamondsFallShort) {
  struct Case {
    int price;
    Color colour;
  };
  // With 30 diamonds held, 30 is still covered and 31 is the first red price. A price of 0 opens
  // the dialog all the same.
  for (const Case& c : {Case{30, kWhite}, Case{31, kRed}, Case{0, kWhite}}) {
    Dialog t;
    server_sends::sendTotals(t.h, {.credit = 30});
    int ran = 0;
    t.dialog().showCommon(1, 2, c.price, [&] { ++ran; });
    ASSERT_TRUE(t.visible());
    EXPECT_EQ(t.panel()->animations().back(), "haveIcon");
    EXPECT_EQ(t.info(), "Pay " + std::to_string(c.price));
    EXPECT_EQ(t.price(), std::to_string(c.price));
    EXPECT_EQ(t.priceColour(), c.colour) << c.price;
    EXPECT_EQ(t.priceIcon(), "icon/resource/3.png");
    EXPECT_TRUE(t.row().empty());
    t.confirm();
    EXPECT_EQ(ran, 1) << c.price;  // a red price only warns
  }
}

TEST(PopupWindowPanel, TextOnlyDialogFillsItsArguments) {
  Dialog t;
  int ran = 0;
  // The values after the action fill the text's placeholders in order, "Bob" for %s and 3 for %d.
  t.dialog().showWithoutDiamond(
      1, 4, [&] { ++ran; }, "Bob", 3);
  ASSERT_TRUE(t.visible());
  // This mode plays "text" where the priced modes play "haveIcon".
  EXPECT_EQ(t.panel()->animations().back(), "text");
  EXPECT_EQ(t.title(), "Title");
  EXPECT_EQ(t.info(), "Bob has 3");
  t.confirm();
  EXPECT_EQ(ran, 1);
}

TEST(PopupWindowPanel, FillInPriceIsTheDaysOwnOrFollowsTheFillInsMadeThisMonth) {
  struct Case {
    const char* name;
    std::optional<double> first;  // formula 17 at the next fill-in; absent evaluates to 0
    int ownPrice;                 // the day's own fill-in cost; 0 for none
    const char* text;
    Color colour;
  };
  // With 30 diamonds held, 25 is white while 40 and 35 are red. The third case also sets formula
  // 17, so a price of 35 shows that the day's own cost wins.
  for (const Case& c : {Case{"first formula", 25, 0, "Fill in for 25 on day 5", kWhite},
                        Case{"fallback formula", std::nullopt, 0, "Fill in for 40 on day 5", kRed},
                        Case{"the day's own price", 25, 35, "Fill in for 35 on day 5", kRed}}) {
    Dialog t;
    server_sends::sendTotals(t.h, {.credit = 30});
    // Two fill-ins are made already, so the price is asked for the third, hence the argument 3.
    LastLoginRewardMng_getModule().setFillTimes(2);
    auto& formulas = t.h.host().expressions();
    if (c.first) formulas.tables[17][{3}] = *c.first;
    // Present in all the cases, so that the first would show 40 if the fallback were used too
    // early. It counts when formula 17 gives 0.
    formulas.tables[999][{3, 1}] = 40;
    int ran = 0;
    const DialogParam fillInfo =
        c.ownPrice ? DialogParam{T_CostInfo{.Type = E_CostType_Credit, .Num = c.ownPrice}} : DialogParam{};
    t.dialog().showBySignFillType(fillInfo, 5, [&] { ++ran; });
    ASSERT_TRUE(t.visible()) << c.name;
    EXPECT_EQ(t.title(), "Fill in") << c.name;
    EXPECT_EQ(t.info(), c.text) << c.name;
    EXPECT_EQ(t.priceColour(), c.colour) << c.name;
    // Without an own price formula 17 must be asked first. With one, no formula may be evaluated
    // at all.
    if (c.ownPrice == 0) {
      EXPECT_EQ(formulas.calls.front(), (HeadlessExpressions::Call{17, {3}})) << c.name;
    } else {
      EXPECT_TRUE(formulas.calls.empty()) << c.name;
    }
    t.confirm();
    EXPECT_EQ(ran, 1) << c.name;
  }
}

TEST(PopupWindowPanel, EveryModeTakesThePanelBackFromABorrower) {
  Dialog t;
  // Enough gold for the cost of 10 below, so the cost mode really opens the dialog.
  server_sends::sendTotals(t.h, {.gold = 300});
  const std::vector<std::function<void(PopupWindowPanel&)>> modes = {
      [](PopupWindowPanel& d) { d.showWithoutDiamond(1, 2, nullptr); },
      [](PopupWindowPanel& d) { d.showCommon(1, 2, 5, nullptr); },
      [](PopupWindowPanel& d) { d.showBySignFillType({}, 1, nullptr); },
      [](PopupWindowPanel& d) {
        d.showByCostType(0, {}, {ItemType::gold, 0, 10}, nullptr, 1, 2, 3);
      },
      [](PopupWindowPanel& d) { d.showByUpgradeType(UpgradeType::buildingLvlUp, 5, true); },
  };
  for (size_t i = 0; i < modes.size(); ++i) {
    // A borrower puts its own name on the panel, so that the button callbacks go to its module. A
    // mode that did not take the name back would send the player's confirm to the borrower.
    t.dialog().getPanelObject()->setCallbackPanelName("ActOnlinePanel");
    // Makes sure the loan took effect; otherwise the check after the mode could pass without the
    // mode doing anything.
    ASSERT_EQ(t.panel()->callbackPrefix(), "ActOnlinePanel");
    modes[i](t.dialog());
    EXPECT_EQ(t.panel()->callbackPrefix(), "PopupWindowPanel") << "mode " << i;
  }
}

TEST(PopupWindowPanel, CloseHidesAndForgetsTheAction) {
  Dialog t;
  int ran = 0;
  t.dialog().showCommon(1, 2, 5, [&] { ++ran; });
  // None of these phases is a finished press, so the action must not run and the dialog must stay
  // open.
  for (int phase : {TouchEventType::began, TouchEventType::moved, TouchEventType::canceled}) {
    t.h.touch("PopupWindowPanel", "determineButton", phase);
  }
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(t.visible());
  t.h.tap("PopupWindowPanel", "closeButton");
  EXPECT_FALSE(t.visible());
  // Shown again without going through a mode, so no new action is set. The confirm then runs
  // nothing, which proves that closing dropped the action and did not just hide the panel.
  t.dialog().show(true);
  t.confirm();
  EXPECT_EQ(ran, 0);
}

TEST(PopupWindowPanel, AnActionThatOpensTheDialogAgainKeepsItOpen) {
  Dialog t;
  int second = 0;
  // The action reopens the dialog from inside the confirm. The dialog has to hide and let go of
  // the old action before running it, or the second opening would be hidden again. Both lambdas
  // refer to the test's own counter, which outlives them.
  t.dialog().showCommon(
      1, 2, 5, [&] { PopupWindowPanel_getModule().showCommon(1, 2, 6, [&] { ++second; }); });
  t.confirm();
  EXPECT_TRUE(t.visible());
  EXPECT_EQ(t.price(), "6");
  t.confirm();
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(t.visible());
}

TEST(PopupWindowPanel, ItemRowCentresItsSlots) {
  struct Case {
    size_t count;
    // Expected x of the slots shown, so its length is also their number. Five items fill four
    // slots and the fifth is left out; the row is centred for n = 4, with slot 1 at 0 - 150 + 200
    // = 50. For n = 2 it is at 0 - 50 + 200 = 150.
    std::vector<float> xs;
  };
  const std::vector<ResourceCost> items = {{ItemType::gold, 0, 500},
                                           {ItemType::wood, 0, 3},
                                           {ItemType::gold, 0, 7},
                                           {ItemType::wood, 0, 8},
                                           {ItemType::gold, 0, 9}};
  // Slot i sits at 100 * (i - 1) - 100 * (n - 1) / 2 + 400 / 2.
  for (const Case& c : {Case{1, {200}}, Case{2, {150, 250}}, Case{5, {50, 150, 250, 350}}}) {
    Dialog t;
    t.h.host().items().names[{ItemType::gold, 0}] = "Gold";
    t.h.host().items().names[{ItemType::wood, 0}] = "Wood";
    t.dialog().setItems(std::vector<ResourceCost>(items.begin(), items.begin() + c.count));
    // Goes through all the slots and not just the filled ones, to see that the unused ones are
    // hidden.
    for (int slot = 1; slot <= PopupWindowPanel::kItemSlots; ++slot) {
      auto background = t.widget("itemLayout.itemBGSprite_" + std::to_string(slot));
      const size_t index = static_cast<size_t>(slot - 1);
      ASSERT_EQ(background->isVisible(), index < c.xs.size()) << c.count << " slot " << slot;
      if (index >= c.xs.size()) continue;
      EXPECT_EQ(background->x(), c.xs[index]) << c.count << " slot " << slot;
      // The layout gives this y to slot 1 alone, so the other slots must have taken it from there.
      EXPECT_EQ(background->y(), 30) << c.count << " slot " << slot;
      EXPECT_EQ(background->child("itemNumTextBMFont")->getText(),
                std::to_string(items[index].nums));
      EXPECT_EQ(background->child("itemNameTextBMFont")->getText(),
                items[index].resourceType == ItemType::gold ? "Gold" : "Wood");
      EXPECT_EQ(background->child("itemSprite")->getTexture(),
                "icon/resource/" + std::to_string(items[index].resourceType) + ".png");
    }
  }
}

TEST(PopupWindowPanel, ItemRowWithoutAListChangesNothing) {
  Dialog t;
  t.dialog().setItems(std::vector<ResourceCost>{{ItemType::gold, 0, 5}});
  // No list at all is logged and ignored, so the row from the call before stays as it was.
  t.dialog().setItems(std::nullopt);
  EXPECT_TRUE(t.h.logged("setItems without a list"));
  EXPECT_TRUE(t.widget("itemLayout.itemBGSprite_1")->isVisible());
  EXPECT_EQ(t.widget("itemLayout.itemBGSprite_1.itemNumTextBMFont")->getText(), "5");
}

TEST(PopupWindowPanel, NoticesForMissingDiamondsAndResources) {
  Dialog t;
  t.dialog().diamondIsNotEnough();
  t.dialog().resIsNotEnough();
  EXPECT_EQ(t.toasts(), (std::vector<std::string>{"Not enough diamonds", "Not enough resources"}));
}

TEST(PopupWindowPanel, BuiltOnceOnFirstAccess) {
  Dialog t;
  // Both sides go through the accessor, and the first of the two calls builds the panel. The count
  // then shows that the second did not build another, and that a new panel starts hidden.
  EXPECT_EQ(&PopupWindowPanel_getModule(), &t.dialog());
  EXPECT_EQ(t.h.host().panels().createdCount("PopupWindowPanel"), 1);
  EXPECT_FALSE(t.visible());
}
