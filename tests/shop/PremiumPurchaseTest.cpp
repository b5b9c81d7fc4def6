/*
 * Plays a purchase from the tap on a product to the server's payment message, with the HTTP
 * service, the store and the game server replaced by headless parts. A tap posts an order, the
 * order's answer starts CallPlatPay in the store, and Msg_Resp_Pay completes the purchase with
 * toasts, month cards and the flight effect. Two things hold a new order back: the server time
 * remembered in the shop's intervalTime and an order that is still unanswered. Tests that run
 * several cases on one fixture therefore advance the clock or complete a payment between them, and
 * empty the recorded toasts and calls.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shop/ShopClient.h"
#include "src/Logic/AchievementManager.h"
#include "src/Logic/MonthCardMng.h"
#include "src/UI/LoadingPanel.h"
#include "src/UI/MainMenu.h"
#include "support/WireTimes.h"

namespace {

using StoreCall = HeadlessPlatform::StoreCall;
constexpr const char* kOrderUrl = "https://pay.test/app.php/Server/Orders/genorderid";
// The JSON answers and the log checks below repeat this id as literal text, so they have to change
// together with it.
constexpr const char* kOrderId = "ORD-5ec2e7";

// The recharge tab open; the shop file is read again on every showing.
struct PremiumPurchaseTest : ShopClient, testing::Test {
  PremiumPurchaseTest() { open(ShopType::Credit); }

  // Positions count from 1 and cells from 0, so position 1 taps cell 0. The result tells whether
  // the tap landed, not whether an order followed.
  bool tapProduct(int position) { return h.tap(kPanel, cellPath(position - 1, "btnCredit")); }
  // Only orders still unanswered are listed, and the shop file's own requests are left out by the
  // address.
  std::vector<std::shared_ptr<HeadlessHttp::Request>> orders() {
    std::vector<std::shared_ptr<HeadlessHttp::Request>> found;
    for (const auto& request : h.host().http().pending()) {
      if (request->url() == kOrderUrl) found.push_back(request);
    }
    return found;
  }
  // Answers the oldest order still open.
  void answerOrder(const std::string& body, int status = 200) {
    const auto open = orders();
    // A failure here leaves just this helper; the calling test carries on with its next line.
    ASSERT_FALSE(open.empty());
    h.host().http().answer(open.front(), {status, body});
    // The answer reaches the shop when the next frame runs.
    h.frame();
  }
  std::vector<StoreCall> payments() {
    std::vector<StoreCall> found;
    for (const StoreCall& call : h.host().platform().storeCalls) {
      if (call.name == "CallPlatPay") found.push_back(call);
    }
    return found;
  }
  // Plays the game server's message. It takes the product's ID, not its position in the shop.
  void completePayment(uint16_t goodsId, int64_t monthCardEnd = 0) {
    answer(Msg_Resp_Pay{
        .Order = kOrderId, .Credit = 110, .MonthCardEnd = monthCardEnd, .GoodsID = goodsId});
  }
};

// The month cards' end times a payment set, by card number (0 is not listed).
std::map<int, int64_t> monthCardEndTimes() {
  const MonthCardMng& cards = MonthCardMng_getModule();
  std::map<int, int64_t> ends;
  if (cards.getGeneralMonthCardInfo().EndTime != 0) ends[1] = cards.getGeneralMonthCardInfo().EndTime;
  if (cards.getForeverMonthCardInfo().EndTime != 0) ends[2] = cards.getForeverMonthCardInfo().EndTime;
  return ends;
}

}  // namespace

// The first order is made at 100. Taps at 100 and 101 are too early, and 102 is exactly two
// seconds later and accepted. The first order was refused by its answer, which shows that refused
// orders count for the spacing too.
TEST_F(PremiumPurchaseTest, OrdersAreAtLeastTwoServerSecondsApart) {
  struct Step {
    int64_t serverTime;
    bool accepted;
  };
  h.host().player().serverTime = 100;
  ASSERT_TRUE(tapProduct(1));
  answerOrder(R"({"ret":"0"})");
  for (const Step& step : {Step{100, false}, Step{101, false}, Step{102, true}}) {
    SCOPED_TRACE(step.serverTime);
    h.host().toasts().toasts.clear();
    h.host().player().serverTime = step.serverTime;
    // The button takes the tap even when the order is held back; the refusal shows only in the
    // missing request and the toast.
    ASSERT_TRUE(tapProduct(2));
    EXPECT_EQ(orders().size(), step.accepted ? 1u : 0u);
    EXPECT_EQ(toasts(),
              step.accepted ? std::vector<std::string>{} : std::vector<std::string>{"#51168"});
  }
  // A payment completion lifts the guard at once; an order still awaiting its answer does not.
  h.host().player().serverTime = 103;
  answerOrder(R"({"ret":"0"})");
  // The clock stands at 103, one second after the order of 102, so without this completion the
  // next tap would be refused.
  completePayment(1);
  ASSERT_TRUE(tapProduct(3));
  EXPECT_EQ(orders().size(), 1u);
  completePayment(1);
  h.host().toasts().toasts.clear();
  // The completion just before has lifted the spacing, so this refusal comes from the order of
  // product 3, which is still open. The count stays at that one order.
  ASSERT_TRUE(tapProduct(3));
  EXPECT_EQ(orders().size(), 1u);
  EXPECT_EQ(toasts(), std::vector<std::string>{"#51168"});
}

// The spacing of orders with the server clock at the ends of the wire's range.
TEST_F(PremiumPurchaseTest, OrderSpacingHoldsAtTheEndsOfTheClock) {
  struct Case {
    int64_t firstAt, thenAt;
    bool accepted;
  };
  // The whole span of the clock counts as long enough, and a clock that went back counts as too
  // early. From -10 to -9 is one second and refused, so a negative time is a real order time and
  // not a sign that none was made.
  const Case cases[] = {
      {kWireMin, kWireMax, true},
      {kWireMax, kWireMin, false},  // the clock went back
      {kWireMax - 1, kWireMax, false},
      {kWireMin, kWireMin + 2, true},
      {-10, -9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstAt << " " << c.thenAt);
    completePayment(1);  // lifts the spacing left by the case before
    h.host().player().serverTime = c.firstAt;
    ASSERT_TRUE(tapProduct(1));
    answerOrder(R"({"ret":"0"})");
    h.host().player().serverTime = c.thenAt;
    ASSERT_TRUE(tapProduct(2));
    EXPECT_EQ(orders().size(), c.accepted ? 1u : 0u);
    // An accepted second order must be closed, or it would block the first tap of the next case.
    if (c.accepted) answerOrder(R"({"ret":"0"})");
  }
}

TEST_F(PremiumPurchaseTest, OrderBodyNamesThePlayerAndTheProduct) {
  ASSERT_TRUE(tapProduct(2));
  EXPECT_TRUE(h.host().game().waitingShown);
  ASSERT_EQ(orders().size(), 1u);
  EXPECT_EQ(orders()[0]->method(), "POST");
  const nlohmann::json body = nlohmann::json::parse(orders()[0]->requestBody());
  ASSERT_TRUE(body.is_object());
  // Exactly seven members, so a field added to the order has to be added here as well.
  EXPECT_EQ(body.size(), 7u);
  EXPECT_TRUE(body["server_id"].is_number_integer());
  EXPECT_EQ(body["server_id"], 12);
  EXPECT_TRUE(body["role_id"].is_number_integer());
  // This is 2^53 + 1, the first whole number a double cannot hold. It arrives intact only if the
  // id is written as an integer all the way.
  EXPECT_EQ(body["role_id"].get<int64_t>(), 9007199254740993);
  EXPECT_EQ(body["uid"], "0");
  EXPECT_EQ(body["urs"], "0");
  EXPECT_EQ(body["bid"], "2");  // the product's id as the file gives it, a text
  EXPECT_EQ(body["app_channel"], "store");
  EXPECT_TRUE(body["platform"].is_number_integer());
  EXPECT_EQ(body["platform"], 3);
  EXPECT_EQ(shop().curGoodsIdx, 2);
}

TEST_F(PremiumPurchaseTest, NoPaymentAddressMeansNoOrder) {
  config().PAY_URL = "";
  ASSERT_TRUE(tapProduct(1));
  // Looks at all pending requests, because orders() matches a single address and would miss an
  // order sent elsewhere.
  EXPECT_TRUE(h.host().http().pending().empty());
  EXPECT_TRUE(toasts().empty());
}

// Answers fall into three groups. One that is missing, failed or not a JSON object is only logged.
// An object that does not confirm the order also shows toast #51170. Payment starts only when ret
// is the text "1" and data is a text, so a numeric 1 is refused. The array case contains braces
// and is valid JSON, and is turned down for its kind.
TEST_F(PremiumPurchaseTest, OrderAnswersStartThePaymentOnlyForACreatedOrder) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool paid;
    std::vector<std::string> toasts;
    // A fragment the log must contain. When ret is an object, its kind is logged and not its
    // content.
    const char* logged;
  };
  for (const Case& c : {
           Case{"created",
                200,
                R"({"ret":"1","data":"ORD-5ec2e7","sign":"s3cr3t"})",
                true,
                {},
                "ret \"1\""},
           Case{"empty", 200, "", false, {}, "Resp OrderInfo is nil"},
           Case{"failed request", 500, "oops", false, {}, "Resp OrderInfo is nil"},
           Case{"no braces", 200, "ret=1", false, {}, "is not JSON"},
           Case{"braces, not JSON", 200, "{ret:1}", false, {}, "not a JSON object"},
           Case{"not an object", 200, R"(["{}"])", false, {}, "not a JSON object"},
           Case{
               "ret a number", 200, R"({"ret":1,"data":"ORD-5ec2e7"})", false, {"#51170"}, "ret 1"},
           Case{
               "ret refused", 200, R"({"ret":"0","message":"no"})", false, {"#51170"}, "ret \"0\""},
           Case{"ret an object",
                200,
                R"({"ret":{"token":"s3cr3t"}})",
                false,
                {"#51170"},
                "ret of kind object"},
           Case{"no order id", 200, R"({"ret":"1"})", false, {"#51170"}, "holds no order id"},
           Case{"order id not text",
                200,
                R"({"ret":"1","data":{"id":"x"}})",
                false,
                {"#51170"},
                "holds no order id"},
       }) {
    SCOPED_TRACE(c.name);
    h.host().platform().storeCalls.clear();
    h.host().toasts().toasts.clear();
    h.host().game().logLines.clear();
    // Moves past the two-second spacing left by the order of the case before.
    h.host().player().serverTime += 10;
    ASSERT_TRUE(tapProduct(2));
    answerOrder(c.body, c.status);
    // The waiting display has to go whatever the answer was, or the player would be stuck behind
    // it.
    EXPECT_FALSE(h.host().game().waitingShown);
    EXPECT_EQ(payments().size(), c.paid ? 1u : 0u);
    EXPECT_EQ(toasts(), c.toasts);
    EXPECT_TRUE(h.logged(c.logged));
    // Nothing of the order id or the answer's other members reaches the log.
    EXPECT_FALSE(h.logged("ORD-5ec2e7"));
    EXPECT_FALSE(h.logged("s3cr3t"));
  }
}

// The product is fixed at the tap. When the answer comes, position 2 belongs to ID 6, and a fresh
// lookup by position would charge for gg.6 at price 2 in place of gg.2 at 30.
TEST_F(PremiumPurchaseTest, PaymentChargesTheProductChosenWhateverTheCatalogueBecame) {
  // The platform and the configuration each have an analytics switch, and the test turns on both
  // before expecting a charge record.
  h.host().platform().needAnalytics = true;
  config().isNeedAnalytics = true;
  ASSERT_TRUE(tapProduct(2));
  // The shop is shown again meanwhile and the new file lists other products first.
  shop().show(false);
  open(ShopType::Credit, 1,
       catalogue("<P ID=\"5\" ProductID=\"ios.5\" GG_ProductID=\"gg.5\" CurPrice=\"1\" Point=\"1\" "
                 "GivingPoint=\"0\""
                 " Name=\"Cheap\"/><P ID=\"6\" ProductID=\"ios.6\" GG_ProductID=\"gg.6\" "
                 "CurPrice=\"2\" Point=\"2\""
                 " GivingPoint=\"0\" Name=\"Cheaper\"/>"));
  ASSERT_EQ(diamonds().product(2)->ID, "6");
  answerOrder(R"({"ret":"1","data":"ORD-5ec2e7"})");
  ASSERT_EQ(payments().size(), 1u);
  EXPECT_EQ(payments()[0].args,
            (std::vector<std::string>{kOrderId, "2", "30", "Sack", "Sack", "gg.2"}));
  ASSERT_EQ(h.host().analytics().charges.size(), 1u);
  EXPECT_EQ(h.host().analytics().charges[0],
            (std::vector<std::string>{kOrderId, "Sack", "30", "CNY", "300", "store"}));
}

TEST_F(PremiumPurchaseTest, AnOrderThatNeverAnswersEndsItsWait) {
  ASSERT_TRUE(tapProduct(1));
  // One second short of the limit the wait still stands; the next 1.5 seconds carry it half a
  // second beyond.
  h.host().frame(config().requestTimeoutSeconds - 1);
  EXPECT_TRUE(h.host().game().waitingShown);
  h.host().frame(1.5f);
  // Puts the server clock beyond the order spacing, so the later tap can be refused only if the
  // timed-out order still blocked it.
  h.host().player().serverTime += 16;
  EXPECT_FALSE(h.host().game().waitingShown);
  EXPECT_EQ(toasts(), std::vector<std::string>{"#51170"});
  // A late answer starts nothing, and a new order may start.
  answerOrder(R"({"ret":"1","data":"ORD-5ec2e7"})");
  // The timed-out request is still pending in the headless HTTP service, which is why it could be
  // answered late. Its body reports a created order, and still no payment may follow.
  EXPECT_TRUE(payments().empty());
  EXPECT_TRUE(h.logged("after its time-out"));
  ASSERT_TRUE(tapProduct(1));
  EXPECT_EQ(orders().size(), 1u);
}

TEST_F(PremiumPurchaseTest, CompletionsByGoods) {
  struct Case {
    uint16_t goodsId;
    int64_t monthCardEnd;
    std::vector<std::string> toasts;
    std::map<int, int64_t> monthCards;
    size_t flights;
  };
  // Goods 0 gives a different toast and no flight. ID 7 sets card 1 to the end time sent, while ID
  // 8 sets card 2 to 1 although the message carries 0. ID 44, which is not in the catalogue, still
  // gets the success toast but no flight.
  for (const Case& c : {Case{0, 0, {"#30134"}, {}, 0}, Case{2, 0, {"#51169"}, {}, 1},
                        Case{7, 86400 * 30, {"#51169"}, {{1, 86400 * 30}}, 1},
                        Case{8, 0, {"#51169"}, {{2, 1}}, 1}, Case{44, 0, {"#51169"}, {}, 0}}) {
    SCOPED_TRACE(c.goodsId);
    h.host().toasts().toasts.clear();
    // The cards and the collected flights outlive a case, so they are reset to keep one case from
    // showing up in the next.
    MonthCardMng_getModule().setGeneraMonthCardEndTime(1, 0);
    MonthCardMng_getModule().setGeneraMonthCardEndTime(2, 0);
    MainMenu_getModule().collections.clear();
    // Filled in as if an order had just been made, so that finding it empty afterwards proves the
    // completion cleared it, even for goods 0.
    shop().intervalTime = h.host().player().serverTime;
    completePayment(c.goodsId, c.monthCardEnd);
    EXPECT_EQ(shop().intervalTime, std::nullopt);
    EXPECT_EQ(toasts(), c.toasts);
    EXPECT_EQ(monthCardEndTimes(), c.monthCards);
    EXPECT_EQ(MainMenu_getModule().collections.size(), c.flights);
  }
  EXPECT_EQ(h.host().toasts().toasts.back().colour, (Color{0, 255, 0}));
}

TEST_F(PremiumPurchaseTest, CompletionRedrawsTheDoubleBadges) {
  EXPECT_TRUE(cellWidget(0, "btnCredit.doubleBg")->isVisible());
  // The value 1 sets bit 0, which stands for position 1 in cell 0. The badge of cell 1 stays.
  AchievementManager_getModule().achievementValueInfos[E_AchievementMark_FirstRecharge] = 1;
  completePayment(1);
  EXPECT_FALSE(cellWidget(0, "btnCredit.doubleBg")->isVisible());
  EXPECT_TRUE(cellWidget(1, "btnCredit.doubleBg")->isVisible());
}

// The shop is never opened here. Loading the module and calling the static bindPayAnswer must be
// enough for the message to set the month card and show the toast, and handling it must not bring
// the panel up.
TEST(PremiumPurchaseBinding, PaymentMessageIsHandledBeforeTheShopIsFirstUsed) {
  ShopClient client;
  Harness& h = client.h;
  ModuleTable::instance().load("src/UI/StoreMainPanel");
  StoreMainPanel::bindPayAnswer();
  client.answer(Msg_Resp_Pay{.GoodsID = 8});
  EXPECT_EQ(client.toasts(), std::vector<std::string>{"#51169"});
  EXPECT_EQ(monthCardEndTimes(), (std::map<int, int64_t>{{2, 1}}));
  EXPECT_FALSE(h.shown(ShopClient::kPanel));
}

TEST_F(PremiumPurchaseTest, PaymentRoadFromTheTapToTheCompletion) {
  // The store confirms the payment and the game server reports it, as on a phone.
  h.host().platform().payment = [this](const StoreCall& payment) {
    // The store call's arguments hold the order id first and the product ID second as text, so "7"
    // becomes goods 7 and with it card 1.
    answer(Msg_Resp_Pay{.Order = payment.args[0],
                        .MonthCardEnd = 86400,
                        .GoodsID = static_cast<uint16_t>(std::stoi(payment.args[1]))});
  };
  ASSERT_TRUE(tapProduct(4));                         // the month card, id 7
  answerOrder(R"({"ret":"1","data":"ORD-5ec2e7"})");  // the store answers in the same frame
  EXPECT_EQ(toasts(), std::vector<std::string>{"#51169"});
  // The completion arrives while the order's answer is still being handled, and the spacing must
  // end up lifted even so.
  EXPECT_EQ(shop().intervalTime, std::nullopt);
  EXPECT_EQ(monthCardEndTimes(), (std::map<int, int64_t>{{1, 86400}}));
  EXPECT_FALSE(h.logged("ORD-5ec2e7"));
}

TEST(PremiumPurchaseBinding, LoadingBindsThePaymentMessageToTheShop) {
  ShopClient client;
  // Fetching the loading panel's module is what makes the binding; no shop code is called by the
  // test itself.
  LoadingPanel_getModule();
  const HeadlessNetWorker::Binding* binding = client.h.net().binding(_MSG_RESP_PAY);
  // Stops the test before the pointer is dereferenced if the message has no binding.
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->name, "StoreMainPanel_NetCallback");
  EXPECT_TRUE(binding->raw);
}
