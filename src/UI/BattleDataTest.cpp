/*
 * Holds the card and mana state of both battle camps. Setting up reads the host's battle record,
 * orders each deck into a queue of deck positions, and fills mana and hero values. The first four
 * queue entries are the hand, the fifth is the next card, and 0 marks an empty place. Playing a
 * card takes two steps: removeCardByIndex empties the hand slot, and removeCardFromPrepareArea
 * later fills it from the next card and moves the rest up. Card queries go from slot to queue
 * entry to card record. Most methods take camp 1 or 2, while building and mana gain take side 0 or
 * 1.
 */
#include "src/UI/BattleDataTest.h"

#include <algorithm>
#include <numeric>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostServices.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Config.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/DungeonDataManager.h"

CLIENT_MODULE(BattleDataTest, "src/UI/BattleDataTest");

namespace {

constexpr int kHandSlots = 4;
constexpr int kNextCardEntry = 5;  // the queue's entry of the next card; also its least length

// The tutorial battles keep the deck order; the first two have no own hero.
bool keepsDeckOrder(int dungeonId) {
  return dungeonId == 301 || dungeonId == 302 || dungeonId == 303;
}
bool hasNoOwnHero(int dungeonId) {
  return dungeonId == 301 || dungeonId == 302;
}

void log(const std::string& line) {
  GameHost::instance().cclog(line);
}

// 1 … n in a random order: each pick takes one of the positions left, uniformly.
std::vector<int> shuffledOrder(int n) {
  // Holds the positions not yet drawn. An n of 0 skips the loop and returns an empty order.
  std::vector<int> left(static_cast<size_t>(n));
  std::iota(left.begin(), left.end(), 1);
  std::vector<int> order;
  order.reserve(left.size());
  while (!left.empty()) {
    const int pick = Random::instance().randomInt(0, static_cast<int>(left.size()) - 1);
    order.push_back(left[static_cast<size_t>(pick)]);
    left.erase(left.begin() + pick);
  }
  return order;
}

// Takes a copy because it sorts. For example {3, 1, 2} passes, while {1, 1, 3} fails at its second
// entry and {2, 3, 4} at its first.
bool isPermutation(std::vector<int> order) {
  std::sort(order.begin(), order.end());
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] != static_cast<int>(i) + 1) return false;
  }
  return true;
}

}  // namespace

BattleDataTest& BattleDataTest_getModule() {
  return ModuleTable::instance().access<BattleDataTest>("src/UI/BattleDataTest");
}

void BattleDataTest_setIsReplay(bool replay) {
  BattleDataTest_getModule().setIsReplay(replay);
}
bool BattleDataTest_IsReplay() {
  return BattleDataTest_getModule().isReplay();
}

void BattleDataTest::defineGlobals() {
  globals().define<void(bool)>("BattleDataTest_setIsReplay", BattleDataTest_setIsReplay);
  globals().define<bool()>("BattleDataTest_IsReplay", BattleDataTest_IsReplay);
}

// Maps camp 1 or 2 to array entry 0 or 1. Any other id gives null, which callers answer with a
// neutral value or by doing nothing.
BattleDataTest::Camp* BattleDataTest::camp(int camp) {
  return (camp == 1 || camp == 2) ? &camps_[static_cast<size_t>(camp - 1)] : nullptr;
}
const BattleDataTest::Camp* BattleDataTest::camp(int camp) const {
  return (camp == 1 || camp == 2) ? &camps_[static_cast<size_t>(camp - 1)] : nullptr;
}

// ---- Building the battle ----

