/*
 * Fills the shared settings when the module loads: platform and language choose the server
 * addresses, the channel chooses the web pages, and the design resolution is fitted to the screen.
 * defineGlobals runs loadConfig first and then registers the host's getters. The pay link and
 * switch getters read config() on each call and so see later changes, while the shader getters
 * return constants.
 */
#include "src/Config.h"

#include <array>
#include <cstdio>

#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/PlatformImpl.h"
#include "src/BuildSettings.h"
#include "src/Runtime/ModuleTable.h"
#include "src/Runtime/ProcessValues.h"

namespace {

// The three paths are appended to the endpoint as they stand, so an endpoint must end with a
// slash.
struct Addresses {
  const char* endpoint;
  const char* update;
  const char* list;
  const char* shop;
};

// The platform is tested first, so the language matters only on a phone. A language without a case
// of its own gets the game web endpoint with list2.xml.
Addresses addressesFor(bool phone, int language) {
  if (!phone) return {CLIENT_WINDOWS_ENDPOINT, "update.xml", "qx_server/list.xml", "qx_server/shop.xml"};
  if (language == E_Language_TW)
    return {CLIENT_GAME_WEB_ENDPOINT, "update_tw.xml", "qx_server_tw/list.xml", "qx_server_tw/shop.xml"};
  if (language == E_Language_Rus || language == E_Language_EN)
    return {CLIENT_OVERSEAS_ENDPOINT, "update.xml", "qx_server/list.xml", "qx_server/shop.xml"};
  if (language == E_Language_Per)
    return {CLIENT_OVERSEAS_PER_ENDPOINT, "qx_server/update.xml", "qx_server/list.xml", "qx_server/shop.xml"};
  return {CLIENT_GAME_WEB_ENDPOINT, "update.xml", "qx_server/list2.xml", "qx_server/shop.xml"};
}

constexpr std::array<double, 8> kHierarchySpeeds = {0.15, 0.54, 0.63, 0.45, 0.84, 0.9, 1.02, 1.11};

class ConfigModule final : public Module {
 public:
  void defineGlobals() override {
    loadConfig();
    auto& g = globals();
    g.define<std::string()>("getPayUrl", getPayUrl);
    g.define<bool()>("IsOpen_GiftBag", IsOpen_GiftBag);
    g.define<bool()>("IsOpen_AntiAddiction", IsOpen_AntiAddiction);
    g.define<bool()>("isBattleTest", isBattleTest);
    g.define<std::optional<double>(int)>("getHierarchySpeed", getHierarchySpeed);
    for (const char* name : {"getShaderColorRedFactory", "getShaderColorGreenFactory",
                             "getShaderColorBlueFactory", "getShaderBrightnessDeepFactory"}) {
      g.define<double()>(name, [] { return 0.2; });
    }
    for (const char* name : {"getShaderColorRedBrightFactory", "getShaderColorGreenBrightFactory",
                             "getShaderColorBlueBrightFactory"}) {
      g.define<double()>(name, [] { return 1.0; });
    }
    g.define<double()>("getShaderBrightnessFactory", [] { return 0.5; });
  }
};
CLIENT_MODULE(ConfigModule, "src/Config");

}  // namespace

Config& config() {
  return processValue<Config>();
}

void loadConfig() {
  Config& c = config();
  // A repeated call starts from the defaults again, which also drops links and switches written
  // since the last load.
  c = Config{};
  c.targetPlatform = Application::instance().getTargetPlatform();
  c.isPhonePlatform = false;
  c.isShowLogo = !(c.targetPlatform == PLATFORM_OS_IPHONE || c.targetPlatform == PLATFORM_OS_IPAD ||
                   c.targetPlatform == PLATFORM_OS_MAC);
  c.tagetLanguage = GameHost::instance().getLanguage();

  PlatformImpl& platform = PlatformImpl::instance();
  // Everything but Windows counts as a phone here, Linux and Mac included.
  const bool phone = c.targetPlatform != PLATFORM_OS_WINDOWS;
  if (phone) {
    if (c.tagetLanguage == E_Language_CN || c.tagetLanguage == E_Language_TW) platform.setNeedAnalytics(true);
    c.isPhonePlatform = true;
  }
  const Addresses a = addressesFor(phone, c.tagetLanguage);
  c.UPDATE_XML_URL = std::string(a.endpoint) + a.update;
  c.List_XML_URL = std::string(a.endpoint) + a.list;
  c.Shop_XML_URL = std::string(a.endpoint) + a.shop;
  // Read after the language test above, which may just have switched it on.
  c.isNeedAnalytics = platform.isNeedAnalytics();

  c.CHANNEL = platform.GetAppChannel();
  // On other channels both page links stay empty.
  if (c.CHANNEL == "uc_platform") {
    c.Website_URL = CLIENT_UC_WEBSITE_URL;
    c.BBS_URL = CLIENT_UC_BBS_URL;
  }

  Director& director = Director::instance();
  director.setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::FixedHeight);
  const Size visible = director.getVisibleSize();
  // The first resolution is set so that the visible size has the screen's proportions. A 1024 x
  // 768 screen has ratio 1.333: with a fixed height of 640 only about 853 of the 960 design units
  // would fit across, so the width is fixed instead and the height grows to 720. The height test
  // prevents a division by zero.
  if (visible.height > 0 && static_cast<double>(visible.width) / visible.height <= 1.34) {
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::FixedWidth);
  }
}

std::string getPayUrl() { return config().PAY_URL; }
bool IsOpen_GiftBag() { return config().g_GiftBagOpen; }
bool IsOpen_AntiAddiction() { return config().g_AntiAddictionOpen; }
bool isBattleTest() { return config().isTest; }

std::optional<double> getHierarchySpeed(int index) {
  // Indexes count from 1: 1 gives 0.15 and 8 gives 1.11, while 0 and 9 give no value.
  if (index < 1 || index > static_cast<int>(kHierarchySpeeds.size())) return std::nullopt;
  const double speed = kHierarchySpeeds[static_cast<size_t>(index - 1)];
  std::printf("getHierarchySpeed(%d) = %g\n", index, speed);
  return speed;
}
