/*
 * Builds the ordered card and hero lists from static data and answers questions about ownership,
 * unlocking, cost and filters on top of them. Sort and filter values are copied once per build,
 * while ownership and levels are asked of the host at each call, so the stored order can lag
 * behind the host until the next sort. Before the build the lists are empty and index lookups give
 * an empty card. Afterwards broadcasts drive the module: a building, arena or dungeon change runs
 * an unlock sweep, and an unlocked card re-sorts the list in place.
 */
#include "src/UI/CardManager/CardManager.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "host/BroadCastManager.h"
#include "host/BuildManager.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "src/Config.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/DungeonDataManager.h"

CLIENT_MODULE(CardManager, "src/UI/CardManager/CardManager");

namespace {

// The catalogue's card kinds in the order they are walked.
struct CatalogueTable {
  int kind;
  int (StaticDataManager::*count)();
  StaticRecordPtr (StaticDataManager::*byIndex)(int);
  // The id field is spelled "ID" or "id" depending on the record type, so each row carries its own
  // spelling.
  const char* idField;
};
constexpr CatalogueTable kCatalogueTables[] = {
    {E_CardType_Skill, &StaticDataManager::getSkillInfoSize, &StaticDataManager::getSkillInfoByIndex,
     "ID"},
    {E_CardType_Soldier, &StaticDataManager::getSoldierRecordNums,
     &StaticDataManager::getSoldierInfoByIndex, "id"},
    {E_CardType_Build, &StaticDataManager::getSceneBuildInfoSize,
     &StaticDataManager::getSceneBuildInfoByIndex, "ID"},
};

// A missing record reads as 0, which lets callers chain a lookup without a null check.
int intField(const StaticRecordPtr& record, const char* field) {
  return record ? static_cast<int>(record->getInt(field)) : 0;
}

// Whether one unlock condition {unlockType, id, buildingLevel} holds now.
bool conditionMet(const StaticRecord& condition) {
  const int id = static_cast<int>(condition.getInt("id"));
  const long long level = condition.getInt("buildingLevel");
  switch (condition.getInt("unlockType")) {
    case e_UnlockConditionType_Building:
      return BuildManager::instance().getBuildingLevel(id) >= level;
    case e_UnlockConditionType_DungeonId:
      return DungeonDataManager_getModule().getDungeonScore(id) > 0;
    case e_UnlockConditionType_ArenaLv:
      return NativePlayer::instance().getArenaLvl() >= level;
    // Because one met condition is enough for a card, a single condition of an unknown kind
    // unlocks it whatever its other conditions say.
    default:
      return true;  // other kinds (the player level among them) hold at once
  }
}

}  // namespace

CardManager& CardManager_getModule() {
  return ModuleTable::instance().access<CardManager>("src/UI/CardManager/CardManager");
}

void CardManager_resetData() {
  CardManager_getModule().resetData();
}

bool CardManager::initialise() {
  buildCatalogue();
  BroadCastManager& broadcasts = BroadCastManager::instance();
  // These three events match the three condition kinds that conditionMet really tests. The
  // handlers are bound by name, so the strings must equal those in defineGlobals.
  for (int kind : {EBroadCastType_BuildingLevel, EBroadCastType_ArenaLvl, EBroadCastType_DungeonLvl}) {
    broadcasts.registerBroadCastEvent(kind, "CardManager_CheckUnlock");
  }
  broadcasts.registerBroadCastEvent(EBroadCastType_CardUnlocked, "CardManager_CardUnlocked");
  return true;
}

void CardManager::defineGlobals() {
  globals().define<bool(int, int)>("CardManager_IsCardUnlock", [](int cardType, int cardId) {
    return CardManager_getModule().isCardUnlockByRule(cardType, cardId);
  });
  // The broadcasts pass a value (the building id) that neither handler needs.
  globals().define<void(int)>("CardManager_CheckUnlock",
                              [](int) { CardManager_getModule().checkUnlock(); });
  // Being unlocked is part of the sort key, so a newly unlocked card has to be moved up from among
  // the locked ones.
  globals().define<void(int)>("CardManager_CardUnlocked",
                              [](int) { CardManager_getModule().sortAllCards(); });
  globals().define<void()>("CardManager_resetData", CardManager_resetData);
}

