/*
 * Keeps the opponent's hand and mana in a card duel and links one of several numbered scripts to
 * the engine. initialize() chooses the script and loads the hand; update() then grows the mana and
 * calls the script's globals by name, while the per-second entries pass time and object reports on
 * to it. The pickers search the hand for unused cards, and playCard() turns an index into a point,
 * tells the engine and the display, and has setCardUsed() book the cost. hand_, counter_ and
 * manaRose_ are the state these steps share, and leave() closes the duel.
 */
#include "src/UI/BattleManager/BattleAIData.h"

#include <algorithm>
#include <array>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/StaticDataManager.h"
#include "host/constants/CardEnums.h"
#include "host/constants/Enums.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleManager/BattleAIPlacement.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattleManager/CardGroupAI.h"
#include "src/UI/BattleManager/DefenseAI.h"
#include "src/UI/BattlePanelTest.h"

CLIENT_MODULE(BattleAIData, "src/UI/BattleManager/BattleAIData");

namespace {

constexpr int kSide = 1;  // the opponent
// Sides count from 0 here, so the opponent is 1, whereas it is camp 2 in BattleLogicTest. This one
// indexes the set-up's arrays, such as IsCardCycle.
constexpr size_t kOpponent = 1;

const BattleSetup* setup() { return BTStaticDataManager::instance().getPlayerTestData(); }
bool cardDuel() {
  const BattleSetup* s = setup();
  return s && s->DungeonType == E_DungeonType_HS;
}
BattleEngine& engine() { return BattleEngine::instance(); }
void log(const std::string& line) { GameHost::instance().cclog("BattleAIData: " + line); }

// A negative cost in a record would raise mana: it counts as 0.
int cost(const BattleAICard& card) {
  return std::max(0, BattleTool_GetCardCostMana(card.CardType, card.BaseID));
}

int soldierClass(int soldierId) {
  StaticRecordPtr record = StaticDataManager::instance().getSoldierInfo(soldierId);
  return record ? static_cast<int>(record->getInt("CardGroupType")) : 0;
}

// Values drawn from the hand: at most one per hand slot, held without the heap (the AI picks
// several times a second).
struct HandPicks {
  std::array<int, MAX_DUNGEON_CARD_NUM> values{};
  size_t count = 0;
  // There is no bounds check: callers push at most once per hand card, which relies on the hand
  // holding no more than MAX_DUNGEON_CARD_NUM cards.
  void push_back(int value) { values[count++] = value; }
  bool empty() const { return count == 0; }
};

// Returns the drawn value, not its position, or -1 without candidates. Draws count from 1: with
// candidates 0, 2 and 3, a draw of 2 reads position 1 and returns 2.
int pick(const HandPicks& candidates) {
  if (candidates.empty()) return -1;
  // A draw outside the range (the host's random source) takes the nearest end.
  const int count = static_cast<int>(candidates.count);
  const int drawn = std::clamp(battle_ai::draw(1, count), 1, count);
  return candidates.values[static_cast<size_t>(drawn - 1)];
}

// A missing list reads as 0, but the record itself must not be null.
long long listEntry(const StaticRecordPtr& record, const char* name, int index) {
  auto list = record->getList(name);
  return list ? list->numberAt(index) : 0;
}

// The spell ids isOwnAttackSkillCard() may offer; it passes over other spells whatever their
// damage.
constexpr int kFinishingSpells[] = {1, 4, 6, 7, 8, 9, 10};

}  // namespace

BattleAIData& BattleAIData_getModule() {
  return ModuleTable::instance().access<BattleAIData>("src/UI/BattleManager/BattleAIData");
}

bool BattleAIData::initialise() {
  for (int n = 1; n <= kScripts; ++n) {
    // The scripts' globals exist once their modules are loaded.
    const std::string path = "src/UI/BattleManager/BattleAI_" + std::to_string(n);
    // An unregistered script is not loaded, yet its names are still filled in below, so hooks_[n -
    // 1] belongs to script n.
    if (ModuleTable::isRegistered(path)) ModuleTable::instance().load(path);
    const std::string prefix = "BattleAI_" + std::to_string(n) + "_";
    hooks_[static_cast<size_t>(n - 1)] = {prefix + "Reset", prefix + "Update",
                                          prefix + "SecondUpdate",
                                          prefix + "SecondUpdateObjectEvent",
                                          prefix + "ManaUpdateEvent"};
  }
  return true;
}

