/*
 * Feeds shop catalogues and server messages to the diamonds module through ShopClient and checks
 * what the module keeps and what it asks of the store. A fetch started by onHttpRequestShopXml
 * takes effect when a frame delivers the scripted HTTP answer, so the tests queue an answer, start
 * the fetch and run a frame. Store and platform calls are recorded by the headless host and
 * compared afterwards. Products are addressed by their position in the list, counted from 1, which
 * is not the same as their ID.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "shop/ShopClient.h"
#include "social/SentRequests.h"
#include "src/Logic/AchievementManager.h"
#include "ProjectFolders.h"

namespace {

using StoreCall = HeadlessPlatform::StoreCall;

struct DiamondsManagerTest : ShopClient, testing::Test {
  // Keeps the order of shopData, so comparing the result checks the order as well as the content.
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (const RechargeProduct& p : diamonds().shopData) out.push_back(p.ID);
    return out;
  }
};

}  // namespace

TEST_F(DiamondsManagerTest, OwnCountryGroupIsReadInFileOrderAndRegisteredWithTheStore) {
  int completions = 0;
  serveCatalogue(catalogue());
  diamonds().onHttpRequestShopXml([&] { ++completions; });
  h.frame();
  EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2", "3", "7", "8"}));
  EXPECT_EQ(completions, 1);
  const std::vector<StoreCall>& calls = h.host().platform().storeCalls;
  // One clearing call, two registrations for each of the 5 products and one closing request: 1 + 5
  // * 2 + 1 = 12. The assertion also guards the indexing below.
  ASSERT_EQ(calls.size(), 12u);
  EXPECT_EQ(calls.front(), (StoreCall{"clearRequestProductsFromApp", {}}));
  EXPECT_EQ(calls[1], (StoreCall{"registerProductFromApp", {"ios.1"}}));
  // Windows is no Apple platform: the store knows the product by its other id.
  EXPECT_EQ(calls[2], (StoreCall{"registerProduct", {"1", "gg.1", "6", "Pouch", ""}}));
  EXPECT_EQ(calls.back(), (StoreCall{"requestProductsFromApp", {}}));
}

TEST_F(DiamondsManagerTest, PlatformPricesAndStoreIdsFollowThePlatform) {
  struct Case {
    int platform;
    std::optional<std::string> android2, apple2;
    std::string shown2, shown3, storeId;
  };
  // Windows is the mixed case: the Apple price is filled in, yet the general price 30 is shown and
  // the gg id is used for the store.
  for (const Case& c : {Case{PLATFORM_OS_ANDROID, "A30", std::nullopt, "A30", "68", "gg.2"},
                        Case{PLATFORM_OS_IPHONE, std::nullopt, "I30", "I30", "68", "ios.2"},
                        Case{PLATFORM_OS_MAC, std::nullopt, "I30", "I30", "68", "ios.2"},
                        Case{PLATFORM_OS_WINDOWS, std::nullopt, "I30", "30", "68", "gg.2"}}) {
    SCOPED_TRACE(c.platform);
    // Set before the load, so that the catalogue is read anew under each platform.
    config().targetPlatform = c.platform;
    loadCatalogue();
    const RechargeProduct& sack = *diamonds().product(2);
    EXPECT_EQ(sack.AdCurPrice, c.android2);
    EXPECT_EQ(sack.IosCurPrice, c.apple2);
    EXPECT_EQ(shownPrice(sack), c.shown2);
    EXPECT_EQ(storeProductId(sack), c.storeId);
    // Only an Android price, without the Apple one: no platform price at all.
    const RechargeProduct& chest = *diamonds().product(3);
    EXPECT_FALSE(chest.AdCurPrice || chest.IosCurPrice);
    EXPECT_EQ(shownPrice(chest), c.shown3);
  }
}

TEST_F(DiamondsManagerTest, PicturesStayInsideTheShopFolder) {
  loadCatalogue();
  EXPECT_EQ(diamonds().product(1)->PngPath, std::string(kShopImageFolder) + "pouch.png");
  EXPECT_EQ(diamonds().product(3)->PngPath, "");
  // A picture name that leaves the folder costs the product its picture, not its place in the
  // list, and the log names the refused text.
  EXPECT_TRUE(h.logged("\"../secret.png\" is not a plain file name"));
  EXPECT_EQ(diamonds().product(4)->PngPath, "");  // none given
}

TEST_F(DiamondsManagerTest, FailedOrUnusableFetchesLeaveTheProductsAndCallbackAlone) {
  struct Case {
    const char* name;
    HeadlessHttp::Answer answer;
    size_t products;
    // An outcome code more than a count: 2 stands for one callback, while 0 and 1 both stand for
    // none. The 1 marks the answer that empties the list without reporting completion.
    int completions;
  };
  for (const Case& c : {Case{"404", {404, catalogue()}, 5, 0}, Case{"empty body", {200, ""}, 5, 0},
                        Case{"not XML", {200, "<<<"}, 5, 0}, Case{"no answer", {0, ""}, 5, 0},
                        Case{"no group of the country",
                             {200, "<Shop><C Name=\"US\"><P ID=\"9\"/></C></Shop>"},
                             0,
                             1},
                        Case{"own group empty", {200, "<Shop><C Name=\"CN\"/></Shop>"}, 0, 2}}) {
    SCOPED_TRACE(c.name);
    // Each case starts from five products again, so 5 afterwards means the list was left alone and
    // 0 means it was emptied.
    loadCatalogue();
    int completions = 0;
    h.host().http().script(kShopUrl, c.answer);
    diamonds().onHttpRequestShopXml([&] { completions += 1; });
    h.frame();
    EXPECT_EQ(diamonds().shopData.size(), c.products);
    // A file without the player's country runs no callback; an empty group of it does.
    EXPECT_EQ(completions, c.completions == 2 ? 1 : 0);
  }
}

// The full catalogue is served first and one without groups second. Five products and a single
// call of the second callback show that the replaced fetch neither reported back nor let the empty
// catalogue overwrite the list.
TEST_F(DiamondsManagerTest, NewFetchReplacesTheOneStillRunning) {
  int first = 0, second = 0;
  diamonds().onHttpRequestShopXml([&] { ++first; });
  diamonds().onHttpRequestShopXml([&] { ++second; });
  serveCatalogue(catalogue());
  serveCatalogue("<Shop/>");
  h.frame();
  // A second frame gives a leftover request the chance to be answered, which would show in the
  // checks.
  h.frame();
  EXPECT_EQ(diamonds().shopData.size(), 5u);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(DiamondsManagerTest, FirstRechargeBitsHideTheDoubleBadgeOfBoughtPositions) {
  loadCatalogue();
  struct Case {
    long long value;
    std::vector<bool> badges;  // positions 1 to 5
  };
  // Products 1 to 3 are eligible, the month cards not. 5 sets bits 0 and 2: positions 1 and 3.
  for (const Case& c :
       {Case{0, {true, true, true, false, false}}, Case{5, {false, true, false, false, false}},
        Case{-1, {true, true, true, false, false}},
        Case{0x1FFFFFFFFLL, {true, true, true, false, false}}}) {
    SCOPED_TRACE(c.value);
    // Position p belongs to bit p - 1. The values -1 and 0x1FFFFFFFF have all the low bits set,
    // yet the expected badges equal those of 0: such values count as nothing bought, not as
    // everything bought.
    AchievementManager_getModule().achievementValueInfos[E_AchievementMark_FirstRecharge] = c.value;
    // Has to follow each change of the achievement value, since the badges are worked out from it
    // here.
    diamonds().initFirstCharge();
    for (int p = 1; p <= 5; ++p)
      EXPECT_EQ(diamonds().isFirstCharge(p), c.badges[size_t(p - 1)]) << p;
    // Positions outside 1 to 5 answer false instead of reading past the list.
    EXPECT_FALSE(diamonds().isFirstCharge(0));
    EXPECT_FALSE(diamonds().isFirstCharge(6));
  }
}

TEST_F(DiamondsManagerTest, PendingOrderCheckAsksTheStoreOnlyWithProducts) {
  // Counts afresh on each call, so the checks below compare running totals.
  auto checks = [&] {
    return std::count(h.host().platform().calls.begin(), h.host().platform().calls.end(),
                      "CheckPayOrders");
  };
  diamonds().startCheckPayOrders();
  // The timer runs, but without products its turn passes without asking the store.
  h.host().frame(31);
  EXPECT_EQ(checks(), 0);
  loadCatalogue();
  diamonds().startCheckPayOrders();  // one check at once; the running timer stays the one timer
  EXPECT_EQ(checks(), 1);
  h.host().frame(30);
  // One more after 30 seconds. A second timer started by the repeated call would have raised the
  // total to 3.
  EXPECT_EQ(checks(), 2);
  diamonds().stopCheckPayOrders();
  h.host().frame(60);
  EXPECT_EQ(checks(), 2);
  EXPECT_FALSE(diamonds().isCheckingPayOrders());
}

// An entry whose reward has BaseID 0 is dropped even though its Num is 5, so the answer with empty
// and gold leaves one item. Refresh time and credit are taken over even when no goods remain.
TEST_F(DiamondsManagerTest, MysteryAnswersKeepTheGoodsAndOnlyLaterOnesRedrawTheShop) {
  // Before the first answer there is no refresh time at all, which differs from a time of 0.
  EXPECT_FALSE(diamonds().getMysteryShopRefreshTime());
  const Msg_MysteryShop_DB empty{.RewardInfo = {.Type = 1, .BaseID = 0, .Num = 5}};
  const Msg_MysteryShop_DB gold{.RewardInfo = {.Type = 1, .BaseID = 1, .Num = 500},
                                .CostInfo = {.Type = 3, .BaseID = 0, .Num = 10},
                                .MaxBuyTimes = 3};
  answerMystery({empty, empty});
  EXPECT_TRUE(diamonds().mysteryShopInfo.empty());
  EXPECT_EQ(diamonds().getMysteryShopRefreshTime(), 5000);
  EXPECT_EQ(diamonds().getMusteryShopRefreshCredit(), 20u);
  EXPECT_FALSE(h.panel(kPanel));  // the first answer leaves the shop unbuilt

  answerMystery({empty, gold}, 40);
  ASSERT_EQ(diamonds().mysteryShopInfo.size(), 1u);
  EXPECT_EQ(diamonds().mysteryShopInfo[0].RewardInfo.Num, 500u);
  EXPECT_EQ(diamonds().getMusteryShopRefreshCredit(), 40u);
  EXPECT_EQ(shop().getCurShopType(), ShopType::Mystery);
  EXPECT_FALSE(h.shown(kPanel));  // selected, not shown
}

TEST_F(DiamondsManagerTest, ShortMysteryAnswerChangesNothing) {
  answerMystery({{.RewardInfo = {.Type = 1, .BaseID = 1, .Num = 5}}});
  // The message breaks off early, so its RefreshTime of 9 must not replace 5000 and the one item
  // stays. An answer is taken whole or not at all.
  h.net().deliver(cutShort(encodedReply(Msg_Resp_Mysteryshop_Info{.RefreshTime = 9})));
  EXPECT_EQ(diamonds().mysteryShopInfo.size(), 1u);
  EXPECT_EQ(diamonds().getMysteryShopRefreshTime(), 5000);
  EXPECT_TRUE(h.logged("short Msg_Resp_Mysteryshop_Info"));
}

TEST_F(DiamondsManagerTest, DevelopmentShopFileListsTheMonthCardsSeventhAndEighth) {
  std::ifstream file(std::string(CLIENT_DATA_DIR) + "/server/qx_server/shop.xml");
  ASSERT_TRUE(file);
  loadCatalogue(std::string(std::istreambuf_iterator<char>(file), {}));
  // Stops the test before product(7) and product(8) are dereferenced on a shorter list.
  ASSERT_EQ(diamonds().shopData.size(), 8u);
  EXPECT_EQ(diamonds().product(7)->ID, "7");
  EXPECT_EQ(diamonds().product(8)->ID, "8");
  EXPECT_FALSE(h.logged("not a plain file name"));
}
