/*
 * Keeps the player's card decks and answers questions about them, edits them and sends them to the
 * server. The slot arrays in live_ are the source; cardLists_ and heroes_ are derived from them,
 * so an edit must either rebuild them or patch them to the same result. Deck and slot numbers
 * count from 1 and become zero-based only when indexing or sending. Edits stay local until
 * requestSetForamtion writes the deck out and copies live_ to backup_, from which
 * restoreBakFormationInfo can bring the decks back.
 */
#include "src/UI/CardManager/CardDataMng.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "host/BroadCastManager.h"
#include "host/BuildManager.h"
#include "host/ExpressionManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Msg/CardMessages.h"
#include "src/ServerCalendar.h"
#include "src/UI/CardManager/CardManager.h"

CLIENT_MODULE(CardDataMng, "src/UI/CardManager/CardDataMng");

CardDataMng& CardDataMng_getModule() {
  return ModuleTable::instance().access<CardDataMng>("src/UI/CardManager/CardDataMng");
}

void CardDataMng_CardAdded() { CardDataMng_getModule().cardAdded(); }

namespace {

void log(const std::string& line) { GameHost::instance().cclog("CardDataMng: " + line); }

// Ids are compared as 64-bit values, so a negative id or one beyond 32 bits matches no card
// instead of wrapping onto another.
bool sameCard(const CardDataMng::FormationCard& card, int kind, int64_t id) {
  return card.cardType == kind && static_cast<int64_t>(card.cardId) == id;
}

// Lets getFormationInfos return a reference even for a deck number that has no list.
const std::vector<CardDataMng::FormationCard> kNoCards;

// The cards of each deck moved up over its empty slots, in their order, zeros behind. A gap would
// otherwise hide the cards behind it from every question while the deck still carries them.
std::vector<CardDataMng::Formation> closedUp(std::vector<CardDataMng::Formation> decks) {
  for (CardDataMng::Formation& deck : decks) {
    // The two arrays may differ in length; a slot counts only where both have an entry.
    const size_t slots = std::min(deck.Type.size(), deck.ID.size());
    size_t filled = 0;
    for (size_t slot = 0; slot < slots; ++slot) {
      if (deck.Type[slot] == 0 || deck.ID[slot] == 0) continue;
      // Compacts in place: filled never runs ahead of slot, so no unread entry is overwritten.
      // Kinds 1, 0, 2 with ids 10, 0, 20 become 1, 2, 0 and 10, 20, 0.
      deck.Type[filled] = deck.Type[slot];
      deck.ID[filled] = deck.ID[slot];
      ++filled;
    }
    // Clears from the last kept card to the end of each array, which also wipes the tail of the
    // longer array when the lengths differ.
    std::fill(deck.Type.begin() + static_cast<std::ptrdiff_t>(filled), deck.Type.end(), 0);
    std::fill(deck.ID.begin() + static_cast<std::ptrdiff_t>(filled), deck.ID.end(), 0);
  }
  return decks;
}

}  // namespace

void CardDataMng::defineGlobals() {
  // Broadcasts pass a value the handler does not need.
  globals().define<void(int)>("CardDataMng_CardAdded", [](int) { CardDataMng_CardAdded(); });
}

// --- Current deck ---

void CardDataMng::setCurFormationIdx(int index) {
  // A number out of range leaves the earlier choice in place, so current_ is not moved to a deck
  // that cannot exist.
  if (index < 1 || index > MAX_FORMATION_NUM) {
    log("setCurFormationIdx: no deck " + std::to_string(index) + ", ignored");
    return;
  }
  current_ = index;
}

// --- Decks as received ---

void CardDataMng::initFormationCardInfos(std::vector<Formation> decks) {
  // The handler is registered by name; the string has to stay equal to the one defineGlobals
  // defines.
  BroadCastManager::instance().registerBroadCastEvent(EBroadCastType_CardAdded, "CardDataMng_CardAdded");
  live_ = closedUp(std::move(decks));
  rebuildCardLists();
}

void CardDataMng::setBakFormationInfo(std::vector<Formation> decks) { backup_ = closedUp(std::move(decks)); }

// Copies the backup rather than moving it, so the same state can be restored again. The derived
// lists must be rebuilt because they still describe the discarded edits.
void CardDataMng::restoreBakFormationInfo() {
  live_ = backup_;
  rebuildCardLists();
}

