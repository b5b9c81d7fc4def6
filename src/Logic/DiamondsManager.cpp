/*
 * Loads the recharge products from the shop file, tracks first-recharge bonuses, holds the mystery
 * shop's goods and polls for pending orders. A fetched file fills shopData and registers the
 * products with the platform, then runs the caller's completion once. Positions are 1-based and
 * link shopData to the first-recharge mask, so the order of products in the file matters. Order
 * checks do nothing until shopData has been filled.
 */
#include "src/LogText.h"
#include "src/Logic/DiamondsManager.h"

#include <algorithm>
#include <charconv>

#include "host/GameHost.h"
#include "host/GameXML.h"
#include "host/Globals.h"
#include "host/NetWorker.h"
#include "host/PlatformImpl.h"
#include "host/Xml.h"
#include "host/constants/TaskEnums.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Logic/AchievementManager.h"
#include "src/Msg/ReadAnswer.h"
#include "src/UI/StoreMainPanel.h"

namespace {
constexpr const char* kPath = "src/Logic/DiamondsManager";
constexpr const char* kNetCallback = "DiamondsManagerModule_NetCallback";

void log(const std::string& line) {
  GameHost::instance().cclog("DiamondsManager: " + line);
}

// Text that is not entirely a number yields 0, so "1a" or an absent flag reads as not set.
int number(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

RechargeProduct readProduct(const XmlElement& element) {
  RechargeProduct p;
  p.ID = element.attribute("ID");
  p.ProductID = element.attribute("ProductID");
  p.GG_ProductID = element.attribute("GG_ProductID");
  p.Platform = element.attribute("Platform");
  const std::string android = element.attribute("AdCurPrice");
  const std::string apple = element.attribute("IosCurPrice");
  // The platform prices are taken only when both are present; with just one filled in, neither is
  // set and shownPrice falls back to CurPrice.
  if (!android.empty() && !apple.empty()) {
    if (config().targetPlatform == PLATFORM_OS_ANDROID) {
      p.AdCurPrice = android;
    } else {
      p.IosCurPrice = apple;
    }
  }
  p.CurPrice = element.attribute("CurPrice");
  p.Point = element.attribute("Point");
  p.GivingPoint = element.attribute("GivingPoint");
  p.MonthCard = element.attribute("MonthCard");
  p.Hot = number(element.attribute("Hot"));
  p.FirstChargeDouble = number(element.attribute("FirstChargeDouble"));
  p.GivingMonthCard = element.attribute("GivingMonthCard");
  p.RepeatPurchase = element.attribute("RepeatPurchase");
  p.Name = element.attribute("Name");
  // The picture is loaded from the shop folder only: a name that could reach elsewhere is dropped.
  const std::string picture = element.attribute("PngPath");
  if (isPlainFileName(picture)) {
    p.PngPath = kShopImageFolder + picture;
  } else if (!picture.empty()) {
    log("product " + escapedForLog(p.ID) + ": picture \"" + escapedForLog(picture) +
        "\" is not a plain file name, dropped");
  }
  return p;
}

}  // namespace

CLIENT_MODULE(DiamondsManager, kPath);

DiamondsManager& DiamondsManager_getModule() {
  return ModuleTable::instance().access<DiamondsManager>(kPath);
}

bool isApplePlatform() {
  const int platform = config().targetPlatform;
  return platform == PLATFORM_OS_IPHONE || platform == PLATFORM_OS_IPAD ||
         platform == PLATFORM_OS_MAC;
}

const std::string& storeProductId(const RechargeProduct& product) {
  return isApplePlatform() ? product.ProductID : product.GG_ProductID;
}

const std::string& shownPrice(const RechargeProduct& product) {
  // Each platform price is optional and tested before it is dereferenced; CurPrice is the
  // fallback.
  if (config().targetPlatform == PLATFORM_OS_ANDROID && product.AdCurPrice)
    return *product.AdCurPrice;
  if (isApplePlatform() && product.IosCurPrice) return *product.IosCurPrice;
  return product.CurPrice;
}

DiamondsManager::~DiamondsManager() {
  // The scheduler may already be gone when modules are torn down, so it is touched only while
  // installed.
  if (Scheduler::isInstalled()) stopCheckPayOrders();
  // The completion goes through the module accessor; detaching keeps a late answer from calling it
  // after this object is destroyed.
  if (shopRequest_) shopRequest_->detachCompletion();
}

bool DiamondsManager::initialise() {
  NetWorker::instance().RegisterMsgRawHandler(_MSG_RESP_MYSTERYSHOP_INFO, kNetCallback);
  return true;
}

void DiamondsManager::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    DiamondsManager_getModule().onMessage(msgId, message);
  });
}

// The shop file.

void DiamondsManager::onHttpRequestShopXml(std::function<void()> completion) {
  // One completion is kept at a time: a second call replaces the first caller's, which then never
  // runs.
  downCallFunc_ = std::move(completion);
  // Without this, the answer of an abandoned request would also run onShopXml, which reads
  // whatever request is current by then.
  if (shopRequest_) shopRequest_->detachCompletion();
  shopRequest_ = Http::instance().createRequest();
  shopRequest_->setResponseType(XMLHTTPREQUEST_RESPONSE_JSON);
  shopRequest_->open("GET", config().Shop_XML_URL);
  shopRequest_->setCompletion([] { DiamondsManager_getModule().onShopXml(); });
  shopRequest_->send();
}

