/*
 * Keeps the tutorial's progress and decides which step or screen comes next. The done flags are
 * loaded from the host player's mask; noticeGuideFinish changes them, sends the new mask and
 * stores it back. The choices make the first due step of one list current and offer nothing more
 * until that step is cleared or given up. After loading, dealBeforeMenu routes the player by
 * dungeon scores and flags. A tutorial dungeon entry starts a wait, and netCallback accepts a
 * reply only while that wait runs. The conditions at the end only read cards, heroes and scores.
 */
#include "src/UI/Guide/GuideManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "host/BTStaticDataManager.h"
#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Logic/AntiAddictionManager.h"
#include "src/Msg/Codec.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/LoadingPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/MapPanel.h"
#include "src/UI/ResourceCost.h"
#include "src/UI/Story/StoryManager.h"

CLIENT_MODULE(GuideManager, "src/UI/Guide/GuideManager");

namespace {
constexpr const char* kNetCallback = "GuideManager_NetCallback";
constexpr int kFirstStoryDungeon = 301;
constexpr int kSecondStoryDungeon = 302;
constexpr int kThirdStoryDungeon = 303;
constexpr int kEnterRefusedText = 30144;
constexpr int kMaskBits = 32;

// Where each step can start, in the order the choices walk them.
const std::vector<int> kBattleGuide = {E_Guide_Step_FirstBattle, E_Guide_Step_SecondBattle,
                                       E_Guide_Step_ThirdBattle};
// The first two steps stay due while dungeon 302 or 303 has no score, so the step back to the main
// menu normally gets its turn once both are scored.
const std::vector<int> kMapGuide = {E_Guide_Step_SecondBattleResume, E_Guide_Step_ThirdBattleResume,
                                    E_Guide_Step_BackMainMune};
const std::vector<int> kMainMenuGuide = {
    E_Guide_Step_SetName,   E_Guide_Step_UnlockDefenseTower, E_Guide_Step_CardUp,
    E_Guide_Step_MainTask,  E_Guide_Step_OpenFreeBox,        E_Guide_Step_PVP,
    E_Guide_Step_OpenArenaChest, E_Guide_Step_MainUp,        E_Guide_Step_Shop,
    E_Guide_Step_Achieve,   E_Guide_Step_Guild,              E_Guide_Step_DailyTask,
    E_Guide_Step_Vitality};

// The steps each skip kind marks done.
std::vector<int> skippedSteps(int kind) {
  if (kind == E_Guide_Skip_Type_Tutorial) {
    return {E_Guide_Step_FirstBattle, E_Guide_Step_SecondBattleResume, E_Guide_Step_SecondBattle,
            E_Guide_Step_ThirdBattleResume, E_Guide_Step_ThirdBattle, E_Guide_Step_BackMainMune,
            E_Guide_Step_UnlockDefenseTower};
  }
  if (kind == E_Guide_Skip_Type_All) {
    // noticeSkipGuideFinish uses these steps as flag indexes without a check, so each must lie
    // between 1 and 32.
    std::vector<int> all;
    for (int step = 1; step <= kGuideStepCount; ++step) all.push_back(step);
    return all;
  }
  return {};
}

// Step s is bit s - 1 of the mask, which the flags hold most significant first.
size_t flagIndex(int step) { return static_cast<size_t>(kMaskBits - step); }
bool isMaskStep(int step) { return step >= 1 && step <= kMaskBits; }

bool scored(int dungeonId) { return DungeonDataManager_getModule().getDungeonScore(dungeonId) > 0; }

void log(const std::string& line) { GameHost::instance().cclog("tutorial: " + line); }

// The main city at level 1, not upgrading, with its level-1 costs affordable.
bool mainCityCanGoUp() {
  BuildManager& city = BuildManager::instance();
  if (city.getBuildingLevel(BuildingType::mainCity) != 1) return false;
  if (city.getBuildingUpgradeLeftTime(BuildingType::mainCity) > 0) return false;
  const StaticRecordPtr level1 = StaticDataManager::instance().getBuildLvlInfo(BuildingType::mainCity, 1);
  if (!level1) return false;
  NativePlayer& player = NativePlayer::instance();
  // A negative result means the player is short of that resource, and one shortage is enough to
  // refuse. With no costs listed the loop does not run and the upgrade counts as affordable.
  for (const ResourceCost& cost : readCostList(level1, "vecConsume")) {
    if (player.isCostInfoEnough(cost.resourceType, cost.subType, cost.nums) < 0) return false;
  }
  return true;
}

bool battleAboutToBeFought(int dungeonId) {
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  // Without a battle set-up no battle step is due.
  return setup != nullptr && setup->DungeonID == dungeonId;
}
}  // namespace

