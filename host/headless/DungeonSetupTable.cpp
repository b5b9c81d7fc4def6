/*
 * Builds a BattleSetup from one static record of a dungeon. readDungeonSetup copies the plain
 * numbers and lists through a SetupReader, which checks each list against the fixed capacity of
 * its target. A fault does not stop the reading: the reader keeps the first one, and the end of
 * readDungeonSetup decides once whether the set-up is returned or only the error.
 */
#include "host/headless/DungeonSetupTable.h"

#include <array>
#include <cstddef>
#include <memory>

#include "host/constants/Enums.h"
#include "host/constants/Sizes.h"

namespace {

// Reads one record's fields, keeping the first fault.
class SetupReader {
 public:
  explicit SetupReader(const StaticRecord& record) : record_(record) {}

  int number(const char* field) const { return static_cast<int>(record_.getInt(field)); }

  // The number list `field` into `into`, from entry 0; the rest stays 0.
  template <size_t N>
  void numbers(const char* field, std::array<int, N>& into) {
    const auto list = record_.getList(field);
    // A list that is too long is left out whole rather than cut off at N.
    if (!fits(field, list->getSize(), N)) return;
    for (int i = 0; i < list->getSize(); ++i) into[static_cast<size_t>(i)] = static_cast<int>(list->numberAt(i));
  }

  // The entries of the record list `field`, at most `capacity` of them, each given to `read`.
  template <class Read>
  void entries(const char* field, size_t capacity, Read read) {
    const auto list = record_.getList(field);
    if (!fits(field, list->getSize(), capacity)) return;
    for (int i = 0; i < list->getSize(); ++i) {
      // An entry that is no record is skipped but keeps its index, so the ones after it do not
      // move up.
      if (const auto entry = list->at(i)) read(static_cast<size_t>(i), *entry);
    }
  }

  void fault(std::string reason) {
    // Later faults are dropped, so the message names the earliest one in reading order.
    if (error_.empty()) error_ = std::move(reason);
  }
  const std::string& error() const { return error_; }

 private:
  bool fits(const char* field, int size, size_t capacity) {
    // Exactly full is allowed. Nine cards for a deck of 8 give "CardInfos1 holds 9 entries, the
    // set-up 8".
    if (size <= static_cast<int>(capacity)) return true;
    fault(std::string(field) + " holds " + std::to_string(size) + " entries, the set-up " +
          std::to_string(capacity));
    return false;
  }

  // Held by reference: the record must outlive the reader.
  const StaticRecord& record_;
  std::string error_;
};

int entryNumber(const StaticRecord& entry, const char* field) { return static_cast<int>(entry.getInt(field)); }

// A deck of the table: its cards in slot order, the slots after them empty.
void readDeck(SetupReader& in, const char* field, std::vector<BattleSetup::Card>& deck) {
  // Sizing the deck first makes every slot that entries can hand out, 0 to 7, a valid index.
  deck.assign(MAX_DUNGEON_CARD_NUM, {});
  in.entries(field, MAX_DUNGEON_CARD_NUM, [&](size_t slot, const StaticRecord& card) {
    // Values fill the card by position, so their order must follow the member order of
    // BattleSetup::Card.
    deck[slot] = {entryNumber(card, "BaseID"), entryNumber(card, "CardType"), entryNumber(card, "Lvl")};
  });
}

void readLanes(SetupReader& in, BattleSetup& s) {
  struct Lane {
    std::array<int, MAX_SENDTROOPS_TIME_NUM>* times;
    int* gridX;
    int* gridY;
  };
  // The place in the record's list picks the lane: entry 0 is the centre, 1 the first edge, 2 the
  // second. The pointers lead straight into the caller's set-up.
  const std::array<Lane, 3> lanes = {Lane{&s.EnemyCenterTime, &s.EnemyCenterGridX, &s.EnemyCenterGridY},
                                     Lane{&s.EnemyEdge1Time, &s.EnemyEdge1GridX, &s.EnemyEdge1GridY},
                                     Lane{&s.EnemyEdge2Time, &s.EnemyEdge2GridX, &s.EnemyEdge2GridY}};
  in.entries("lanes", lanes.size(), [&](size_t i, const StaticRecord& entry) {
    const Lane& lane = lanes[i];
    *lane.gridX = entryNumber(entry, "GridX");
    *lane.gridY = entryNumber(entry, "GridY");
    const auto times = entry.getList("Time");
    // This list sits inside an entry, so its length is checked here and the fault counts lanes
    // from 1: eleven seconds in entry 1 read "lane 2 holds 11 wave seconds, the set-up 10".
    if (times->getSize() > MAX_SENDTROOPS_TIME_NUM) {
      in.fault("lane " + std::to_string(i + 1) + " holds " + std::to_string(times->getSize()) +
               " wave seconds, the set-up " + std::to_string(MAX_SENDTROOPS_TIME_NUM));
      // Leaves only this lane's callback; the remaining lanes are still read.
      return;
    }
    // Seconds beyond the list's end keep the value the set-up started with.
    for (int t = 0; t < times->getSize(); ++t) (*lane.times)[static_cast<size_t>(t)] = static_cast<int>(times->numberAt(t));
  });
}

}  // namespace