int CardDataMng::slotsOf(const Formation& deck) {
  return static_cast<int>(std::min(deck.Type.size(), deck.ID.size()));
}

// Derives the list of distinct cards and the hero of each deck from live_. Cards stand in the
// order of their first slot with their copies counted: slots A, B, A give A with 2 and B with 1. A
// deck number without a record gets an empty list and hero 0.
void CardDataMng::rebuildCardLists() {
  cardLists_.assign(MAX_FORMATION_NUM, {});
  heroes_.assign(MAX_FORMATION_NUM, 0);
  for (int deck = 1; deck <= MAX_FORMATION_NUM; ++deck) {
    const Formation* formation = record(deck);
    if (formation == nullptr) continue;
    auto& cards = cardLists_[static_cast<size_t>(deck - 1)];
    heroes_[static_cast<size_t>(deck - 1)] = formation->HeroID;
    const int slots = std::min(slotsOf(*formation), MAX_DUNGEON_CARD_NUM);
    for (int slot = 0; slot < slots; ++slot) {
      const int kind = formation->Type[static_cast<size_t>(slot)];
      const uint32_t id = formation->ID[static_cast<size_t>(slot)];
      // The first empty slot ends the deck, the same rule getCardNumInFormation follows, so the
      // copies in the list add up to the filled slots.
      if (kind == 0 || id == 0) break;
      auto same = std::find_if(cards.begin(), cards.end(),
                               [&](const FormationCard& c) { return sameCard(c, kind, id); });
      if (same != cards.end()) {
        ++same->formationNum;
      } else {
        cards.push_back({kind, id, 1});
      }
    }
  }
}

// Turns a deck number into its record, or null when the number is out of range or fewer decks were
// received. The pointer aims into live_ and does not outlive a replacement of that vector.
CardDataMng::Formation* CardDataMng::record(int deck) {
  if (deck < 1 || deck > MAX_FORMATION_NUM || static_cast<size_t>(deck) > live_.size()) return nullptr;
  return &live_[static_cast<size_t>(deck - 1)];
}

const CardDataMng::Formation* CardDataMng::record(int deck) const {
  return const_cast<CardDataMng*>(this)->record(deck);
}

// --- Questions ---

const std::vector<CardDataMng::FormationCard>& CardDataMng::getFormationInfos(int deck) const {
  if (deck < 1 || static_cast<size_t>(deck) > cardLists_.size()) return kNoCards;
  return cardLists_[static_cast<size_t>(deck - 1)];
}

bool CardDataMng::isCardInFormation(int kind, int64_t id, int deck) const {
  const auto& cards = getFormationInfos(deck);
  return std::any_of(cards.begin(), cards.end(),
                     [&](const FormationCard& card) { return sameCard(card, kind, id); });
}

// Counts filled slots from the front, copies included. Slots A, B, A give 3 here, while
// getDifCardNumInFormation gives 2.
int CardDataMng::getCardNumInFormation(int deck) const {
  const Formation* formation = record(deck);
  if (formation == nullptr) return 0;
  const int slots = std::min(slotsOf(*formation), MAX_DUNGEON_CARD_NUM);
  int filled = 0;
  while (filled < slots && formation->Type[static_cast<size_t>(filled)] != 0 &&
         formation->ID[static_cast<size_t>(filled)] != 0) {
    ++filled;
  }
  return filled;
}

int CardDataMng::getDifCardNumInFormation(int deck) const {
  return static_cast<int>(getFormationInfos(deck).size());
}

// Here n counts distinct cards, not slots; getFormationSlotCard is the one that goes by slot. Out
// of range yields a default entry.
CardDataMng::FormationCard CardDataMng::getFormationCardInfo(int deck, int n) const {
  const auto& cards = getFormationInfos(deck);
  if (n < 1 || static_cast<size_t>(n) > cards.size()) return {};
  return cards[static_cast<size_t>(n - 1)];
}

CardId CardDataMng::getFormationSlotCard(int deck, int slot) const {
  if (slot < 1 || slot > getCardNumInFormation(deck)) return {};
  // The record cannot be null here: without one the filled count is 0 and the slot check above has
  // already returned.
  const Formation& formation = *record(deck);
  const size_t at = static_cast<size_t>(slot - 1);
  return {formation.Type[at], static_cast<int>(formation.ID[at])};
}

