#include "src/UI/BattleResultButtons.h"

#include <optional>
#include <string>

#include "host/GameHost.h"
#include "src/Enum.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/MapPanel.h"

void battleResultButton(const WidgetRef& widget, int eventType, const std::function<void()>& hide) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "exitButton") {
    GameHost::instance().setGameState(GameStateType::MainDisplay);
    hide();
    BattlePanelTest_getModule().show(false);
    MapPanel_getModule().show(true);
  } else if (name == "againButton") {
    // These panels know no world or dungeon: the pop-up is asked without one and sends nothing.
    DungeonOperationPanel_getModule().requestEnterBattle(std::nullopt, std::nullopt);
    hide();
  }
}
