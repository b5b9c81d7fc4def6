// What the battle HUD asks of leaving a battle and of the emoticons, until those are built: each
// call is logged and changes nothing.
#include <string>

#include "host/GameHost.h"
#include "src/UI/BattlePanelTest.h"

namespace {
void log(const std::string& line) { GameHost::instance().cclog("battle HUD: " + line); }
}  // namespace

void BattlePanelTest::requestLeaveBattle() { log("requestLeaveBattle"); }
void BattlePanelTest::requestLeaveDetect() { log("requestLeaveDetect"); }
void BattlePanelTest::popupChatBubbleByAI(int percent) {
  log("popupChatBubbleByAI " + std::to_string(percent));
}
void BattlePanelTest::closeChatPanel() {}
