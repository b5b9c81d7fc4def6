// The older per-type line-ups of the card catalogue: filled from the deck records at the end of
// loading, changed one copy at a time by the older line-up editor, and sent under ids of their
// own so that they never write over a live deck.
#include <algorithm>
#include <cstdio>
#include <string>

#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/Codec.h"
#include "src/UI/CardManager/CardManager.h"

namespace {

void log(const std::string& line) { GameHost::instance().cclog(line); }

constexpr int kCampBuildingId = BuildingType::camp;

}  // namespace

// Turns the kind, counted from 1, into an index into battled_. Null means an unknown kind, and the
// methods that change a line-up stop on it. The pointer refers to the stored line-up itself, so
// writes through it take effect at once.
CardManager::BattledCards* CardManager::lineUp(int formationKind) {
  if (formationKind < 1 || formationKind > kFormationKinds) {
    log("line-up " + std::to_string(formationKind) + " unknown: nothing changed");
    return nullptr;
  }
  return &battled_[static_cast<size_t>(formationKind - 1)];
}

const CardManager::BattledCards& CardManager::battledCards(int formationKind) const {
  // Static, so the returned reference stays valid. Queries on an unknown kind then read an empty
  // line-up and give 0 or an empty id without a check of their own.
  static const BattledCards kNone{};
  if (formationKind < 1 || formationKind > kFormationKinds) return kNone;
  return battled_[static_cast<size_t>(formationKind - 1)];
}

void CardManager::setBattledCardInfo(const std::vector<Msg_Resp_PlayerDataBase::Formation>& formations) {
  // Runs over the stored line-ups, not the given formations: a kind without a formation is
  // emptied, and surplus formations are ignored.
  for (size_t kind = 0; kind < battled_.size(); ++kind) {
    BattledCards cards;
    if (kind < formations.size()) {
      const auto& formation = formations[kind];
      // Type and ID belong together by position, so only slots present in both are read.
      const size_t slots = std::min(formation.Type.size(), formation.ID.size());
      for (size_t slot = 0; slot < slots; ++slot) {
        if (formation.ID[slot] == 0 || formation.Type[slot] == E_CardType_None) continue;
        const int64_t key = cardKey(formation.Type[slot], formation.ID[slot]);
        // The count starts at 0, so only the first copy adds the key. Slots A, B, A give cardKeys
        // A, B with counts 2 and 1. The other methods rely on this: cardKeys holds each card once,
        // in order of first appearance, and each has a positive count.
        if (cards.counts[key]++ == 0) cards.cardKeys.push_back(key);
      }
      cards.HeroID = formation.HeroID;
      cards.ItemID = formation.ItemID;
    }
    battled_[kind] = std::move(cards);
  }
  // The line-ups built above have no outside list yet, so this has to run after all of them are
  // stored.
  initializeUnbattledCard();
}

// Starts from every catalogue key and takes out those in the line-up, so allCardsTable_ has to be
// filled first. Each line-up has its own outside list: a card used in one stays available to the
// others.
void CardManager::initializeUnbattledCard() {
  for (BattledCards& cards : battled_) {
    cards.unBattled = allCardsTable_;
    for (int64_t key : cards.cardKeys) {
      auto found = std::find(cards.unBattled.begin(), cards.unBattled.end(), key);
      if (found != cards.unBattled.end()) cards.unBattled.erase(found);
    }
  }
}

void CardManager::removeUnBattledCardData(int formationKind, int64_t key) {
  BattledCards* cards = lineUp(formationKind);
  if (!cards) return;
  auto found = std::find(cards->unBattled.begin(), cards->unBattled.end(), key);
  if (found != cards->unBattled.end()) cards->unBattled.erase(found);
}

// Appends without looking for the key, so it should only be given a key that is not on the list
// yet.
void CardManager::addUnBattledCardData(int formationKind, int64_t key) {
  if (BattledCards* cards = lineUp(formationKind)) cards->unBattled.push_back(key);
}

// Counts every copy, which is what the size limit is measured in. With counts 2 and 1 this gives
// 3, while getBattledCardTypeNums gives 2.
int CardManager::getBattledCardNums(int formationKind) const {
  int copies = 0;
  for (const auto& [key, times] : battledCards(formationKind).counts) copies += std::max(times, 0);
  return copies;
}