void BattleDataTest::initializeCardInfo() {
  // With no set-up the method returns here, leaving the camps as they were.
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  if (setup == nullptr) {
    log("BattleDataTest: no battle set-up");
    return;
  }
  const bool keepOrder = keepsDeckOrder(setup->DungeonID);
  for (int side = 0; side < 2; ++side) buildCamp(side, replay_, keepOrder);
  // Read again: building a camp called the host, which may have replaced the record.
  setup = BTStaticDataManager::instance().getPlayerTestData();
  if (setup == nullptr) return;
  for (int side = 0; side < 2; ++side) {
    Camp& c = camps_[static_cast<size_t>(side)];
    // The maximum is kept from going negative because std::clamp needs its lower bound not to
    // exceed the upper. A maximum of 10 with an initial value of 12 starts the camp at 10.
    c.total = std::max(0, setup->MaxMana[static_cast<size_t>(side)]);
    c.initial = c.left =
        std::clamp<double>(setup->InitialMana[static_cast<size_t>(side)], 0, c.total);
  }
  Camp& own = camps_[0];
  own.heroId = hasNoOwnHero(setup->DungeonID) ? 0 : setup->HeroID[0];
  own.heroLevel = hasNoOwnHero(setup->DungeonID) ? 0 : setup->HeroLvl[0];
  camps_[1].heroId = setup->HeroID[1];
  camps_[1].heroLevel = setup->HeroLvl[1];
  // Battle-wide values start afresh too, including the flag that limits the mana log to one line.
  lateFactor_ = 1;
  crowns_ = 0;
  manaGainLogged_ = false;
}

// Clears the camp before reading the set-up, so a missing record leaves it without cards instead
// of with those of the last battle.
void BattleDataTest::buildCamp(int side, bool replay, bool keepDeckOrder) {
  Camp& c = camps_[static_cast<size_t>(side)];
  c.cards.clear();
  c.queue.clear();
  c.TotalCardNum = 0;
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  if (setup == nullptr) return;
  // A copy: the host's record may change while the engine is asked below.
  std::vector<BattleSetup::Card> deck = setup->CardInfos[static_cast<size_t>(side)];
  if (deck.size() > static_cast<size_t>(MAX_DUNGEON_CARD_NUM)) {
    log("BattleDataTest: deck of side " + std::to_string(side) + " holds " +
        std::to_string(deck.size()) + " slots; the first " + std::to_string(MAX_DUNGEON_CARD_NUM) +
        " are used");
    deck.resize(MAX_DUNGEON_CARD_NUM);
  }
  const int n = static_cast<int>(deck.size());
  BattleEngine& engine = BattleEngine::instance();

  std::vector<int> order(static_cast<size_t>(n));
  if (replay) {
    for (int i = 0; i < n; ++i)
      order[static_cast<size_t>(i)] = engine.getOurInitCardRandomIdx(side, i);
    // The order is checked before use because its values index the work array below; one outside 1
    // to n would write past its end.
    if (!isPermutation(order)) {
      log("BattleDataTest: the replay's card order of side " + std::to_string(side) +
          " is no order of its deck; the deck order is used");
      std::iota(order.begin(), order.end(), 1);
    }
  } else {
    if (keepDeckOrder) {
      std::iota(order.begin(), order.end(), 1);
    } else {
      order = shuffledOrder(n);
    }
    // Hands the order to the engine, in the same table that the replay branch reads.
    for (int i = 0; i < n; ++i)
      engine.setOurInitCardRandomIdx(side, i, order[static_cast<size_t>(i)]);
  }

  // One entry longer than the deck, so that queue places 1 to n index it directly; entry 0 stays
  // unused.
  std::vector<int> work(static_cast<size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i) {
    const BattleSetup::Card& slot = deck[static_cast<size_t>(i)];
    // The order gives each deck slot its place in the queue. With order {3, 1, 2}, deck card 1
    // goes to place 3, card 2 to place 1 and card 3 to place 2, so the queue reads 2, 3, 1. A slot
    // without a card writes 0.
    work[static_cast<size_t>(order[static_cast<size_t>(i)])] = slot.BaseID > 0 ? i + 1 : 0;
    BattleCardInfo info{.CardType = slot.CardType,
                        .BaseID = slot.BaseID,
                        .Lvl = slot.Lvl,
                        .index = i + 1,
                        .cardIdIndex = slot.BaseID * 100 + slot.CardType};
    // Without a static record the card keeps its default icon and cost.
    if (StaticRecordPtr record = BattleTool_GetCardRecord(slot.CardType, slot.BaseID)) {
      info.imgFile = record->getString("icon");
      info.resourceCost = static_cast<int>(record->getInt("UseMana"));
    }
    // Keyed by deck position, which stays fixed for the battle while the queue moves. Empty deck
    // slots get an entry too, but no queue entry points to them.
    c.cards[i + 1] = std::move(info);
  }
  for (int p = 1; p <= n; ++p) {
    if (work[static_cast<size_t>(p)] > 0) c.queue.push_back(work[static_cast<size_t>(p)]);
  }
  // Counted before the padding, so the zeros added below are not taken for cards. The padding lets
  // the next-card entry exist even for a deck of three: 2, 3, 1, 0, 0.
  c.TotalCardNum = static_cast<int>(c.queue.size());
  if (c.queue.size() < static_cast<size_t>(kNextCardEntry)) c.queue.resize(kNextCardEntry, 0);
}

