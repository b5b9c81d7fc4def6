/*
 * Drives one pass through the game as a table of steps, each pairing a test of what is on screen
 * with the touch to make then. prepareHost sets up what the steps rely on, such as the island they
 * tap and the battle's scripted win, so it has to run before they do. The battle's moves are left
 * to battle_, while the chest and task steps read the client's own managers to learn whether the
 * game has caught up.
 */
#include "apps/headless-client/PlayRoad.h"

#include "host/HostConstants.h"
#include "host/constants/Enums.h"
#include "host/headless/IslandTap.h"
#include "src/Enum.h"
#include "src/Logic/TaskManager.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/Guide/FirstScreen.h"
#include "src/UI/MapPanel.h"

namespace {

const std::string kDungeonList = "panelDungeon.panelChoose.panelLeft.listViewLeft";
const std::string kChallenge = "panelDungeon.panelChoose.panelRight.btnBattle";

// The chest slot the road unlocks and opens once its unlock has run out, its button on the home
// screen, and the task screen's claim button.
constexpr int kChestSlot = 1;
// The suffix is the slot number in kChestSlot; the two must change together, or the road would tap
// one slot and watch another.
const std::string kChestSlotButton = "panelBoxPage.btnOpenBox_1";
const std::string kTaskClaim = "panelTaskMain.panelTaskReward.btnReard";
// The development server's first main task, which the won battle finishes.
constexpr int kFirstTask = 10001;

}  // namespace

// The steps are set in the body, once host_ and battle_ exist. Their lambdas reach both through
// this, so the object must stay where it is while the road runs.
PlayRoad::PlayRoad(HeadlessHost& host, Log log) : RoadSteps("play: ", std::move(log)), host_(host), battle_(host) {
  setSteps(buildSteps());
}

void PlayRoad::prepareHost() {
  host_.setLocalAIPlaysOnline(true);
  // The world number is the one the island step taps later; without this island that step would
  // have nothing to hit.
  host_.map().createIsland(kChapterWorld, kFirstChapter, 0, false)->setIslandType(eIslandType_PVE);
  // The table's length is not asked for: the walk ends at the first index that has no record.
  for (int i = 0; StaticRecordPtr record = host_.staticData().getBuildInfoByIndex(i); ++i) {
    host_.buildingArmatures().place(static_cast<int>(record->getInt("id")));
  }
  battle_.scriptWin();
}

bool PlayRoad::shown(const std::string& layout) const { return host_.panels().shown(layout); }