CardDataMng::FormationNum CardDataMng::getCardFormationNum(int deck, int kind, int64_t id) const {
  FormationNum num;
  for (const FormationCard& card : getFormationInfos(deck)) {
    if (sameCard(card, kind, id)) num.count = card.formationNum;
  }
  // The static look-up takes an int. Without this check an id such as 4294967297 would wrap to 1
  // and fetch the limit of a different card.
  if (id >= 0 && id <= std::numeric_limits<int>::max()) {
    if (StaticRecordPtr staticRecord = getCardStaticDB(kind, static_cast<int>(id))) {
      num.maximum = static_cast<int>(staticRecord->getInt("maxBattledTimes"));
    }
  }
  return num;
}

bool CardDataMng::isCardFormationNumMax(int deck, int kind, int64_t id) const {
  const FormationNum num = getCardFormationNum(deck, kind, id);
  // Compares with at least, so a deck already holding more copies than the record permits also
  // counts as full for that card.
  return num.count >= num.maximum;
}

uint32_t CardDataMng::getFormationHeroId(int deck) const {
  if (deck < 1 || static_cast<size_t>(deck) > heroes_.size()) return 0;
  return heroes_[static_cast<size_t>(deck - 1)];
}

bool CardDataMng::isEmptyMainFormation() const {
  const int filled = getCardNumInFormation(current_);
  std::printf("isEmptyMainFormation:%d\n", filled);
  return filled == 0;
}

// --- Slots the barracks opens ---

int CardDataMng::getCardSlotUnlockNum(int level) const {
  StaticRecordPtr levelRecord = StaticDataManager::instance().getBuildLvlInfo(E_BuildType_Barracks, level);
  if (!levelRecord) return 0;
  auto values = levelRecord->getList("vecValue1");
  const int size = values ? values->getSize() : 0;
  for (int i = 0; i < size; ++i) {
    auto entry = values->at(i);
    if (entry && entry->getInt("resourceType") == E_Build_AtrType_BattleNum) {
      return static_cast<int>(entry->getInt("nums"));
    }
  }
  return 0;
}

int CardDataMng::getFormationNumTotal() const {
  auto barracks = BuildManager::instance().getBuilding(E_BuildType_Barracks);
  // Without a barracks the slots of level 1 apply.
  return getCardSlotUnlockNum(barracks ? barracks->getBuildingLevel() : 1);
}

std::optional<int> CardDataMng::getCardSlotUnlockNeedBarrackLvl(int slot) {
  // The walk fills the map for every slot it can reach, so later questions about those slots are
  // answered from it. A slot that no level opens stays absent and yields nullopt.
  if (!slotUnlockLevel_.count(slot)) {
    // Levels open slots cumulatively; the walk ends at the first level without a record or
    // without slots, so a finite table ends it.
    int opened = 0;
    for (int level = 1;; ++level) {
      const int usable = std::min(getCardSlotUnlockNum(level), MAX_DUNGEON_CARD_NUM);
      if (usable <= 0) break;
      // Only slots beyond those already open get this level. If levels 1 to 3 open 2, 2 and 4
      // slots, slots 1 and 2 map to level 1, and slots 3 and 4 to level 3.
      for (int s = opened + 1; s <= usable; ++s) slotUnlockLevel_[s] = level;
      opened = std::max(opened, usable);
    }
  }
  auto found = slotUnlockLevel_.find(slot);
  if (found == slotUnlockLevel_.end()) return std::nullopt;
  return found->second;
}

// --- Edits ---

void CardDataMng::changeCardFormationNum(int kind, int64_t id, int deck, std::optional<bool> lower) {
  if (deck < 1 || static_cast<size_t>(deck) > cardLists_.size()) return;
  auto& cards = cardLists_[static_cast<size_t>(deck - 1)];
  auto found = std::find_if(cards.begin(), cards.end(),
                            [&](const FormationCard& c) { return sameCard(c, kind, id); });
  if (found == cards.end()) return;
  if (lower == false) {
    // An entry that reaches 0 copies is erased, because isCardInFormation treats any listed card
    // as present.
    if (--found->formationNum <= 0) cards.erase(found);
  } else {
    ++found->formationNum;
  }
}

