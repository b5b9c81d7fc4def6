#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/StaticDataManager.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/CardManager/CardKeys.h"

// The player's decks (formations): MAX_FORMATION_NUM decks of card slots and a hero each, and
// the current deck. It takes them from the login data, answers every question about them, applies
// the edits of the deck editor and the hero list, fills free slots itself when the host reports a
// new card, and writes the two deck requests (no answer to either is read). Deck numbers are
// 1-based; the wire's deck index is 0-based.
class CardDataMng final : public Module {
 public:
  using Formation = Msg_Resp_PlayerDataBase::Formation;
  // One distinct card of a deck, with how many slots hold it; the list follows first appearance.
  struct FormationCard {
    int cardType{};
    uint32_t cardId{};
    int formationNum{};
    friend bool operator==(const FormationCard&, const FormationCard&) = default;
  };
  struct FormationNum {
    int count{};
    int maximum{};  // the static record's maxBattledTimes
    friend bool operator==(const FormationNum&, const FormationNum&) = default;
  };
  struct ReviveTime {
    int64_t secondsLeft{};
    int64_t fullMinutes{};  // of the hero level record for the hero's present level
    friend bool operator==(const ReviveTime&, const ReviveTime&) = default;
  };

  void defineGlobals() override;

  // --- Current deck --------------------------------------------------------------------------
  // An index outside 1 to MAX_FORMATION_NUM is logged and changes nothing. Sends nothing.
  void setCurFormationIdx(int index);
  int getCurFormationIdx() const { return current_; }
  uint32_t getCurHeroId() const { return getFormationHeroId(current_); }

  // --- Decks as received ---------------------------------------------------------------------
  // The records become the live decks (deck k at decks[k - 1]) and every card list is rebuilt;
  // binds the new-card broadcast.
  void initFormationCardInfos(std::vector<Formation> decks);
  void setBakFormationInfo(std::vector<Formation> decks);
  // The live decks, the very records the editor changes (not the backup).
  const std::vector<Formation>& getBakFormationInfo() const { return live_; }
  // Live decks := the backup, card lists rebuilt.
  void restoreBakFormationInfo();

  // --- Questions -----------------------------------------------------------------------------
  bool isCardInFormation(int kind, int64_t id, int deck) const;
  bool isHeroInFormation(uint32_t heroId) const { return heroId == getCurHeroId(); }
  // Filled slots of the live record: the slots before the first with kind or id 0.
  int getCardNumInFormation(int deck) const;
  int getDifCardNumInFormation(int deck) const;
  int getDifCardNumInCurFormation() const { return getDifCardNumInFormation(current_); }
  const std::vector<FormationCard>& getFormationInfos(int deck) const;
  // Entry n (from 1) of the deck's card list; zeros when the deck or the entry is missing.
  FormationCard getFormationCardInfo(int deck, int n) const;
  // The card in filled slot n (from 1) of the deck; none for an empty slot or a missing deck. A
  // deck may hold a card twice, so slots and card list entries need not line up.
  CardId getFormationSlotCard(int deck, int slot) const;
  FormationCard getCurFormationCardInfo(int n) const { return getFormationCardInfo(current_, n); }
  FormationNum getCardFormationNum(int deck, int kind, int64_t id) const;
  bool isCardFormationNumMax(int deck, int kind, int64_t id) const;
  uint32_t getFormationHeroId(int deck) const;
  bool isEmptyMainFormation() const;

  // --- Slots the barracks opens --------------------------------------------------------------
  // The barracks level record's E_Build_AtrType_BattleNum entry; 0 without one.
  int getCardSlotUnlockNum(int level) const;
  // At the barracks' present level (level 1 when the city has none).
  int getFormationNumTotal() const;
  // The barracks level that opens the slot; none for a slot no level opens.
  std::optional<int> getCardSlotUnlockNeedBarrackLvl(int slot);

  // --- Edits (nothing is sent) ---------------------------------------------------------------
  void changeCardFormationNum(int kind, int64_t id, int deck, std::optional<bool> lower = {});
  // Puts the card into slot `slot` (from 1): a filled slot takes it in place of its card, a slot
  // past the filled ones takes it at the first free slot, so the deck stays closed up. The card
  // list is rebuilt from the slots.
  void changeFormationCard(int deck, int slot, int kind, uint32_t id);
  // Inserts the card after the anchor card, first for anchor (0, 0); a card already in the deck
  // goes after the last filled slot.
  void addFormationCard(int deck, int kind, uint32_t id, int afterKind, uint32_t afterId);
  // Removes the last slot holding the card; later slots move up.
  void removeFormationCard(int deck, int kind, uint32_t id);
  // Fills the free slots with owned cards in catalogue order; whether any card was added.
  bool setFormationAuto(int deck);
  void setFormationHeroId(int deck, uint32_t heroId);

  // --- One card or hero ----------------------------------------------------------------------
  bool isCardOwned(int kind, int id) const;
  // A card key's (kind, id); (E_CardType_None, 0) without a tag.
  static CardId getCardTypeAndIdByTag(std::optional<int64_t> tag) {
    return tag ? splitCardKey(*tag) : CardId{};
  }
  StaticRecordPtr getCardStaticDB(int kind, int id) const;
  int getCardQuality(int kind, int id) const;  // 1 without a record
  std::string getCardName(int kind, int id) const;
  bool isHeroDie(std::optional<uint32_t> heroId) const;
  ReviveTime getHeroReviveTime(std::optional<uint32_t> heroId) const;
  // The combat power of an owned card: host formula 1, 2, 3 or 4 at its level for a white,
  // blue, purple or orange soldier, spell or battle building; 0 otherwise.
  double GetCardCombat(int cardType, int cardId) const;

  // --- Requests ------------------------------------------------------------------------------
  // Sends the deck's cards in slot order, empty slots closed up; the backup becomes a copy of the
  // live decks. A card id that the request's 16 bits cannot carry refuses the deck, logged.
  void requestSetForamtion(int deck);
  void requestSetFormationIdx() const;
  // The host's new-card broadcast: the free slots of every deck, behind its filled ones, take
  // owned cards not in it, in catalogue order, and each deck that took one is sent.
  void cardAdded();

 private:
  Formation* record(int deck);
  const Formation* record(int deck) const;
  void rebuildCardLists();
  static int slotsOf(const Formation& deck);  // slot positions within both arrays

  std::vector<Formation> live_;
  std::vector<Formation> backup_;
  std::vector<std::vector<FormationCard>> cardLists_;  // per deck
  std::vector<uint32_t> heroes_;                       // per deck, equal to the record's HeroID
  std::map<int, int> slotUnlockLevel_;                 // slot to barracks level, from static data
  int current_ = 1;
};

CardDataMng& CardDataMng_getModule();
void CardDataMng_CardAdded();