// Several screens lie over one another, so some tests also ask that the upper one is gone: the
// map's back button waits until the dungeon list is closed. The step that leaves the task screen
// waits until the main task is no longer kFirstTask, so the claim has taken effect before the
// screen is closed.
std::vector<PlayRoad::Step> PlayRoad::buildSteps() {
  // For the first and last steps, which wait for a screen and touch nothing; the empty refusal
  // lets them pass.
  auto done = [] { return Refusal{}; };
  return {
      {"the first screen after loading", [] { return !chosenFirstScreen().empty(); }, done, {}},
      // Until it is taken, the claimable daily task the home screen opens on covers the home screen.
      {"claim the daily task shown over the home screen", [this] { return shown("TaskPanel"); },
       [this] { return host_.tap("TaskPanel", "panelTask"); }, [this] { return !shown("TaskPanel"); }},
      {"the home screen's map button opens the world map", [this] { return shown("MainMenu"); },
       [this] { return host_.tap("MainMenu", "left_downLayout.fightButton"); }, {}},
      {"tap the first chapter's island", [this] { return shown("MapPanel"); },
       [this] { return tapIsland(host_, kChapterWorld); }, {}},
      {"choose the chapter's first dungeon", [this] { return shown("DungenPvePanel"); },
       [this] { return host_.tap("DungenPvePanel", kDungeonList + ".cell[0].btnDungeon"); }, {}},
      {"challenge it", [this] { return shown("DungenPvePanel"); },
       [this] { return host_.tap("DungenPvePanel", kChallenge); }, {}},
      {"play the hand against the opponent", [this] { return battle_.cardDue(); },
       [this] { return battle_.playNextCard(); }, [this] { return host_.battle().ended(); }},
      {"the settlement: open its reward box", [this] { return shown("SettlementPanel"); },
       [this] {
         // The settlement may come without a visible reward box; then the confirm button is
         // pressed instead.
         const bool box = host_.panels().find("SettlementPanel")->widget("panelSettlement.btnBox")->isVisible();
         return host_.tap("SettlementPanel", box ? "panelSettlement.btnBox" : "panelSettlement.btnConfirm");
       },
       {}},
      {"close the reward box", [this] { return shown("GetRewardPanel"); }, [this] { return closeRewardBox(); },
       [this] { return !shown("GetRewardPanel"); }},
      {"back on the world map: close the dungeon list", [this] { return shown("DungenPvePanel"); },
       [this] { return host_.tap("DungenPvePanel", "btnCloseAll"); }, {}},
      {"the map's back button returns home", [this] { return shown("MapPanel") && !shown("DungenPvePanel"); },
       [this] { return host_.tap("MapPanel", "backButton"); }, {}},
      {"the chest row: choose the first slot's chest", [this] { return shown("MainMenu"); },
       [this] { return host_.tap("MainMenu", kChestSlotButton); }, {}},
      {"start unlocking it", [this] { return shown("OpenBoxSpeed"); },
       [this] { return host_.tap("OpenBoxSpeed", "panelBoxInfo.panelNoOpen.btnOpen"); }, {}},
      {"its unlock has run out: open it from the chest row",
       [this] { return shown("MainMenu") && !shown("OpenBoxSpeed") && chestUnlocked(); },
       [this] { return host_.tap("MainMenu", kChestSlotButton); }, {}},
      {"close the chest's reveal", [this] { return shown("GetRewardPanel"); }, [this] { return closeRewardBox(); },
       [this] { return !shown("GetRewardPanel"); }},
      {"the main task button opens the task screen", [this] { return shown("MainHomePanel"); },
       [this] { return host_.tap("MainHomePanel", "btnTaskGo.btnTaskMain"); }, {}},
      {"claim the finished task", [this] { return shown("TaskMainPanel"); },
       [this] { return host_.tap("TaskMainPanel", kTaskClaim); }, {}},
      {"return home", [this] { return shown("TaskMainPanel") && TaskManager_getModule().MainTaskDB.BaseID != kFirstTask; },
       [this] { return host_.tap("TaskMainPanel", "panelTaskMain.btnClose"); }, {}},
      {"home", [this] { return shown("MainMenu") && !shown("TaskMainPanel"); }, done, {}},
  };
}

// The reveal closes once all of it is shown; until then a touch does nothing.
Refusal PlayRoad::closeRewardBox() {
  constexpr double kTouchEvery = 0.5;
  // Spaces the touches out, since the step is repeated until the panel is gone. After a touch at
  // 12.0 a call at 12.3 does nothing and one at 12.5 touches again. The starting value of -1 lets
  // a first call at time 0 through, and a skipped call is not a refusal.
  if (host_.now() - lastBoxTouch_ < kTouchEvery) return std::nullopt;
  lastBoxTouch_ = host_.now();
  // The reveal's listener takes a touch anywhere on the screen.
  constexpr Point kScreenCentre{480, 320};
  // Began and ended together make one complete touch.
  host_.touchScreen(kScreenCentre, TouchEventType::began);
  host_.touchScreen(kScreenCentre, TouchEventType::ended);
  return std::nullopt;
}

bool PlayRoad::chestUnlocked() const {
  // Asks the client's chest manager rather than the screen, as the slot's button is there before
  // the unlock has run out too.
  return ChestManager_getModule().getArenaTreasureState(kChestSlot) == TreasureState::Open;
}