// ---- The duel ----

void BattleAIData::initialize() {
  if (!cardDuel()) return;
  script_ = chooseBattleAIScript(*setup(), kScripts, "BattleAIData");
  globals().call<void()>(hooks().reset);
  CardGroupAI_getModule().reset();
  DefenseAI_getModule().reset();
  initialised_ = true;
  // A snapshot of the engine's mode. acts() asks the engine again as well, and enterAIMode() can
  // set the flag later.
  aiMode_ = engine().isAI();
  manaRose_ = false;

  // Read afresh: the calls above may have let the host replace the record.
  const BattleSetup* s = setup();
  if (!s) return;
  hand_ = loadBattleAIHand(*s, kOpponent);
  // counter_ follows the mana in whole points. The cast drops the fraction: 5.7 mana starts it at
  // 5, and the next event comes at 6.
  counter_ = static_cast<int>(hand_.mana);
  // The spells' damage is read once while the battle loads, so that the records it needs are
  // indexed and their lists read before the first finishing play asks for them.
  for (const BattleAICard& card : hand_.cards) {
    if (card.CardType == E_CardType_Skill) getAttackSkillAtk(card.BaseID, card.Lvl);
  }
}

// Guards mana growth and gifts. setCardUsed() asks for less, so a play is still booked while the
// engine is not in AI mode.
bool BattleAIData::acts() const {
  return initialised_ && aiMode_ && cardDuel() && engine().isAI();
}

void BattleAIData::update(float dt) {
  if (!acts()) return;
  hand_.mana += BattleDataTest_getModule().getManaGain(kSide, dt);
  // The engine is told again on every frame the mana stays full.
  if (hand_.mana >= hand_.maxMana) {
    hand_.mana = hand_.maxMana;
    engine().noticeElixierFull(kSide);
  }
  // At most one event a frame: with the counter at 3 and 5.2 mana, this frame brings it to 4 and
  // the next to 5. Once the counter reaches the maximum, the other branch sends an event every
  // frame, so a script sitting on full mana keeps being asked.
  if (hand_.mana - counter_ >= 1) {
    ++counter_;
    manaEvent();
  } else if (counter_ >= hand_.maxMana) {
    manaEvent();
  }
  globals().call<void(float)>(hooks().update, dt);
}

void BattleAIData::manaEvent() {
  manaRose_ = true;
  globals().call<void(double)>(hooks().manaUpdateEvent, hand_.mana);
}

void BattleAIData::secondUpdate(int sec) {
  if (!initialised_) return;
  DefenseAI_getModule().updateCDTime();
  globals().call<void(int, bool)>(hooks().secondUpdate, sec, manaRose_);
  // Cleared only after the script has been given it. Object events read the flag without clearing
  // it, so one that follows this call gets false until the next mana event.
  manaRose_ = false;
}

void BattleAIData::secondUpdateObjectEvent(int unused, int side, int special, int cardType,
                                           int cardId, int hp, int hpPercent, float x, float y,
                                           int target, int lifeTime) {
  if (!initialised_) return;
  globals().call<void(int, int, int, int, int, int, int, float, float, int, int, bool)>(
      hooks().secondUpdateObjectEvent, unused, side, special, cardType, cardId, hp, hpPercent, x,
      y, target, lifeTime, manaRose_);
}

void BattleAIData::setCardUsed(int index, int spent) {
  if (!initialised_ || !cardDuel()) return;
  BattleAICard* card = slot(index);
  if (!card) {
    log("confirmed play of slot " + std::to_string(index) + ", which the hand lacks");
    return;
  }
  card->IsUsed = true;
  // The counter falls with the mana, so regained points raise events again. With 6.4 mana, counter
  // 6 and a cost of 4, they become 2.4 and 2, and the next event comes at 3; a counter left at 6
  // would keep silent until 7.
  const int paid = std::max(0, spent);
  hand_.mana = std::max(0.0, hand_.mana - paid);
  counter_ = std::max(0, counter_ - paid);
}

