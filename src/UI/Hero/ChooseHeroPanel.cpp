#include "src/UI/Hero/ChooseHeroPanel.h"

CLIENT_MODULE(ChooseHeroPanel, "src/UI/Hero/ChooseHeroPanel");

ChooseHeroPanel& ChooseHeroPanel_getModule() {
  return ModuleTable::instance().access<ChooseHeroPanel>("src/UI/Hero/ChooseHeroPanel");
}