GuideManager& GuideManager_getModule() {
  return ModuleTable::instance().access<GuideManager>("src/UI/Guide/GuideManager");
}

void GuideManager::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, GuideManager_NetCallback);
}

void GuideManager_NetCallback(int msgId, const Message& message) {
  GuideManager_getModule().netCallback(msgId, message);
}

// --- Completion ---

void GuideManager::initGuideComplete() {
  // Replaces all flags at once. A mask of 5 has bits 0 and 2 set, so steps 1 and 3 read as done.
  complete_ = Tools_getModule().d2b_32(NativePlayer::instance().getGuide());
}

int GuideManager::isGuideComplete(int step) const {
  if (step == E_Guide_Step_SecondBattleResume || step == E_Guide_Step_ThirdBattleResume ||
      step == E_Guide_Step_SetName) {
    return 0;
  }
  if (!complete_ || !isMaskStep(step)) return 0;
  return (*complete_)[flagIndex(step)] == 1 ? 1 : 0;
}

void GuideManager::noticeGuideFinish(int step) {
  // Recorded before any check, so repeated reports and steps without a progress bit are listed
  // too.
  finishNoticed.push_back(step);
  if (!isMaskStep(step)) return log("step " + std::to_string(step) + " has no progress bit");
  // Loaded before the flag is set: the whole mask is sent below, so the steps already done must be
  // in it.
  if (!complete_) initGuideComplete();
  // The steps that always read 0 in isGuideComplete get past this check, so a repeated report of
  // one that has a bit sends the mask again.
  if (isGuideComplete(step) == 1) return;
  (*complete_)[flagIndex(step)] = 1;
  // The full mask goes out, not just the new bit: with step 1 done, finishing step 3 sends 5.
  const uint32_t mask = Tools_getModule().b2d_32(*complete_);
  msg::write_buffer(Msg_Request_PlayerGuide{.Guide = mask, .GuideSub = 0});
  NativePlayer& player = NativePlayer::instance();
  player.setGuide(mask);
  player.setGuideSub(0);
}

bool GuideManager::noticeSkipGuideFinish(int kind) const {
  if (isGuideComplete(E_Guide_Step_FirstBattle) == 1) return false;
  const std::vector<int> steps = skippedSteps(kind);
  if (steps.empty()) return false;
  // A copy is changed, so complete_ stays as it was if the server refuses or never answers.
  BitArray flags = complete_.value_or(BitArray{});
  for (int step : steps) flags[flagIndex(step)] = 1;
  msg::write_buffer(Msg_Request_PlayerSkipGuide{.SkipType = static_cast<uint8_t>(kind),
                                                .Guide = Tools_getModule().b2d_32(flags),
                                                .GuideSub = 0});
  return true;
}

// --- Choices ---

