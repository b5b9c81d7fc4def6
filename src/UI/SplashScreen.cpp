#include "src/UI/SplashScreen.h"

#include "host/GameHost.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/VersionDetectionPanel.h"

namespace {
class SplashScreen final : public Module {};
CLIENT_MODULE(SplashScreen, "src/UI/SplashScreen");
}  // namespace

void initSplashScreen() {
  GameHost::instance().cclog("splash screen");
  detection();
}
