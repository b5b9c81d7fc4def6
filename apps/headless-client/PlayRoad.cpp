#include "apps/headless-client/PlayRoad.h"

#include <algorithm>

#include "host/BattleEngine.h"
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

// Battle seconds at which the timeline takes an enemy tower, then ends the battle won.
constexpr double kTowerFalls = 20;
constexpr double kBattleWon = 30;
// Where the hand's cards are put down: the own half of the map.
constexpr Point kOwnHalf{25, 325};
constexpr int kHandSlots = 4;
// The chest slot the road unlocks and opens once its unlock has run out, its button on the home
// screen, and the task screen's claim button.
constexpr int kChestSlot = 1;
const std::string kChestSlotButton = "panelBoxPage.btnOpenBox_1";
const std::string kTaskClaim = "panelTaskMain.panelTaskReward.btnReard";
// The development server's first main task, which the won battle finishes.
constexpr int kFirstTask = 10001;

}  // namespace

PlayRoad::PlayRoad(HeadlessHost& host, Log log) : host_(host), log_(std::move(log)), steps_(buildSteps()) {}

void PlayRoad::prepareHost() {
  host_.setLocalAIPlaysOnline(true);
  host_.map().createIsland(kChapterWorld, kFirstChapter, 0, false)->setIslandType(eIslandType_PVE);
  for (int i = 0; StaticRecordPtr record = host_.staticData().getBuildInfoByIndex(i); ++i) {
    host_.buildingArmatures().place(static_cast<int>(record->getInt("id")));
  }
  HeadlessBattleEngine& engine = host_.battle();
  engine.at(kTowerFalls, [&engine] { engine.towerFalls(1, E_SpecialObject_Tower2); });
  engine.at(kBattleWon, [&engine] { engine.endBattle(E_BattleResult_Victory); });
}

bool PlayRoad::shown(const std::string& layout) const {
  const auto panel = host_.panels().find(layout);
  return panel && panel->isVisible();
}

std::vector<PlayRoad::Step> PlayRoad::buildSteps() {
  auto done = [] { return Refusal{}; };
  return {
      {"the first screen after loading", [] { return !chosenFirstScreen().empty(); }, done, {}},
      {"the home screen's map button opens the world map", [this] { return shown("MainMenu"); },
       [this] { return host_.tap("MainMenu", "left_downLayout.fightButton"); }, {}},
      {"tap the first chapter's island", [this] { return shown("MapPanel"); },
       [this] { return tapIsland(host_, kChapterWorld); }, {}},
      {"choose the chapter's first dungeon", [this] { return shown("DungenPvePanel"); },
       [this] { return host_.tap("DungenPvePanel", kDungeonList + ".cell[0].btnDungeon"); }, {}},
      {"challenge it", [this] { return shown("DungenPvePanel"); },
       [this] { return host_.tap("DungenPvePanel", kChallenge); }, {}},
      {"play the hand against the opponent",
       [this] {
         const std::string card = "cardsLayout.btnCards" + std::to_string(nextSlot_);
         return shown("BattlePanel") && host_.battle().started() &&
                host_.battle().battleTime() - lastPlay_ >= kPlayEvery &&
                host_.panels().find("BattlePanel")->widget(card)->isVisible();
       },
       [this] { return playNextCard(); }, [this] { return host_.battle().ended(); }},
      {"the settlement: open its reward box", [this] { return shown("SettlementPanel"); },
       [this] {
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

Refusal PlayRoad::playNextCard() {
  const std::string card = "cardsLayout.btnCards" + std::to_string(nextSlot_);
  nextSlot_ = nextSlot_ % kHandSlots + 1;
  lastPlay_ = host_.battle().battleTime();
  const auto button = host_.panels().find("BattlePanel")->widget(card);
  const Size size = button->getContentSize();
  const Point from = button->convertToWorldSpace({size.width / 2, size.height / 2});
  BattleEngine& engine = BattleEngine::instance();
  const Point to = engine.getScreenPosFromAwryPos(engine.getLookAwryPosition(kOwnHalf));
  if (cardsPlayed_++ % 2 == 1) return dragCard(card, from, to);
  const auto& plays = host_.battle().plays();
  const size_t before = plays.size();
  if (auto refusal = tapCardThenMap(card, from, to)) return refusal;
  if (plays.size() > before && plays.back().accepted) ++tappedPlays_;
  return std::nullopt;
}

Refusal PlayRoad::dragCard(const std::string& card, Point from, Point to) {
  for (auto [phase, at] : {std::pair{TouchEventType::began, from}, std::pair{TouchEventType::moved, to},
                           std::pair{TouchEventType::ended, to}}) {
    if (auto refusal = host_.panels().touchAt("BattlePanel", card, phase, at)) return refusal;
  }
  return std::nullopt;
}

// The tap picks the card; the tap on the map puts it down there.
Refusal PlayRoad::tapCardThenMap(const std::string& card, Point from, Point to) {
  for (int phase : {TouchEventType::began, TouchEventType::ended}) {
    if (auto refusal = host_.panels().touchAt("BattlePanel", card, phase, from)) return refusal;
  }
  host_.touchScreen(to, TouchEventType::began);
  host_.touchScreen(to, TouchEventType::ended);
  return std::nullopt;
}

int PlayRoad::handPlays() const {
  const auto& plays = host_.battle().plays();
  return static_cast<int>(std::count_if(plays.begin(), plays.end(), [](const auto& p) { return p.accepted && p.side == 0; }));
}

// The reveal closes once all of it is shown; until then a touch does nothing.
Refusal PlayRoad::closeRewardBox() {
  constexpr double kTouchEvery = 0.5;
  if (host_.now() - lastBoxTouch_ < kTouchEvery) return std::nullopt;
  lastBoxTouch_ = host_.now();
  // The reveal's listener takes a touch anywhere on the screen.
  constexpr Point kScreenCentre{480, 320};
  host_.touchScreen(kScreenCentre, TouchEventType::began);
  host_.touchScreen(kScreenCentre, TouchEventType::ended);
  return std::nullopt;
}

bool PlayRoad::chestUnlocked() const {
  return ChestManager_getModule().getArenaTreasureState(kChestSlot) == TreasureState::Open;
}

std::string_view PlayRoad::lastStep() const { return taken_ == 0 ? std::string_view{} : steps_[taken_ - 1].name; }

void PlayRoad::afterFrame() {
  while (!finished() && failure_.empty()) {
    Step& step = steps_[next_];
    const bool first = taken_ <= next_;
    // A repeated step is over once it has acted and what it waits for holds.
    if (step.over && !first && step.over()) {
      ++next_;
      continue;
    }
    if (!step.ready()) return;
    if (first) {
      log_("play: " + std::string(step.name));
      taken_ = next_ + 1;
    }
    if (auto refusal = step.act()) {
      failure_ = std::string(step.name) + ": " + *refusal;
      log_("play: refused: " + failure_);
      return;
    }
    if (step.over) return;  // acts again when next ready
    next_ += 1;
  }
}
