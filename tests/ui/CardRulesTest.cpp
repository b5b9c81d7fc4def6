/*
 * Checks the rules by which CardManager works out level-up needs, costs, maximum levels, hero
 * states and display texts. Each test builds a Levels, whose harness is filled with small
 * tab-separated tables, then delivers replies that set what the player owns, and asks the module
 * returned by CardManager_getModule. The expected numbers therefore come from two places: a row of
 * the static tables and the state delivered last. A test that needs other rows sets the table
 * again before it asks.
 */
#include <gtest/gtest.h>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/UI/CardManager/CardManager.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr int kSoldier = E_CardType_Soldier, kHero = E_CardType_Hero;

// Soldier 1001 has levels 1 to 3 (3 is the last); its level-3 record still names a need, the
// static data's way of showing a card at its last level. Hero 1 levels with gold and
// blackwater; hero 2's record has no gold entry and puts blackwater first.
struct Levels {
  Levels() {
    setTable(h, "soldier",
             "id\tisCard\tIsRealBuild\n"
             "1001\t1\t0\n"
             "1002\t1\t1\n");
    // A cost column holds entries split by semicolons, each giving resource, subtype and amount.
    // Level 2 reads as 70 of resource 2, then 90 of resource 1; swapping them would change the
    // cost expected in CostsAndMaximumLevel.
    setTable(h, "soldierLvl",
             "id\tlevel\tsameCard\tlevelUpExp\tupLevelTime\tm_vecCost{resourceType,subType,nums}\n"
             "1001\t1\t2\t4\t0\t1,0,50\n"
             "1001\t2\t4\t10\t0\t2,0,70;1,0,90\n"
             "1001\t3\t8\t0\t0\t\n");
    setTable(h, "hero",
             "id\tisCard\tsortID\tSolSkillID\n"
             "1\t1\t1\t7001\n"
             "2\t1\t2\t7002\n"
             "3\t0\t3\t0\n");
    setTable(h, "heroLvl",
             "id\tlevel\tcostTime\tm_vecCost{resourceType,subType,nums}\n"
             "1\t1\t600\t1,0,500;9,0,20\n"
             "2\t1\t600\t9,0,30\n");
  }
  Harness h;
};

}  // namespace

TEST(CardRules, LevelUpNeedOfCopiesAndBlackwater) {
  Levels l;
  l.h.deliver(login_replies::cardOwned(kSoldier, 1001, 3, 10));
  server_sends::sendTotals(l.h, {.stone = 25});
  CardManager& cards = CardManager_getModule();
  // The pair is copies held, then copies needed. Without a level argument the card's own level
  // picks the row: level 3 has sameCard 8, so 10 held gives {10, 8}.
  EXPECT_EQ(cards.getCardLevelUpNeed(kSoldier, 1001), (CardManager::LevelUpNeed{10, 8}));
  // Another level's record with the copies held now.
  EXPECT_EQ(cards.getCardLevelUpNeed(kSoldier, 1001, 2), (CardManager::LevelUpNeed{10, 4}));
  // Not owned: nothing held; no record: nothing needed.
  EXPECT_EQ(cards.getCardLevelUpNeed(kSoldier, 1002, 1), (CardManager::LevelUpNeed{0, 0}));
  l.h.deliver(login_replies::cardOwned(kSoldier, 1001, 0, 0));  // no longer owned
  // The level has to be passed here, as the card no longer has one of its own. The need of 8 still
  // comes from the table, while the held count drops to 0.
  EXPECT_EQ(cards.getCardLevelUpNeed(kSoldier, 1001, 3), (CardManager::LevelUpNeed{0, 8}));

  l.h.deliver(login_replies::heroOwned(1, 1));
  l.h.deliver(login_replies::heroOwned(2, 1));
  // For a hero the pair is counted in blackwater, not copies: 25 is the stone total sent above and
  // 20 is the amount in the entry for resource 9.
  EXPECT_EQ(cards.getCardLevelUpNeed(kHero, 1), (CardManager::LevelUpNeed{25, 20}));
  EXPECT_EQ(cards.getHeroLevelUpNeedGold(1, 1), 500);
  // Hero 2 has a record but no entry for resource 1, and hero 1 has no record at level 2. Both
  // give 0, so a result of 0 does not tell the two apart.
  EXPECT_EQ(cards.getHeroLevelUpNeedGold(2, 1), 0);
  EXPECT_EQ(cards.getHeroLevelUpNeedGold(1, 2), 0);
}

