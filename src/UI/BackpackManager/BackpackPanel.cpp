/*
 * Sums the rewards of the relic held by RelicsOverPanel and paints one button per reward type.
 * Nothing is cached here: each refresh reads the relic and adds up again, and the receive button
 * passes the request back to RelicsOverPanel.
 */
#include "src/UI/BackpackManager/BackpackPanel.h"

#include <algorithm>
#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/Message.h"
#include "src/Enum.h"
#include "src/ServerCalendar.h"
#include "src/UI/IconManager.h"
#include "src/UI/RelicsOverPanel.h"

CLIENT_MODULE(BackpackPanel, "src/UI/BackpackManager/BackpackPanel");

namespace {

std::string iconButton(int n) { return "layout.iconButton" + std::to_string(n); }

}  // namespace

BackpackPanel& BackpackPanel_getModule() {
  return ModuleTable::instance().access<BackpackPanel>("src/UI/BackpackManager/BackpackPanel");
}

bool BackpackPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BackpackPanel", false);
  return static_cast<bool>(panel_);
}

void BackpackPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("BackpackPanel_RefreshPanel", [] { BackpackPanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("BackpackPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BackpackPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(float)>("BackpackPanel_Update", [](float) {});
  g.define<void(int, const Message&)>("BackpackPanel_NetCallback", [](int, const Message&) {});
}

// Rewards of the same type are merged: two periods of 10 and a random reward of 5, all of type 3,
// give one total of 25. The map is sorted by type, which also fixes the order of the icons.
std::map<int, uint64_t> BackpackPanel::rewardTotals() {
  std::map<int, uint64_t> totals;
  const RelicsOverPanel& relics = RelicsOverPanel_getModule();
  const RelicRecord* relic = relics.getRelicInfo();
  if (!relic) return totals;
  // One fixed reward per period passed; the record holds no more slots than the table maximum.
  const int periods = std::clamp(relics.getRewardMultiple(), 0, MAX_RELIC_FIXED_REWARD_NUM);
  // A negative multiple is clamped to 0 and adds nothing. The upper clamp keeps i inside the
  // Reward slots.
  for (int i = 0; i < periods; ++i) {
    if (const auto& reward = relic->Reward[static_cast<size_t>(i)]) totals[reward->Type] += reward->Num;
  }
  // Exactly 0 seconds left already counts as ended.
  const bool probeOver = secondsUntil(relic->ProbeEndTime) <= 0;
  // Type 0 stands for no random reward; without the check it would get an icon of its own.
  if (probeOver && relic->RadomReward.Type != 0) totals[relic->RadomReward.Type] += relic->RadomReward.Num;
  return totals;
}

void BackpackPanel::refreshPanel() {
  // All buttons are hidden first, so a refresh with fewer types leaves no old icon behind.
  for (int n = 1; n <= kButtons; ++n) panel_->getQZChildByName(iconButton(n))->setVisible(false);
  // rewardTotals is empty both without a relic and without rewards due; this check logs just the
  // first case.
  if (!RelicsOverPanel_getModule().getRelicInfo()) {
    GameHost::instance().cclog("BackpackPanel: no relic to sum the rewards of");
    return;
  }
  int n = 0;
  for (const auto& [type, total] : rewardTotals()) {
    // Counts before comparing, so the first type lands on button 1 and a fifth type ends the loop.
    // The types with the lowest numbers are the ones shown.
    if (++n > kButtons) break;
    WidgetRef button = panel_->getQZChildByName(iconButton(n));
    button->setVisible(true);
    IconManager_getModule().createIconByItemType(type, 0, button->getChildByName("sprite"));
    button->getChildByName("texBMFont")->setText(std::to_string(total));
  }
}

void BackpackPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "receiveButton") {
    // Sends the request and leaves this panel open.
    RelicsOverPanel_getModule().requestReceive();
  }
}
