#include "src/UI/Hero/HeroInfoPanel.h"

CLIENT_MODULE(HeroInfoPanel, "src/UI/Hero/HeroInfoPanel");

HeroInfoPanel& HeroInfoPanel_getModule() {
  return ModuleTable::instance().access<HeroInfoPanel>("src/UI/Hero/HeroInfoPanel");
}

int HeroInfoPanel::GetHeroCombat(int) const {
  return 0;
}
