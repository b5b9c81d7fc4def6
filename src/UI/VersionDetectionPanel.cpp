#include "src/UI/VersionDetectionPanel.h"

#include "host/GameHost.h"
#include "src/Runtime/ModuleTable.h"

namespace {
class VersionDetectionPanel final : public Module {};
CLIENT_MODULE(VersionDetectionPanel, "src/UI/VersionDetectionPanel");
}  // namespace

void detection() { GameHost::instance().cclog("version check: not in this build yet"); }
