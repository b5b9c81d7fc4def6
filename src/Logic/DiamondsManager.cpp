#include "src/Logic/DiamondsManager.h"

#include "host/GameHost.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Msg/ChestShopMessages.h"

namespace {
constexpr const char* kPath = "src/Logic/DiamondsManager";
constexpr float kPayOrderCheckInterval = 30;
}  // namespace

CLIENT_MODULE(DiamondsManager, kPath);

DiamondsManager& DiamondsManager_getModule() {
  return ModuleTable::instance().access<DiamondsManager>(kPath);
}

DiamondsManager::~DiamondsManager() {
  if (Scheduler::isInstalled()) stopCheckPayOrders();
  if (shopRequest_) shopRequest_->detachCompletion();
}

void DiamondsManager::onHttpRequestShopXml(std::function<void()> completion) {
  downCallFunc_ = std::move(completion);
  if (shopRequest_) shopRequest_->detachCompletion();
  shopRequest_ = Http::instance().createRequest();
  shopRequest_->setResponseType(XMLHTTPREQUEST_RESPONSE_JSON);
  shopRequest_->open("GET", config().Shop_XML_URL);
  shopRequest_->setCompletion([] { DiamondsManager_getModule().onShopXml(); });
  shopRequest_->send();
}

void DiamondsManager::onShopXml() {
  const std::shared_ptr<HttpRequest> request = shopRequest_;
  if (!request) return;
  if (request->readyState() != 4 || request->status() != 200 || request->responseText().empty()) {
    GameHost::instance().cclog("shop: the shop file could not be fetched (status " +
                               std::to_string(request->status()) + ")");
    return;
  }
  shopXml = request->responseText();
  auto completion = std::move(downCallFunc_);
  downCallFunc_ = nullptr;
  if (completion) completion();
}

void DiamondsManager::requestMysteryShopInfo() const {
  msg::write_buffer(Msg_Request_MysteryShop_Info{});
}

void DiamondsManager::startCheckPayOrders() {
  if (checkTimer_) return;
  // No product is known before the shop reads the catalogue, so each check finds nothing to ask.
  checkTimer_ = Scheduler::instance().schedule([](float) {}, kPayOrderCheckInterval);
}

void DiamondsManager::stopCheckPayOrders() {
  if (!checkTimer_) return;
  Scheduler::instance().unschedule(*checkTimer_);
  checkTimer_.reset();
}
