#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The binding panel of the settings screen: go back to this device's own account, or log in
// with another platform account.
class RelatedEquipmentPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible);
  void close();
  void touchCallback(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
};

RelatedEquipmentPanel& RelatedEquipmentPanel_getModule();