void BattleAIData::addMana(int n) {
  if (!acts()) return;
  hand_.mana += n;
  if (hand_.mana > hand_.maxMana) {
    hand_.mana = hand_.maxMana;
    engine().noticeElixierFull(kSide);
  }
  // Raised along with the mana, so update() does not announce the same points again. One event is
  // sent, whatever n is.
  counter_ = std::min(counter_ + n, hand_.maxMana);
  manaEvent();
}

void BattleAIData::enterAIMode() {
  // The scripts go on playing with the re-rolled mana.
  if (initialised_) {
    // Rolls 1 to 5, or up to the maximum if that is lower; a hand without a positive maximum gets
    // 0.
    hand_.mana = hand_.maxMana <= 0 ? 0 : battle_ai::draw(1, std::min(hand_.maxMana, 5));
  }
  counter_ = static_cast<int>(hand_.mana);
  aiMode_ = true;
}

void BattleAIData::leave() {
  initialised_ = false;
  aiMode_ = false;
}

// ---- The hand ----

BattleAICard* BattleAIData::slot(int index) {
  // The hero is stored apart from the cards, so its index is tested before the range check.
  if (index == BATTLE_HERO_INDEX) return &hand_.hero;
  if (index < 0 || index >= static_cast<int>(hand_.cards.size())) return nullptr;
  return &hand_.cards[static_cast<size_t>(index)];
}

// Read-only counterpart of slot() that also gives null outside an initialised duel, so playCard()
// refuses every index then.
const BattleAICard* BattleAIData::getCardInfo(int index) const {
  if (!initialised_ || !cardDuel()) return nullptr;
  if (index == BATTLE_HERO_INDEX) return &hand_.hero;
  if (index < 0 || index >= static_cast<int>(hand_.cards.size())) return nullptr;
  return &hand_.cards[static_cast<size_t>(index)];
}

bool BattleAIData::allSlotsUsed() const {
  // The hero does not count, and a hand without cards counts as all used.
  return std::all_of(hand_.cards.begin(), hand_.cards.end(), [](const BattleAICard& c) { return c.IsUsed; });
}

void BattleAIData::cycleHand() {
  const BattleSetup* s = setup();
  // Without cycling for this seat, used cards stay used and the pickers go on returning -1.
  if (!s || s->IsCardCycle[kOpponent] == 0) return;
  for (BattleAICard& card : hand_.cards) {
    // Slots with BaseID 0 hold no card and are not freed.
    if (card.BaseID != 0) card.IsUsed = false;
  }
  CardGroupAI_getModule().reset();
}

// Soldiers count when their record marks them as a real building, buildings when they bomb or
// attack. Spells and cards without a record do not count.
bool BattleAIData::isAttackCard(int cardType, int cardId) {
  StaticDataManager& data = StaticDataManager::instance();
  if (cardType == E_CardType_Soldier) {
    StaticRecordPtr record = data.getSoldierInfo(cardId);
    return record && record->getInt("IsRealBuild") != 0;
  }
  if (cardType == E_CardType_Build) {
    StaticRecordPtr record = data.getSceneBuildInfo(cardId);
    if (!record) return false;
    const long long affect = record->getInt("AffectType");
    return affect == E_BuildAffect_Bomb || affect == E_BuildAffect_Attack;
  }
  return false;
}

// Class 3 is for attack cards, 2 for other buildings and 1 for the rest.
int BattleAIData::plainPlacementClass(int cardType, int cardId) {
  if (isAttackCard(cardType, cardId)) return 3;
  return cardType == E_CardType_Build ? 2 : 1;
}

int BattleAIData::placementClass(int cardType, int cardId) const {
  // Script 1 keeps its two guard buildings with the attack cards.
  if (script_ == 1 && cardType == E_CardType_Build && (cardId == 6 || cardId == 11)) return 3;
  return plainPlacementClass(cardType, cardId);
}

// ---- Pickers ----

int BattleAIData::getCardUsedCardIdx() {
  // The call that finds the hand spent only refills it; a card can be picked from the next call
  // on.
  if (allSlotsUsed()) {
    cycleHand();
    return -1;
  }
  HandPicks candidates;
  for (size_t i = 0; i < hand_.cards.size(); ++i) {
    if (!hand_.cards[i].IsUsed && cost(hand_.cards[i]) <= hand_.mana) candidates.push_back(static_cast<int>(i));
  }
  return pick(candidates);
}