void CardDataMng::changeFormationCard(int deck, int slot, int kind, uint32_t id) {
  Formation* formation = record(deck);
  if (formation == nullptr || slot < 1 || slot > MAX_DUNGEON_CARD_NUM) {
    log("changeFormationCard: no slot " + std::to_string(slot) + " in deck " + std::to_string(deck));
    return;
  }
  // Readers stop at the first empty slot: a card behind it would be lost to them.
  const size_t at = static_cast<size_t>(std::min(slot - 1, getCardNumInFormation(deck)));
  if (formation->Type.size() <= at) formation->Type.resize(at + 1, 0);
  if (formation->ID.size() <= at) formation->ID.resize(at + 1, 0);
  formation->Type[at] = static_cast<uint8_t>(kind);
  formation->ID[at] = id;
  rebuildCardLists();
}

void CardDataMng::addFormationCard(int deck, int kind, uint32_t id, int afterKind, uint32_t afterId) {
  Formation* formation = record(deck);
  if (formation == nullptr) return;
  const int filled = getCardNumInFormation(deck);
  // The limit is the smaller of what the barracks opens and what a deck can hold; a full deck is
  // left unchanged.
  if (filled >= std::min(getFormationNumTotal(), MAX_DUNGEON_CARD_NUM)) return;
  if (isCardInFormation(kind, id, deck)) {
    // Another copy: the slot after the last filled one; the card's list entry counts it.
    const size_t at = static_cast<size_t>(filled);
    if (formation->Type.size() <= at) formation->Type.resize(at + 1, 0);
    if (formation->ID.size() <= at) formation->ID.resize(at + 1, 0);
    formation->Type[at] = static_cast<uint8_t>(kind);
    formation->ID[at] = id;
    // A copy at the end does not alter the order of first appearance, so raising the count gives
    // the same list a rebuild would.
    changeCardFormationNum(kind, id, deck);
    return;
  }
  // Starts from a copy so that the deck's other fields, such as HeroID, survive the replacement of
  // its slots.
  Formation rebuilt = *formation;
  rebuilt.Type.clear();
  rebuilt.ID.clear();
  // Without a card to follow, the new one goes to the front.
  bool placed = afterKind == 0 || afterId == 0;
  if (placed) {
    rebuilt.Type.push_back(static_cast<uint8_t>(kind));
    rebuilt.ID.push_back(id);
  }
  const int slots = slotsOf(*formation);
  for (int slot = 0; slot < slots; ++slot) {
    const uint8_t slotKind = formation->Type[static_cast<size_t>(slot)];
    const uint32_t slotId = formation->ID[static_cast<size_t>(slot)];
    rebuilt.Type.push_back(slotKind);
    rebuilt.ID.push_back(slotId);
    // Inserts behind the first match only; placed stops a second insertion. Adding C after A to A,
    // B, A gives A, C, B, A.
    if (!placed && slotKind == afterKind && slotId == afterId) {
      rebuilt.Type.push_back(static_cast<uint8_t>(kind));
      rebuilt.ID.push_back(id);
      placed = true;
    }
  }
  // Every reader stops at MAX_DUNGEON_CARD_NUM slots, so nothing behind them is kept.
  if (rebuilt.Type.size() > static_cast<size_t>(MAX_DUNGEON_CARD_NUM)) {
    // Fewer than MAX_DUNGEON_CARD_NUM slots were filled on entry, so the filled run and the new
    // card still fit after the cut.
    rebuilt.Type.resize(MAX_DUNGEON_CARD_NUM);
    rebuilt.ID.resize(MAX_DUNGEON_CARD_NUM);
  }
  *formation = std::move(rebuilt);
  rebuildCardLists();
}

void CardDataMng::removeFormationCard(int deck, int kind, uint32_t id) {
  Formation* formation = record(deck);
  if (formation == nullptr || !isCardInFormation(kind, id, deck)) return;
  // Searches from the back so that the last copy goes. The first copy keeps its place, the order
  // of the distinct cards holds, and lowering the count is enough without a rebuild.
  for (int slot = slotsOf(*formation) - 1; slot >= 0; --slot) {
    if (formation->Type[static_cast<size_t>(slot)] == kind && formation->ID[static_cast<size_t>(slot)] == id) {
      formation->Type.erase(formation->Type.begin() + slot);
      formation->ID.erase(formation->ID.begin() + slot);
      break;
    }
  }
  changeCardFormationNum(kind, id, deck, false);
}

