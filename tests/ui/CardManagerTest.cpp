/*
 * Tests how CardManager builds its catalogue from the static tables, orders, counts and filters
 * it, and decides which cards are unlocked. Tables and login replies go into the harness before
 * the first CardManager_getModule, because loading takes the lists and counts from them. Replies
 * that come later change the answers about ownership and level at once, but the order waits for
 * the next sort and the stored counts for their own calls. Broadcasts and finished building
 * upgrades start a sweep over the locked cards, and the host's card store records each unlock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/DungeonDataManager.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr int kSoldier = E_CardType_Soldier, kSpell = E_CardType_Skill, kBuild = E_CardType_Build;

// Five catalogue cards and one spell the card room does not show. The player owns soldier
// 1002 and has spell 2001 unlocked without copies; the others are locked.
struct Catalogue {
  Catalogue() {
    // 2002 has isCard 0 and stays out of the lists and counts, yet isCardExist still finds its
    // record.
    setTable(h, "skill",
             "ID\tisCard\tQuality\tUseMana\tsortID\n"
             "2001\t1\t1\t3\t30\n"
             "2002\t0\t1\t3\t1\n");
    // The sort ids do not follow the card ids, so a list left in table order would fail the order
    // tests.
    setTable(h, "soldier",
             "id\tisCard\tQuality\tUseMana\tsortID\n"
             "1001\t1\t2\t0\t10\n"
             "1002\t1\t1\t9\t20\n"
             "1003\t1\t3\t3\t5\n");
    setTable(h, "sceneBuild",
             "ID\tisCard\tQuality\tUseMana\tsortID\n"
             "3001\t1\t4\t6\t1\n");
    h.deliver(login_replies::cardOwned(kSoldier, 1002, 1, 2));
    // Level 0 with no copies: having this record is what marks the spell as unlocked, but it does
    // not make it owned.
    h.deliver(login_replies::cardOwned(kSpell, 2001, 0, 0));
  }
  Harness h;
};

std::vector<int64_t> keys(std::initializer_list<CardId> cards) {
  std::vector<int64_t> out;
  for (const CardId& card : cards) out.push_back(cardKey(card.kind, card.id));
  return out;
}

}  // namespace

TEST(CardManager, CardKeysSplitBothWays) {
  // The key is the id times 1000 plus the kind: 7 * 1000 + 3 = 7003.
  EXPECT_EQ(cardKey(3, 7), 7003);
  EXPECT_EQ(CardManager::getCardTypeAndId(7003), (CardId{3, 7}));
  EXPECT_EQ(CardManager::getCardTypeAndId(0), (CardId{0, 0}));
  EXPECT_EQ(CardManager::getCardTypeAndId(std::nullopt), (CardId{E_CardType_None, 0}));
  // Ids beyond what an int times 1000 holds still make a key.
  EXPECT_EQ(CardManager::getCardTypeAndId(cardKey(kSpell, 4'000'000)), (CardId{kSpell, 4'000'000}));
  // Here the kind leads, 3 * 1000 + 7 = 3007, so the two forms must not be mixed: read as a card
  // key, 3007 would be kind 7, id 3.
  EXPECT_EQ(kindFirstTag(3, 7), 3007);
  EXPECT_EQ(splitKindFirstTag(3007), (CardId{3, 7}));
  EXPECT_EQ(rewardTag(ItemType::prop, 12), 600012);
  EXPECT_EQ(splitRewardTag(600012), (RewardTag{ItemType::prop, 12}));
}

TEST(CardManager, CatalogueOrderOwnedThenUnlockedThenSortId) {
  Catalogue c;
  CardManager& cards = CardManager_getModule();
  // 1002 leads because it is owned and 2001 follows because it is unlocked, although their sort
  // ids 20 and 30 are the highest. The locked cards come after by sort id: 3001 with 1, 1003 with
  // 5 and 1001 with 10.
  EXPECT_EQ(cards.getAllCardTable(), keys({{kSoldier, 1002}, {kSpell, 2001}, {kBuild, 3001},
                                           {kSoldier, 1003}, {kSoldier, 1001}}));
  EXPECT_EQ(cards.getCardIdByIndex(1), (CardId{kSoldier, 1002}));
  EXPECT_EQ(cards.getCardIdByIndex(5), (CardId{kSoldier, 1001}));
  // Places count from 1, so both 0 and 6 lie outside the five cards and give an empty card.
  EXPECT_EQ(cards.getCardIdByIndex(6), CardId{});
  EXPECT_EQ(cards.getCardIdByIndex(0), CardId{});
  EXPECT_EQ(cards.getOwnCardTable(), keys({{kSoldier, 1002}}));
  // Unlocked is not owned: spell 2001 is listed here.
  EXPECT_EQ(cards.getNoOwnCardTable(),
            keys({{kSpell, 2001}, {kBuild, 3001}, {kSoldier, 1003}, {kSoldier, 1001}}));
}

TEST(CardManager, CountsByRarityAndCostAreTakenAtBuild) {
  Catalogue c;
  CardManager& cards = CardManager_getModule();
  EXPECT_EQ(cards.getAllCardNums(), 5);
  EXPECT_EQ(cards.getUnownedCardNums(), 4);
  EXPECT_EQ(cards.getOwnedCardNums(), 1);
  struct Case {
    int filter, count;
  };
  // Soldier 1001 costs 0 mana: counted in its rarity, in no bucket; 9 mana is the 7+ bucket.
  for (const Case& k : {Case{eCardQuality_Common, 2}, Case{eCardQuality_Rare, 1},
                        Case{eCardQuality_Epic, 1}, Case{eCardQuality_Legend, 1},
                        Case{eCardQuality_Cost1, 0}, Case{eCardQuality_Cost3, 2},
                        Case{eCardQuality_Cost6, 1}, Case{eCardQuality_Cost7P, 1}}) {
    // The rarity counts add up to all five cards, 2 + 1 + 1 + 1, but the cost counts only to four.
    EXPECT_EQ(cards.getCardQualityNums(k.filter), k.count) << k.filter;
  }
  // Gaining a card changes the fresh count, not the build's.
  c.h.deliver(login_replies::cardOwned(kSoldier, 1001, 1, 1));
  // The fields are all, owned and unowned. They are counted afresh, so the new card moves from the
  // last to the second.
  EXPECT_EQ(cards.getCardNumInfo(), (CardManager::CardNumInfo{5, 2, 3}));
  EXPECT_EQ(cards.getOwnedCardNums(), 1);
  // The stored count did not follow the reply; this call raises it by one, so it has to be made
  // once for each card gained.
  cards.addOwnedCardNums();
  EXPECT_EQ(cards.getOwnedCardNums(), 2);
}

TEST(CardManager, FilteredIndexCountsOnlyMatchingCardsInCatalogueOrder) {
  Catalogue c;
  CardManager& cards = CardManager_getModule();
  // The index runs over the matches alone: 2001 and 1003 are at places 2 and 4 of the catalogue
  // but are numbers 1 and 2 here. The spell comes first because it is unlocked, in spite of its
  // higher sort id.
  EXPECT_EQ(cards.getCardIdByIndex(1, eCardQuality_Cost3), (CardId{kSpell, 2001}));
  EXPECT_EQ(cards.getCardIdByIndex(2, eCardQuality_Cost3), (CardId{kSoldier, 1003}));
  EXPECT_EQ(cards.getCardIdByIndex(3, eCardQuality_Cost3), CardId{});
  EXPECT_EQ(cards.getCardIdByIndex(1, eCardQuality_Common), (CardId{kSoldier, 1002}));
  EXPECT_EQ(cards.getCardIdByIndex(2, eCardQuality_Common), (CardId{kSpell, 2001}));
  EXPECT_EQ(cards.getCardIdByIndex(1, eCardQuality_Legend), (CardId{kBuild, 3001}));
}

TEST(CardManager, CostBucketsAndQualityForms) {
  Catalogue c;
  struct Case {
    int cost;
    std::optional<int> bucket;
  };
  // A cost below 1 has no bucket, and everything from 7 up shares one.
  for (const Case& k : {Case{-1, std::nullopt}, Case{0, std::nullopt}, Case{1, eCardQuality_Cost1},
                        Case{6, eCardQuality_Cost6}, Case{7, eCardQuality_Cost7P},
                        Case{9, eCardQuality_Cost7P}}) {
    EXPECT_EQ(CardManager::getFilterTypeByCost(k.cost), k.bucket) << k.cost;
  }
  // The shared bucket gives back its lower end, so a cost of 9 does not survive the way there and
  // back. A rarity filter has no cost.
  EXPECT_EQ(CardManager::getCostByFilterType(eCardQuality_Cost1), 1);
  EXPECT_EQ(CardManager::getCostByFilterType(eCardQuality_Cost7P), 7);
  EXPECT_EQ(CardManager::getCostByFilterType(eCardQuality_Epic), std::nullopt);

  setTable(c.h, "hero", "id\tQuality\tUseMana\n5\t4\t2\n");
  CardManager& cards = CardManager_getModule();
  // The third argument chooses the answer: with true it is the rarity, without it the cost bucket.
  // 1002 has rarity 1 and costs 9.
  EXPECT_EQ(cards.getCardQuality(kSoldier, 1002, true), eCardQuality_Common);
  EXPECT_EQ(cards.getCardQuality(kSoldier, 1002), eCardQuality_Cost7P);
  EXPECT_EQ(cards.getCardQuality(kSoldier, 1001), std::nullopt);  // costs 0
  EXPECT_EQ(cards.getCardQuality(E_CardType_Hero, 5), 2);          // a hero's mana as it stands
  EXPECT_EQ(cards.getCardQuality(kSoldier, 9999, true), std::nullopt);
  EXPECT_EQ(cards.getCardCost(kBuild, 3001), 6);
  // getCardCost gives 0 for a hero although this record has UseMana 2, the value getCardQuality
  // returned above.
  EXPECT_EQ(cards.getCardCost(E_CardType_Hero, 5), 0);
  EXPECT_TRUE(cards.isCardExist(kSpell, 2002));
  EXPECT_FALSE(cards.isCardExist(E_CardType_None, 2002));
}

TEST(CardManager, OwnershipAndUnlockedMarkComeFromTheHostStores) {
  Catalogue c;
  // The loss takes back the reply before it, so hero 7 must count as not owned, while hero 8 is
  // not touched.
  c.h.deliver(login_replies::heroOwned(7, 3));
  c.h.deliver(login_replies::heroLost(7));
  c.h.deliver(login_replies::heroOwned(8, 2));
  CardManager& cards = CardManager_getModule();
  EXPECT_TRUE(cards.isCardOwned(kSoldier, 1002));
  EXPECT_FALSE(cards.isCardOwned(kSpell, 2001));  // a record with no copies and level 0
  EXPECT_TRUE(cards.isCardUnlock(kSpell, 2001).has_value());
  EXPECT_FALSE(cards.isCardUnlock(kSoldier, 1001).has_value());
  EXPECT_FALSE(cards.isCardOwned(E_CardType_Hero, 7));
  EXPECT_TRUE(cards.isCardOwned(E_CardType_Hero, 8));
  EXPECT_EQ(cards.getCardLevel(E_CardType_Hero, 8), 2);
  EXPECT_EQ(cards.getCardLevel(kSoldier, 1002), 1);
  EXPECT_EQ(cards.getCardLevel(kSoldier, 1001), 0);
}

TEST(CardManager, HeroOrderOwnedThenOpenThenSortIdTakenOnce) {
  Harness h;
  // Unlike the other cards, a hero with isCard 0 is still listed, but last: hero 2 comes at the
  // end although its sort id is the lowest. Hero 4 is owned and leads with the highest one.
  setTable(h, "hero",
           "id\tisCard\tsortID\n"
           "1\t1\t30\n"
           "2\t0\t1\n"
           "3\t1\t20\n"
           "4\t1\t40\n");
  h.deliver(login_replies::heroOwned(4, 1));
  CardManager& cards = CardManager_getModule();
  ASSERT_EQ(cards.getHeroCardNums(), 4);
  std::vector<int> order;
  for (int i = 1; i <= 4; ++i) order.push_back(cards.getHeroCardIdByIndex(i).id);
  EXPECT_EQ(order, (std::vector<int>{4, 3, 1, 2}));
  EXPECT_EQ(cards.getHeroCardIdByIndex(1).kind, E_CardType_Hero);
  EXPECT_EQ(cards.getHeroCardIdByIndex(5), CardId{});
  // A hero bought later keeps its place until the next build.
  h.deliver(login_replies::heroOwned(1, 1));
  // Sorting the cards does not reach the heroes: hero 1 is owned by now and its sort id 30 is
  // below hero 4's 40, yet 4 stays first.
  cards.sortAllCards();
  EXPECT_EQ(cards.getHeroCardIdByIndex(1).id, 4);
}

TEST(CardManager, ListsWithoutTheCurrentDeck) {
  Catalogue c;
  Msg_Resp_PlayerDataBase::Formation deck{};
  // Two slots are enough here; a deck's arrays may be shorter than a full deck.
  deck.Type = {kSoldier, kSoldier};
  deck.ID = {1003, 1002};
  CardDataMng_getModule().initFormationCardInfos({deck, {}});
  CardDataMng_getModule().setCurFormationIdx(1);
  CardManager& cards = CardManager_getModule();
  // What the deck holds is left out whether it is owned or not: 1003 is locked and still missing
  // from this list.
  EXPECT_EQ(cards.getAllCardNoFormation(), keys({{kSpell, 2001}, {kBuild, 3001}, {kSoldier, 1001}}));
  EXPECT_EQ(cards.getOwnCardNoFormationTable(), std::vector<int64_t>{});
  // Deck 2 is empty.
  CardDataMng_getModule().setCurFormationIdx(2);
  // The lists follow the current deck at each call, so 1002 is back without a new build or sort.
  EXPECT_EQ(cards.getOwnCardNoFormationTable(), keys({{kSoldier, 1002}}));
}

TEST(CardManager, UnlockRuleAnyConditionMet) {
  struct Case {
    const char* name;
    const char* conditions;  // unlockType,id,buildingLevel entries
    int buildingLevel, arenaLevel, dungeonScore;
    bool unlocked;
  };
  const int building = e_UnlockConditionType_Building, dungeon = e_UnlockConditionType_DungeonId;
  const int arena = e_UnlockConditionType_ArenaLv, player = e_UnlockConditionType_PlayerLvl;
  // The third number is the level asked for, whatever the kind: b5 wants building 2 at level 5 and
  // a3 wants arena level 3. A dungeon condition uses the id instead.
  const std::string b5 = std::to_string(building) + ",2,5";
  const std::string a3 = std::to_string(arena) + ",0,3";
  const std::string d301 = std::to_string(dungeon) + ",301,0";
  const std::string p40 = std::to_string(player) + ",0,40";
  const std::string b5a3 = b5 + ";" + a3;
  // One met condition is enough: with building 2 at level 0, arena level 3 alone unlocks the card.
  // Kinds that are not tested, and an empty list, count as met, so a mistyped kind in a table
  // opens its card.
  for (const Case& k : {Case{"building at level", b5.c_str(), 5, 1, 0, true},
                        Case{"building below level", b5.c_str(), 4, 1, 0, false},
                        Case{"either condition: arena", b5a3.c_str(), 0, 3, 0, true},
                        Case{"either condition: neither", b5a3.c_str(), 4, 2, 0, false},
                        Case{"dungeon cleared", d301.c_str(), 0, 1, 1, true},
                        Case{"dungeon not cleared", d301.c_str(), 0, 1, 0, false},
                        Case{"player level holds at once", p40.c_str(), 0, 1, 0, true},
                        Case{"unknown kind holds at once", "99,0,0", 0, 1, 0, true},
                        Case{"no conditions", "", 0, 1, 0, true}}) {
    Harness h;
    setTable(h, "soldier",
             std::string("id\tisCard\tvecUnlockConditions{unlockType,id,buildingLevel}\n1001\t1\t") +
                 k.conditions + "\n");
    server_sends::sendCity(h, {server_sends::building(2, k.buildingLevel)});
    server_sends::sendTotals(h, {.arenaLevel = k.arenaLevel});
    // With score 0 nothing is stored, so a dungeon without any score counts as not cleared.
    if (k.dungeonScore > 0) DungeonDataManager_getModule().setDungeonScore({{301, k.dungeonScore}});
    CardManager_getModule();  // loaded, as at the end of the login load
    EXPECT_EQ(globals().call<bool(int, int)>("CardManager_IsCardUnlock", kSoldier, 1001), k.unlocked)
        << k.name;
    // A card without conditions is unlocked, but one without a record is not, so the missing
    // record has to be told apart from an empty list.
    EXPECT_FALSE(CardManager_getModule().isCardUnlockByRule(kSoldier, 1009)) << "no record";
  }
}

TEST(CardManager, SweepUnlocksEachCardOnceAndSortsOnlyAfterAnUnlock) {
  Harness h;
  // 1001 needs building 2 at level 5 and 1002 needs it at level 3; 1003 has no condition.
  setTable(h, "soldier",
           "id\tisCard\tsortID\tvecUnlockConditions{unlockType,id,buildingLevel}\n"
           "1001\t1\t1\t1,2,5\n"
           "1002\t1\t2\t1,2,3\n"
           "1003\t1\t3\t\n");
  h.deliver(login_replies::cardOwned(kSoldier, 1003, 1, 1));
  CardManager& cards = CardManager_getModule();
  ASSERT_EQ(cards.getAllCardTable(), keys({{kSoldier, 1003}, {kSoldier, 1001}, {kSoldier, 1002}}));

  // Building level 0: nothing unlocks, and a card gained meanwhile is not sorted forward.
  h.deliver(login_replies::cardOwned(kSoldier, 1002, 1, 1));
  // The city has not been sent yet, so both building conditions fail.
  h.host().broadcasts().fire(EBroadCastType_ArenaLvl);
  EXPECT_TRUE(h.host().cards().unlocks.empty());
  EXPECT_EQ(cards.getAllCardNums(), 3);
  EXPECT_EQ(cards.getCardIdByIndex(3), (CardId{kSoldier, 1002}));

  // Level 5 unlocks 1001 once (1002 and 1003 are held already); the catalogue is sorted again,
  // the owned cards by sort id first.
  server_sends::sendCity(h, {server_sends::building(2, 4)});
  // The finished upgrade starts the sweep itself; no broadcast is fired by hand here.
  server_sends::sendUpgradeCompleted(h, 2, 5);
  EXPECT_EQ(h.host().cards().unlocks, (std::vector<std::pair<int, int>>{{kSoldier, 1001}}));
  // 1001 has the lowest sort id but is only unlocked, so it stays behind the two owned cards.
  EXPECT_EQ(cards.getAllCardTable(), keys({{kSoldier, 1002}, {kSoldier, 1003}, {kSoldier, 1001}}));

  // The login's series of broadcasts unlocks nothing a second time.
  h.host().broadcasts().broadCastAllEvent();
  EXPECT_EQ(h.host().cards().unlocks.size(), 1u);
}

TEST(CardManager, SweepVisitsEveryCardWhenUnlockingResortsTheCatalogue) {
  Harness h;
  // Every unlock re-sorts at once (the host reports it), moving the unlocked card forward.
  setTable(h, "soldier",
           "id\tisCard\tsortID\n"
           "1001\t1\t3\n"
           "1002\t1\t2\n"
           "1003\t1\t1\n");
  CardManager_getModule();
  // The cards start as 1003, 1002, 1001. A sweep that walked the live list by index could miss a
  // card or meet one twice as they move, so all three must turn up exactly once.
  h.host().broadcasts().fire(EBroadCastType_DungeonLvl);
  // This is a copy, sorted because the order of the unlocks is not part of the check.
  auto unlocks = h.host().cards().unlocks;
  std::sort(unlocks.begin(), unlocks.end());
  EXPECT_EQ(unlocks, (std::vector<std::pair<int, int>>{{kSoldier, 1001}, {kSoldier, 1002}, {kSoldier, 1003}}));
}

TEST(CardManager, ResetEmptiesAndTheNextLoadBuildsAfresh) {
  Catalogue c;
  CardManager& cards = CardManager_getModule();
  // Drops the lists and the counts but not the tables and replies held by the harness.
  CardManager_resetData();
  EXPECT_EQ(cards.getAllCardNums(), 0);
  EXPECT_EQ(cards.getUnownedCardNums(), 0);
  EXPECT_TRUE(cards.getAllCardTable().empty());
  EXPECT_EQ(cards.getHeroCardNums(), 0);
  EXPECT_EQ(cards.getCardQualityNums(eCardQuality_Common), 0);
  // The load runs again over the same tables, so the five cards are back.
  ModuleTable::instance().reload("src/UI/CardManager/CardManager");
  EXPECT_EQ(CardManager_getModule().getAllCardNums(), 5);
}
