/*
 * Checks the detail panel of a single good, from the prices it shows to what a purchase sends and
 * how the answer changes the screen. A test opens the detail by shop type and good, taps a button,
 * inspects the request that went out and then delivers the server's reply. Mystery goods are
 * addressed by their index in the list held by DiamondsManager, static goods by their id in the
 * goods table. Chest goods also involve GetRewardPanel, which opens at the tap and waits for the
 * reply, and successful static purchases are followed into the analytics file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "shop/ShopClient.h"
#include "social/SentRequests.h"
#include "src/Logic/AnalyticsManager.h"
#include "src/UI/Chest/GetRewardPanel.h"
#include "src/UI/StoreGoodsInfoPanel.h"
#include "support/ServerSends.h"

namespace {

constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};
constexpr Color kGreen{0, 255, 0};
constexpr const char* kDetail = "StoreGoodsInfoPanel";

// Static goods: 101 gold for 10 diamonds, 5 a chest of kind 2 (arena 1) for 6 gold keys, 7 a
// soldier card. Mystery entries are priced in dust; the player has 1000 dust and 5 gold keys.
struct GoodsDetail : ShopClient, testing::Test {
  // The ShopClient base is built first, so the player is already logged in when the tables, texts
  // and amounts below are set.
  GoodsDetail() {
    for (int id : {30133, 50333, 51113, 51114, 55073, 30004, 50511}) {
      h.host().texts().texts[id] = "#" + std::to_string(id);
    }
    // The loop above has just given this id the text "#50511", so the format must be set after it.
    // The panel fills in the count, as in "Buy 3".
    h.host().texts().texts[50511] = "Buy %d";
    setTable(h, "goods",
             "id\tshopType\tarena_Lvl\tgoodsName\tgoodsPng\tgoodsInfo{resourceType,subType,nums}\t"
             "vecConsume{resourceType,subType,nums}\n"
             "101\t2\t0\t700\tgold.png\t1,0,1000\t3,0,10\n"
             "5\t1\t1\t700\tchest.png\t17,2,1\t13,2,6\n"
             "7\t1\t1\t700\tcard.png\t4,1001,3\t1,0,10\n");
    setTable(h, "soldier", "id\tisCard\tnameId\n1001\t1\t701\n");
    // This row describes the chest of good 5, whose title becomes text 702. Its zero iron and
    // ironMax leave no gold range to show, and the single value in the last column gives one card
    // row.
    setTable(h, "chestContent",
             "id\tnameId\tiron\tironMax\tgetCardNum\tgetCardMinMun[]\n"
             "201\t702\t0\t0\t8\t2\n");
    h.host().texts().texts[701] = "Archer";
    h.host().texts().texts[702] = "Magic chest";
    server_sends::sendTotals(h, {.dust = 1000});
    // Five keys are one short of the six that good 5 costs, so a test that wants to buy it has to
    // raise the amount first.
    server_sends::sendCurrencies(h, {{E_Currency_Type_Key_Gold, 5}});
    ModuleTable::instance().load("src/Logic/AnalyticsManager");
    AnalyticsManager_getModule().initData();
  }
  StoreGoodsInfoPanel& detail() { return StoreGoodsInfoPanel_getModule(); }
  std::shared_ptr<HeadlessWidget> w(const std::string& path) { return h.widget(kDetail, path); }
  std::string card(const std::string& path) { return "panelCardInfo." + path; }
  std::vector<std::string>& analytics() { return h.host().game().files["Analytics"]; }
  // Mystery entry of a soldier card, base price 10 dust.
  static Msg_MysteryShop_DB cardEntry(uint8_t buyTimes, uint8_t maxBuyTimes, uint16_t id = 1001) {
    return {.RewardInfo = {.Type = E_RewardType_Soldier, .BaseID = id, .Num = 1},
            .CostInfo = {.Type = E_CostType_Dust, .Num = 10},
            .BuyTimes = buyTimes,
            .MaxBuyTimes = maxBuyTimes};
  }
  // Checks that the price, its colour and the button's state agree: a refused offer is red, dimmed
  // and deaf to touch. The trace names the button, since one test calls this for both.
  void expectOffer(const char* button, const std::string& price, bool offered) {
    SCOPED_TRACE(button);
    EXPECT_EQ(w(card(button) + ".labelNum")->getText(), price);
    EXPECT_EQ(w(card(button) + ".labelNum")->getColor(), offered ? kWhite : kRed);
    EXPECT_EQ(w(card(button))->touchEnabled(), offered);
    EXPECT_EQ(w(card(button))->bright(), offered);
  }
};

}  // namespace

TEST_F(GoodsDetail, MysteryPricesRiseWithEveryPurchase) {
  answerMystery({cardEntry(2, 5)});
  detail().showGoodsInfo(ShopType::Mystery, 0);
  ASSERT_TRUE(h.shown(kDetail));
  EXPECT_TRUE(w("panelCardInfo")->isVisible());
  EXPECT_FALSE(w("panelGoodsInfo")->isVisible());
  EXPECT_EQ(w(card("labelTitle"))->getText(), "Archer");
  // Three of five purchases are left after two, and the buy-all button repeats that count.
  EXPECT_EQ(w(card("labelCanBuyNum"))->getText(), "x3");
  EXPECT_EQ(w(card("btnBuyAll.labelTitle"))->getText(), "Buy 3");
  expectOffer("btnBuyOne", "30", true);
  expectOffer("btnBuyAll", "120", true);  // 30 + 40 + 50

  // One bought: the detail stays open with the next prices.
  ASSERT_TRUE(h.tap(kDetail, card("btnBuyOne")));
  auto sent = sentRequests<Msg_Request_MysteryShop_Buy>(h);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Idx, 0);
  EXPECT_EQ(sent[0].Num, 1);
  // BuyTimes is the new total, not an increase. With three bought the next costs 40, and the last
  // two together cost 40 + 50 = 90.
  answer(Msg_Resp_MysteryShop_Buy{.Ret = 0, .Idx = 0, .BuyTimes = 3});
  EXPECT_TRUE(h.shown(kDetail));
  EXPECT_EQ(diamonds().mysteryShopInfo[0].BuyTimes, 3);
  EXPECT_EQ(w(card("labelCanBuyNum"))->getText(), "x2");
  expectOffer("btnBuyOne", "40", true);
  expectOffer("btnBuyAll", "90", true);
  ASSERT_FALSE(h.host().toasts().toasts.empty());
  EXPECT_EQ(h.host().toasts().toasts.back().text, "#30133");
  EXPECT_EQ(h.host().toasts().toasts.back().colour, kGreen);

  // All the rest bought: the detail closes; shown again it offers nothing.
  ASSERT_TRUE(h.tap(kDetail, card("btnBuyAll")));
  // The list of sent requests keeps growing, so the second purchase is at index 1.
  sent = sentRequests<Msg_Request_MysteryShop_Buy>(h);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].Num, 2);
  // The total now equals the maximum of 5, which leaves nothing to buy and closes the detail.
  answer(Msg_Resp_MysteryShop_Buy{.Ret = 0, .Idx = 0, .BuyTimes = 5});
  EXPECT_FALSE(h.shown(kDetail));
  detail().showGoodsInfo(ShopType::Mystery, 0);
  EXPECT_EQ(w(card("labelCanBuyNum"))->getText(), "x0");
  EXPECT_EQ(w(card("btnBuyOne.labelTitle"))->getText(), "Buy 0");
  expectOffer("btnBuyOne", "0", false);
  expectOffer("btnBuyAll", "0", false);
}

TEST_F(GoodsDetail, RefusedMysteryPurchaseKeepsTheDetailAndItsPrices) {
  answerMystery({cardEntry(2, 5)});
  detail().showGoodsInfo(ShopType::Mystery, 0);
  ASSERT_TRUE(h.tap(kDetail, card("btnBuyAll")));
  // The refusal carries a BuyTimes of 5 on purpose: with a non-zero Ret it must not be stored, so
  // the count stays at 2 and the price at 30.
  answer(Msg_Resp_MysteryShop_Buy{.Ret = 3, .Idx = 0, .BuyTimes = 5});
  EXPECT_TRUE(h.shown(kDetail));
  EXPECT_EQ(h.host().toasts().toasts.back().text, "#50333");
  EXPECT_EQ(diamonds().mysteryShopInfo[0].BuyTimes, 2);
  expectOffer("btnBuyOne", "30", true);
}

TEST_F(GoodsDetail, MysteryEntryIsBoughtByItsPlaceInTheClosedUpList) {
  // The empty entry the server lists first is left out of the list, so the second wire entry is
  // entry 0 and the third entry 1.
  answerMystery({cardEntry(0, 1, 0), cardEntry(0, 3, 1001), cardEntry(1, 4, 1001)});
  ASSERT_EQ(diamonds().mysteryShopInfo.size(), 2u);
  detail().showGoodsInfo(ShopType::Mystery, 1);
  // This entry was bought once before, so its next price is 10 * 2 = 20.
  expectOffer("btnBuyOne", "20", true);
  ASSERT_TRUE(h.tap(kDetail, card("btnBuyOne")));
  const auto sent = sentRequests<Msg_Request_MysteryShop_Buy>(h);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Idx, 1);
  answer(Msg_Resp_MysteryShop_Buy{.Ret = 0, .Idx = 1, .BuyTimes = 2});
  EXPECT_EQ(diamonds().mysteryShopInfo[1].BuyTimes, 2);
  // The neighbour's count is checked too, because an index shifted by one would have changed it
  // instead.
  EXPECT_EQ(diamonds().mysteryShopInfo[0].BuyTimes, 0);
  // An answer for an entry past the list changes nothing.
  answer(Msg_Resp_MysteryShop_Buy{.Ret = 0, .Idx = 7, .BuyTimes = 9});
  EXPECT_EQ(diamonds().mysteryShopInfo[1].BuyTimes, 2);
  EXPECT_TRUE(h.logged("beyond the list"));
}

TEST_F(GoodsDetail, TooLittleOfTheCostSendsNothing) {
  struct Case {
    int goods;
    std::string toast;
  };
  // Nine diamonds are one short of good 101's price, as five gold keys are one short of good 5's.
  // Each shortage has its own toast.
  server_sends::sendTotals(h, {.credit = 9});
  for (const Case& c : {Case{5, "#55073"}, Case{101, "#51113"}}) {
    SCOPED_TRACE(c.goods);
    detail().showGoodsInfo(ShopType::Box, c.goods);
    EXPECT_EQ(w("panelGoodsInfo.btnCost.labelNum")->getColor(), kRed);
    ASSERT_TRUE(h.tap(kDetail, "panelGoodsInfo.btnCost"));
    EXPECT_EQ(h.host().toasts().toasts.back().text, c.toast);
  }
  EXPECT_TRUE(sentRequests<Msg_Request_Shop_Buy>(h).empty());
  // The reveal must not open either, since no answer would ever come to fill it.
  EXPECT_FALSE(GetRewardPanel_getModule().isShown());
}

TEST_F(GoodsDetail, ChestGoodWaitsInTheRevealUntilItsAnswer) {
  // The four outcomes share one client and run in this order, so each round has to set up and
  // clear its own state.
  enum class Answer { Drawn, CutThenDrawn, Refused, None };
  const Msg_Resp_Shop_Buy drawn{
      .Ret = 0,
      .ID = 5,
      .Len = 1,
      .Draws = {{.Type = E_RewardType_Soldier, .BaseID = 1001, .Num = 2}}};
  for (Answer a : {Answer::Drawn, Answer::CutThenDrawn, Answer::Refused, Answer::None}) {
    SCOPED_TRACE(static_cast<int>(a));
    // Exactly the price of the chest, set anew in every round so that the purchase can be made.
    server_sends::sendCurrencies(h, {{E_Currency_Type_Key_Gold, 6}});
    // Lines from an earlier round would spoil the exact comparisons below.
    analytics().clear();
    detail().showGoodsInfo(ShopType::Box, 5);
    EXPECT_TRUE(w("panelGoodsInfo.boxPanel")->isVisible());
    EXPECT_EQ(w("panelGoodsInfo.labelTitle")->getText(), "Magic chest");
    ASSERT_TRUE(h.tap(kDetail, "panelGoodsInfo.btnCost"));
    ASSERT_FALSE(sentRequests<Msg_Request_Shop_Buy>(h).empty());
    EXPECT_EQ(sentRequests<Msg_Request_Shop_Buy>(h).back().ID, 5);
    GetRewardPanel& reveal = GetRewardPanel_getModule();
    // The reveal is already open and waiting at the tap, before any reply is delivered, and it
    // knows the chest kind from the goods table.
    EXPECT_TRUE(reveal.isWaiting());
    EXPECT_EQ(reveal.getChestKind(), 2);
    switch (a) {
      case Answer::CutThenDrawn:
        // Cut copies are no answer: the reveal waits on for the whole one.
        for (const auto& cut : cutCopies(encodedReply(drawn).bytes)) h.deliver(cut);
        EXPECT_TRUE(reveal.isWaiting());
        [[fallthrough]];
      case Answer::Drawn:
        answer(drawn);
        EXPECT_TRUE(reveal.isShown());
        EXPECT_FALSE(reveal.isWaiting());
        EXPECT_FALSE(h.shown(kDetail));
        // The purchase still reaches the analytics.
        EXPECT_EQ(analytics(), (std::vector<std::string>{"ShopRes,Chest,DarkNightChest"}));
        break;
      // A refusal takes the reveal away but leaves the detail open, and no purchase is recorded.
      case Answer::Refused:
        answer(Msg_Resp_Shop_Buy{.Ret = 1, .ID = 5});
        EXPECT_FALSE(reveal.isShown());
        EXPECT_TRUE(h.shown(kDetail));
        EXPECT_EQ(h.host().toasts().toasts.back().text, "#50333");
        EXPECT_TRUE(analytics().empty());
        break;
      case Answer::None:
        // The 320 steps of 0.05 add up to 16, by which time a reveal without an answer must have
        // closed by itself.
        for (int i = 0; i < 16 * 20; ++i) h.frame(0.05f);
        EXPECT_FALSE(reveal.isShown());
        break;
    }
    // The panels are shared modules that outlive a round, so both are closed before the next
    // outcome.
    reveal.show(false);
    detail().show(false);
  }
}

TEST_F(GoodsDetail, ResourceGoodBoughtClosesTheDetailWithAGreenToast) {
  detail().showGoodsInfo(ShopType::Resources, 101);
  EXPECT_TRUE(w("panelGoodsInfo.normalPanel")->isVisible());
  EXPECT_FALSE(w("panelGoodsInfo.boxPanel")->isVisible());
  EXPECT_EQ(w("panelGoodsInfo.btnCost.labelNum")->getText(), "10");
  EXPECT_EQ(w("panelGoodsInfo.btnCost.labelNum")->getColor(), kWhite);
  ASSERT_TRUE(h.tap(kDetail, "panelGoodsInfo.btnCost"));
  // Unlike a chest, a resource good opens no reveal while its answer is awaited.
  EXPECT_FALSE(GetRewardPanel_getModule().isShown());
  answer(Msg_Resp_Shop_Buy{.Ret = 0, .ID = 101});
  EXPECT_FALSE(h.shown(kDetail));
  EXPECT_EQ(h.host().toasts().toasts.back().text, "#30133");
  EXPECT_EQ(h.host().toasts().toasts.back().colour, kGreen);
  EXPECT_EQ(analytics(), (std::vector<std::string>{"ShopRes,Gold,1"}));
}

TEST_F(GoodsDetail, StaticCardGoodOffersNoPurchase) {
  // Even right after a mystery entry with purchases left.
  answerMystery({cardEntry(0, 5)});
  detail().showGoodsInfo(ShopType::Mystery, 0);
  detail().showGoodsInfo(ShopType::Box, 7);
  EXPECT_TRUE(w("panelCardInfo")->isVisible());
  // Purchases left over from the mystery entry would show here as "x5" and leave the buttons
  // enabled.
  EXPECT_EQ(w(card("labelCanBuyNum"))->getText(), "x0");
  expectOffer("btnBuyOne", "0", false);
  expectOffer("btnBuyAll", "0", false);
}

TEST_F(GoodsDetail, ChestWithoutGoldRangeShowsOnlyItsCards) {
  detail().showGoodsInfo(ShopType::Box, 5);
  const std::string res = "panelGoodsInfo.boxPanel.panelResInfo.";
  EXPECT_FALSE(w(res + "panelGoldInfo")->isVisible());
  EXPECT_EQ(w(res + "panelCardInfo.labelNum")->getText(), "x8");
  const std::string rows = "panelGoodsInfo.boxPanel.panelCardInclude.";
  // The chest guarantees one card group of 2, which fills the first row; the rows without a value
  // are hidden.
  EXPECT_TRUE(w(rows + "labelNum_1")->isVisible());
  EXPECT_EQ(w(rows + "labelNum_1")->getText(), "x2");
  EXPECT_FALSE(w(rows + "labelName_2")->isVisible());
  EXPECT_FALSE(w(rows + "labelNum_3")->isVisible());
}
