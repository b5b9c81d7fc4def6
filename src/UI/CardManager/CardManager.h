#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/StaticDataManager.h"
#include "src/Enum.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/ResourceCost.h"

// The card catalogue: every card the deck editor shows (spells, soldiers and battle buildings
// whose record is shown in the card room) in catalogue order, and every hero in hero order;
// with the answers about one card that nearly every screen asks. Ownership, copies, levels and
// the unlocked mark are the host's card and hero stores', read afresh at every question; the
// module keeps only the ordered lists and the counters taken when they were built.
class CardManager final : public Module {
 public:
  // Builds the catalogue and binds the broadcasts that can unlock a card.
  bool initialise() override;
  void defineGlobals() override;

  // --- Card identity and static data ---------------------------------------------------------
  // (key mod 1000, key / 1000); none gives (E_CardType_None, 0).
  static CardId getCardTypeAndId(std::optional<int64_t> key) {
    return key ? splitCardKey(*key) : CardId{};
  }
  // The static record of a soldier, spell, battle building or hero; none for any other kind or
  // an id without a record.
  StaticRecordPtr getCardStaticDB(int cardType, int cardId) const;
  StaticRecordPtr getCardRecord(int cardType, int cardId) const {
    return getCardStaticDB(cardType, cardId);
  }
  bool isCardExist(int cardType, int cardId) const { return getCardStaticDB(cardType, cardId) != nullptr; }
  // `UseMana` of a soldier, spell or battle building; 0 for a hero, another kind or no record.
  int getCardCost(int cardType, int cardId) const;
  // byRarity: the record's `Quality`. Otherwise the cost bucket of `UseMana` (none below 1),
  // and for a hero its `UseMana` itself. None without a record.
  std::optional<int> getCardQuality(int cardType, int cardId, bool byRarity = false) const;
  // A mana cost's bucket eCardQuality_Cost1 .. eCardQuality_Cost7P; none below 1.
  static std::optional<int> getFilterTypeByCost(int cost);
  // 1 to 6 for eCardQuality_Cost1 .. _Cost6, 7 for eCardQuality_Cost7P; none otherwise.
  static std::optional<int> getCostByFilterType(int filter);

  // --- Host state ---------------------------------------------------------------------------
  // A hero: the hero store's owned flag; another card: it has copies or a level.
  bool isCardOwned(int cardType, int cardId) const;
  // The host's record of the card; none while it is locked.
  std::optional<NativeCard> isCardUnlock(int cardType, int cardId) const;
  bool isHeroOwned(int heroId) const;
  // A hero's level from the hero store, another card's from its record; 0 without one.
  int getCardLevel(int cardType, int cardId) const;

  // A mark that moves whenever the player's cards may have changed: a card added or unlocked, a
  // level the client stored, the catalogue built, sorted or emptied. Figures worked out over the
  // whole catalogue are kept until it moves.
  unsigned cardsRevision() const { return cardsRevision_; }
  void noteCardsChanged();

  // --- Catalogue and hero list -------------------------------------------------------------
  int getAllCardNums() const { return totalCardNums_; }
  // The index-th card (from 1) of the catalogue, or with a rarity or cost filter the index-th
  // card matching it; (E_CardType_None, 0) past the end.
  CardId getCardIdByIndex(int index, int filter = eCardQuality_All) const;
  const std::vector<int64_t>& getAllCardTable() const { return allCardsTable_; }
  // Card keys in catalogue order: owned, not owned, not in the current deck, owned and not in
  // the current deck.
  std::vector<int64_t> getOwnCardTable() const;
  std::vector<int64_t> getNoOwnCardTable() const;
  std::vector<int64_t> getAllCardNoFormation() const;
  std::vector<int64_t> getOwnCardNoFormationTable() const;
  struct CardNumInfo {
    int total{}, owned{}, notOwned{};
    friend bool operator==(const CardNumInfo&, const CardNumInfo&) = default;
  };
  CardNumInfo getCardNumInfo() const;  // counted now
  // The counters taken when the catalogue was built: per rarity or cost bucket, not owned,
  // owned (the build's count minus what addOwnedCardNums took off).
  int getCardQualityNums(int filter) const;
  int getUnownedCardNums() const { return unOwnedCardNums_; }
  int getOwnedCardNums() const { return totalCardNums_ - unOwnedCardNums_; }
  void addOwnedCardNums() { --unOwnedCardNums_; }
  int getHeroCardNums() const { return static_cast<int>(heroCardIdTable_.size()); }
  // (E_CardType_Hero, id) of the index-th hero (from 1); (E_CardType_None, 0) past the end.
  CardId getHeroCardIdByIndex(int index) const;
  // Owned cards first, then unlocked ones, then by static `sortID`.
  void sortAllCards();

