/*
 * Checks the shop's main panel: which goods a tab lists and in what order, what its cells and
 * currency counters show, and where taps lead. Most tests set the player's amounts, open a tab
 * through ShopClient and then read the cells by index. Those cells carry a tag that ties them to
 * their good, and a tap hands it on to the detail panel. The rest follow the paid refresh into the
 * confirm dialog and the recharge tab, and count the effects handed to MainMenu after a purchase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "shop/ShopClient.h"
#include "social/SentRequests.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/MainMenu.h"
#include "src/UI/StoreGoodsInfoPanel.h"
#include "support/ServerSends.h"

namespace {

constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};

// Resource goods at arena level 1: gold (any arena), blackwater (any arena), wood (arena 2 only),
// blackwater (arena 1), gold (arena 1). Chest goods: a kind-9 chest of arena 1 and a soldier card.
struct StoreMainPanelTest : ShopClient, testing::Test {
  StoreMainPanelTest() {
    h.host().texts().texts[50392] = "Arena %d";
    h.host().texts().texts[700] = "Goods";
    // Rows are kept in id order, which the sorting test relies on. Good 103 belongs to arena 2 and
    // must be missing at arena 1.
    setTable(h, "goods",
             "id\tshopType\tarena_Lvl\tgoodsName\tgoodsPng\tgoodsInfo{resourceType,subType,nums}\t"
             "vecConsume{resourceType,subType,nums}\n"
             "101\t2\t0\t700\tgold.png\t1,0,1000\t3,0,10\n"
             "102\t2\t0\t700\tstone.png\t9,0,100\t3,0,50\n"
             "103\t2\t2\t700\twood.png\t2,0,1000\t3,0,10\n"
             "104\t2\t1\t700\tstone.png\t9,0,500\t3,0,51\n"
             "105\t2\t1\t700\tgold.png\t1,0,5000\t3,0,40\n"
             "201\t1\t1\t700\tchest.png\t17,9,1\t3,0,10\n"
             "202\t1\t1\t700\tcard.png\t4,1001,3\t1,0,10\n");
    setTable(h, "soldier", "id\tisCard\tnameId\n1001\t1\t701\n");
    h.host().texts().texts[701] = "Archer";
  }
  // Reads the goods on screen from left to right through their tags. On a static tab the tag is
  // the good's id, on the mystery tab the entry's index.
  std::vector<int> cellTags() {
    std::vector<int> tags;
    for (int i = 0; i < cellCount(); ++i) tags.push_back(cellWidget(i, "btnGoods")->getTag());
    return tags;
  }
  std::string tab(int n) const { return "panelStore.panelTab.btnTab_" + std::to_string(n); }
  std::string frame(const char* name) const {
    return std::string("panelStore.resourceInfoLayout.") + name;
  }
};

}  // namespace

TEST_F(StoreMainPanelTest, StaticTabListsThisArenaAndThePreferredKindFirst) {
  struct Case {
    int preferred;
    std::vector<int> ids;
  };
  // At arena 1 goods 101, 102, 104 and 105 qualify. Preferring kind 9 moves 102 and 104 to the
  // front, and both halves keep their table order. No good is of kind 4, so that case shows the
  // plain table order.
  for (const Case& c : {Case{9, {102, 104, 101, 105}}, Case{1, {101, 105, 102, 104}},
                        Case{4, {101, 102, 104, 105}}}) {
    SCOPED_TRACE(c.preferred);
    open(ShopType::Resources, c.preferred);
    EXPECT_EQ(shop().curAllGoodsId, c.ids);
    EXPECT_EQ(cellTags(), c.ids);
  }
  // A changed arena level shows on the next selection.
  server_sends::sendTotals(h, {.arenaLevel = 2});
  open(ShopType::Resources, 2);
  // Goods 104 and 105 are gone: an arena level in the table must match the player's exactly, while
  // 0 fits any. The wood good 103 is now listed and comes first as the preferred kind.
  EXPECT_EQ(cellTags(), (std::vector<int>{103, 101, 102}));
}

TEST_F(StoreMainPanelTest, CountersOfEachTabArePackedFromTheLeft) {
  server_sends::sendTotals(h, {.gold = 1, .wood = 2, .stone = 9, .dust = 10});
  server_sends::sendCurrencies(h, {{E_Currency_Type_Key_Silver, 4}, {E_Currency_Type_Key_Gold, 5}});
  // The names don't tell what a slot shows. The slots are filled in this order with the tab's own
  // currencies, so frameGold holds diamonds on three tabs and dust on the mystery tab.
  const std::vector<const char*> frames{"frameGold", "frameWood", "frameHero", "frameDiamond"};
  struct Case {
    int tab;
    std::vector<std::string> amounts;  // the shown slots, left to right
  };
  for (const Case& c :
       {Case{ShopType::Resources, {"50", "9", "2", "1"}}, Case{ShopType::Box, {"50", "5", "4"}},
        Case{ShopType::Credit, {"50"}}, Case{ShopType::Mystery, {"10"}}}) {
    SCOPED_TRACE(c.tab);
    open(c.tab);
    // Starts left of any slot, so the first one passes the comparison and the later ones must each
    // lie further right.
    float lastX = -1;
    for (size_t i = 0; i < frames.size(); ++i) {
      const auto slot = h.widget(kPanel, frame(frames[i]));
      // Slots past the tab's number of currencies must be hidden. The assertion also stops the
      // test before a missing amount would be read.
      ASSERT_EQ(slot->isVisible(), i < c.amounts.size()) << frames[i];
      if (!slot->isVisible()) continue;
      EXPECT_EQ(h.widget(kPanel, frame(frames[i]) + ".labelNum")->getText(), c.amounts[i]);
      EXPECT_GT(slot->getPositionX(), lastX);
      lastX = slot->getPositionX();
    }
  }
  // The first slot is the layout's leftmost place.
  EXPECT_EQ(h.widget(kPanel, frame("frameGold"))->getPositionX(), 20);
  // The last case left the mystery tab open, so this slot shows dust and has to carry the dust
  // icon.
  EXPECT_EQ(h.widget(kPanel, frame("frameGold") + ".btnGold")->normalTexture(),
            "icon/resource/10.png");
  // A broadcast redraws the slot that shows its kind.
  server_sends::sendTotals(h, {.dust = 77});
  EXPECT_EQ(h.widget(kPanel, frame("frameGold") + ".labelNum")->getText(), "77");
}

TEST_F(StoreMainPanelTest, RechargeTabShowsTheProductsOnlyWithPaymentOn) {
  // Payment is on in the last round, which leaves the five products on screen for the checks
  // below.
  for (bool pay : {false, true}) {
    SCOPED_TRACE(pay);
    config().isGamePay = pay;
    open(ShopType::Credit);
    EXPECT_EQ(cellCount(), pay ? 5 : 0);
  }
  // Cell 1 is product 2, the one with a bonus, the hot mark and both platform prices.
  const auto sack = [&](const std::string& w) { return cellWidget(1, "btnCredit." + w); };
  EXPECT_FALSE(cellWidget(1, "btnGoods")->isVisible());
  EXPECT_TRUE(cellWidget(1, "btnCredit")->isVisible());
  EXPECT_EQ(cellWidget(1, "btnCredit")->getTag(), 2);
  EXPECT_EQ(sack("labelTitle")->getText(), "Sack");
  EXPECT_EQ(sack("numBMFont")->getText(), "300");
  EXPECT_EQ(sack("iconGoods")->getTexture(), std::string(kShopImageFolder) + "sack.png");
  EXPECT_EQ(sack("labelCost")->getText(), "30");  // Windows shows the charged price
  EXPECT_EQ(sack("labelCostName")->getText(), "#50343");
  EXPECT_TRUE(sack("promptBg")->isVisible());
  EXPECT_TRUE(sack("doubleBg")->isVisible());
  EXPECT_TRUE(sack("givingLabelNum")->isVisible());
  EXPECT_EQ(sack("givingLabelNum")->getText(), "30");
  // The unit label starts where the bonus number ends, so it has to move with the number's width.
  EXPECT_FLOAT_EQ(
      sack("creditLabel")->getPositionX(),
      sack("givingLabelNum")->getPositionX() + sack("givingLabelNum")->getContentSize().width);
  // Product 1 has a GivingPoint of 0 and a Hot of 0, so neither the bonus nor the mark appears.
  EXPECT_FALSE(cellWidget(0, "btnCredit.givingLabel")->isVisible());
  EXPECT_FALSE(cellWidget(0, "btnCredit.promptBg")->isVisible());
  EXPECT_FALSE(
      cellWidget(3, "btnCredit.doubleBg")->isVisible());  // the month card is never doubled
}

TEST_F(StoreMainPanelTest, MysteryTabPricesTheNextPurchase) {
  // The amount of 30 sits on the edge: it covers the first and third entries, priced 30, but not
  // the second, priced 31.
  server_sends::sendTotals(h, {.dust = 30});
  answerMystery({});
  answerMystery(
      {{.RewardInfo = {.Type = 1, .BaseID = 1, .Num = 500},
        .CostInfo = {.Type = 10, .Num = 10},
        .BuyTimes = 2,
        .MaxBuyTimes = 5},
       {.RewardInfo = {.Type = 4, .BaseID = 1001, .Num = 2}, .CostInfo = {.Type = 10, .Num = 31}},
       {.RewardInfo = {.Type = 17, .BaseID = 3, .Num = 1}, .CostInfo = {.Type = 10, .Num = 30}}});
  open(ShopType::Mystery);
  ASSERT_EQ(cellCount(), 3);
  EXPECT_EQ(cellWidget(0, "btnGoods")->getTag(), 0);
  // Two purchases were made, so the next costs 10 * (2 + 1) = 30.
  EXPECT_EQ(cellWidget(0, "btnGoods.labelCost")->getText(), "30");
  EXPECT_EQ(cellWidget(0, "btnGoods.labelCost")->getColor(),
            kWhite);  // exactly what the player has
  EXPECT_EQ(cellWidget(0, "btnGoods.numBMFont")->getText(), "x500");
  EXPECT_FALSE(cellWidget(0, "btnGoods.labelLV")->isVisible());
  EXPECT_EQ(cellWidget(1, "btnGoods.labelCost")->getColor(), kRed);
  // A soldier is drawn on the card button in place of the plain icon, and its title comes from the
  // soldier table.
  EXPECT_TRUE(cellWidget(1, "btnGoods.cardButton")->isVisible());
  EXPECT_FALSE(cellWidget(1, "btnGoods.iconGoods")->isVisible());
  EXPECT_EQ(cellWidget(1, "btnGoods.labelTitle")->getText(), "Archer");
  // The chest picture is chosen by the entry's BaseID, here 3.
  EXPECT_EQ(cellWidget(2, "btnGoods.iconGoods")->getSpriteFrame(), "icon_box_3.png");
  EXPECT_TRUE(h.widget(kPanel, "panelStore.panelRefresh")->isVisible());
  EXPECT_EQ(h.widget(kPanel, "panelStore.panelRefresh.btnRefresh.labelCost")->getText(), "20");

  // Tapping a good opens its detail with the entry's index.
  ASSERT_TRUE(h.tap(kPanel, cellPath(1, "btnGoods.cardButton")));
  EXPECT_TRUE(h.shown("StoreGoodsInfoPanel"));
  EXPECT_EQ(StoreGoodsInfoPanel_getModule().shopType, ShopType::Mystery);
  // On this tab goodsID holds the place in the mystery list, not an id from the goods table.
  EXPECT_EQ(StoreGoodsInfoPanel_getModule().goodsID, 1);
}

TEST_F(StoreMainPanelTest, StaticCellsShowLevelTitleAndCost) {
  open(ShopType::Box);
  ASSERT_EQ(cellTags(), (std::vector<int>{201, 202}));
  EXPECT_FALSE(cellWidget(0, "btnGoods.labelLV")->isVisible());  // a kind-9 chest shows no level
  EXPECT_EQ(cellWidget(0, "btnGoods.labelTitle")->getText(), "Goods");
  EXPECT_TRUE(cellWidget(1, "btnGoods.labelLV")->isVisible());
  EXPECT_EQ(cellWidget(1, "btnGoods.labelLV")->getText(), "Arena 1");
  EXPECT_EQ(cellWidget(1, "btnGoods.labelTitle")->getText(), "Archer");
  EXPECT_EQ(cellWidget(1, "btnGoods.labelCost")->getColor(), kRed);  // 10 gold, none owned
  // The card button carries the id as well as the cell's own button, because it is the part that
  // gets tapped on a card.
  EXPECT_EQ(cellWidget(1, "btnGoods.cardButton")->getTag(), 202);
  ASSERT_TRUE(h.tap(kPanel, cellPath(0, "btnGoods")));
  EXPECT_TRUE(h.shown("StoreGoodsInfoPanel"));
  EXPECT_EQ(StoreGoodsInfoPanel_getModule().shopType, ShopType::Box);
  EXPECT_EQ(StoreGoodsInfoPanel_getModule().goodsID, 201);
}

TEST_F(StoreMainPanelTest, MysteryTabButtonNeedsLevelEightYetTheTabOpens) {
  // One level below the limit. The tab's button is hidden, yet opening the tab from code still
  // works and marks it as chosen.
  server_sends::sendTotals(h, {.level = 7});
  answerMystery({});
  answerMystery(
      {{.RewardInfo = {.Type = 1, .BaseID = 1, .Num = 5}, .CostInfo = {.Type = 3, .Num = 1}}});
  open(ShopType::Mystery);
  EXPECT_FALSE(h.widget(kPanel, tab(4))->isVisible());
  EXPECT_FALSE(h.widget(kPanel, tab(5))->isVisible());
  EXPECT_EQ(cellCount(), 1);
  EXPECT_TRUE(h.widget(kPanel, tab(4) + ".iconChoose")->isVisible());
  server_sends::sendTotals(h, {.level = 8});
  shop().show(false);
  // Starting again from another tab makes the tap below a real change of tab.
  open(ShopType::Box);
  ASSERT_TRUE(h.tap(kPanel, tab(4)));
  EXPECT_EQ(shop().getCurShopType(), ShopType::Mystery);
  EXPECT_FALSE(h.widget(kPanel, tab(1) + ".iconChoose")->isVisible());
  // The guide step has been reported exactly once by the end of the test.
  EXPECT_EQ(GuideManager_getModule().finishNoticed, std::vector<int>{E_Guide_Step_Shop});
}

TEST_F(StoreMainPanelTest, PaidRefreshNeedsTheDiamondsOrLeadsToTheRechargeTab) {
  answerMystery({});
  open(ShopType::Mystery);
  const std::string refresh = "panelStore.panelRefresh.btnRefresh";
  // Twenty diamonds are exactly the refresh price, which is still enough.
  server_sends::sendTotals(h, {.credit = 20});
  ASSERT_TRUE(h.tap(kPanel, refresh));
  EXPECT_EQ(sentRequests<Msg_Request_MysteryShopRefresh>(h).size(), 1u);

  server_sends::sendTotals(h, {.credit = 19});
  // One diamond is missing now, and this call redraws the price so that its colour can be checked.
  shop().refreshMysteryNeedCredit();
  EXPECT_EQ(h.widget(kPanel, refresh + ".labelCost")->getColor(), kRed);
  ASSERT_TRUE(h.tap(kPanel, refresh));
  // The count is unchanged: the tap sent no request and opened the dialog instead.
  EXPECT_EQ(sentRequests<Msg_Request_MysteryShopRefresh>(h).size(), 1u);
  ASSERT_TRUE(h.shown("ConfirmPanel"));
  ASSERT_TRUE(h.tap("ConfirmPanel", "confirmButton"));
  EXPECT_EQ(shop().getCurShopType(), ShopType::Credit);
  EXPECT_TRUE(h.shown(kPanel));
}

TEST_F(StoreMainPanelTest, BuyEffectsFlyFromTheBoughtCell) {
  open(ShopType::Resources, 9);
  // Good 104 is listed and is of kind 9, so its effect carries that reward type. No cell has the
  // id 999, so the second call must add nothing.
  shop().buySuccessEffect(104);
  shop().buySuccessEffect(999);
  ASSERT_EQ(MainMenu_getModule().collections.size(), 1u);
  EXPECT_EQ(MainMenu_getModule().collections[0].rewardType, 9);
  open(ShopType::Credit);
  // Product 2 has a cell on the recharge tab and product 4 is not in the shop file, so the two
  // calls add one effect, this time for diamonds.
  shop().buySuccessEffectByCredit(2);
  shop().buySuccessEffectByCredit(4);
  ASSERT_EQ(MainMenu_getModule().collections.size(), 2u);
  EXPECT_EQ(MainMenu_getModule().collections[1].rewardType, E_RewardType_Credit);
}
