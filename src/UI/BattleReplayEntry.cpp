/*
 * Puts the battle state in replay mode and the HUD on the online-battle dungeon first, then reads
 * the replay data and opens the loading panel.
 */
#include "src/UI/BattleReplayEntry.h"

#include "host/BattleEngine.h"
#include "host/HostConstants.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/BattlePanelTest.h"

void enterBattleReplay(int64_t reportId) {
  BattleDataTest_setIsReplay(true);
  BattlePanelTest& hud = BattlePanelTest_getModule();
  hud.setWorldId(0);
  hud.setDungeonId(PVP_DUNGEON_BASEID);
  BattleEngine::instance().readBattleReplayData(reportId);
  BattleLoadingPanel_getModule().show(true);
}