int BattleAIData::getCardUsedCardIdxWithoutAtkBuild() {
  if (allSlotsUsed()) {
    cycleHand();
    return -1;
  }
  HandPicks plain, any;
  for (size_t i = 0; i < hand_.cards.size(); ++i) {
    const BattleAICard& card = hand_.cards[i];
    if (card.IsUsed || cost(card) > hand_.mana) continue;
    any.push_back(static_cast<int>(i));
    if (!isAttackCard(card.CardType, card.BaseID)) plain.push_back(static_cast<int>(i));
  }
  // Attack cards are offered only when nothing else is affordable: if slots 0 (attack) and 2
  // (plain) both are, the result is 2.
  return pick(plain.empty() ? any : plain);
}

int BattleAIData::getCardUsedAtkBuildCardIdx() const {
  HandPicks candidates;
  for (size_t i = 0; i < hand_.cards.size(); ++i) {
    const BattleAICard& card = hand_.cards[i];
    if (!card.IsUsed && isAttackCard(card.CardType, card.BaseID) && cost(card) <= hand_.mana) {
      candidates.push_back(static_cast<int>(i));
    }
  }
  return pick(candidates);
}

// Gives the first unused match and ignores mana, so a card found here may still be too dear to
// play.
int BattleAIData::isOwnThisCard(int cardType, int cardId) const {
  for (size_t i = 0; i < hand_.cards.size(); ++i) {
    const BattleAICard& card = hand_.cards[i];
    if (!card.IsUsed && card.CardType == cardType && card.BaseID == cardId) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int BattleAIData::getCardLvl(int cardType, int cardId) const {
  const int found = isOwnThisCard(cardType, cardId);
  // A card that is not held, or is already used, reads as level 1.
  return found < 0 ? 1 : hand_.cards[static_cast<size_t>(found)].Lvl;
}

bool BattleAIData::isOwnMarkTypeCard(int type) const {
  return std::any_of(hand_.cards.begin(), hand_.cards.end(), [type](const BattleAICard& card) {
    return !card.IsUsed && card.CardType == E_CardType_Soldier && soldierClass(card.BaseID) == type;
  });
}

namespace {
bool fitsMark(const BattleAICard& card, int type, int id) {
  if (card.IsUsed || card.CardType != E_CardType_Soldier) return false;
  // A non-zero id decides alone; the type is looked at only when id is 0.
  return id != 0 ? card.BaseID == id : soldierClass(card.BaseID) == type;
}
}  // namespace

int BattleAIData::getCardIDWithMarkType(int type, int id) const {
  HandPicks ids;
  for (const BattleAICard& card : hand_.cards) {
    if (fitsMark(card, type, id)) ids.push_back(card.BaseID);
  }
  // Two copies of a card are two entries and double its chance. None is reported as 0 here,
  // because the result is a card id and not an index.
  const int chosen = pick(ids);
  return chosen < 0 ? 0 : chosen;
}

BattleAIData::MarkTypeDetail BattleAIData::getCardWithMarkTypeDetail(int type, int id,
                                                                     std::optional<int> need) const {
  bool held = false;
  HandPicks affordable;
  for (size_t i = 0; i < hand_.cards.size(); ++i) {
    const BattleAICard& card = hand_.cards[i];
    if (!fitsMark(card, type, id)) continue;
    held = true;
    // `need` replaces the card's own cost. With 5 mana and a need of 7, a fitting card gives held
    // true and index -1, which tells a caller to wait rather than look elsewhere.
    if (need.value_or(cost(card)) <= hand_.mana) affordable.push_back(static_cast<int>(i));
  }
  return {held, pick(affordable)};
}

int BattleAIData::getAttackSkillAtk(int spellId, int level) {
  StaticDataManager& data = StaticDataManager::instance();
  StaticRecordPtr spell = data.getSkillInfo(spellId);
  if (!spell || spell->getInt("SolSklID") == 0) return 0;
  StaticRecordPtr effect =
      data.getSoldierSkillLvlInfo(static_cast<int>(spell->getInt("SolSklID")), level);
  if (!effect) return 0;
  // Only the first two results are searched, and the first that alters hit points decides. Spell 6
  // counts its entry six times, so 50 becomes 300.
  for (int i = 0; i < 2; ++i) {
    if (listEntry(effect, "ResultType", i) == E_EffectResult_AlterHp) {
      const long long damage = listEntry(effect, "ResultParam2", i);
      return static_cast<int>(spellId == 6 ? damage * 6 : damage);
    }
  }
  return 0;
}

bool BattleAIData::killsTarget(int spellId, int level, int hp) {
  // Spell 8 also passes for any target of up to 1000 hit points, even if its listed damage is
  // lower.
  return hp <= getAttackSkillAtk(spellId, level) || (spellId == 8 && hp <= 1000);
}

int BattleAIData::isOwnAttackSkillCard(int hp) const {
  for (size_t i = 0; i < hand_.cards.size(); ++i) {
    const BattleAICard& card = hand_.cards[i];
    if (card.IsUsed || card.CardType != E_CardType_Skill) continue;
    if (std::find(std::begin(kFinishingSpells), std::end(kFinishingSpells), card.BaseID) ==
        std::end(kFinishingSpells)) {
      continue;
    }
    // The first fitting spell in hand order wins, not the strongest, and mana is left for
    // playCard() to check.
    if (killsTarget(card.BaseID, card.Lvl, hp)) return static_cast<int>(i);
  }
  return -1;
}

int BattleAIData::getUsedCardGroup() const {
  const auto& groups = CardGroupAI_getModule().getCardGroupAIData();
  const auto held = [this](const CardGroupAI::Member& m) {
    return m.BaseID != 0 ? isOwnThisCard(E_CardType_Soldier, m.BaseID) >= 0
                         : isOwnMarkTypeCard(m.Type);
  };
  const auto fills = [&held](const CardGroupAI::Group& group) {
    return std::all_of(group.Group.begin(), group.Group.end(), held);
  };
  // The groups the hand fills, weighted by their chances: summed once, then walked again to the
  // drawn one (no list of them is kept).
  int total = 0;
  for (const CardGroupAI::Group& group : groups) {
    if (fills(group)) total += std::max(0, group.RandParam);
  }
  if (total <= 0) return -1;
  // With weights 30 and 50 the draw runs from 1 to 80; a 45 passes the first sum of 30 and stops
  // at 80, the second group. Negative weights count as 0, so such a group is never drawn. Both
  // walks must see the same hand, or the sums would not match the total.
  const int r = battle_ai::draw(1, total);
  int sum = 0;
  for (const CardGroupAI::Group& group : groups) {
    if (!fills(group)) continue;
    sum += std::max(0, group.RandParam);
    if (sum >= r) return group.number;
  }
  return -1;
}

// ---- Playing ----

bool BattleAIData::playCard(int index, std::optional<Point> at) {
  const BattleAICard* card = getCardInfo(index);
  if (!card || card->IsUsed || card->BaseID == 0) return false;
  const int spent = cost(*card);
  // Up to here a refusal changes nothing, and the same `spent` is booked at the end.
  if (spent > hand_.mana) return false;
  Point p;
  if (card->CardType == E_CardType_Skill) {
    p = at ? *at : engine().getAICastSkillDownPosition(kSide, card->BaseID, card->Lvl);
    // Checked for a given point too; no target means the spell is kept and no mana is lost.
    if (p.x == BattleEngine::kNoTarget || p.y == BattleEngine::kNoTarget) return false;
  } else {
    p = at ? *at
           : battle_ai::randomPoint(
                 battle_ai::placementPoints(placementClass(card->CardType, card->BaseID)));
    // A point given by the caller is adjusted as well, unlike a spell's.
    p = engine().adjustCardSetPosition(kSide, card->CardType, card->BaseID, p);
  }
  // Copied before the engine is called, so the display shows the card that was played even if the
  // slot changes meanwhile.
  const int cardType = card->CardType, cardId = card->BaseID, level = card->Lvl;
  engine().noticeSendCardToServer(kSide, 0, index, p.x, p.y);
  BattleCall_ReleaseCardDisplay(kSide, 0, cardType, cardId, level, p.x, p.y, -1);
  setCardUsed(index, spent);
  return true;
}