// Starts from a full reset, so building again does not duplicate entries or counts, but it also
// empties the line-ups.
void CardManager::buildCatalogue() {
  resetData();
  StaticDataManager& data = StaticDataManager::instance();
  for (const CatalogueTable& table : kCatalogueTables) {
    const int count = (data.*table.count)();
    for (int index = 0; index < count; ++index) {
      StaticRecordPtr record = (data.*table.byIndex)(index);
      if (!record || record->getInt("isCard") != CARDROOM_SHOW) continue;
      const int id = intField(record, table.idField);
      const int64_t key = cardKey(table.kind, id);
      const StaticKeys keys{intField(record, "Quality"), getFilterTypeByCost(intField(record, "UseMana")),
                            intField(record, "sortID")};
      allCardsTable_.push_back(key);
      staticKeys_[key] = keys;
      ++totalCardNums_;
      // One map counts both rarities and cost buckets. A card with UseMana 3 adds one under its
      // quality and one under eCardQuality_Cost1 + 2, so the sum over the map exceeds the number
      // of cards; a cost below 1 adds only the rarity count.
      ++cardQualityNums_[keys.quality];
      if (keys.costBucket) ++cardQualityNums_[*keys.costBucket];
      // Counted only here. Later sorts leave it alone, so it follows new cards only through
      // addOwnedCardNums.
      if (!isCardOwned(table.kind, id)) ++unOwnedCardNums_;
    }
  }
  const int heroes = data.getHeroInfoSize();
  for (int index = 0; index < heroes; ++index) {
    // Unlike the cards above, heroes are listed whatever their isCard value; it only affects their
    // order.
    if (StaticRecordPtr record = data.getHeroInfoByIndex(index)) {
      heroCardIdTable_.push_back(intField(record, "id"));
    }
  }
  // Hero order is taken once: owned first, then open ones, then by sort id.
  auto heroOrder = [this](int heroId) {
    StaticRecordPtr record = getCardStaticDB(E_CardType_Hero, heroId);
    // false sorts before true, so each wish is negated: an owned hero gives false and comes first.
    return std::tuple(!isHeroOwned(heroId), intField(record, "isCard") != 1,
                      intField(record, "sortID"));
  };
  std::vector<std::pair<std::tuple<bool, bool, int>, int>> ordered;
  for (int heroId : heroCardIdTable_) ordered.emplace_back(heroOrder(heroId), heroId);
  // Only the tuple is compared, so heroes with equal keys keep their static data order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < ordered.size(); ++i) heroCardIdTable_[i] = ordered[i].second;
  sortAllCards();
}

// Marks are never reused within the process, so a mark held from an earlier catalogue never
// matches a later one.
void CardManager::noteCardsChanged() {
  static unsigned lastRevision = 0;
  cardsRevision_ = ++lastRevision;
}

// Tuples compare left to right: an owned card (false, false, 50) precedes an unlocked one without
// copies or level (true, false, 3), which precedes a locked one (true, true, 1). Ties keep the
// order of the previous sort. The mark moves even when the order stays the same.
void CardManager::sortAllCards() {
  noteCardsChanged();
  // The keys are read from the host once per card, not once per comparison.
  std::vector<std::pair<std::tuple<bool, bool, int>, int64_t>> ordered;
  ordered.reserve(allCardsTable_.size());
  for (int64_t key : allCardsTable_) {
    const CardId card = splitCardKey(key);
    ordered.emplace_back(std::tuple(!isCardOwned(card.kind, card.id),
                                    !isCardUnlock(card.kind, card.id).has_value(),
                                    staticKeys(key).sortID),
                         key);
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < ordered.size(); ++i) allCardsTable_[i] = ordered[i].second;
}

// An unknown key gives a shared blank entry with quality 0, no cost bucket and sortID 0. A
// reference to a found entry is valid only until resetData clears the map.
const CardManager::StaticKeys& CardManager::staticKeys(int64_t key) const {
  static const StaticKeys kNone{};
  auto found = staticKeys_.find(key);
  return found == staticKeys_.end() ? kNone : found->second;
}

