/*
 * Sends a table of requests to one PayOrders object and checks which it answers, with what status,
 * and that its order numbers count on from one request to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "apps/dev-server/PayOrders.h"

TEST(DevServerPayOrders, PostsOfThePayOrderPathAreCreatedInTurn) {
  PayOrders orders;
  struct Case {
    const char* method;
    std::string target;
    int status;  // 0: not a pay order
    const char* orderId;
  };
  // The order of the rows matters: one object serves them, so the row with the query string gets
  // dev-order-2 because the row before it took dev-order-1.
  for (const Case& c : {Case{"POST", PayOrders::kPath, 200, "dev-order-1"},
                        Case{"POST", std::string(PayOrders::kPath) + "?x=1", 200, "dev-order-2"},
                        Case{"GET", PayOrders::kPath, 405, ""}, Case{"POST", "/pay/other", 0, ""},
                        Case{"GET", "/qx_server/shop.xml", 0, ""}}) {
    SCOPED_TRACE(std::string(c.method) + " " + c.target);
    const auto answer = orders.answer({c.method, c.target});
    ASSERT_EQ(answer.has_value(), c.status != 0);
    if (!answer) continue;
    EXPECT_EQ(answer->status, c.status);
    if (c.status != 200) continue;
    const nlohmann::json body = nlohmann::json::parse(answer->body);
    EXPECT_EQ(body["ret"], "1");
    EXPECT_EQ(body["data"], c.orderId);
  }
}
