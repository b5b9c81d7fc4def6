#include "src/UI/VersionDetectionPanel.h"

#include "host/GameHost.h"

CLIENT_MODULE(VersionDetectionPanel, "src/UI/VersionDetectionPanel");

VersionDetectionPanel& VersionDetectionPanel_getModule() {
  return ModuleTable::instance().access<VersionDetectionPanel>("src/UI/VersionDetectionPanel");
}

void detection() { GameHost::instance().cclog("version check: not in this build yet"); }