// Tops up the deck with owned cards in catalogue order, each up to its own copy limit, until the
// usable slots are full. Returns true when at least one card was added, and false for a missing or
// already full deck.
bool CardDataMng::setFormationAuto(int deck) {
  if (record(deck) == nullptr) return false;
  const int filled = getCardNumInFormation(deck);
  const int usable = std::min(getFormationNumTotal(), MAX_DUNGEON_CARD_NUM);
  if (usable <= filled) return false;
  const CardManager& catalogue = CardManager_getModule();
  for (int index = 1; index <= catalogue.getAllCardNums(); ++index) {
    const CardId card = catalogue.getCardIdByIndex(index);
    if (card.id <= 0 || !isCardOwned(card.kind, card.id)) continue;
    const FormationNum num = getCardFormationNum(deck, card.kind, card.id);
    // The count is read once before adding. With 1 copy present and a maximum of 3 the loop runs
    // twice.
    for (int copy = num.count; copy < num.maximum; ++copy) {
      // With zeros for the card to follow, a first copy goes to the front of the deck, while
      // further copies go behind the last filled slot.
      addFormationCard(deck, card.kind, static_cast<uint32_t>(card.id), 0, 0);
      if (getCardNumInFormation(deck) - filled >= usable - filled) return true;
    }
  }
  return getCardNumInFormation(deck) > filled;
}

void CardDataMng::setFormationHeroId(int deck, uint32_t heroId) {
  Formation* formation = record(deck);
  if (formation == nullptr) return;
  formation->HeroID = heroId;
  // Keeps the derived hero in step by hand. The index is valid because live_ is filled only
  // together with rebuildCardLists, which sizes heroes_ for every deck number.
  heroes_[static_cast<size_t>(deck - 1)] = heroId;
}

// --- One card or hero ---

bool CardDataMng::isCardOwned(int kind, int id) const {
  if (kind == E_CardType_Hero) return NativeHeroManager::instance().isHeroOwned(id);
  const std::optional<NativeCard> card = NativeCardManager::instance().getCardInfo(kind, id);
  // A card with a level counts as owned even when its Num is 0.
  return card && (card->Num > 0 || card->Lvl > 0);
}

StaticRecordPtr CardDataMng::getCardStaticDB(int kind, int id) const {
  StaticDataManager& data = StaticDataManager::instance();
  switch (kind) {
    case E_CardType_Soldier:
      return data.getSoldierInfo(id);
    case E_CardType_Skill:
      return data.getSkillInfo(id);
    case E_CardType_Build:
      return data.getSceneBuildInfo(id);
    case E_CardType_Hero:
      return data.getHeroInfo(id);
    default:
      return nullptr;
  }
}

int CardDataMng::getCardQuality(int kind, int id) const {
  StaticRecordPtr staticRecord = getCardStaticDB(kind, id);
  return staticRecord ? static_cast<int>(staticRecord->getInt("Quality")) : 1;
}

std::string CardDataMng::getCardName(int kind, int id) const {
  StaticRecordPtr staticRecord = getCardStaticDB(kind, id);
  if (!staticRecord) return "";
  return MapResumeManager::instance().getContent(static_cast<int>(staticRecord->getInt("nameId")));
}

bool CardDataMng::isHeroDie(std::optional<uint32_t> heroId) const {
  if (!heroId || *heroId == 0) return false;
  auto hero = NativeHeroManager::instance().getHero(static_cast<int>(*heroId));
  // A hero counts as dead while its revive time lies ahead of the server time; an unknown hero is
  // not dead.
  return hero && hero->getReviveTime() > NativePlayer::instance().getServerTime();
}

CardDataMng::ReviveTime CardDataMng::getHeroReviveTime(std::optional<uint32_t> heroId) const {
  if (!heroId || *heroId == 0) return {};
  auto hero = NativeHeroManager::instance().getHero(static_cast<int>(*heroId));
  if (!hero) return {};
  ReviveTime time;
  time.secondsLeft = shownSeconds(secondsUntil(hero->getReviveTime()));
  // Without a record for the hero's level, fullMinutes keeps its default while the remaining
  // seconds are still reported.
  if (auto level = StaticDataManager::instance().getHeroLvlInfo(static_cast<int>(*heroId), hero->getLevel())) {
    time.fullMinutes = level->getInt("reviveTime");
  }
  return time;
}