bool GuideManager::isPerCondion(int step) const {
  // The range is checked first because the step indexes E_Unlock_Lv on the next line.
  if (step < 1 || step > kGuideStepCount) return false;
  if (NativePlayer::instance().getPlayerLevel() < E_Unlock_Lv[static_cast<size_t>(step)]) return false;
  switch (step) {
    case E_Guide_Step_SecondBattleResume: return !scored(kSecondStoryDungeon);
    case E_Guide_Step_ThirdBattleResume: return !scored(kThirdStoryDungeon);
    // The battle steps depend on the dungeon of the prepared battle, not on its score, so they can
    // come up only for that fight.
    case E_Guide_Step_FirstBattle: return battleAboutToBeFought(kFirstStoryDungeon);
    case E_Guide_Step_SecondBattle: return battleAboutToBeFought(kSecondStoryDungeon);
    case E_Guide_Step_ThirdBattle: return battleAboutToBeFought(kThirdStoryDungeon);
    case E_Guide_Step_SetName: return NativePlayer::instance().getUserName().empty();
    case E_Guide_Step_MainUp: return mainCityCanGoUp();
    case E_Guide_Step_OpenArenaChest: {
      const ChestManager::ArenaTreasureSlot* slot = ChestManager_getModule().getArenaTreasureDB(1);
      // A missing slot and a slot with ID 0 both read as not due.
      return slot != nullptr && slot->ID != 0;
    }
    default: return true;
  }
}

int GuideManager::choose(const std::vector<int>& steps) {
  // A current step blocks all three lists, and the caller gets the same 255 as when nothing is
  // due. setGuideStep with no value, or giveUpStep, frees the choice again.
  if (curStep_) return kNoGuideStep;
  for (int step : steps) {
    // A step that could not be shown is still undone and its condition still holds; without
    // givenUp_ it would be chosen again at the next check.
    if (givenUp_.contains(step) || isGuideComplete(step) == 1 || !isPerCondion(step)) continue;
    curStep_ = step;
    return step;
  }
  return kNoGuideStep;
}

int GuideManager::chectPlayerGuide() { return choose(kMainMenuGuide); }
int GuideManager::chectPlayerGuideByBattle() { return choose(kBattleGuide); }
int GuideManager::chectPlayerGuideByMap() { return choose(kMapGuide); }

void GuideManager::giveUpStep(int step) {
  // Only the given step is cleared, so another step that is current stays current.
  if (curStep_ == step) curStep_.reset();
  // insert reports false for a step already in the set, so the line is logged once per step.
  if (!givenUp_.insert(step).second) return;
  log("step " + std::to_string(step) + " cannot be shown; it is left out until the next login");
}

// --- Routing after loading ---

void GuideManager::dealBeforeMenu() {
  // True means the player has already been led elsewhere; the home screen and the anti-addiction
  // update below belong to the home route alone.
  if (checkBeforeMenu()) return;
  firstScreen = FirstScreen::Home;
  LoadingPanel_getModule().show(false);
  backMainPanel();
  AntiAddictionManager_getModule().update(true);
}

bool GuideManager::checkBeforeMenu() {
  // Without a score in 301 the player goes straight into that battle, before the map is
  // considered. True is returned once the request is sent; the reply comes later.
  if (!scored(kFirstStoryDungeon)) {
    firstScreen = FirstScreen::StoryDungeon;
    enterTutorialDungeon(kFirstStoryDungeon);
    return true;
  }
  // The map is kept as first screen until 302 and 303 are scored and the step back to the main
  // menu is done. With both scored but that step open, the player still lands on the map.
  if (!scored(kSecondStoryDungeon) || !scored(kThirdStoryDungeon) ||
      isGuideComplete(E_Guide_Step_BackMainMune) != 1) {
    firstScreen = FirstScreen::WorldMap;
    MapPanel_getModule().show(true);
    return true;
  }
  return false;
}

void GuideManager::backMainPanel() const {
  MainMenu_getModule().show(true);
  MainPanel_getModule().show(true);
}

// --- Tutorial battles ---

void GuideManager::enterTutorialDungeon(int dungeonId) {
  DungeonOperationPanel_getModule();  // the owner of the enter reply, which it binds
  // The wait starts before the request goes out, so the reply finds it running.
  enterWait_.start();
  StoryManager_getModule().setStoryDungeonId(dungeonId);
  msg::write_buffer(Msg_Request_Pve_Dungeon_Enter{.WorldID = 0, .DungeonID = static_cast<uint16_t>(dungeonId)});
}

