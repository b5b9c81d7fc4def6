#pragma once

#include <optional>

#include "apps/dev-server/HttpExchange.h"

// The development server's payment server: it creates every pay order it is asked for, with
// order ids numbered from 1. The order's body is not examined: a test peer, not a shop.
class PayOrders {
 public:
  static constexpr const char* kPath = "/pay/app.php/Server/Orders/genorderid";

  // The answer to a POST of the pay-order path; nothing for any other request.
  std::optional<HttpAnswer> answer(const HttpRequestHead& request);

 private:
  int created_ = 0;
};