// Resets hero, mana, timers and selection along with the cards; clearAllData drops just the cards
// and queue of one camp.
void BattleDataTest::resetData() {
  camps_ = {};
}

void BattleDataTest::clearAllData(int campId) {
  if (Camp* c = camp(campId)) {
    c->cards.clear();
    c->TotalCardNum = 0;
    c->queue.clear();
  }
}

// ---- Queue and hand ----

int BattleDataTest::getCardIndex(int campId, int slot) const {
  // A slot outside the queue, or an unknown camp, returns the slot number itself. An empty place
  // inside the queue returns 0, for which no card record exists.
  const Camp* c = camp(campId);
  if (c && slot >= 1 && slot <= static_cast<int>(c->queue.size())) {
    return c->queue[static_cast<size_t>(slot - 1)];
  }
  return slot;
}

const BattleCardInfo* BattleDataTest::getCardInfo(int campId, int slot) const {
  return getCardInfoByPosition(campId, getCardIndex(campId, slot));
}

const BattleCardInfo* BattleDataTest::getCardInfoByPosition(int campId, int position) const {
  const Camp* c = camp(campId);
  if (c == nullptr) return nullptr;
  auto found = c->cards.find(position);
  return found == c->cards.end() ? nullptr : &found->second;
}

// The reverse of getCardIndex: finds the slot that holds a deck position, counted from 1. With
// queue 2, 3, 1, position 1 is in slot 3. A position not in the queue comes back unchanged.
int BattleDataTest::getCardDisplayIndex(int campId, int position) const {
  if (const Camp* c = camp(campId)) {
    auto found = std::find(c->queue.begin(), c->queue.end(), position);
    if (found != c->queue.end()) return static_cast<int>(found - c->queue.begin()) + 1;
  }
  return position;
}

int BattleDataTest::getCardIdByIndex(int campId, int slot) const {
  // The hero has no queue entry, so its index is answered from the camp's hero fields before the
  // lookup.
  if (slot == BATTLE_HERO_INDEX) return getHeroCardId(campId);
  const BattleCardInfo* info = getCardInfo(campId, slot);
  return info ? info->BaseID : 0;
}

int BattleDataTest::getCardLevelByIndex(int campId, int slot) const {
  if (slot == BATTLE_HERO_INDEX) return getHeroCardLevel(campId);
  const BattleCardInfo* info = getCardInfo(campId, slot);
  // The fallback level is 1, whereas the id falls back to 0.
  return info ? info->Lvl : 1;
}

int BattleDataTest::getCardType(int campId, int slot) const {
  if (slot == BATTLE_HERO_INDEX) return E_CardType_Hero;
  const BattleCardInfo* info = getCardInfo(campId, slot);
  return info ? info->CardType : E_CardType_None;
}

int BattleDataTest::getTotalCardNum(int campId) const {
  const Camp* c = camp(campId);
  return c ? c->TotalCardNum : 0;
}

