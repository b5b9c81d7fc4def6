/*
 * Answers the pay-order path with a JSON order id; only a POST uses up a number.
 */
#include "apps/dev-server/PayOrders.h"

#include <nlohmann/json.hpp>
#include <string>

std::optional<HttpAnswer> PayOrders::answer(const HttpRequestHead& request) {
  // The query is cut off before the paths are compared.
  if (request.target.substr(0, request.target.find('?')) != kPath) return std::nullopt;
  if (request.method != "POST") return HttpAnswer{405, "only POST\n"};
  const nlohmann::json order = {{"ret", "1"}, {"data", "dev-order-" + std::to_string(++created_)}};
  return HttpAnswer{200, order.dump(), "application/json"};
}