int CardManager::getBattledCardTypeNums(int formationKind) const {
  const auto& counts = battledCards(formationKind).counts;
  return static_cast<int>(std::count_if(counts.begin(), counts.end(), [](const auto& entry) { return entry.second > 0; }));
}

CardManager::BattledTimes CardManager::getCardBattledTimes(int formationKind, int cardType, int cardId) const {
  const auto& counts = battledCards(formationKind).counts;
  auto found = counts.find(cardKey(cardType, cardId));
  StaticRecordPtr record = getCardStaticDB(cardType, cardId);
  // The maximum is clamped to 0 through MAX_DUNGEON_CARD_NUM before the cast to int. A card
  // without a static record gets 0, so setCardBattle refuses it.
  return {found == counts.end() ? 0 : std::max(found->second, 0),
          record ? static_cast<int>(std::clamp<long long>(record->getInt("maxBattledTimes"), 0, MAX_DUNGEON_CARD_NUM)) : 0};
}

std::string CardManager::getBattledCardCostAverage(int formationKind) const {
  const int copies = getBattledCardNums(formationKind);
  double costs = 0;
  // Each distinct card's cost counts once while the copies divide: the figure as players know it.
  for (int64_t key : battledCards(formationKind).cardKeys) {
    const CardId card = splitCardKey(key);
    costs += getCardCost(card.kind, card.id);
  }
  char text[32];
  // Costs of 3 and 5 with two copies each give 8 / 4, shown as 2.0. The test on copies avoids
  // dividing by zero for an empty line-up.
  std::snprintf(text, sizeof text, "%.1f", copies > 0 ? costs / copies : 0.0);
  return text;
}

bool CardManager::isCardBattled(int formationKind, int cardType, int cardId) const {
  const auto& keys = battledCards(formationKind).cardKeys;
  return std::find(keys.begin(), keys.end(), cardKey(cardType, cardId)) != keys.end();
}

CardId CardManager::getBattledCardIdByIndex(int formationKind, int index) const {
  const auto& keys = battledCards(formationKind).cardKeys;
  // The index counts from 1 and refers to distinct cards, not copies. Anything outside the list
  // gives an empty id.
  if (index < 1 || index > static_cast<int>(keys.size())) return {};
  return splitCardKey(keys[static_cast<size_t>(index - 1)]);
}

CardId CardManager::getUnbattledCardIdByIndex(int formationKind, int index) const {
  const auto& keys = battledCards(formationKind).unBattled;
  if (index < 1 || index > static_cast<int>(keys.size())) return {};
  return splitCardKey(keys[static_cast<size_t>(index - 1)]);
}

// The size comes from the first matching attribute of the camp's current level. A missing camp,
// record, list or entry ends in the default size, as does a value out of range.
int CardManager::getBattledMaxNums() const {
  auto camp = BuildManager::instance().getBuilding(kCampBuildingId);
  StaticRecordPtr levelRecord = camp ? camp->getBuildingLvlRecord() : nullptr;
  auto values = levelRecord ? levelRecord->getList("vecValue1") : nullptr;
  const int size = values ? values->getSize() : 0;
  for (int i = 0; i < size; ++i) {
    StaticRecordPtr entry = values->at(i);
    if (!entry || entry->getInt("resourceType") != E_Build_AtrType_BattleNum) continue;
    const long long nums = entry->getInt("nums");
    if (nums < 0 || nums > MAX_DUNGEON_CARD_NUM) {
      log("camp line-up size " + std::to_string(nums) + " out of range: the default size is used");
      break;
    }
    return static_cast<int>(nums);
  }
  return BattledMaxNums();
}

