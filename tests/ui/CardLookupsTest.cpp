/*
 * Checks what CardInfoRefresh and CardManager answer about items and cards: icon files, the
 * amounts a player holds, the diamonds that cover a shortfall, names, levels and level-up costs.
 * Each test builds its own harness, fills it with the records, totals or replies it needs, and
 * then asks the module by kind and id. Where nothing is found, the answers are fixed ones such as
 * an empty name, level 0 or the gold icon, and these are checked as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/ServerSends.h"

TEST(CardInfoRefresh, IconFileByKind) {
  Harness h;
  // The iconId already includes its folder, so only icon/ is put in front of it.
  h.host().staticData().tables["item"].push_back(
      std::make_shared<FieldRecord>(FieldRecord{{"id", "50"}, {"iconId", "item/50.png"}}));
  struct Case {
    int kind, id;
    const char* suffix;
    const char* file;
  };
  // The suffix goes between the number and .png. Currency and chest put the id into the name,
  // while fame and hero end up with gold's file, fame keeping its suffix.
  for (const Case& c : {Case{ItemType::gold, 0, "", "icon/resource/1.png"},
                        Case{ItemType::wood, 0, "_small", "icon/resource/2_small.png"},
                        Case{ItemType::credit, 0, "_small", "icon/resource/3_small.png"},
                        Case{ItemType::stone, 0, "", "icon/resource/9.png"},
                        Case{ItemType::iron, 0, "", "icon/resource/10.png"},
                        Case{ItemType::prop, 50, "", "icon/item/50.png"},
                        Case{ItemType::currency, 2, "", "icon/resource/currency_2.png"},
                        Case{ItemType::chest, 4, "", "res/icon/resource/reward_box_4.png"},
                        Case{ItemType::fame, 0, "_small", "icon/resource/1_small.png"},
                        Case{ItemType::hero, 7, "", "icon/resource/1.png"}}) {
    EXPECT_EQ(CardInfoRefresh_getModule().getItemIcon(c.kind, c.id, c.suffix), c.file) << c.kind;
  }
  // A prop without an item record shows gold's icon.
  EXPECT_EQ(CardInfoRefresh_getModule().getItemIcon(ItemType::prop, 51, ""), "icon/resource/1.png");
  EXPECT_TRUE(h.logged("no item record for id 51"));
}

TEST(CardInfoRefresh, PlayerAmountByKind) {
  Harness h;
  // Each total has a different value, so a kind that reads the wrong field shows up. Two names
  // differ between the sides: iron is read from dust and fame from honor. Currency 3 and the prop
  // are not held and give 0.
  server_sends::sendTotals(h, {.exp = 5, .gold = 1, .wood = 2, .credit = 3, .stone = 6, .dust = 7, .food = 8, .honor = 4});
  server_sends::sendCurrencies(h, {{2, 9}});
  struct Case {
    int kind, subType, amount;
  };
  for (const Case& c :
       {Case{ItemType::gold, 0, 1}, Case{ItemType::wood, 0, 2}, Case{ItemType::credit, 0, 3},
        Case{ItemType::fame, 0, 4}, Case{ItemType::playerExp, 0, 5}, Case{ItemType::stone, 0, 6},
        Case{ItemType::iron, 0, 7}, Case{ItemType::food, 0, 8}, Case{ItemType::currency, 2, 9},
        Case{ItemType::currency, 3, 0}, Case{ItemType::prop, 1, 0}}) {
    EXPECT_EQ(CardInfoRefresh_getModule().getNeedResCanCostNums(c.kind, c.subType), c.amount)
        << c.kind;
  }
}

TEST(CardInfoRefresh, DiamondsForAShortfallOfGoldWoodOrBlackwater) {
  Harness h;
  struct Case {
    int kind, shortfall, diamonds;
  };
  // 10 gold, 10 wood or 1 blackwater a diamond, rounded up; the sign of the shortfall is not read.
  for (const Case& c : {Case{ItemType::gold, -200, 20}, Case{ItemType::gold, 201, 21},
                        Case{ItemType::wood, -35, 4}, Case{ItemType::stone, -7, 7},
                        Case{ItemType::iron, -50, 0}, Case{ItemType::credit, -5, 0}}) {
    // 201 gold needs 21 diamonds because the started ten counts in full, and 35 wood needs 4.
    // Stone is the kind priced one for one. Iron and credit have no rate, so they give 0, which
    // does not mean that they are free.
    EXPECT_EQ(CardInfoRefresh_getModule().getLeftCostToDiamondNeed(c.kind, 0, c.shortfall),
              c.diamonds)
        << c.kind << " " << c.shortfall;
  }
}

TEST(CardInfoRefresh, CardNameFromItsRecord) {
  Harness h;
  h.host().texts().texts[900] = "Archer";
  h.host().staticData().tables["soldier"].push_back(
      std::make_shared<FieldRecord>(FieldRecord{{"id", "7"}, {"nameId", "900"}}));
  // The record's nameId 900 leads to the text. A missing record and a kind without a table both
  // end in an empty name.
  EXPECT_EQ(CardInfoRefresh_getModule().getCardName(E_CardType_Soldier, 7), "Archer");
  EXPECT_EQ(CardInfoRefresh_getModule().getCardName(E_CardType_Soldier, 8), "");
  EXPECT_EQ(CardInfoRefresh_getModule().getCardName(E_CardType_None, 7), "");
}

TEST(CardManager, LevelAndLevelUpCostsFromTheStores) {
  Harness h;
  h.deliver(login_replies::cardOwned(E_CardType_Skill, 4, 3, 1));
  h.deliver(login_replies::heroOwned(2, 6));
  // Costs are stored under the level the card has now, not the one it would reach: the skill is at
  // level 3 and finds the record of level 3.
  auto skillLevel = std::make_shared<FieldRecord>(FieldRecord{{"id", "4"}, {"level", "3"}});
  skillLevel->lists["m_vecCost"] = {std::make_shared<FieldRecord>(
      FieldRecord{{"resourceType", "1"}, {"subType", "0"}, {"nums", "250"}})};
  h.host().staticData().tables["skillLvl"].push_back(skillLevel);
  CardManager& cards = CardManager_getModule();

  EXPECT_EQ(cards.getCardLevel(E_CardType_Skill, 4), 3);
  EXPECT_EQ(cards.getCardLevel(E_CardType_Hero, 2), 6);
  // Kind and id are matched together, so owning skill 4 gives soldier 4 no level.
  EXPECT_EQ(cards.getCardLevel(E_CardType_Soldier, 4), 0);
  EXPECT_EQ(cards.getCardLevel(E_CardType_Hero, 9), 0);

  const auto owned = cards.getCardLevelupInfo(E_CardType_Skill, 4);
  // The costs are optional, so they must be checked before they are read.
  ASSERT_TRUE(owned.costs.has_value());
  EXPECT_EQ(*owned.costs, (std::vector<ResourceCost>{{ItemType::gold, 0, 250}}));
  ASSERT_TRUE(owned.card.has_value());
  EXPECT_EQ(owned.card->Lvl, 3);
  // No upgrade is running, which shows as id 0, time 0 and no kind.
  EXPECT_EQ(owned.upgradingCardId, 0);
  EXPECT_EQ(owned.upgradeLeftTime, 0);
  EXPECT_EQ(owned.upgradingCardType, E_CardType_None);

  // Past the last level there is no record, so no costs.
  EXPECT_FALSE(cards.getCardLevelupInfo(E_CardType_Hero, 2).costs.has_value());
}
