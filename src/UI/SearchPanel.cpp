#include "src/UI/SearchPanel.h"

CLIENT_MODULE(SearchPanel, "src/UI/SearchPanel");

SearchPanel& SearchPanel_getModule() { return ModuleTable::instance().access<SearchPanel>("src/UI/SearchPanel"); }
