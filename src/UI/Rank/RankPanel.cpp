#include "src/UI/Rank/RankPanel.h"

CLIENT_MODULE(RankPanel, "src/UI/Rank/RankPanel");

RankPanel& RankPanel_getModule() {
  return ModuleTable::instance().access<RankPanel>("src/UI/Rank/RankPanel");
}