void CardManager::resetData() {
  noteCardsChanged();
  allCardsTable_.clear();
  staticKeys_.clear();
  heroCardIdTable_.clear();
  totalCardNums_ = 0;
  unOwnedCardNums_ = 0;
  cardQualityNums_.clear();
  battled_ = {};
}

StaticRecordPtr CardManager::getCardStaticDB(int cardType, int cardId) const {
  StaticDataManager& data = StaticDataManager::instance();
  switch (cardType) {
    case E_CardType_Soldier:
      return data.getSoldierInfo(cardId);
    case E_CardType_Skill:
      return data.getSkillInfo(cardId);
    case E_CardType_Build:
      return data.getSceneBuildInfo(cardId);
    case E_CardType_Hero:
      return data.getHeroInfo(cardId);
    default:
      return nullptr;
  }
}

int CardManager::getCardCost(int cardType, int cardId) const {
  // A hero's UseMana is not treated as a cost; getCardQuality hands it out as the hero's quality.
  if (cardType == E_CardType_Hero) return 0;
  return intField(getCardStaticDB(cardType, cardId), "UseMana");
}

std::optional<int> CardManager::getCardQuality(int cardType, int cardId, bool byRarity) const {
  StaticRecordPtr record = getCardStaticDB(cardType, cardId);
  if (!record) return std::nullopt;
  // Tested before the hero case, so a hero asked by rarity gives its Quality field and not
  // UseMana.
  if (byRarity) return intField(record, "Quality");
  if (cardType == E_CardType_Hero) return intField(record, "UseMana");
  return getFilterTypeByCost(intField(record, "UseMana"));
}

std::optional<int> CardManager::getFilterTypeByCost(int cost) {
  if (cost < 1) return std::nullopt;
  // Relies on the constants for costs 1 to 6 being consecutive: cost 3 gives eCardQuality_Cost1 +
  // 2, while 7, 8 and 12 all give eCardQuality_Cost7P.
  return cost >= 7 ? eCardQuality_Cost7P : eCardQuality_Cost1 + cost - 1;
}

// Undoes getFilterTypeByCost only up to 6: a cost of 9 goes into the top bucket and comes back as
// 7.
std::optional<int> CardManager::getCostByFilterType(int filter) {
  if (filter >= eCardQuality_Cost1 && filter <= eCardQuality_Cost6) {
    return filter - eCardQuality_Cost1 + 1;
  }
  if (filter == eCardQuality_Cost7P) return 7;
  return std::nullopt;
}

bool CardManager::isCardOwned(int cardType, int cardId) const {
  if (cardType == E_CardType_Hero) return isHeroOwned(cardId);
  auto card = isCardUnlock(cardType, cardId);
  // Unlocked and owned differ: a host record with no copies and level 0 is unlocked but not owned,
  // while a card whose copies are used up stays owned through its level.
  return card && (card->Num > 0 || card->Lvl > 0);
}

std::optional<NativeCard> CardManager::isCardUnlock(int cardType, int cardId) const {
  return NativeCardManager::instance().getCardInfo(cardType, cardId);
}

bool CardManager::isHeroOwned(int heroId) const {
  return NativeHeroManager::instance().isHeroOwned(heroId);
}

int CardManager::getCardLevel(int cardType, int cardId) const {
  if (cardType == E_CardType_Hero) {
    auto hero = NativeHeroManager::instance().getHero(cardId);
    return hero ? hero->getLevel() : 0;
  }
  auto card = isCardUnlock(cardType, cardId);
  return card ? card->Lvl : 0;
}

// The index is a position in the present order, so the same index may name another card after a
// sort.
CardId CardManager::getCardIdByIndex(int index, int filter) const {
  if (filter == eCardQuality_All) {
    if (index < 1 || index > static_cast<int>(allCardsTable_.size())) return {};
    return splitCardKey(allCardsTable_[static_cast<size_t>(index - 1)]);
  }
  const bool byRarity = filter >= eCardQuality_Common && filter <= eCardQuality_Legend;
  int matches = 0;
  for (int64_t key : allCardsTable_) {
    const CardId card = splitCardKey(key);
    const StaticKeys& keys = staticKeys(key);
    // An empty cost bucket is unequal to every filter, so cards costing less than 1 never match a
    // cost filter.
    if (card.id <= 0 || (byRarity ? keys.quality != filter : keys.costBucket != filter)) continue;
    // The count reaches 1 at the first match, so an index of 0 or below finds nothing.
    if (++matches == index) return card;
  }
  return {};
}