void GuideManager::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_PVE_DUNGEON_ENTER) return;
  const auto answer = enterWait_.take<MSG_RESP_PVE_DUNGEON_ENTER>(message, kNetCallback);
  if (!answer) return;
  if (!answer->awaited)
    return log("tutorial dungeon enter reply ignored: no enter request waits for it");
  const MSG_RESP_PVE_DUNGEON_ENTER& reply = answer->reply;
  if (reply.DungeonID != 0) {
    DungenPvePanel_getModule().enterDungeon(reply.WorldID, reply.DungeonID);
  } else {
    WindTextPanel::instance().pushString(kEnterRefusedText);
  }
}

// --- Conditions ---

bool GuideManager::isCanArena() const {
  StaticRecordPtr chapter = StaticDataManager::instance().getChapterInfo(1);
  // Missing chapter data leaves the arena open instead of locking it.
  if (!chapter) return true;
  auto dungeons = chapter->getList("vecDungeonId");
  constexpr int kFirstDungeons = 3;
  // A chapter with two dungeons checks two; a missing or empty list checks none, and the arena is
  // open.
  const int count = dungeons ? std::min(dungeons->getSize(), kFirstDungeons) : 0;
  const DungeonDataManager& scores = DungeonDataManager_getModule();
  for (int i = 0; i < count; ++i) {
    if (scores.getDungeonScore(static_cast<int>(dungeons->numberAt(i))) <= 0) return false;
  }
  return true;
}

// A card or hero at its last level has nothing left to level up, whatever its needs read.
bool GuideManager::isSoilderUp() const {
  const CardManager& cards = CardManager_getModule();
  const int gold = NativePlayer::instance().getGold();
  for (int index = 1; index <= cards.getAllCardNums(); ++index) {
    const CardId card = cards.getCardIdByIndex(index, eCardQuality_All);
    if (!cards.isCardOwned(card.kind, card.id) || cards.isCardMaxLevel(card.kind, card.id)) continue;
    const CardManager::LevelUpNeed need = cards.getCardLevelUpNeed(card.kind, card.id);
    // Equal amounts are enough: 20 copies for a need of 20 and 100 gold for a cost of 100 pass.
    // The first card that fits ends the search.
    if (need.need <= need.have && gold >= cards.getCardLevelUpCost(card.kind, card.id)) return true;
  }
  return false;
}

bool GuideManager::isHaveHero() const { return NativeHeroManager::instance().getOwnedHeroNums() > 0; }

bool GuideManager::isHeroCanUp() const {
  const CardManager& cards = CardManager_getModule();
  NativeHeroManager& heroes = NativeHeroManager::instance();
  NativePlayer& player = NativePlayer::instance();
  const int altarLevel = BuildManager::instance().getBuildingLevel(BuildingType::heroAltar);
  for (int index = 1; index <= heroes.getOwnedHeroNums(); ++index) {
    const int id = cards.getHeroCardIdByIndex(index).id;
    StaticRecordPtr record = StaticDataManager::instance().getHeroInfo(id);
    // Heroes whose record has isCard 0 are passed over; a missing record does not exclude a hero
    // here.
    if (record && record->getInt("isCard") == 0) continue;
    auto hero = heroes.getHero(id);
    if (!heroes.isHeroOwned(id) || !hero || cards.isCardMaxLevel(E_CardType_Hero, id)) continue;
    const int level = hero->getLevel();
    // A hero's need is measured against blackwater, not against the copies in have. Gold must
    // exceed the cost: with a cost of 100, 100 fails and 101 passes. A level 5 hero passes with a
    // level 5 altar, a level 6 hero does not.
    if (cards.getCardLevelUpNeed(E_CardType_Hero, id, level).need <= player.getBlackWater() &&
        cards.getHeroLevelUpNeedGold(id, level) < player.getGold() && level <= altarLevel) {
      return true;
    }
  }
  return false;
}
