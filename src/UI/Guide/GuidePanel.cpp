#include "src/UI/Guide/GuidePanel.h"

CLIENT_MODULE(GuidePanel, "src/UI/Guide/GuidePanel");

GuidePanel& Guide_getModule() { return ModuleTable::instance().access<GuidePanel>("src/UI/Guide/GuidePanel"); }