// Returns a snapshot that later sorts do not touch. The test runs while the catalogue is being
// walked, so it must not sort or reset it.
std::vector<int64_t> CardManager::cardsWhere(const std::function<bool(CardId)>& keep) const {
  std::vector<int64_t> cards;
  for (int64_t key : allCardsTable_) {
    if (keep(splitCardKey(key))) cards.push_back(key);
  }
  return cards;
}

std::vector<int64_t> CardManager::getOwnCardTable() const {
  return cardsWhere([this](CardId card) { return isCardOwned(card.kind, card.id); });
}

std::vector<int64_t> CardManager::getNoOwnCardTable() const {
  return cardsWhere([this](CardId card) { return !isCardOwned(card.kind, card.id); });
}

// Cards that are not owned are included too; the current deck is looked up anew at each call.
std::vector<int64_t> CardManager::getAllCardNoFormation() const {
  const CardDataMng& decks = CardDataMng_getModule();
  return cardsWhere([&decks](CardId card) {
    return !decks.isCardInFormation(card.kind, card.id, decks.getCurFormationIdx());
  });
}

std::vector<int64_t> CardManager::getOwnCardNoFormationTable() const {
  const CardDataMng& decks = CardDataMng_getModule();
  return cardsWhere([this, &decks](CardId card) {
    return isCardOwned(card.kind, card.id) &&
           !decks.isCardInFormation(card.kind, card.id, decks.getCurFormationIdx());
  });
}

CardManager::CardNumInfo CardManager::getCardNumInfo() const {
  CardNumInfo info{static_cast<int>(allCardsTable_.size()), 0, 0};
  for (int64_t key : allCardsTable_) {
    const CardId card = splitCardKey(key);
    ++(isCardOwned(card.kind, card.id) ? info.owned : info.notOwned);
  }
  return info;
}

int CardManager::getCardQualityNums(int filter) const {
  auto found = cardQualityNums_.find(filter);
  return found == cardQualityNums_.end() ? 0 : found->second;
}

CardId CardManager::getHeroCardIdByIndex(int index) const {
  if (index < 1 || index > getHeroCardNums()) return {};
  return {E_CardType_Hero, heroCardIdTable_[static_cast<size_t>(index - 1)]};
}

bool CardManager::isCardUnlockByRule(int cardType, int cardId) const {
  StaticRecordPtr record = getCardStaticDB(cardType, cardId);
  if (!record) return false;
  auto conditions = record->getList("vecUnlockConditions");
  // A missing list counts the same as an empty one.
  if (!conditions || conditions->getSize() == 0) return true;
  for (int i = 0; i < conditions->getSize(); ++i) {
    StaticRecordPtr condition = conditions->at(i);
    // Null entries are skipped and meet nothing, so a list holding only nulls leaves the card
    // locked. With a building condition at level 3 while the building is at 2, and a dungeon
    // condition with a score of 1, the second one unlocks the card.
    if (condition && conditionMet(*condition)) return true;
  }
  return false;
}

void CardManager::checkUnlock() {
  // A copy: each unlock makes the host report it, which re-sorts the catalogue under the sweep.
  const std::vector<int64_t> catalogue = allCardsTable_;
  bool unlocked = false;
  for (int64_t key : catalogue) {
    const CardId card = splitCardKey(key);
    // The cheap host lookup comes first, so rules are evaluated only for cards still locked.
    if (isCardUnlock(card.kind, card.id) || !isCardUnlockByRule(card.kind, card.id)) continue;
    NativeCardManager::instance().unlockCard(card.kind, card.id);
    unlocked = true;
  }
  // Sorts after the sweep, when the unlocked state of all its cards is settled.
  if (unlocked) sortAllCards();
}

