#pragma once

#include <cstdint>
#include <map>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The reward summary of a relic probe: the rewards due, summed by type, on up to four icons,
// and the receive button. The relic progress screen opens it.
class BackpackPanel final : public Module {
 public:
  static constexpr int kButtons = 4;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  bool isShown() const { return panel_ && panel_->isVisible(); }
  // The totals by reward type of the shown relic: the fixed reward of each period passed (at
  // most one per reward slot), and the random reward once the probe has ended.
  static std::map<int, uint64_t> rewardTotals();
  void refreshPanel();
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
};

BackpackPanel& BackpackPanel_getModule();
