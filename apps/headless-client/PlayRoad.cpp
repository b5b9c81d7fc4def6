#include "apps/headless-client/PlayRoad.h"

#include <algorithm>
#include <chrono>

#include "host/BattleEngine.h"
#include "host/HostConstants.h"
#include "host/constants/Enums.h"
#include "host/headless/IslandTap.h"
#include "src/Enum.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/Guide/FirstScreen.h"
#include "src/UI/MapPanel.h"

namespace {

constexpr const char* kHomeHud = "issue 30 (the home HUD)";
constexpr const char* kChestRow = "issue 30 (the home HUD's chest row)";
constexpr const char* kTaskButton = "issue 30 (the home HUD's task button)";

const std::string kDungeonList = "panelDungeon.panelChoose.panelLeft.listViewLeft";
const std::string kChallenge = "panelDungeon.panelChoose.panelRight.btnBattle";

// The first dungeon of the first chapter; the engine stand-in's opponent holds the same cards.
constexpr int kFirstDungeon = 101;
constexpr int kDeck[] = {1001, 1002, 1003, 1004, 1005};
// Battle seconds at which the timeline takes an enemy tower, then ends the battle won.
constexpr double kTowerFalls = 20;
constexpr double kBattleWon = 30;
// Where the hand's cards are put down: the own half of the map.
constexpr Point kOwnHalf{25, 325};
constexpr int kHandSlots = 4;
// The chest slot the road unlocks, and the cost kind that opens a chest at once.
constexpr int kChestSlot = 1;
constexpr int kOpenAtOnce = 2;

}  // namespace

PlayRoad::PlayRoad(HeadlessHost& host, Log log) : host_(host), log_(std::move(log)), steps_(buildSteps()) {}

void PlayRoad::prepareHost() {
  // The headless player does not take the server time of the login data; the settlement's
  // reward box and the chests read it, so it starts at the wall clock's.
  host_.player().serverTime =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  host_.map().createIsland(kChapterWorld, kFirstChapter, 0, false)->setIslandType(eIslandType_PVE);
  BattleSetup setup;
  setup.DungeonID = kFirstDungeon;
  setup.DungeonType = E_DungeonType_HS;
  setup.CDMRSpdScale = 100;
  for (size_t side = 0; side < 2; ++side) {
    for (int slot = 0; slot < MAX_DUNGEON_CARD_NUM; ++slot) {
      const bool held = slot < static_cast<int>(std::size(kDeck));
      setup.CardInfos[side].push_back({held ? kDeck[slot] : 0, held ? E_CardType_Soldier : 0, held ? 1 : 0});
    }
    setup.IsCardCycle[side] = 1;
    setup.MaxMana[side] = 10;
    setup.InitialMana[side] = 5;
    setup.ManaRecoverSpeed[side] = 2800;
  }
  host_.battleSetups().setup = setup;
  HeadlessBattleEngine& engine = host_.battle();
  engine.at(kTowerFalls, [&engine] { engine.towerFalls(1, E_SpecialObject_Tower2); });
  engine.at(kBattleWon, [&engine] { engine.endBattle(E_BattleResult_Victory); });
}

bool PlayRoad::shown(const std::string& layout) const {
  const auto panel = host_.panels().find(layout);
  return panel && panel->isVisible();
}

std::vector<PlayRoad::Step> PlayRoad::buildSteps() {
  auto always = [] { return true; };
  auto done = [] { return Refusal{}; };
  return {
      {"the first screen after loading", "", [] { return !chosenFirstScreen().empty(); }, done, {}},
      {"the home screen's map button opens the world map", "", [this] { return shown("MainMenu"); },
       [this] { return host_.tap("MainMenu", "left_downLayout.fightButton"); }, {}},
      {"tap the first chapter's island", "", [this] { return shown("MapPanel"); },
       [this] { return tapIsland(host_, kChapterWorld); }, {}},
      {"choose the chapter's first dungeon", "", [this] { return shown("DungenPvePanel"); },
       [this] { return host_.tap("DungenPvePanel", kDungeonList + ".cell[0].btnDungeon"); }, {}},
      {"challenge it", "", [this] { return shown("DungenPvePanel"); },
       [this] { return host_.tap("DungenPvePanel", kChallenge); }, {}},
      {"play the hand against the opponent", "",
       [this] {
         const std::string card = "cardsLayout.btnCards" + std::to_string(nextSlot_);
         return shown("BattlePanel") && host_.battle().started() &&
                host_.battle().battleTime() - lastPlay_ >= kPlayEvery &&
                host_.panels().find("BattlePanel")->widget(card)->isVisible();
       },
       [this] { return playNextCard(); }, [this] { return host_.battle().ended(); }},
      {"the settlement: open its reward box", "", [this] { return shown("SettlementPanel"); },
       [this] {
         const bool box = host_.panels().find("SettlementPanel")->widget("panelSettlement.btnBox")->isVisible();
         return host_.tap("SettlementPanel", box ? "panelSettlement.btnBox" : "panelSettlement.btnConfirm");
       },
       {}},
      {"close the reward box", "", [this] { return shown("GetRewardPanel"); }, [this] { return closeRewardBox(); },
       [this] { return !shown("GetRewardPanel"); }},
      {"back on the world map", "", [this] { return shown("MapPanel"); }, done, {}},
      // The chest row's buttons ask the chest manager; the stand-ins ask it the same.
      {"unlock the first slot chest from the home screen", kChestRow, always,
       [] {
         ChestManager_getModule().requestUnlockArenaTreasure(kChestSlot);
         return Refusal{};
       },
       {}},
      {"open the unlocking chest at once", kChestRow,
       [] {
         const auto* chest = ChestManager_getModule().getArenaTreasureDB(kChestSlot);
         return chest != nullptr && chest->UnlockTime != 0;
       },
       [] {
         ChestManager& chests = ChestManager_getModule();
         chests.requestDraw(E_TreasureMark_Arena, chests.getArenaTreasureDB(kChestSlot)->ID, kOpenAtOnce);
         return Refusal{};
       },
       {}},
      {"close the chest's reveal", "", [this] { return shown("GetRewardPanel"); }, [this] { return closeRewardBox(); },
       [this] { return !shown("GetRewardPanel"); }},
      {"claim a finished task on the task screen", kTaskButton, always, {}, {}},
      {"return home", kHomeHud, always, {}, {}},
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
  for (auto [phase, at] : {std::pair{TouchEventType::began, from}, std::pair{TouchEventType::moved, to},
                           std::pair{TouchEventType::ended, to}}) {
    if (auto refusal = host_.panels().touchAt("BattlePanel", card, phase, at)) return refusal;
  }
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
  return host_.tap("GetRewardPanel", "touchPanel");
}

std::string_view PlayRoad::lastStep() const { return taken_ == 0 ? std::string_view{} : steps_[taken_ - 1].name; }

void PlayRoad::afterFrame() {
  while (!finished() && failure_.empty()) {
    Step& step = steps_[next_];
    if (!step.act) {
      log_("play: " + std::string(step.name) + " -- waits on " + std::string(step.waitsOn) + ", passed over");
      taken_ = ++next_;
      continue;
    }
    const bool first = taken_ <= next_;
    // A repeated step is over once it has acted and what it waits for holds.
    if (step.over && !first && step.over()) {
      ++next_;
      continue;
    }
    if (!step.ready()) return;
    if (first) {
      log_("play: " + std::string(step.name) +
           (step.waitsOn.empty() ? std::string() : " -- waits on " + std::string(step.waitsOn) + ", stand-in"));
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
