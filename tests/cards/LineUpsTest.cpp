#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/UI/CardManager/CardManager.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/StaticTables.h"
#include "support/ServerSends.h"

namespace {

constexpr int kSoldier = E_CardType_Soldier, kSpell = E_CardType_Skill;
constexpr int kAttack = FormationType::Attack, kDefence = FormationType::Deffence;
constexpr int64_t kA = 1001 * 1000 + kSoldier, kB = 1002 * 1000 + kSoldier, kC = 1003 * 1000 + kSoldier,
                  kD = 2001 * 1000 + kSpell;

Msg_Resp_PlayerDataBase::Formation formation(std::vector<uint8_t> kinds, std::vector<uint32_t> ids, uint32_t hero = 0) {
  Msg_Resp_PlayerDataBase::Formation f;
  f.Type = std::move(kinds);
  f.ID = std::move(ids);
  f.HeroID = hero;
  return f;
}

// Catalogue A B C (soldiers) and D (spell), in that order; A costs 4 and may stand twice, B
// costs 3 once, C costs 2 twice, D costs 5 once. The player owns all but D. The camp opens
// `campSlots` places (none: no camp, the default size).
struct LineUps {
  explicit LineUps(std::optional<int> campSlots = 8) {
    setTable(h, "soldier",
             "id\tisCard\tQuality\tUseMana\tsortID\tmaxBattledTimes\n"
             "1001\t1\t1\t4\t1\t2\n"
             "1002\t1\t1\t3\t2\t1\n"
             "1003\t1\t1\t2\t3\t2\n");
    setTable(h, "skill", "ID\tisCard\tQuality\tUseMana\tsortID\tmaxBattledTimes\n2001\t1\t1\t5\t4\t1\n");
    setTable(h, "buildLvl", "id\tlevel\tvecValue1{resourceType,nums}\n2\t1\t9,1;1,3\n2\t2\t1,8\n2\t3\t1,99\n");
    for (int id : {1001, 1002, 1003}) h.deliver(login_replies::cardOwned(kSoldier, id, 1, 1));
    h.deliver(login_replies::cardOwned(kSpell, 2001, 0, 0));
    if (campSlots) camp(*campSlots == 3 ? 1 : *campSlots == 8 ? 2 : 3);
  }
  void camp(int level) {
    server_sends::sendCity(h, {server_sends::building(BuildingType::camp, level)});
  }
  CardManager& cards() { return CardManager_getModule(); }
  const CardManager::BattledCards& attack() { return cards().battledCards(kAttack); }
  Harness h;
};

}  // namespace

TEST(OlderLineUp, FilledFromTheDeckRecordsCopiesCountedOnce) {
  LineUps l;
  // A twice, an empty position, a kind-none position, then C; the defence line-up has B alone.
  l.cards().setBattledCardInfo({formation({kSoldier, kSoldier, kSoldier, E_CardType_None, kSoldier}, {1001, 1001, 0, 1002, 1003}, 77),
                                formation({kSoldier}, {1002})});
  EXPECT_EQ(l.attack().cardKeys, (std::vector<int64_t>{kA, kC}));
  EXPECT_EQ(l.attack().counts.at(kA), 2);
  EXPECT_EQ(l.attack().unBattled, (std::vector<int64_t>{kB, kD}));  // one removal per card
  EXPECT_EQ(l.cards().getBattledCardNums(kAttack), 3);
  EXPECT_EQ(l.cards().getBattledCardTypeNums(kAttack), 2);
  EXPECT_EQ(l.cards().getUnbattledCardNums(kAttack), 1);  // four cards less three copies, as kept
  EXPECT_EQ(l.cards().getCardBattledTimes(kAttack, kSoldier, 1001), (CardManager::BattledTimes{2, 2}));
  EXPECT_EQ(l.cards().getBattledHeroId(kAttack), (CardId{E_CardType_Hero, 77}));
  EXPECT_EQ(l.cards().getBattledCardIdByIndex(kAttack, 2), (CardId{kSoldier, 1003}));
  EXPECT_EQ(l.cards().getBattledCardIdByIndex(kAttack, 3), (CardId{}));
  EXPECT_EQ(l.cards().getUnbattledCardIdByIndex(kAttack, 2), (CardId{kSpell, 2001}));
  EXPECT_EQ(l.cards().getUnbattledCardIdByIndex(kAttack, 3), (CardId{}));
  // A line-up without a record is empty and keeps the whole catalogue outside.
  EXPECT_EQ(l.cards().battledCards(FormationType::Reserve).unBattled, (std::vector<int64_t>{kA, kB, kC, kD}));
  EXPECT_EQ(l.cards().getBattledHeroId(FormationType::Reserve).id, 0);
}

