/*
 * Tests the player's decks through CardDataMng: records loaded with initFormationCardInfos are
 * read back as card lists, edited in place, filled automatically and sent to the server. A Harness
 * comes first in each test, because the tables, the server replies and the recorded sends go
 * through it. Decks are numbered from 1 in the calls but from 0 in the requests and in the vector
 * of records. The Decks fixture adds a barracks and a small soldier catalogue, which limit the
 * slots and the copies a deck takes. Expected requests are built byte by byte and compared with
 * what the headless network recorded.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/CardManager/CardManager.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/StaticTables.h"
#include "support/ServerSends.h"

namespace {

constexpr int kSoldier = E_CardType_Soldier, kSpell = E_CardType_Skill;
using Card = CardDataMng::FormationCard;
using Slots = std::vector<std::pair<uint8_t, uint32_t>>;

// A deck record as the login data carries it: MAX_DUNGEON_CARD_NUM slots.
CardDataMng::Formation deck(const Slots& slots, uint32_t hero = 0) {
  // Both arrays get their full length first, so slots the caller leaves out stay at kind 0 and id
  // 0, which reads as empty. Callers pass at most MAX_DUNGEON_CARD_NUM pairs; the loop does not
  // check it.
  CardDataMng::Formation d;
  d.Type.assign(MAX_DUNGEON_CARD_NUM, 0);
  d.ID.assign(MAX_DUNGEON_CARD_NUM, 0);
  for (size_t i = 0; i < slots.size(); ++i) d.Type[i] = slots[i].first, d.ID[i] = slots[i].second;
  d.HeroID = hero;
  return d;
}

// The barracks opens 4, 4 and 6 slots at levels 1 to 3; four catalogue soldiers (two copies
// allowed each) of which the player owns 1001, 1002 and 1003.
struct Decks {
  explicit Decks(int barracksLevel = 1) {
    // Only the entry of resource type 1 carries the slot count, so it has to be found by its type
    // and not by its place: level 1 has 9,1 first and 1,4 second and opens four slots, while level
    // 4 has just 9,5 and opens none.
    setTable(h, "buildLvl",
             "id\tlevel\tvecValue1{resourceType,nums}\n"
             "2\t1\t9,1;1,4\n"
             "2\t2\t1,4\n"
             "2\t3\t1,6\n"
             "2\t4\t9,5\n");
    // maxBattledTimes is the number of copies one deck may hold, and sortID gives the order in
    // which automatic filling goes through the cards.
    setTable(h, "soldier",
             "id\tisCard\tQuality\tUseMana\tsortID\tmaxBattledTimes\tnameId\n"
             "1001\t1\t1\t2\t1\t2\t501\n"
             "1002\t1\t2\t3\t2\t2\t502\n"
             "1003\t1\t3\t4\t3\t2\t503\n"
             "1004\t1\t4\t5\t4\t2\t504\n");
    // The third argument is the card's level. 1004 gets no such reply, so filling passes over it
    // even where a slot is free.
    for (int id : {1001, 1002, 1003}) h.deliver(login_replies::cardOwned(kSoldier, id, 1, 1));
    server_sends::sendCity(h, {server_sends::building(E_BuildType_Barracks, barracksLevel)});
  }
  CardDataMng& decks() { return CardDataMng_getModule(); }
  Harness h;
};

// Lowest byte first, and what lies above the given width is dropped: 0x0203 in two bytes becomes
// 03 02.
void putLE(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The fields of a set-formation request: index, the kinds, the ids, hero, tower id and kind.
std::vector<uint8_t> deckRequest(uint8_t index, const Slots& cards, uint32_t hero) {
  // Kinds and ids are written as two whole arrays padded with zeros, so a request has the same
  // length whatever the deck holds: 8 bytes plus 3 for each of the MAX_DUNGEON_CARD_NUM slots.
  std::vector<uint8_t> out{index};
  for (int i = 0; i < MAX_DUNGEON_CARD_NUM; ++i) out.push_back(i < static_cast<int>(cards.size()) ? cards[i].first : 0);
  // An id has two bytes here, which makes 65535 the largest card id a request can carry.
  for (int i = 0; i < MAX_DUNGEON_CARD_NUM; ++i) putLE(out, i < static_cast<int>(cards.size()) ? cards[i].second : 0, 2);
  putLE(out, hero, 4);
  putLE(out, 0, 2);
  out.push_back(0);
  return out;
}

// The fields start behind the first six bytes of the payload, so the payload must have at least
// that many.
std::vector<uint8_t> fieldsOf(const HeadlessNetWorker::Sent& sent) {
  return {sent.payload.begin() + 6, sent.payload.end()};
}

}  // namespace

TEST(CardDataMng, DecksAreClosedUpOverEmptySlotsAndFoldIntoCardLists) {
  Harness h;
  CardDataMng& decks = CardDataMng_getModule();
  // Kind and id together make a card: in deck 1, kind 1 id 10 stands in slots 1 and 3 and folds
  // into one entry with count 2 at its first place, while kind 2 id 10 stays apart. With the fifth
  // slot empty, five cards in four entries remain.
  decks.initFormationCardInfos({
      deck({{1, 10}, {2, 10}, {1, 10}, {3, 30}, {0, 0}, {1, 40}}, 501),
      deck({{0, 5}, {2, 0}}),
      deck({{2, 7}, {2, 7}, {2, 0}, {2, 9}}, 502),
  });
  // No deck has been chosen yet, so the first one is current.
  EXPECT_EQ(decks.getCurFormationIdx(), 1);
  // Empty slots (no kind, or a kind without an id) are closed up as the decks are read.
  EXPECT_EQ(decks.getFormationInfos(1), (std::vector<Card>{{1, 10, 2}, {2, 10, 1}, {3, 30, 1}, {1, 40, 1}}));
  EXPECT_EQ(decks.getCardNumInFormation(1), 5);
  EXPECT_EQ(decks.getDifCardNumInFormation(1), 4);
  EXPECT_EQ(decks.getCurHeroId(), 501u);
  // Deck 2 has a kind 0 with an id and a kind 2 without one; either zero is enough to make a slot
  // empty.
  EXPECT_EQ(decks.getCardNumInFormation(2), 0);
  EXPECT_EQ(decks.getFormationInfos(3), (std::vector<Card>{{2, 7, 2}, {2, 9, 1}}));
  EXPECT_EQ(decks.getFormationHeroId(3), 502u);
  // The second number is a place in the folded list, counted from 1. Deck 1 has five cards but
  // four entries, so place 5 is already past the end.
  for (auto [d, n] : {std::pair{1, 0}, {1, 5}, {0, 1}, {MAX_FORMATION_NUM + 1, 1}}) {
    EXPECT_EQ(decks.getFormationCardInfo(d, n), Card{}) << d << "," << n;
  }
  EXPECT_FALSE(decks.isCardInFormation(1, 10, MAX_FORMATION_NUM + 1));
  EXPECT_TRUE(decks.isEmptyMainFormation() == false);
  // The main deck is whichever one is current, so the answer changes once the empty deck 2 is
  // chosen.
  decks.setCurFormationIdx(2);
  EXPECT_TRUE(decks.isEmptyMainFormation());
}

TEST(CardDataMng, DeckIndexOutsideTheDecksIsLoggedAndIgnored) {
  Harness h;
  CardDataMng& decks = CardDataMng_getModule();
  decks.setCurFormationIdx(2);
  // 0 and MAX_FORMATION_NUM + 1 lie just outside the two ends. 256 does not fit a byte, and the
  // log has to name it whole, so the check comes before any narrowing.
  for (int index : {0, MAX_FORMATION_NUM + 1, 256}) {
    decks.setCurFormationIdx(index);
    EXPECT_EQ(decks.getCurFormationIdx(), 2) << index;
  }
  EXPECT_TRUE(h.logged("no deck 256"));
}

TEST(CardDataMng, EditsChangeTheLiveDecksAndRestoreGivesTheBackupBack) {
  Decks t;
  auto& decks = t.decks();
  const std::vector<CardDataMng::Formation> login = {deck({{kSoldier, 1001}}, 7)};
  decks.initFormationCardInfos(login);
  // This is the state restoreBakFormationInfo returns to below, so the edits in between must not
  // reach it.
  decks.setBakFormationInfo(login);
  // A slot past the filled ones is the first free one: the deck stays closed up.
  decks.changeFormationCard(1, 5, kSoldier, 1002);
  decks.setFormationHeroId(1, 9);
  // What the combat sums read is the edited deck, before it is sent.
  EXPECT_EQ(decks.getBakFormationInfo()[0].ID[1], 1002u);
  // In spite of its name, getBakFormationInfo answers with the edited decks here; the kept copy
  // shows only after the restore.
  EXPECT_EQ(decks.getBakFormationInfo()[0].HeroID, 9u);
  EXPECT_EQ(decks.getCurFormationCardInfo(2), (Card{kSoldier, 1002, 1}));
  // Undoes both edits at once, the added card 1002 and the hero changed from 7 to 9.
  decks.restoreBakFormationInfo();
  EXPECT_EQ(decks.getFormationInfos(1), (std::vector<Card>{{kSoldier, 1001, 1}}));
  EXPECT_EQ(decks.getCurHeroId(), 7u);
}

TEST(CardDataMng, SlotsOpenedByTheBarracksLevels) {
  Decks t;
  auto& decks = t.decks();
  EXPECT_EQ(decks.getCardSlotUnlockNum(1), 4);
  EXPECT_EQ(decks.getCardSlotUnlockNum(3), 6);
  EXPECT_EQ(decks.getCardSlotUnlockNum(4), 0) << "no slot entry";
  EXPECT_EQ(decks.getCardSlotUnlockNum(9), 0) << "no record";
  // The search runs the other way here, from a slot to the lowest level that opens it. Levels 1
  // and 2 both open four slots, so slot 5 has to wait for level 3 and its six.
  for (auto [slot, level] : {std::pair{1, 1}, {4, 1}, {5, 3}, {6, 3}}) {
    EXPECT_EQ(decks.getCardSlotUnlockNeedBarrackLvl(slot), level) << slot;
  }
  // No level in the table opens more than six slots, so slot 7 has no answer at all, which callers
  // must tell apart from a level.
  EXPECT_EQ(decks.getCardSlotUnlockNeedBarrackLvl(7), std::nullopt);
  EXPECT_EQ(decks.getFormationNumTotal(), 4);
  t.h.host().buildings().buildings.clear();
  EXPECT_EQ(decks.getFormationNumTotal(), 4) << "no barracks counts as level 1";
}

TEST(CardDataMng, ChangedDeckIsSentInSlotOrderWithGapsClosed) {
  Decks t;
  auto& decks = t.decks();
  // The bytes of 0x0203 and of 0x01020304 all differ within each value, so a wrong byte order or
  // width would show in the comparison. Card 0x0203 has no soldier record: loading and sending a
  // deck do not need one.
  CardDataMng::Formation gap = deck({{kSoldier, 1001}, {0, 0}, {kSoldier, 0x0203}}, 0x01020304);
  gap.Type.resize(4), gap.ID.resize(4);  // shorter arrays: the rest goes out as zeros
  decks.initFormationCardInfos({deck({}), gap});
  // Deck 2 goes out with index 1. Its empty second slot is gone, so 0x0203 follows 1001 directly.
  decks.requestSetForamtion(2);
  ASSERT_EQ(t.h.net().sent().size(), 1u);
  EXPECT_EQ(t.h.net().sent()[0].id(), _MSG_REQUEST_SET_FORMATION);
  EXPECT_EQ(fieldsOf(t.h.net().sent()[0]),
            deckRequest(1, {{kSoldier, 1001}, {kSoldier, 0x0203}}, 0x01020304));
  // The backup is what was sent.
  decks.changeFormationCard(2, 1, kSoldier, 1003);
  // Sending replaced the backup without a call to setBakFormationInfo, so this undoes only the
  // change made after the send.
  decks.restoreBakFormationInfo();
  EXPECT_EQ(decks.getFormationCardInfo(2, 1), (Card{kSoldier, 1001, 1}));

  // The number itself is a valid deck, but only two records were loaded.
  decks.requestSetForamtion(MAX_FORMATION_NUM);
  EXPECT_EQ(t.h.net().sent().size(), 1u) << "a deck without a record sends nothing";
}

TEST(CardDataMng, CardIdBeyondTheRequestRefusesThatDeck) {
  Decks t;
  auto& decks = t.decks();
  // Cut to two bytes, 65536 would go out as 0, an empty slot. The whole deck is held back instead,
  // including its valid first card, while deck 2 with the largest fitting id can still be sent.
  decks.initFormationCardInfos({deck({{kSoldier, 1001}, {kSpell, 65536}}), deck({{kSpell, 65535}})});
  decks.requestSetForamtion(1);
  EXPECT_TRUE(t.h.net().sent().empty());
  EXPECT_TRUE(t.h.logged("card id 65536 of deck 1 does not fit"));
  decks.requestSetForamtion(2);
  ASSERT_EQ(t.h.net().sent().size(), 1u);
  EXPECT_EQ(fieldsOf(t.h.net().sent()[0]), deckRequest(1, {{kSpell, 65535}}, 0));
}

TEST(CardDataMng, CurrentDeckRequestCarriesTheIndexFromZero) {
  Harness h;
  // No decks were loaded, so the choice is checked against the range of deck numbers and not
  // against the records.
  CardDataMng_getModule().setCurFormationIdx(3);
  CardDataMng_getModule().requestSetFormationIdx();
  ASSERT_EQ(h.net().sent().size(), 1u);
  EXPECT_EQ(h.net().sent()[0].id(), _MSG_REQUEST_SET_CUR_FORMATION);
  EXPECT_EQ(fieldsOf(h.net().sent()[0]), std::vector<uint8_t>{2});
}

TEST(CardDataMng, InsertRemoveAndAutomaticFilling) {
  Decks t;
  auto& decks = t.decks();
  decks.initFormationCardInfos({deck({{kSoldier, 1001}, {kSoldier, 1002}})});
  // The last two arguments name the card to insert behind: 1003 goes after 1001 and pushes 1002
  // back by one slot.
  decks.addFormationCard(1, kSoldier, 1003, kSoldier, 1001);
  EXPECT_EQ(decks.getFormationInfos(1),
            (std::vector<Card>{{kSoldier, 1001, 1}, {kSoldier, 1003, 1}, {kSoldier, 1002, 1}}));
  // One of the four slots is still free, so it is the unknown anchor alone that keeps 1004 out;
  // the card is not put at the end instead.
  decks.addFormationCard(1, kSoldier, 1004, kSoldier, 4242);
  EXPECT_FALSE(decks.isCardInFormation(kSoldier, 1004, 1)) << "an anchor the deck lacks leaves it out";
  // An anchor of 0 and 0 asks for no particular place. The deck now has both allowed copies of
  // 1002, so count and limit are 2.
  decks.addFormationCard(1, kSoldier, 1002, 0, 0);
  EXPECT_EQ(decks.getCardFormationNum(1, kSoldier, 1002), (CardDataMng::FormationNum{2, 2}));
  EXPECT_TRUE(decks.isCardFormationNumMax(1, kSoldier, 1002));
  EXPECT_EQ(decks.getCardNumInFormation(1), 4);
  decks.addFormationCard(1, kSoldier, 1004, 0, 0);
  EXPECT_EQ(decks.getCardNumInFormation(1), 4) << "the four usable slots are full";

  // Three calls for two copies: once the card is gone, a further call leaves the deck as it is.
  decks.removeFormationCard(1, kSoldier, 1002);
  decks.removeFormationCard(1, kSoldier, 1002);
  decks.removeFormationCard(1, kSoldier, 1002);
  EXPECT_EQ(decks.getFormationInfos(1), (std::vector<Card>{{kSoldier, 1001, 1}, {kSoldier, 1003, 1}}));
  EXPECT_EQ(decks.getBakFormationInfo()[0].ID[1], 1003u) << "later slots moved up";

  // Two free slots: the owned cards in catalogue order, each up to its allowed copies.
  EXPECT_TRUE(decks.setFormationAuto(1));
  // 1001 had one of its two copies in the deck, so the fill may add just one more and goes on to
  // another card for the last slot.
  EXPECT_EQ(decks.getCardNumInFormation(1), 4);
  EXPECT_EQ(decks.getCardFormationNum(1, kSoldier, 1001).count, 2);
  EXPECT_FALSE(decks.setFormationAuto(1)) << "full";
  EXPECT_TRUE(t.h.net().sent().empty()) << "edits send nothing";
}

TEST(CardDataMng, NewCardFillsTheFreeSlotsOfEveryDeckAndSendsEachOnce) {
  struct Case {
    const char* name;
    int barracksLevel;
    std::vector<CardDataMng::Formation> decks;
    std::vector<std::vector<uint8_t>> sent;
  };
  // Four cards fill a deck at barracks level 1. 1004 is among them although the player does not
  // own it: loaded decks are taken as they come.
  const Slots full = {{kSoldier, 1001}, {kSoldier, 1002}, {kSoldier, 1003}, {kSoldier, 1004}};
  // Each deck with room gets the owned cards it lacks, in catalogue order and one copy each, and
  // is sent once if it changed. In the first case 1002 is joined by 1001 and 1003 and the fourth
  // slot stays empty, although second copies would be allowed; setFormationAuto does add those.
  for (const Case& c : {
           Case{"two decks with room", 1,
                {deck({{kSoldier, 1002}}, 5), deck(full), deck({})},
                {deckRequest(0, {{kSoldier, 1002}, {kSoldier, 1001}, {kSoldier, 1003}}, 5),
                 deckRequest(2, {{kSoldier, 1001}, {kSoldier, 1002}, {kSoldier, 1003}}, 0)}},
           Case{"every deck full", 1, {deck(full), deck(full), deck(full)}, {}},
           // The card behind the gap is in the deck: the free slot takes the next one.
           Case{"a deck read with a gap", 1,
                {deck({{kSoldier, 1001}, {kSoldier, 0}, {kSoldier, 1003}}), deck(full), deck(full)},
                {deckRequest(0, {{kSoldier, 1001}, {kSoldier, 1003}, {kSoldier, 1002}}, 0)}},
           // Its free slot is the fourth: the three filled ones stay as they are.
           Case{"a deck holding a card twice", 1,
                {deck({{kSoldier, 1001}, {kSoldier, 1001}, {kSoldier, 1002}}), deck(full), deck(full)},
                {deckRequest(0, {{kSoldier, 1001}, {kSoldier, 1001}, {kSoldier, 1002}, {kSoldier, 1003}}, 0)}},
           Case{"full with a card twice", 1,
                {deck({{kSoldier, 1001}, {kSoldier, 1001}, {kSoldier, 1002}, {kSoldier, 1004}}), deck(full),
                 deck(full)},
                {}},
           Case{"nothing new to place", 1,
                {deck({{kSoldier, 1001}, {kSoldier, 1002}, {kSoldier, 1003}}), deck(full), deck(full)}, {}},
           Case{"a level without slots", 4, {deck({}), deck({}), deck({})}, {}},
       }) {
    Decks t(c.barracksLevel);
    t.decks().initFormationCardInfos(c.decks);
    // Called for its effect: it loads CardManager before the broadcast is fired.
    CardManager_getModule();
    t.h.host().broadcasts().fire(EBroadCastType_CardAdded);
    // Asserted and not just expected, because the loop below indexes the sends by the expected
    // list.
    ASSERT_EQ(t.h.net().sent().size(), c.sent.size()) << c.name;
    for (size_t i = 0; i < c.sent.size(); ++i) EXPECT_EQ(fieldsOf(t.h.net().sent()[i]), c.sent[i]) << c.name;
  }
}

TEST(CardDataMng, CardAndHeroAnswers) {
  Decks t;
  auto& decks = t.decks();
  // The name is found in two steps, from the soldier record to its nameId 502 and from there to
  // this text. Without a record the name is empty.
  t.h.host().texts().texts[502] = "Knight";
  EXPECT_EQ(decks.getCardName(kSoldier, 1002), "Knight");
  EXPECT_EQ(decks.getCardName(kSoldier, 9), "");
  EXPECT_EQ(decks.getCardQuality(kSoldier, 1004), E_CardQuality_Orange);
  EXPECT_EQ(decks.getCardQuality(kSoldier, 9), 1) << "no record";
  // The tag is the id times 1000 plus the kind: 1002001 splits into id 1002 and kind 1.
  EXPECT_EQ(CardDataMng::getCardTypeAndIdByTag(1002001), (CardId{kSoldier, 1002}));
  EXPECT_EQ(CardDataMng::getCardTypeAndIdByTag(std::nullopt), CardId{});
  EXPECT_TRUE(decks.isCardOwned(kSoldier, 1001));
  EXPECT_FALSE(decks.isCardOwned(kSoldier, 1004));

  setTable(t.h, "heroLvl", "id\tlevel\treviveTime\n7\t2\t10\n");
  // A hero's reviveTime in the reply is a point in server time, while the one in heroLvl is the
  // figure for its level. Hero 7 revives at 1300, so 300 are left at 1000 and the pair is 300 and
  // 10. Hero 8's 900 has passed, so it is alive.
  t.h.host().player().serverTime = 1000;
  t.h.deliver(login_replies::heroLevelledUp({.id = 7, .level = 2, .reviveTime = 1300}));
  t.h.deliver(login_replies::heroLevelledUp({.id = 8, .level = 9, .reviveTime = 900}));
  EXPECT_TRUE(decks.isHeroDie(7));
  EXPECT_EQ(decks.getHeroReviveTime(7), (CardDataMng::ReviveTime{300, 10}));
  EXPECT_FALSE(decks.isHeroDie(8));
  EXPECT_EQ(decks.getHeroReviveTime(8), (CardDataMng::ReviveTime{0, 0})) << "no level record";
  // No id, id 0 and the id of a hero the player lacks are treated alike, so callers need no check
  // of their own.
  for (std::optional<uint32_t> none : {std::optional<uint32_t>{}, std::optional<uint32_t>{0}, std::optional<uint32_t>{99}}) {
    EXPECT_FALSE(decks.isHeroDie(none));
    EXPECT_EQ(decks.getHeroReviveTime(none), CardDataMng::ReviveTime{});
  }
}
