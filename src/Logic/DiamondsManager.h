#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/Engine.h"
#include "host/Http.h"
#include "src/Runtime/ModuleTable.h"

// The shop's data: the catalogue of premium products, the mystery shop and the pending payment
// orders. Until the shop is built this is a seam: it fetches the shop file and keeps its text,
// asks for the mystery shop, and runs the 30-second pending-order check's timer. Reading the
// products out of the file comes with the shop; until then the check has no product to look
// for, so it asks the platform nothing.
class DiamondsManager final : public Module {
 public:
  ~DiamondsManager() override;

  // Fetches the shop file (Shop_XML_URL). A 200 answer with a body replaces the kept text and
  // runs the completion, when one was given; anything else is logged and changes nothing. A new
  // fetch replaces one still running.
  void onHttpRequestShopXml(std::function<void()> completion);
  void requestMysteryShopInfo() const;
  // Starts the 30-second check unless it runs already.
  void startCheckPayOrders();
  void stopCheckPayOrders();
  bool isCheckingPayOrders() const { return checkTimer_.has_value(); }

  std::string shopXml;  // the last shop file fetched

 private:
  void onShopXml();

  std::shared_ptr<HttpRequest> shopRequest_;
  std::function<void()> downCallFunc_;
  std::optional<Scheduler::TimerId> checkTimer_;
};

DiamondsManager& DiamondsManager_getModule();