TEST(CardRules, CostsAndMaximumLevel) {
  struct Case {
    int level;
    int cost, exp;
    bool max;
  };
  // The first cost entry counts whatever its resource (level 2 starts with wood); level 3 has
  // a record without costs and no level 4, so it is the maximum level.
  for (const Case& k : {Case{1, 50, 4, false}, Case{2, 70, 10, false}, Case{3, 0, 0, true},
                        Case{4, 0, 0, true}}) {
    // A new harness for each level keeps the card delivered in one round from affecting the next.
    Levels l;
    l.h.deliver(login_replies::cardOwned(kSoldier, 1001, k.level, 1));
    CardManager& cards = CardManager_getModule();
    EXPECT_EQ(cards.getCardLevelUpCost(kSoldier, 1001), k.cost) << k.level;
    EXPECT_EQ(cards.getCardLevelUpExp(kSoldier, 1001), k.exp) << k.level;
    EXPECT_EQ(cards.isCardMaxLevel(kSoldier, 1001), k.max) << k.level;
    const auto info = cards.getCardLevelupInfo(kSoldier, 1001);
    // An empty cost column still yields a costs value, as at level 3; only a level without a
    // record, here 4, leaves it unset.
    EXPECT_EQ(info.costs.has_value(), k.level <= 3) << k.level;
    EXPECT_EQ(info.upgradingCardType, E_CardType_None);
  }
  Levels l;
  EXPECT_FALSE(CardManager_getModule().isCardMaxLevel(E_CardType_None, 1001));
  l.h.deliver(login_replies::heroOwned(1, 1));
  EXPECT_EQ(CardManager_getModule().getCardLevelupInfo(kHero, 1).levelUpTime, 600);
  // Hero 1 is at its maximum because heroLvl has no row for level 2, even though the level-1 row
  // still names costs and a time of 600.
  EXPECT_TRUE(CardManager_getModule().isCardMaxLevel(kHero, 1));
}

TEST(CardRules, CardsThatCanLevelUpNeedAnOwnedCardAndANeedAboveZero) {
  Levels l;
  // These rows stand in for the ones Levels set, and are in place before any card is delivered.
  setTable(l.h, "soldier",
           "id\tisCard\n"
           "1001\t1\n"
           "1003\t1\n"
           "1004\t1\n");
  setTable(l.h, "soldierLvl",
           "id\tlevel\tsameCard\n"
           "1001\t1\t2\n"
           "1003\t1\t0\n"
           "1004\t1\t5\n");
  l.h.deliver(login_replies::cardOwned(kSoldier, 1001, 1, 2));   // 2 of 2
  l.h.deliver(login_replies::cardOwned(kSoldier, 1003, 1, 50));  // need 0: never counted
  l.h.deliver(login_replies::cardOwned(kSoldier, 1004, 1, 4));   // 4 of 5
  // Only 1001 counts: 2 held against 2 needed is enough, so equality passes, while 4 against 5
  // does not. No hero is owned, hence 0 below.
  EXPECT_EQ(CardManager_getModule().getCanUpSoilderNums(), 1);
  EXPECT_EQ(CardManager_getModule().getCanUpHeroNums(), 0);
}

TEST(CardRules, HeroStates) {
  struct Case {
    const char* name;
    int heroId;
    bool owned;
    int64_t reviveTime;
    // Id of the hero whose timed upgrade is started, or 0 for none. It may differ from heroId, to
    // show that another hero's upgrade leaves the state alone.
    int upgrading;
    int64_t upgradeEnd, now;
    int state;
  };
  // Both times are exclusive ends: with a revive time of 1000 the hero is dead at 999 and alive at
  // 1000, and an upgrade ending at 2000 still runs at 1999. Hero 3 has isCard 0, which outweighs
  // being owned.
  for (const Case& k : {Case{"not open, though owned", 3, true, 0, 0, 0, 500, HeroState::NoOpen},
                        Case{"not owned", 1, false, 0, 0, 0, 500, HeroState::None},
                        Case{"dead", 1, true, 1000, 0, 0, 999, HeroState::Die},
                        Case{"alive at the revive time", 1, true, 1000, 0, 0, 1000, HeroState::Skill},
                        Case{"levelling", 1, true, 0, 1, 2000, 1999, HeroState::LvUp},
                        Case{"done at the end time", 1, true, 0, 1, 2000, 2000, HeroState::Skill},
                        Case{"another hero levelling", 1, true, 0, 2, 2000, 1500, HeroState::Skill},
                        Case{"dead and levelling", 1, true, 1000, 1, 2000, 900, HeroState::DieAndLvUp}}) {
    Levels l;
    // The level-up answer of the levelling hero is what starts its timed upgrade.
    const login_replies::HeroState hero{.id = k.heroId, .reviveTime = k.reviveTime};
    l.h.deliver(login_replies::heroLevelledUp(hero));
    if (k.upgrading != 0) {
      // The same hero is sent again with its revive time, since an answer carrying the id alone
      // would not hold the 1000 that "dead and levelling" depends on.
      const login_replies::HeroState levelling = k.upgrading == k.heroId ? hero : login_replies::HeroState{.id = k.upgrading};
      l.h.deliver(login_replies::heroLevelledUp(levelling, k.upgrading, k.upgradeEnd));
    }
    // The answer above has already given the player the hero, so the unowned case has to take it
    // away again.
    if (!k.owned) l.h.deliver(login_replies::heroLost(k.heroId));
    l.h.host().player().serverTime = k.now;
    EXPECT_EQ(CardManager_getModule().getHeroState(k.heroId), k.state) << k.name;
  }
}