  // --- Unlocking -----------------------------------------------------------------------------
  // The card's static unlock conditions: any one met is enough; no conditions is unlocked; an
  // unknown condition kind counts as met. No record: not unlocked.
  bool isCardUnlockByRule(int cardType, int cardId) const;
  // Unlocks in the host's card store every catalogue card still locked whose rule holds, and
  // sorts once afterwards when one was unlocked.
  void checkUnlock();

  // --- Level-up rules ------------------------------------------------------------------------
  struct LevelUpNeed {
    int have{}, need{};
    friend bool operator==(const LevelUpNeed&, const LevelUpNeed&) = default;
  };
  // Copies held and the level record's `sameCard`; for a hero, the player's blackwater and the
  // record's blackwater cost. At `level`, or the current level.
  LevelUpNeed getCardLevelUpNeed(int cardType, int cardId, std::optional<int> level = {}) const;
  // The first cost entry of the current level record, whatever its resource; 0 without.
  int getCardLevelUpCost(int cardType, int cardId) const;
  int getHeroLevelUpNeedGold(int heroId, int level) const;
  int getCardLevelUpExp(int cardType, int cardId) const;
  // No level record for the level after the current one; false for other kinds.
  bool isCardMaxLevel(int cardType, int cardId) const;
  // The level-up of a card from its current level. Card level-ups complete at once, so the
  // running upgrade is always none.
  struct CardLevelupInfo {
    std::optional<std::vector<ResourceCost>> costs;  // of the level record; absent without one
    std::optional<NativeCard> card;                  // the host's record of the card
    StaticRecordPtr staticRecord;
    StaticRecordPtr levelRecord;
    int64_t levelUpTime = 0;  // the level record's time field
    int upgradingCardId = 0;
    int64_t upgradeLeftTime = 0;
    int upgradingCardType = E_CardType_None;
  };
  CardLevelupInfo getCardLevelupInfo(int cardType, int cardId) const;
  int64_t getUpgradingLeftTime() const { return 0; }
  CardId getUpgradingCardTypeAndId() const { return {}; }
  // Owned catalogue cards whose need is above 0 and met.
  int getCanUpSoilderNums() const;
  int getCanUpHeroNums() const { return 0; }
  std::string getCardTypeDesc(int cardType, int cardId) const;  // the kind name
  std::string getCardIntroduce(int cardType, int cardId) const;  // the description
  int getHeroState(int heroId) const;                            // a HeroState
  // The first hero in hero order that is levelling; 0 when none.
  int isHeroLvlUp() const;
  // The text of the last building, dungeon or arena condition of the hero; "" without one.
  std::string getHeroUnlockResume(int heroId) const;
  int getHeroSkillId(int heroId) const;

  // --- Property rows -------------------------------------------------------------------------
  // A number or a text.
  using PropertyValue = std::variant<double, std::string>;
  struct CardProperty {
    bool shown = false;
    std::string icon;  // image path
    std::string name;
    PropertyValue value = 0.0;
    PropertyValue next = 0.0;  // at the next level; 0 at the maximum level
    bool isTime = false;       // the value is a duration in seconds
    std::string bonus;         // heroes: the talent bonus text
  };
  // The n-th shown row (from 1) of the card at `level` (the current level when absent).
  CardProperty getCardProperty(int cardType, int cardId, int n,
                               std::optional<int> level = {}) const;

  // --- Older line-up -------------------------------------------------------------------------
  // One line-up per FormationType, kept beside the live decks and never written over them: a
  // card may stand in it several times, up to its static `maxBattledTimes`.
  struct BattledCards {
    std::vector<int64_t> cardKeys;   // card keys, each card once, in the order they joined
    std::map<int64_t, int> counts;   // copies of each key in the line-up
    std::vector<int64_t> unBattled;  // catalogue keys not in it; taken-down keys appended
    uint32_t HeroID{};
    uint32_t ItemID{};
  };
  static constexpr int kFormationKinds = 3;  // FormationType.Attack to FormationType.Reserve

