#include "src/UI/Guide/GuidePanel.h"

CLIENT_MODULE(Guide, "src/UI/Guide/GuidePanel");

Guide& Guide_getModule() { return ModuleTable::instance().access<Guide>("src/UI/Guide/GuidePanel"); }
