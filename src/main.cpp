/*
 * Brings the application up and supplies its global entry points. runStartFile loads the
 * configuration and the start modules, then startFunction goes on to the battle test display, the
 * splash screen or version detection, as the configuration says. A std::exception on the way is
 * turned into a logged trace by __G__TRACKBACK__ and does not stop the remaining globals from
 * being defined.
 */
#include "src/main.h"

#include <execinfo.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "host/Analytics.h"
#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostServices.h"
#include "host/PlatformImpl.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/BuildSettings.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/LoginPanel.h"
#include "src/UI/SplashScreen.h"
#include "src/UI/VersionDetectionPanel.h"

namespace {

// Loaded before the start function, in this order; loading creates no panel.
constexpr std::array<const char*, 7> kStartModules = {
    "src/SettingData",  "src/UI/VersionDetectionPanel", "src/UI/SplashScreen",
    "src/UI/ConfirmPanel", "src/NetManager/NetCallbackManager", "src/Tools", "src/Enum",
};

void load(const std::string& path) {
  // A path that is not registered is passed over silently.
  if (ModuleTable::isRegistered(path)) ModuleTable::instance().load(path);
}

void startFunction() {
  const Config& c = config();
  if (c.isNeedAnalytics) {
    Analytics& analytics = Analytics::instance();
    analytics.setVerboseLogging(false);
    const std::string appId =
        c.tagetLanguage == E_Language_TW ? CLIENT_ANALYTICS_APP_ID_TW : CLIENT_ANALYTICS_APP_ID;
    analytics.start(appId, c.CHANNEL);
    PlatformImpl::instance().CallDevice("Syn#BeaconInitFinish#" + appId + "#" + c.CHANNEL);
  }
  StaticDataManager::instance().loadTipData();
  // Test mode ends here, so neither the update setup nor the splash and detection steps below run.
  if (c.bTestModel) {
    LogicManager::instance().Init();
    GameHost::instance().loadBattleStatic();
    GameHost::instance().setGameState(GameStateType::TestModelDisplay);
    GameHost::instance().registerBattleEvt();
    return;
  }
  MapResumeManager::instance().Init();
  AutoUpdate::instance().Init(LOCAL_MANIFEST_PATH, c.UPDATE_XML_URL);
  PlatformImpl::instance().CallDevice("Syn#RemoveSplashImgView");
  if (c.isShowLogo) {
    initSplashScreen();
  } else {
    detection();
  }
}

}  // namespace

std::string __G__TRACKBACK__(const std::string& message) {
  std::string text = "error: " + message + "\nstack traceback:";
  std::array<void*, 32> frames{};
  const int depth = backtrace(frames.data(), static_cast<int>(frames.size()));
  // backtrace_symbols returns a single malloc block holding the array and its strings, so one free
  // releases it all. It returns null on failure; the loop below then adds nothing and the message
  // is still logged.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), depth), &std::free);
  // The trace starts two frames above the handler's own.
  for (int i = 2; symbols && i < depth; ++i) text += std::string("\n\t") + symbols.get()[i];
  GameHost::instance().cclog(text);
  return text;
}

void ExitApp() {
  // The analytics session is closed before the application is told to end.
  if (config().isNeedAnalytics) Analytics::instance().gameEnd();
  Application::instance().end();
}

void LogoutApp(std::optional<bool> keepPlatformLogin) {
  LoginPanel_getModule().reopen();
  KeyValueStore::instance().setStringForKey("lastUserName", "");
  PlatformImpl::instance().CallDevice("ModifyLoginState#0");
  // Only the presence of a value counts: LogoutApp(false) skips the platform logout just as
  // LogoutApp(true) does.
  if (!keepPlatformLogin) PlatformImpl::instance().CallPlatLogout();
}

void SetShadeLayerState(bool shown) { GameHost::instance().showWaittingPanel(shown); }

void runStartFile() {
  FileUtils::instance().setPopupNotify(true);
  FileUtils::instance().addSearchPath("src/");
  // Loaded ahead of the other modules; startFunction takes its choices from the configuration.
  load("src/Config");
  for (const char* path : kStartModules) load(path);

  // Defined before startFunction so that the handler can already be found by name while the start
  // runs.
  globals().define<std::string(const std::string&)>("__G__TRACKBACK__", __G__TRACKBACK__);
  try {
    startFunction();
  } catch (const std::exception& e) {
    const std::string trace = __G__TRACKBACK__(e.what());
    std::printf("====\n%s\n====\n", trace.c_str());
  }

  globals().define<void()>("ExitApp", ExitApp);
  globals().define<void(bool)>("SetShadeLayerState", SetShadeLayerState);
  globals().define<void(std::optional<bool>)>("LogoutApp", LogoutApp);
}
