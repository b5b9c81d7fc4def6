/*
 * Checks how the diamond shop fetches its XML file over HTTP and how its repeating pay order check
 * starts and stops. Answers are scripted on the headless host for one URL, and a frame must pass
 * before a request sees its answer. The manager keeps its state between calls, so each case sets
 * the old content first.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/Config.h"
#include "src/Logic/DiamondsManager.h"
#include "support/Harness.h"

namespace {

constexpr const char* kShopUrl = "http://shop.test/shop.xml";

class DiamondsManagerTest : public testing::Test {
 protected:
  // The config module is loaded before its URL is set; the URL must equal the one the answers are
  // scripted for.
  void SetUp() override {
    ModuleTable::instance().load("src/Config");
    config().Shop_XML_URL = kShopUrl;
  }
  Harness h;
};

}  // namespace

TEST_F(DiamondsManagerTest, ShopFileKeptAndCompletionRunOnlyForAWholeAnswer) {
  struct Case {
    const char* name;
    HeadlessHttp::Answer answer;
    bool kept;
  };
  for (const Case& c : {Case{"200 with a body", {200, "<Shop/>"}, true}, Case{"404", {404, "missing"}, false},
                        Case{"empty body", {200, ""}, false}, Case{"no answer", {0, ""}, false}}) {
    SCOPED_TRACE(c.name);
    DiamondsManager& shop = DiamondsManager_getModule();
    // A marker from an earlier fetch, so a failed one is seen to leave the content alone and not
    // empty it.
    shop.shopXml = "<Old/>";
    h.host().http().script(kShopUrl, c.answer);
    int completions = 0;
    shop.onHttpRequestShopXml([&] { ++completions; });
    h.frame();
    EXPECT_EQ(shop.shopXml, c.kept ? "<Shop/>" : "<Old/>");
    EXPECT_EQ(completions, c.kept ? 1 : 0);
  }
}

TEST_F(DiamondsManagerTest, NewFetchReplacesTheOneStillRunning) {
  DiamondsManager& shop = DiamondsManager_getModule();
  int first = 0, second = 0;
  shop.onHttpRequestShopXml([&] { ++first; });
  shop.onHttpRequestShopXml([&] { ++second; });
  // Scripted after both requests have started. The second request takes the first answer; had the
  // replaced one still been running, "<Late/>" could have been used too. The second frame gives it
  // time to show.
  h.host().http().script(kShopUrl, {200, "<Fresh/>"});
  h.host().http().script(kShopUrl, {200, "<Late/>"});
  h.frame();
  h.frame();
  EXPECT_EQ(shop.shopXml, "<Fresh/>");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(DiamondsManagerTest, PayOrderCheckRunsOnceAndStops) {
  DiamondsManager& shop = DiamondsManager_getModule();
  shop.startCheckPayOrders();
  shop.startCheckPayOrders();
  EXPECT_TRUE(shop.isCheckingPayOrders());
  // The second start adds no second timer, so a single stop is enough to bring the count to 0.
  EXPECT_EQ(h.host().scheduler().activeCount(), 1);
  shop.stopCheckPayOrders();
  EXPECT_FALSE(shop.isCheckingPayOrders());
  EXPECT_EQ(h.host().scheduler().activeCount(), 0);
}