void DiamondsManager::onShopXml() {
  // The local copy keeps the request alive for the whole method, even if the completion below
  // starts a new fetch and replaces shopRequest_.
  const std::shared_ptr<HttpRequest> request = shopRequest_;
  if (!request) return;
  if (request->readyState() != 4 || request->status() != 200 || request->responseText().empty()) {
    log("the shop file could not be fetched (status " + std::to_string(request->status()) + ")");
    return;
  }
  const XmlElement root = NativeTools::instance().parseXml(request->responseText());
  if (!root) {
    log("the shop file is not XML; the products stay as they were");
    return;
  }
  const std::string country = GameXML::instance().getCurrentCountry();
  PlatformImpl& platform = PlatformImpl::instance();
  for (XmlElement group = root.firstChild(); group; group = group.nextSibling()) {
    shopData.clear();
    if (group.attribute("Name") != country) continue;
    // The platform's list is cleared, filled in the loop and only then requested, so the request
    // covers exactly this country's products.
    platform.clearRequestProductsFromApp();
    for (XmlElement element = group.firstChild(); element; element = element.nextSibling()) {
      RechargeProduct product = readProduct(element);
      platform.registerProductFromApp(product.ProductID);
      // Registration reads the product's fields and must come before push_back, which moves them
      // away.
      platform.registerProduct(product.ID, storeProductId(product), product.CurPrice, product.Name,
                               product.Desc);
      shopData.push_back(std::move(product));
    }
    platform.requestProductsFromApp();
    // Taken out of the member before the call, so a completion that starts another fetch can store
    // its own callback without having it wiped afterwards.
    auto completion = std::move(downCallFunc_);
    downCallFunc_ = nullptr;
    if (completion) completion();
    return;
  }
}

// First recharge.

void DiamondsManager::initFirstCharge() {
  const long long value =
      AchievementManager_getModule().getAchievementValue(E_AchievementMark_FirstRecharge);
  // The conversion takes 32 bits; a larger value would be cut to its low bits and mark the wrong
  // products as bought.
  if (value < 0 || value > 0xFFFFFFFFLL) {
    log("first-recharge value " + std::to_string(value) +
        " is not a 32-bit mask; no product is marked bought");
    firstChargeTable = {};
    return;
  }
  firstChargeTable = Tools_getModule().d2b_32(static_cast<uint32_t>(value));
}

bool DiamondsManager::isFirstCharge(int position) const {
  const RechargeProduct* p = product(position);
  if (!p || p->FirstChargeDouble != 1) return false;
  // Position p is bit p - 1, entry 33 - p of the most-significant-first list; past bit 31 no
  // bit is set.
  if (position > static_cast<int>(firstChargeTable.size())) return true;
  // A mask of 5 has bits 0 and 2 set: positions 1 and 3 read indexes 31 and 29 and find 1, so
  // their bonus is used, while position 2 reads index 30, finds 0 and still has it.
  return firstChargeTable[firstChargeTable.size() - static_cast<size_t>(position)] == 0;
}

const RechargeProduct* DiamondsManager::product(int position) const {
  // The lower bound is tested first, so the cast to size_t never sees a negative position.
  if (position < 1 || static_cast<size_t>(position) > shopData.size()) return nullptr;
  // The pointer leads into shopData and is no longer valid once the shop file is loaded again.
  return &shopData[static_cast<size_t>(position - 1)];
}

const RechargeProduct* DiamondsManager::productWithId(const std::string& id) const {
  const auto found = std::find_if(shopData.begin(), shopData.end(), [&id](const RechargeProduct& p) { return p.ID == id; });
  return found == shopData.end() ? nullptr : &*found;
}

// The mystery shop.

void DiamondsManager::requestMysteryShopInfo() const {
  msg::write_buffer(Msg_Request_MysteryShop_Info{});
}

void DiamondsManager::requestRefreshMysteryShop() const {
  msg::write_buffer(Msg_Request_MysteryShopRefresh{});
}

void DiamondsManager::onMessage(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_MYSTERYSHOP_INFO) return;
  // The shop is asked again and again: its answer is read into the same storage each time.
  if (!msg::read_answer_into(message, mysteryAnswer_, kNetCallback)) return;
  mysteryShopInfo.assign(mysteryAnswer_.MysteryDB.begin(), mysteryAnswer_.MysteryDB.end());
  mysteryShopRefreshTime = mysteryAnswer_.RefreshTime;
  mysteryShopRefreshPrice = mysteryAnswer_.NextRefreshPrice;
  // The first answer only fills the data; the store panel is redrawn from the second one on.
  if (!mysteryAnswered_) {
    mysteryAnswered_ = true;
    return;
  }
  StoreMainPanel_getModule().refreshShopInfo(ShopType::Mystery);
}

// Pending orders.

void DiamondsManager::startCheckPayOrders() {
  // Runs on each call, even with the timer already going, so a repeated start checks at once but
  // adds no second timer.
  checkPayOrders();
  if (checkTimer_) return;
  checkTimer_ = Scheduler::instance().schedule(
      [](float) { DiamondsManager_getModule().checkPayOrders(); }, kPayOrderCheckInterval);
}

void DiamondsManager::stopCheckPayOrders() {
  if (!checkTimer_) return;
  Scheduler::instance().unschedule(*checkTimer_);
  // Emptying the handle lets startCheckPayOrders schedule again and makes a second stop harmless.
  checkTimer_.reset();
}

void DiamondsManager::checkPayOrders() const {
  if (!shopData.empty()) PlatformImpl::instance().CheckPayOrders();
}
