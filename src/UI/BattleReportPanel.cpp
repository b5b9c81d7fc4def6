#include "src/UI/BattleReportPanel.h"

CLIENT_MODULE(BattleReportPanel, "src/UI/BattleReportPanel");

BattleReportPanel& BattleReportPanel_getModule() {
  return ModuleTable::instance().access<BattleReportPanel>("src/UI/BattleReportPanel");
}
