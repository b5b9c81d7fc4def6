#pragma once

#include <optional>
#include <string>

// The compiled-in settings, set when the module `src/Config` loads. The server files overwrite
// the links, the notice and the switches later; nothing sets them back.

inline constexpr int PLATFORM_OS_WINDOWS = 0;
inline constexpr int PLATFORM_OS_LINUX = 1;
inline constexpr int PLATFORM_OS_MAC = 2;
inline constexpr int PLATFORM_OS_ANDROID = 3;
inline constexpr int PLATFORM_OS_IPHONE = 4;
inline constexpr int PLATFORM_OS_IPAD = 5;
inline constexpr int PLATFORM_OS_BLACKBERRY = 6;
inline constexpr int PLATFORM_OS_NACL = 7;
inline constexpr int PLATFORM_OS_EMSCRIPTEN = 8;
inline constexpr int PLATFORM_OS_TIZEN = 9;
inline constexpr int PLATFORM_OS_WINRT = 10;
inline constexpr int PLATFORM_OS_WP8 = 11;

inline constexpr int CARDROOM_SHOW = 1;
inline constexpr const char* LOCAL_MANIFEST_PATH = "res/project.manifest";
inline constexpr float kDesignWidth = 960;
inline constexpr float kDesignHeight = 640;

struct Config {
  int targetPlatform = PLATFORM_OS_WINDOWS;
  int tagetLanguage = 0;
  bool isPhonePlatform = false;
  bool isShowLogo = true;
  // A phone splash whose video never reports an event goes on after this many seconds as if
  // the video had ended; 0 waits for the video alone.
  float splashVideoTimeout = 10;
  // A screen waiting for the server's answer stops waiting after this many seconds.
  float requestTimeoutSeconds = 15;
  // Days (and weekdays) are those of server time plus this offset: 0 turns them at 00:00 UTC.
  int serverDayOffsetSeconds = 0;
  bool isTest = false;
  int isTestStoryId = 0;
  bool bTestModel = false;
  std::string UPDATE_XML_URL;
  std::string List_XML_URL;
  std::string Shop_XML_URL;
  bool isNeedAnalytics = false;
  std::string CHANNEL;
  std::string Website_URL;
  std::string BBS_URL;
  std::string SERVER_URL;
  std::string PRIVACY_URL;
  bool isGamePay = false;
  std::string PAY_URL;
  bool g_GiftBagOpen = false;
  bool g_AntiAddictionOpen = false;
  std::string noticeStr;
};

Config& config();

// Runs the settings in their order; `src/Config` does this when it loads.
void loadConfig();

std::string getPayUrl();
bool IsOpen_GiftBag();
bool IsOpen_AntiAddiction();
bool isBattleTest();
std::optional<double> getHierarchySpeed(int index);
