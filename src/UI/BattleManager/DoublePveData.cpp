/*
 * Holds the co-operative partner's cards and mana and turns the script's picks into engine calls.
 * initialise stores the names of the script hooks; initialize chooses a script, resets it and
 * fills the hand. On each frame update adds mana and then calls the script's hook, which comes
 * back through getCardUsedCardIdx, playCard and playHero. Those two play methods check the slot
 * and find a point, send announces the play, and setCardUsed marks the slot and takes the mana.
 * leave ends the cycle by clearing the flags.
 */
#include "src/UI/BattleManager/DoublePveData.h"

#include <algorithm>
#include <vector>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/constants/Enums.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleManager/BattleAIPlacement.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattlePanelTest.h"

CLIENT_MODULE(DoublePveData, "src/UI/BattleManager/DoublePveData");

namespace {

constexpr int kSide = 0, kSeat = 1;  // the partner plays on the own side
constexpr size_t kPartner = 2;       // its entries in the set-up

const BattleSetup* setup() { return BTStaticDataManager::instance().getPlayerTestData(); }
bool coOperative() {
  const BattleSetup* s = setup();
  return s && s->DungeonType == E_DungeonType_TD && s->OnlineDungeon == 1;
}
BattleEngine& engine() { return BattleEngine::instance(); }
void log(const std::string& line) { GameHost::instance().cclog("DoublePveData: " + line); }

// A negative cost in a record would raise mana: it counts as 0.
int cost(const BattleAICard& card) {
  return std::max(0, BattleTool_GetCardCostMana(card.CardType, card.BaseID));
}

// A point of the placement list, mirrored into the own half.
Point mirroredPoint(int placementClass) {
  Point p = battle_ai::randomPoint(battle_ai::placementPoints(placementClass));
  p.y = engine().getFlipY(p.y);
  return p;
}

}  // namespace

DoublePveData& DoublePveData_getModule() {
  return ModuleTable::instance().access<DoublePveData>("src/UI/BattleManager/DoublePveData");
}

bool DoublePveData::initialise() {
  for (int n = 1; n <= kScripts; ++n) {
    // The scripts' globals exist once their modules are loaded.
    const std::string path = "src/UI/BattleManager/DoublePveAI_" + std::to_string(n);
    if (ModuleTable::isRegistered(path)) ModuleTable::instance().load(path);
    const std::string prefix = "DoublePveAI_" + std::to_string(n) + "_";
    // Script numbers start at 1 and the table at 0, so script 2 is bound at index 1; initialize
    // and update subtract 1 in the same way.
    hooks_[static_cast<size_t>(n - 1)] = {prefix + "Reset", prefix + "Update"};
  }
  return true;
}

void DoublePveData::initialize() {
  // In another kind of battle nothing is chosen or reset, and the flags stay as they were.
  if (!coOperative()) return;
  script_ = chooseBattleAIScript(*setup(), kScripts, "DoublePveData");
  globals().call<void()>(hooks_[static_cast<size_t>(script_ - 1)].reset);
  initialised_ = true;
  aiMode_ = engine().isAI();
  disabled_ = false;

  // Read afresh: the reset may have let the host replace the record.
  const BattleSetup* s = setup();
  if (!s) return;
  const BattleAIHand start = loadBattleAIHand(*s, kPartner);
  hand_ = start.cards;
  hero_ = start.hero;
  maxMana_ = start.maxMana;
  mana_ = start.mana;
}

// aiMode_ is this module's own switch, while the engine's flag is read afresh on each call; mana
// and script both stop as soon as either is off.
bool DoublePveData::acts() const {
  return initialised_ && aiMode_ && coOperative() && engine().isAI();
}

void DoublePveData::update(float dt) {
  if (!acts()) return;
  // The partner's points come at the player's own pace (side 0's interval).
  mana_ = std::min<double>(mana_ + BattleDataTest_getModule().getManaGain(kSide, dt), maxMana_);
  // This check comes after the mana gain, so the partner's mana goes on rising when its cards are
  // disabled and only the script stops.
  if (disabled_) return;
  globals().call<void(float)>(hooks_[static_cast<size_t>(script_ - 1)].update, dt);
}

// The writable twin of getCardInfo. It checks the index but not the battle kind, so setCardUsed
// makes that check first. The pointer leads into hand_ or hero_ and must not be kept once the hand
// is replaced.
BattleAICard* DoublePveData::slot(int index) {
  if (index == BATTLE_HERO_INDEX) return &hero_;
  if (index < 0 || index >= static_cast<int>(hand_.size())) return nullptr;
  return &hand_[static_cast<size_t>(index)];
}

