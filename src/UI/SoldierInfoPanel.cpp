#include "src/UI/SoldierInfoPanel.h"

#include <cstdint>

#include "host/GameHost.h"
#include "host/Texts.h"
#include "src/Msg/CardMessages.h"

CLIENT_MODULE(SoldierInfoPanel, "src/UI/SoldierInfoPanel");

namespace {
constexpr int kNoInstantUpgradeTextId = 30225;
}

SoldierInfoPanel& SoldierInfoPanel_getModule() {
  return ModuleTable::instance().access<SoldierInfoPanel>("src/UI/SoldierInfoPanel");
}

void SoldierInfoPanel::requestUpgrade() const {
  if (!shown_) {
    GameHost::instance().cclog("SoldierInfoPanel: no card shown to upgrade");
    return;
  }
  msg::write_buffer(MSG_REQUEST_CARD_LVLUP{.Type = static_cast<uint8_t>(shown_->cardType),
                                           .BaseID = static_cast<uint16_t>(shown_->cardId)});
}

void SoldierInfoPanel::requestUpgradeIMM() const {
  WindTextPanel::instance().pushString(kNoInstantUpgradeTextId);
}