double CardDataMng::GetCardCombat(int cardType, int cardId) const {
  std::optional<NativeCard> card = NativeCardManager::instance().getCardInfo(cardType, cardId);
  // A card the player lacks or has at level 0 has no combat value.
  if (!card || card->Lvl == 0) return 0;
  if (card->Type != E_CardType_Soldier && card->Type != E_CardType_Skill &&
      card->Type != E_CardType_Build) {
    return 0;
  }
  const int quality = CardManager_getModule().getCardQuality(card->Type, card->ID, true).value_or(0);
  // Formulas 1 to 4 serve the qualities white to orange.
  if (quality < E_CardQuality_White || quality > E_CardQuality_Orange) return 0;
  return ExpressionManager::instance().GetExpressionResult(quality - E_CardQuality_White + 1,
                                                           card->Lvl);
}

// --- Requests ---

void CardDataMng::requestSetForamtion(int deck) {
  const Formation* formation = record(deck);
  if (formation == nullptr) return;
  // The message counts decks from 0, so deck 1 is sent as 0.
  MSG_REQUEST_SET_FORMATION request{.FormationIdx = static_cast<uint8_t>(deck - 1),
                                    .HeroID = getFormationHeroId(deck)};
  const int slots = slotsOf(*formation);
  for (int slot = 0; slot < MAX_DUNGEON_CARD_NUM; ++slot) {
    if (slot >= slots) {
      request.CardType.push_back(0);
      request.CardID.push_back(0);
      continue;
    }
    const uint8_t kind = formation->Type[static_cast<size_t>(slot)];
    const uint32_t id = formation->ID[static_cast<size_t>(slot)];
    if (kind == 0 || id == 0) continue;
    // The request carries ids in 16 bits: 70000 would arrive as 4464, a different card. Returning
    // here comes before the write and the backup, so nothing is sent and the earlier backup stays.
    if (id > std::numeric_limits<uint16_t>::max()) {
      log("requestSetForamtion: card id " + std::to_string(id) + " of deck " + std::to_string(deck) +
          " does not fit the request, deck not sent");
      return;
    }
    request.CardType.push_back(kind);
    request.CardID.push_back(static_cast<uint16_t>(id));
  }
  msg::write_buffer(request);
  // What was just sent becomes the state to return to. All decks are copied, not only the one
  // sent.
  backup_ = live_;
}

void CardDataMng::requestSetFormationIdx() const {
  msg::write_buffer(Msg_Request_SetCurFormation{.FormationIdx = static_cast<uint8_t>(current_ - 1)});
}

// Puts newly owned cards into free slots of every received deck, one copy of each card, and sends
// only the decks that changed.
void CardDataMng::cardAdded() {
  CardManager_getModule().noteCardsChanged();
  const int usable = std::min(getFormationNumTotal(), MAX_DUNGEON_CARD_NUM);
  const std::vector<int64_t> owned = CardManager_getModule().getOwnCardTable();
  std::vector<int> marked;
  for (int deck = 1; deck <= MAX_FORMATION_NUM; ++deck) {
    if (record(deck) == nullptr) continue;
    // Filled slots, not distinct cards: a deck holding a card twice has fewer of those.
    int filled = getCardNumInFormation(deck);
    for (int64_t key : owned) {
      // changeFormationCard does not check the barracks limit, so it is enforced here.
      if (filled >= usable) break;
      const CardId card = CardManager::getCardTypeAndId(key);
      // A card the deck holds stays as it is; one its record allows no copy of is left out.
      if (card.id <= 0 || isCardInFormation(card.kind, card.id, deck) ||
          isCardFormationNumMax(deck, card.kind, card.id)) {
        continue;
      }
      // The incremented count is the number of the first empty slot, and filled stays correct for
      // the next card without counting again.
      changeFormationCard(deck, ++filled, card.kind, static_cast<uint32_t>(card.id));
      // Decks are visited in ascending order, so comparing with the last entry is enough to list
      // each one once.
      if (marked.empty() || marked.back() != deck) marked.push_back(deck);
    }
  }
  // Sending after all edits gives one request per changed deck, however many cards it gained.
  for (int deck : marked) requestSetForamtion(deck);
}