// Counts the occupied places at this moment, unlike TotalCardNum, which stays at the number found
// when the deck was built.
int BattleDataTest::getLeftCardNums(int campId) const {
  const Camp* c = camp(campId);
  return c ? static_cast<int>(
                 std::count_if(c->queue.begin(), c->queue.end(), [](int e) { return e > 0; }))
           : 0;
}

// A cycling deck of at most four cards returns its own size, so three cards give 3. Larger decks,
// and battles without cycling, give 4.
int BattleDataTest::getCycleCardNum(int campId) const {
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  const Camp* c = camp(campId);
  if (setup && c && setup->IsCardCycle[static_cast<size_t>(campId - 1)] == 1 &&
      c->TotalCardNum <= kHandSlots) {
    return c->TotalCardNum;
  }
  return kHandSlots;
}

void BattleDataTest::removeCardByIndex(int campId, int slot) {
  Camp* c = camp(campId);
  if (c == nullptr || slot < 1 || slot > kHandSlots || slot > static_cast<int>(c->queue.size()))
    return;
  const int position = c->queue[static_cast<size_t>(slot - 1)];
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  // Without cycling, or without a set-up, the played card is not queued again and leaves the
  // battle.
  if (position > 0 && setup && setup->IsCardCycle[static_cast<size_t>(campId - 1)] != 0) {
    // Back to the first free place from the next card on: the next card itself when the rest
    // is empty, else the back of the queue.
    size_t free = kNextCardEntry - 1;
    while (free < c->queue.size() && c->queue[free] != 0) ++free;
    // With queue 1 to 8, playing slot 2 appends card 2 at the end. With four cards and an empty
    // fifth place, it goes into that place instead.
    if (free == c->queue.size()) {
      c->queue.push_back(position);
    } else {
      c->queue[free] = position;
    }
  }
  // The slot is emptied but nothing moves up yet; removeCardFromPrepareArea does that.
  c->queue[static_cast<size_t>(slot - 1)] = 0;
}

void BattleDataTest::removeCardFromPrepareArea(int campId, int slot) {
  Camp* c = camp(campId);
  // Only an empty slot is filled, so a call for an occupied one neither overwrites its card nor
  // restarts the cool-down.
  if (c == nullptr || slot < 1 || slot > static_cast<int>(c->queue.size()) ||
      c->queue[static_cast<size_t>(slot - 1)] > 0) {
    return;
  }
  std::vector<int>& q = c->queue;
  const size_t next = kNextCardEntry - 1;
  if (q.size() > next && q[next] > 0) {
    q[static_cast<size_t>(slot - 1)] = q[next];
    q[next] = 0;
  }
  // Closes the gap behind the next card. After slot 2 was played from 1 to 8, the queue 1, 0, 3,
  // 4, 5, 6, 7, 8, 2 becomes 1, 5, 3, 4, 6, 7, 8, 2. Shrinking only above five entries keeps the
  // next-card entry in place.
  if (q.size() > next + 1) {
    std::move(q.begin() + static_cast<std::ptrdiff_t>(next) + 1, q.end(),
              q.begin() + static_cast<std::ptrdiff_t>(next));
    q.pop_back();
  }
  c->nextCooling = kNextCardCoolDown;
}

void BattleDataTest::setSelectedCardIndex(int campId, int slot) {
  if (Camp* c = camp(campId)) c->selected = slot;
}

int BattleDataTest::getSelectedCardIndex(int campId) const {
  const Camp* c = camp(campId);
  return c ? c->selected : 0;
}

int BattleDataTest::getHeroCardId(int campId) const {
  const Camp* c = camp(campId);
  return c ? c->heroId : 0;
}

int BattleDataTest::getHeroCardLevel(int campId) const {
  const Camp* c = camp(campId);
  return c ? c->heroLevel : 0;
}

const std::vector<int>& BattleDataTest::getCardQueue(int campId) const {
  // Static, so that the reference returned for an unknown camp stays valid. For a known camp the
  // caller sees the live queue, which changes as cards are played.
  static const std::vector<int> kNone;
  const Camp* c = camp(campId);
  return c ? c->queue : kNone;
}