std::optional<BattleSetup> readDungeonSetup(const StaticRecord& record, int dungeonId, std::string& error) {
  SetupReader in(record);
  BattleSetup s;
  s.DungeonID = dungeonId;
  s.DungeonType = in.number("DungeonType");
  // Only these two kinds are accepted; any other number refuses the whole record, even if the rest
  // is sound.
  if (s.DungeonType != E_DungeonType_HS && s.DungeonType != E_DungeonType_TD) {
    in.fault("DungeonType " + std::to_string(s.DungeonType) + " is no battle kind");
  }
  s.OnlineDungeon = in.number("OnlineDungeon");
  s.WinType = in.number("WinType");
  s.BattleTime = in.number("BattleTime");
  s.CountDownTime = in.number("CountDownTime");
  s.CDMRSpdScale = in.number("CDMRSpdScale");
  s.HomeIsBurn = in.number("HomeIsBurn");
  s.IsCanOpenSendRect = in.number("IsCanOpenSendRect");
  s.AIIntelligence = in.number("AIIntelligence");
  s.SendHeartbead = in.number("SendHeartbead");

  in.numbers("IsCardCycle", s.IsCardCycle);
  in.numbers("MaxMana", s.MaxMana);
  in.numbers("InitialMana", s.InitialMana);
  in.numbers("ManaRecoverSpeed", s.ManaRecoverSpeed);

  // The record fills decks 1 and 2, and heroes use the same two indices. Deck 0 gets empty cards
  // so that all three have the same length.
  s.CardInfos[0].assign(MAX_DUNGEON_CARD_NUM, {});
  readDeck(in, "CardInfos1", s.CardInfos[1]);
  readDeck(in, "CardInfos2", s.CardInfos[2]);
  s.HeroID[1] = in.number("HeroID1");
  s.HeroLvl[1] = in.number("HeroLvl1");
  s.HeroID[2] = in.number("HeroID2");
  s.HeroLvl[2] = in.number("HeroLvl2");

  in.numbers("AIScriptID", s.AIScriptID);
  // One default card is spread over parallel arrays, so the same i must be used in each of them.
  in.entries("DefaultCards", MAX_DEFAULT_SEND_CARDNUM, [&](size_t i, const StaticRecord& card) {
    // Also filled by position, but with CardType ahead of BaseID, the reverse of a deck card.
    s.DefaultCardInfos[i] = {entryNumber(card, "CardType"), entryNumber(card, "BaseID"), entryNumber(card, "Lvl")};
    s.DefaultCardCamp[i] = entryNumber(card, "Camp");
    s.DefaultCardGridX[i] = entryNumber(card, "GridX");
    s.DefaultCardGridY[i] = entryNumber(card, "GridY");
  });
  readLanes(in, s);
  in.entries("SpecialTimeCards", MAX_DUNGEON_SPECAILTIME_CARDNUM, [&](size_t i, const StaticRecord& drop) {
    // The seven values are positional as well: camp, card type, base id, level, time, then the
    // grid position.
    s.SpecialTimeCardInfos[i] = {entryNumber(drop, "Camp"),    entryNumber(drop, "CardType"),
                                 entryNumber(drop, "CardBaseID"), entryNumber(drop, "CardLvl"),
                                 entryNumber(drop, "Time"),    entryNumber(drop, "GridX"),
                                 entryNumber(drop, "GridY")};
  });

  // The single exit for faults: a partly filled set-up never reaches the caller, and `error` is
  // left untouched on success.
  if (!in.error().empty()) {
    error = in.error();
    return std::nullopt;
  }
  return s;
}
