#include "apps/headless-client/MapTourStops.h"

#include <memory>
#include <string>

#include "apps/headless-client/PlayRoad.h"
#include "apps/headless-client/TourSteps.h"
#include "host/HostConstants.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/TaskMessages.h"

using namespace tour;

namespace {

// Virtual seconds the battle has for its loading, its intro and the timeline that wins it.
constexpr double kBattlePatience = 60;
constexpr const char* kDungeons = "DungenPvePanel";

// The settlement once it shows the battle won.
std::optional<std::string> victoryShows(HeadlessHost& host) {
  if (!shownWidget(host, "SettlementPanel", "panelSettlement.NodeVictory")) return std::nullopt;
  return "the settlement shows the victory over \"" + host.battle().destName + "\"";
}

Stop dungeonWon(HeadlessHost& host) {
  Stop stop{"map battle won",
            {menu("left_downLayout.fightButton"), island(PlayRoad::kChapterWorld)},
            kDungeons,
            {},
            {kDungeons, "btnCloseAll"}};
  stop.alsoClose = {{"MapPanel", "backButton"}};
  stop.action = ScreenTour::Action{std::string(Msg_Request_Pve_Dungeon_Enter::kName),
                                   Msg_Request_Pve_Dungeon_Enter::kId,
                                   "MSG_RESP_PVE_DUNGEON_LEAVE",
                                   _MSG_RESP_PVE_DUNGEON_LEAVE,
                                   {{kDungeons, "panelDungeon.panelChoose.panelLeft.listViewLeft.cell[0].btnDungeon"},
                                    {kDungeons, "panelDungeon.panelChoose.panelRight.btnBattle"}},
                                   [&host] { return victoryShows(host); }};
  // The confirmation opens the reward box's reveal, whose end goes back to the dungeon list.
  stop.action->afterwards = {{"SettlementPanel", "panelSettlement.btnConfirm"},
                             touchedUntilClosed("GetRewardPanel")};
  stop.action->patience = kBattlePatience;
  return stop;
}

// The main task the won battle finished, claimed: the screen turns to the next one.
Stop mainTaskClaimed() {
  Stop stop = fromHome("main task claimed", topBar("btnTaskGo.btnTaskMain"), "TaskMainPanel", {},
                       "panelTaskMain.btnClose");
  auto claimed = std::make_shared<int>(0);
  stop.action = action<Msg_Request_Task_Complete, Msg_Resp_Task_Complete>(
      {{"TaskMainPanel", "panelTaskMain.panelTaskReward.btnReard"}}, [claimed]() -> std::optional<std::string> {
        const int now = TaskManager_getModule().MainTaskDB.BaseID;
        if (now == *claimed) return std::nullopt;
        return "main task " + std::to_string(*claimed) + " claimed, the screen shows task " + std::to_string(now);
      });
  stop.action->before = [claimed] { *claimed = TaskManager_getModule().MainTaskDB.BaseID; };
  return stop;
}

}  // namespace

std::vector<ScreenTour::Stop> mapBattleStops(HeadlessHost& host) { return {dungeonWon(host), mainTaskClaimed()}; }