// ---- Mana, cool-down and burn countdown ----

double BattleDataTest::getLeftResource(int campId) const {
  const Camp* c = camp(campId);
  return c ? c->left : 0;
}

double BattleDataTest::setLeftResource(int campId, double value) {
  Camp* c = camp(campId);
  if (c == nullptr) return 0;
  // The stored value stays between 0 and the maximum, and the return value is what was stored,
  // which may differ from the request.
  c->left = std::clamp(value, 0.0, c->total);
  return c->left;
}

double BattleDataTest::getLeftResourcePercent(int campId) const {
  const Camp* c = camp(campId);
  // A maximum of 0 gives 0 percent and avoids the division.
  return (c && c->total > 0) ? c->left / c->total * 100 : 0;
}

double BattleDataTest::getResourceMax(int campId) const {
  const Camp* c = camp(campId);
  return c ? c->total : 0;
}

double BattleDataTest::getInitialResource(int campId) const {
  const Camp* c = camp(campId);
  return c ? c->initial : 0;
}

// Takes a side counted from 0, not a camp id, and only computes the gain; the caller has to add it
// to the camp's mana.
double BattleDataTest::getManaGain(int side, double dt) {
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  const int interval = (setup && side >= 0 && side < BattleSetup::kSides)
                           ? setup->ManaRecoverSpeed[static_cast<size_t>(side)]
                           : 0;
  const double scaled = interval * lateFactor_;
  // Covers a missing set-up, a side out of range and an interval or factor of 0, any of which
  // would make the division meaningless. The message is logged once for both sides together, as
  // this may be asked repeatedly.
  if (scaled <= 0) {
    if (!manaGainLogged_) {
      log("BattleDataTest: mana interval of side " + std::to_string(side) + " is " +
          std::to_string(interval) + " × " + std::to_string(lateFactor_) + "; no mana grows");
      manaGainLogged_ = true;
    }
    return 0;
  }
  // An interval of 2000 with factor 1 gives 0.25 for a dt of 0.5; a factor of 0.5 doubles that.
  return dt * 1000 / scaled;
}

double BattleDataTest::getNextCardCoolingTime(int campId) const {
  const Camp* c = camp(campId);
  return c ? c->nextCooling : 0;
}

// Returns the given value even for an unknown camp, where nothing is stored.
double BattleDataTest::setNextCardCoolingTime(int campId, double seconds) {
  if (Camp* c = camp(campId)) c->nextCooling = seconds;
  return seconds;
}

void BattleDataTest::setFireLeftTime(int campId, double seconds) {
  if (Camp* c = camp(campId)) c->fireLeft = seconds;
}

double BattleDataTest::getFireLeftTime(int campId) const {
  const Camp* c = camp(campId);
  return c ? c->fireLeft : 0;
}

// ---- Battle-wide ----

void BattleDataTest::addCrownTowerDestroyedNum() {
  // The count stops at the maximum, so further calls have no effect.
  if (crowns_ < kMaxCrowns) ++crowns_;
}

std::string BattleDataTest::getBattleDestName() const {
  if (!isBattleTest()) {
    const int world = BattlePanelTest_getModule().getWorld();
    if (const MSG_RES_DUNGEON_DB* island =
            DungeonDataManager_getModule().getResourceDungeonInfo(world)) {
      // An island with no dungeon, or one with a user id, goes by the name in its own record. When
      // the island or its dungeon record is not found, the engine's name is used at the end.
      if (island->DungeonID == 0 || island->DestUserID != 0) return island->DestName;
      // Held by the computer: the dungeon's own name.
      if (StaticRecordPtr dungeon =
              StaticDataManager::instance().getDungeonInfo(island->DungeonID)) {
        return MapResumeManager::instance().getContent(static_cast<int>(dungeon->getInt("nameId")));
      }
    }
  }
  return BattleEngine::instance().getBattleDestName();
}