// Adds one copy, optionally in place of one copy of another card, and returns whether it was
// added. On refusal the line-up is exactly as before.
bool CardManager::setCardBattle(int formationKind, int cardType, int cardId, int replacedType, int replacedId) {
  BattledCards* cards = lineUp(formationKind);
  if (!cards) return false;
  // The whole line-up is kept because the take-down below can change the counts, the card order
  // and the outside list before the limits are checked.
  const BattledCards before = *cards;
  // The replaced card makes room first; its take-down already puts it back on the outside list.
  if (replacedType > 0 && replacedId > 0) downCardFromBattle(formationKind, replacedType, replacedId);

  const int64_t key = cardKey(cardType, cardId);
  // Read after the take-down, so the freed slot counts: in a full line-up a replacement still
  // fits, and a card at its maximum can replace its own copy.
  const BattledTimes times = getCardBattledTimes(formationKind, cardType, cardId);
  if (getBattledCardNums(formationKind) >= getBattledMaxNums() || times.times >= times.maximum) {
    *cards = before;  // refused: the replaced card stays where it was
    return false;
  }
  // Only the first copy moves the key from the outside list to cardKeys; further copies just raise
  // the count. This keeps a key from being on both lists.
  if (times.times == 0) {
    cards->cardKeys.push_back(key);
    removeUnBattledCardData(formationKind, key);
  }
  cards->counts[key] = times.times + 1;
  return true;
}

void CardManager::setCardBattleAuto(int formationKind) {
  if (!lineUp(formationKind)) return;
  // Free slots are measured once and added counts against them. If the line-up is already larger
  // than the size allows, the figure is negative and neither loop runs.
  const int free = getBattledMaxNums() - getBattledCardNums(formationKind);
  int added = 0;
  for (int index = 1; index <= getAllCardNums() && added < free; ++index) {
    const CardId card = getCardIdByIndex(index);
    if (!isCardOwned(card.kind, card.id)) continue;
    const BattledTimes times = getCardBattledTimes(formationKind, card.kind, card.id);
    // Starts from the copies already in: with one in, a maximum of 3 and enough free slots, it
    // runs twice.
    for (int copy = times.times; copy < times.maximum && added < free; ++copy, ++added) {
      setCardBattle(formationKind, card.kind, card.id);
    }
  }
}

void CardManager::downCardFromBattle(int formationKind, int cardType, int cardId) {
  BattledCards* cards = lineUp(formationKind);
  if (!cards) return;
  const int64_t key = cardKey(cardType, cardId);
  auto count = cards->counts.find(key);
  if (count == cards->counts.end() || count->second <= 0) return;
  // While copies remain, the card keeps its place in cardKeys and stays off the outside list.
  if (count->second > 1) {
    --count->second;
    return;
  }
  cards->counts.erase(count);
  // The result of find is erased without a check, which holds because a key with a count is also
  // in cardKeys. Code that changes one has to change the other.
  cards->cardKeys.erase(std::find(cards->cardKeys.begin(), cards->cardKeys.end(), key));
  cards->unBattled.push_back(key);
}

void CardManager::setHeroBattle(int formationKind, int heroId) {
  // A negative id is stored as 0, since the cast to unsigned would otherwise turn it into a huge
  // number.
  if (BattledCards* cards = lineUp(formationKind)) cards->HeroID = static_cast<uint32_t>(std::max(heroId, 0));
}

bool CardManager::isHeroBattledAllFormation(int heroId) const {
  return std::any_of(battled_.begin(), battled_.end(),
                     [heroId](const BattledCards& cards) { return cards.HeroID == static_cast<uint32_t>(heroId); });
}

void CardManager::requestCardBattle(int formationKind) const {
  if (formationKind < 1 || formationKind > kFormationKinds) {
    log("line-up " + std::to_string(formationKind) + " unknown: not sent");
    return;
  }
  const BattledCards& cards = battledCards(formationKind);
  // Kinds count from 1 here and from 0 in the message, so kind 1 is sent as index 0.
  Msg_Request_SetLineUp request{.FormationIdx = static_cast<uint8_t>(formationKind - 1), .HeroID = cards.HeroID};
  // Writes the counts out as single entries again, the reverse of setBattledCardInfo: A twice and
  // B once become A, A, B. Type and id are pushed together so that the two lists stay aligned.
  for (int64_t key : cards.cardKeys) {
    const CardId card = splitCardKey(key);
    auto count = cards.counts.find(key);
    for (int copy = 0; count != cards.counts.end() && copy < count->second; ++copy) {
      request.CardType.push_back(static_cast<uint8_t>(card.kind));
      request.CardID.push_back(static_cast<uint16_t>(card.id));
    }
  }
  // The codec writes MAX_DUNGEON_CARD_NUM entries, 0 for every one missing.
  msg::write_buffer(request);
}