const BattleAICard* DoublePveData::getCardInfo(int index) const {
  if (!initialised_ || !coOperative()) return nullptr;
  if (index == BATTLE_HERO_INDEX) return &hero_;
  if (index < 0 || index >= static_cast<int>(hand_.size())) return nullptr;
  return &hand_[static_cast<size_t>(index)];
}

void DoublePveData::setCardUsed(int index, int spent) {
  if (!initialised_ || !coOperative()) return;
  BattleAICard* card = slot(index);
  if (!card) {
    log("confirmed play of slot " + std::to_string(index) + ", which the hand lacks");
    return;
  }
  card->IsUsed = true;
  // Neither a negative cost nor an overdraft gets through: 3 mana less a cost of 4 leaves 0, and a
  // cost of −2 takes nothing.
  mana_ = std::max(0.0, mana_ - std::max(0, spent));
}

int DoublePveData::getCardUsedCardIdx() const {
  std::vector<int> candidates;
  for (size_t i = 0; i < hand_.size(); ++i) {
    if (!hand_[i].IsUsed && cost(hand_[i]) <= mana_) candidates.push_back(static_cast<int>(i));
  }
  if (candidates.empty()) return -1;
  // The draw counts from 1 and picks a place in the candidate list, not a slot: with slots 1 and 3
  // as candidates, a draw of 2 returns slot 3.
  return candidates[static_cast<size_t>(battle_ai::draw(1, static_cast<int>(candidates.size())) - 1)];
}

void DoublePveData::addMana(int n) {
  if (!acts()) return;
  // n may be negative. With a maximum of 10, 9 plus 4 gives 10, and 2 minus 3 gives 0.
  mana_ = std::clamp<double>(mana_ + n, 0, maxMana_);
}

void DoublePveData::setAllDisabled() {
  for (BattleAICard& card : hand_) card.IsUsed = true;
  hero_.IsUsed = true;
  disabled_ = true;
}

void DoublePveData::enterAIMode() {
  // The script goes on playing with the re-rolled mana.
  if (initialised_) mana_ = maxMana_ <= 0 ? 0 : battle_ai::draw(1, std::min(maxMana_, 5));
  aiMode_ = true;
}

void DoublePveData::leave() {
  initialised_ = false;
  aiMode_ = false;
  disabled_ = false;
}

// Every refusal returns before send, so a false result means that no mana was spent, no slot was
// marked and the engine was not told of a play. The script relies on this when it retries.
bool DoublePveData::playCard(int index) {
  if (index == BATTLE_HERO_INDEX) return playHero();
  const BattleAICard* card = getCardInfo(index);
  if (!card || card->IsUsed || card->BaseID == 0) return false;
  const int spent = cost(*card);
  if (spent > mana_) return false;
  Point p;
  if (card->CardType == E_CardType_Skill) {
    p = engine().getAICastSkillDownPosition(kSide, card->BaseID, card->Lvl);
    // Either coordinate at kNoTarget means that the engine found nothing to aim the spell at.
    if (p.x == BattleEngine::kNoTarget || p.y == BattleEngine::kNoTarget) return false;
  } else {
    // Cards other than spells start from a random point of their placement class, which the engine
    // then adjusts for the card.
    p = mirroredPoint(BattleAIData::plainPlacementClass(card->CardType, card->BaseID));
    p = engine().adjustCardSetPosition(kSide, card->CardType, card->BaseID, p);
  }
  send(index, *card, p, spent);
  return true;
}

bool DoublePveData::playHero() {
  const BattleAICard* hero = getCardInfo(BATTLE_HERO_INDEX);
  // IsUsed is cleared only when initialize loads a new hero, so the hero is played at most once
  // per set-up.
  if (!hero || hero->IsUsed || hero->BaseID == 0) return false;
  const Point p = engine().adjustCardSetPosition(kSide, E_CardType_Hero, hero->BaseID,
                                                 mirroredPoint(1));
  send(BATTLE_HERO_INDEX, *hero, p, 0);
  return true;
}

void DoublePveData::send(int index, const BattleAICard& card, Point at, int spent) {
  const BattleAICard sent = card;  // setCardUsed changes the slot
  // The engine and the display hear of the play first; the slot and the mana are booked last. The
  // hero goes the same way, with BATTLE_HERO_INDEX as its slot and a cost of 0.
  engine().noticeSendCardToServer(kSide, kSeat, index, at.x, at.y);
  BattleCall_ReleaseCardDisplay(kSide, kSeat, sent.CardType, sent.BaseID, sent.Lvl, at.x, at.y, -1);
  setCardUsed(index, spent);
}