TEST(OlderLineUp, AverageCostCountsEachCardOnceOverTheCopies) {
  LineUps l;
  EXPECT_EQ(l.cards().getBattledCardCostAverage(kAttack), "0.0");
  l.cards().setBattledCardInfo({formation({kSoldier, kSoldier, kSoldier}, {1001, 1001, 1002})});
  EXPECT_EQ(l.cards().getBattledCardCostAverage(kAttack), "2.3");  // (4 + 3) / 3
}

TEST(OlderLineUp, AddingACopyKeepsTheLimitsOfTheCardAndTheLineUp) {
  struct Case {
    const char* name;
    std::vector<uint8_t> kinds;
    std::vector<uint32_t> ids;
    int kind, id;
    bool added;
  };
  const std::vector<Case> cases = {
      {"new card joins at the end", {kSoldier}, {1001}, kSoldier, 1003, true},
      {"second copy raises the count", {kSoldier}, {1001}, kSoldier, 1001, true},
      {"at its most copies", {kSoldier}, {1002}, kSoldier, 1002, false},
      {"line-up full", {kSoldier, kSoldier, kSoldier}, {1001, 1001, 1002}, kSoldier, 1003, false},
      {"no static record", {}, {}, kSoldier, 1999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineUps l(3);
    l.cards().setBattledCardInfo({formation(c.kinds, c.ids)});
    const CardManager::BattledCards before = l.attack();
    EXPECT_EQ(l.cards().setCardBattle(kAttack, c.kind, c.id), c.added);
    if (!c.added) {
      EXPECT_EQ(l.attack().cardKeys, before.cardKeys);
      EXPECT_EQ(l.attack().counts, before.counts);
      EXPECT_EQ(l.attack().unBattled, before.unBattled);
      continue;
    }
    EXPECT_EQ(l.attack().counts.at(cardKey(c.kind, c.id)), before.counts.count(cardKey(c.kind, c.id)) ? 2 : 1);
    EXPECT_EQ(l.attack().cardKeys.back(), cardKey(c.kind, c.id));
    const auto& outside = l.attack().unBattled;
    EXPECT_EQ(std::count(outside.begin(), outside.end(), cardKey(c.kind, c.id)), 0);
  }
}

TEST(OlderLineUp, AReplacedCardIsTakenDownFirst) {
  LineUps l(3);
  // Full: A twice and B. Replacing B with C takes B down (to the end of the outside list, once)
  // and lets C in.
  l.cards().setBattledCardInfo({formation({kSoldier, kSoldier, kSoldier}, {1001, 1001, 1002})});
  EXPECT_TRUE(l.cards().setCardBattle(kAttack, kSoldier, 1003, kSoldier, 1002));
  EXPECT_EQ(l.attack().cardKeys, (std::vector<int64_t>{kA, kC}));
  EXPECT_EQ(l.attack().unBattled, (std::vector<int64_t>{kD, kB}));
  EXPECT_EQ(l.cards().getBattledCardNums(kAttack), 3);

  // Replacing one copy of A with C: A keeps one copy, C gets its second.
  EXPECT_TRUE(l.cards().setCardBattle(kAttack, kSoldier, 1003, kSoldier, 1001));
  EXPECT_EQ(l.attack().counts.at(kA), 1);
  EXPECT_EQ(l.attack().counts.at(kC), 2);
  EXPECT_EQ(l.attack().unBattled, (std::vector<int64_t>{kD, kB}));

  // A refused card (C has its most copies) leaves the replaced A exactly where it stood.
  const CardManager::BattledCards before = l.attack();
  EXPECT_FALSE(l.cards().setCardBattle(kAttack, kSoldier, 1003, kSoldier, 1001));
  EXPECT_EQ(l.attack().cardKeys, before.cardKeys);
  EXPECT_EQ(l.attack().counts, before.counts);
  EXPECT_EQ(l.attack().unBattled, before.unBattled);

  // A replaced card that is not in the line-up adds nothing to the outside list.
  LineUps open;
  open.cards().setBattledCardInfo({formation({kSoldier}, {1001})});
  EXPECT_TRUE(open.cards().setCardBattle(kAttack, kSoldier, 1003, kSoldier, 1002));
  EXPECT_EQ(open.attack().unBattled, (std::vector<int64_t>{kB, kD}));
}

TEST(OlderLineUp, TakingDownLowersTheCountThenLeavesTheLineUp) {
  LineUps l;
  l.cards().setBattledCardInfo({formation({kSoldier, kSoldier, kSoldier}, {1001, 1001, 1002})});
  l.cards().downCardFromBattle(kAttack, kSoldier, 1001);
  EXPECT_EQ(l.attack().counts.at(kA), 1);
  EXPECT_EQ(l.attack().unBattled, (std::vector<int64_t>{kC, kD}));
  l.cards().downCardFromBattle(kAttack, kSoldier, 1001);
  EXPECT_FALSE(l.cards().isCardBattled(kAttack, kSoldier, 1001));
  EXPECT_EQ(l.attack().unBattled, (std::vector<int64_t>{kC, kD, kA}));
  l.cards().downCardFromBattle(kAttack, kSoldier, 1001);  // no longer in: nothing
  EXPECT_EQ(l.attack().unBattled, (std::vector<int64_t>{kC, kD, kA}));
}

TEST(OlderLineUp, AutoFillTakesOwnedCardsUpToTheirMaximum) {
  LineUps l;
  l.cards().setBattledCardInfo({});
  l.cards().setCardBattleAuto(kAttack);
  // A twice, B once, C twice; D is not owned.
  EXPECT_EQ(l.attack().cardKeys, (std::vector<int64_t>{kA, kB, kC}));
  EXPECT_EQ(l.cards().getBattledCardNums(kAttack), 5);
  LineUps small(3);
  small.cards().setBattledCardInfo({});
  small.cards().setCardBattleAuto(kAttack);
  EXPECT_EQ(small.cards().getBattledCardNums(kAttack), 3);
}

TEST(OlderLineUp, SizeLimitComesFromTheCamp) {
  struct Case {
    const char* name;
    std::optional<int> campLevel;
    int limit;
  };
  for (const Case& c : {Case{"three places", 1, 3}, Case{"eight places", 2, 8},
                        Case{"out of range in the table", 3, MAX_DUNGEON_CARD_NUM},
                        Case{"no camp", std::nullopt, MAX_DUNGEON_CARD_NUM}}) {
    SCOPED_TRACE(c.name);
    LineUps l(std::nullopt);
    if (c.campLevel) l.camp(*c.campLevel);
    EXPECT_EQ(l.cards().getBattledMaxNums(), c.limit);
  }
  LineUps none(std::nullopt);
  setTable(none.h, "buildLvl", "id\tlevel\tvecValue1{resourceType,nums}\n");
  none.camp(1);  // built, no level record
  EXPECT_EQ(none.cards().getBattledMaxNums(), MAX_DUNGEON_CARD_NUM);
}

TEST(OlderLineUp, HeroesPerLineUp) {
  LineUps l;
  l.cards().setBattledCardInfo({formation({}, {}, 5), formation({}, {}, 6)});
  EXPECT_TRUE(l.cards().isHeroBattled(kAttack, 5));
  EXPECT_FALSE(l.cards().isHeroBattled(kDefence, 5));
  EXPECT_TRUE(l.cards().isHeroBattledAllFormation(6));
  l.cards().downHeroFromBattle(kDefence);
  EXPECT_FALSE(l.cards().isHeroBattledAllFormation(6));
  l.cards().setHeroBattle(kDefence, 9);
  EXPECT_EQ(l.cards().getBattledHeroId(kDefence).id, 9);
  EXPECT_FALSE(l.cards().isHeroBattled(FormationType::Reserve, 0));
}

TEST(OlderLineUp, SendingGoesUnderItsOwnIdWithEveryCopy) {
  LineUps l;
  l.cards().setBattledCardInfo({formation({kSoldier, kSoldier, kSoldier, kSoldier, kSoldier}, {1001, 1003, 1001, 1002, 1003}, 42),
                                formation({kSoldier}, {1002})});
  l.cards().requestCardBattle(kAttack);

  EXPECT_TRUE(sentRequests<MSG_REQUEST_SET_FORMATION>(l.h.net()).empty());  // no live deck written
  const auto sent = sentRequests<Msg_Request_SetLineUp>(l.h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].wellFormed);
  EXPECT_TRUE(sent[0].flag);
  EXPECT_EQ(sent[0].request.FormationIdx, 0);
  // Five copies in key order, then zero pairs up to the whole slot row.
  EXPECT_EQ(sent[0].request.CardType, (std::vector<uint8_t>{1, 1, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(sent[0].request.CardID, (std::vector<uint16_t>{1001, 1001, 1003, 1003, 1002, 0, 0, 0}));
  EXPECT_EQ(sent[0].request.HeroID, 42u);

  l.cards().requestCardBattle(0);  // no such line-up: nothing goes out
  EXPECT_EQ(sentRequests<Msg_Request_SetLineUp>(l.h.net()).size(), 1u);
  EXPECT_TRUE(l.h.logged("line-up 0 unknown"));
}

TEST(OlderLineUp, AnUnknownLineUpChangesNothing) {
  LineUps l;
  l.cards().setBattledCardInfo({});
  EXPECT_FALSE(l.cards().setCardBattle(4, kSoldier, 1001));
  l.cards().downCardFromBattle(-1, kSoldier, 1001);
  EXPECT_EQ(l.cards().getBattledCardNums(4), 0);
  EXPECT_EQ(l.cards().getBattledCardIdByIndex(4, 1), (CardId{}));
  EXPECT_TRUE(l.h.logged("line-up 4 unknown"));
}
