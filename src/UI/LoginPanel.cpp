#include "src/UI/LoginPanel.h"

#include "host/GameHost.h"

CLIENT_MODULE(LoginPanel, "src/UI/LoginPanel");

LoginPanel& LoginPanel_getModule() { return ModuleTable::instance().access<LoginPanel>("src/UI/LoginPanel"); }

void LoginPanel::show(bool visible) {
  shown = visible;
  GameHost::instance().cclog(visible ? "login screen" : "login screen hidden");
}

void LoginPanel::reopen() {
  ++reopenCount;
  GameHost::instance().cclog("return to login");
}