TEST(CardRules, FirstLevellingHeroInHeroOrder) {
  Levels l;
  l.h.deliver(login_replies::heroOwned(1, 1));
  l.h.deliver(login_replies::heroOwned(2, 1));
  CardManager& cards = CardManager_getModule();
  // The result is a hero id rather than a flag: 0 while nobody levels, then 2 once that hero's
  // upgrade starts.
  EXPECT_EQ(cards.isHeroLvlUp(), 0);
  l.h.deliver(login_replies::heroLevelledUp({.id = 2}, 2, 100));
  EXPECT_EQ(cards.isHeroLvlUp(), 2);
  EXPECT_EQ(cards.getHeroSkillId(2), 7002);
  EXPECT_EQ(cards.getHeroSkillId(9), 0);
}

TEST(CardRules, KindNamesDescriptionsAndHeroUnlockText) {
  Levels l;
  auto& texts = l.h.host().texts().texts;
  // The assignment replaces the whole map, so just these ids have a text. The entries with %s or
  // %d are patterns filled in by the unlock text.
  texts = {{50433, "Hero"}, {15518, "Building"}, {30243, "Spell"}, {50208, "Troop"},
           {30232, "%s level %d"}, {30233, "Clear %s"}, {30234, "Arena %d"},
           {16102, "Barracks"}, {17301, "Cave"}, {21001, "A swordsman"}};
  setTable(l.h, "soldier", "id\tintroduce\tIsRealBuild\n1001\t21001\t0\n1002\t0\t1\n");
  setTable(l.h, "build", "id\tname\n2\t16102\n");
  setTable(l.h, "dungeon", "id\tnameId\n301\t17301\n");
  // Type 1 names a building and its level, type 2 a dungeon, and type 3 takes its number from the
  // third field. For hero 1, "1,2,5" finds build 2, whose name id 16102 is "Barracks", giving
  // "Barracks level 5". Type 4 has no text, so hero 3 keeps the building line and hero 5 ends up
  // empty.
  setTable(l.h, "hero",
           "id\tvecUnlockConditions{unlockType,id,buildingLevel}\n"
           "1\t1,2,5\n"
           "2\t1,2,5;3,0,4\n"
           "3\t1,2,5;4,0,9\n"
           "4\t2,301,0\n"
           "5\t4,0,9\n");
  CardManager& cards = CardManager_getModule();
  EXPECT_EQ(cards.getCardTypeDesc(kHero, 1), "Hero");
  // The build table has no row 1, so this name rests on the card type alone. Soldiers are the
  // exception: IsRealBuild makes 1002 a "Building".
  EXPECT_EQ(cards.getCardTypeDesc(E_CardType_Build, 1), "Building");
  EXPECT_EQ(cards.getCardTypeDesc(E_CardType_Skill, 1), "Spell");
  EXPECT_EQ(cards.getCardTypeDesc(kSoldier, 1001), "Troop");
  EXPECT_EQ(cards.getCardTypeDesc(kSoldier, 1002), "Building");
  EXPECT_EQ(cards.getCardIntroduce(kSoldier, 1001), "A swordsman");
  EXPECT_EQ(cards.getCardIntroduce(kSoldier, 9), "");

  // The last condition of the three kinds decides; others leave the text.
  EXPECT_EQ(cards.getHeroUnlockResume(1), "Barracks level 5");
  EXPECT_EQ(cards.getHeroUnlockResume(2), "Arena 4");
  EXPECT_EQ(cards.getHeroUnlockResume(3), "Barracks level 5");
  EXPECT_EQ(cards.getHeroUnlockResume(4), "Clear Cave");
  EXPECT_EQ(cards.getHeroUnlockResume(5), "");
  EXPECT_EQ(cards.getHeroUnlockResume(9), "");
}
