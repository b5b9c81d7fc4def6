#pragma once

#include <memory>

#include "host/NativeSoldierManager.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The soldier development screen: one soldier of the host's soldier store on an attribute page
// (its name and level) and an introduction page. Its upgrade and reset buttons do nothing yet.
class SoldiersDevePanel final : public Module {
 public:
  static constexpr int panelTypeAttribute = 1, panelTypeIntroduction = 2;

  bool initialise() override;
  void defineGlobals() override;

  // Showing needs a soldier the store holds.
  void show(bool visible);
  void setSoldierId(int id);
  void close() { panel_->close(); }
  void switchPanel(int pageType);
  void refreshAttributePanel();
  void refreshIntroducePanel();
  void onTouch(const WidgetRef& widget, int eventType);

  int soldierId = 0;
  std::shared_ptr<const NativeSoldier> soldierInfo;
  // Nothing sets it: the soldier upgrade is not offered yet.
  bool isInUpgrading = false;

 private:
  PanelRef panel_;
  WidgetRef name_, level_, attributePage_, nameNow_, nameNext_, costLayout_, timeLayout_, introductionPage_;
};

SoldiersDevePanel& SoldiersDevePanel_getModule();