  // Rebuilds each line-up from the formation at the same position (line-up t at
  // formations[t - 1]; a line-up without one is empty), then the lists of cards outside them.
  void setBattledCardInfo(const std::vector<Msg_Resp_PlayerDataBase::Formation>& formations);
  // The line-up of FormationType 1 to kFormationKinds; an empty one for any other value.
  const BattledCards& battledCards(int formationKind) const;
  // Each line-up's outside list becomes the catalogue less one occurrence of each of its keys.
  void initializeUnbattledCard();
  void removeUnBattledCardData(int formationKind, int64_t key);  // its first occurrence
  void addUnBattledCardData(int formationKind, int64_t key);     // appended
  int getBattledCardNums(int formationKind) const;      // copies in the line-up
  int getBattledCardTypeNums(int formationKind) const;  // distinct cards in it
  struct BattledTimes {
    int times{};    // copies in the line-up
    int maximum{};  // the static `maxBattledTimes`; 0 without a record
    friend bool operator==(const BattledTimes&, const BattledTimes&) = default;
  };
  BattledTimes getCardBattledTimes(int formationKind, int cardType, int cardId) const;
  int getUnbattledCardNums(int formationKind) const { return getAllCardNums() - getBattledCardNums(formationKind); }
  // Each distinct card's cost once, over the copies, as "%.1f"; "0.0" for an empty line-up.
  std::string getBattledCardCostAverage(int formationKind) const;
  bool isCardBattled(int formationKind, int cardType, int cardId) const;
  // The index-th (from 1) entry of the line-up, or of the outside list; (None, 0) past the end.
  CardId getBattledCardIdByIndex(int formationKind, int index) const;
  CardId getUnbattledCardIdByIndex(int formationKind, int index) const;
  CardId getBattledHeroId(int formationKind) const { return {E_CardType_Hero, static_cast<int>(battledCards(formationKind).HeroID)}; }
  // The camp's level record's battle-number entry; the host's MAX_DUNGEON_CARD_NUM without one.
  int getBattledMaxNums() const;
  // Adds one copy of a card; a replaced card (kind and id above 0, in the line-up) is taken
  // down first, and stays in when the new card is refused. True when the copy was added.
  bool setCardBattle(int formationKind, int cardType, int cardId, int replacedType = 0, int replacedId = 0);
  // Fills the free places with owned cards in catalogue order, each up to its maximum.
  void setCardBattleAuto(int formationKind);
  // Takes one copy off; the last copy leaves the line-up for the end of the outside list. A card
  // not in the line-up changes nothing.
  void downCardFromBattle(int formationKind, int cardType, int cardId);
  void setHeroBattle(int formationKind, int heroId);
  void downHeroFromBattle(int formationKind) { setHeroBattle(formationKind, 0); }
  bool isHeroBattled(int formationKind, int heroId) const {
    return heroId > 0 && battledCards(formationKind).HeroID == static_cast<uint32_t>(heroId);
  }
  bool isHeroBattledAllFormation(int heroId) const;
  // Sends the whole line-up under the line-up's own message id, never the deck request.
  void requestCardBattle(int formationKind) const;

  // Empties the catalogue, the hero list, the line-ups and the counters (the return to login).
  void resetData();

 private:
  void buildCatalogue();
  std::vector<int64_t> cardsWhere(const std::function<bool(CardId)>& keep) const;  // in order

  // What the catalogue orders and filters by, read from the static records once at build.
  struct StaticKeys {
    int quality{};
    std::optional<int> costBucket;
    int sortID{};
  };
  const StaticKeys& staticKeys(int64_t key) const;

  std::vector<int64_t> allCardsTable_;
  std::unordered_map<int64_t, StaticKeys> staticKeys_;  // by card key
  std::vector<int> heroCardIdTable_;
  int totalCardNums_ = 0;
  int unOwnedCardNums_ = 0;
  unsigned cardsRevision_ = 0;
  std::map<int, int> cardQualityNums_;  // by rarity and by cost bucket
  BattledCards* lineUp(int formationKind);  // null, with a log line, for an unknown kind
  std::array<BattledCards, kFormationKinds> battled_{};
};

CardManager& CardManager_getModule();
void CardManager_resetData();
