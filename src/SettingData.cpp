/*
 * Publishes the process's battle switches as global functions that read the current value on each
 * call, so a later overwrite shows through without defining them again.
 */
#include "src/SettingData.h"

#include "host/Globals.h"
#include "src/Runtime/ModuleTable.h"
#include "src/Runtime/ProcessValues.h"

namespace {

class SettingDataModule final : public Module {
 public:
  void defineGlobals() override {
    // Puts the defaults back before the functions are defined.
    settingData() = SettingData{};
    auto& g = globals();
    g.define<int()>("IsPvp_SendPos_Sync", [] { return settingData().Pvp_SendPos_Sync; });
    g.define<int()>("IsPvp_TowerHp_Sync", [] { return settingData().Pvp_TowerHp_Sync; });
    g.define<int()>("IsPvp_ObjectHp_Sync", [] { return settingData().Pvp_ObjectHp_Sync; });
  }
};
CLIENT_MODULE(SettingDataModule, "src/SettingData");

}  // namespace

SettingData& settingData() {
  return processValue<SettingData>();
}
