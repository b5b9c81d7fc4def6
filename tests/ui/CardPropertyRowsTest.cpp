/*
 * Checks which property rows CardManager offers for a card, in which order and with which current
 * and next values. The helpers ask for rows by number until one is not shown and turn each into a
 * line of text, so a test compares the whole list at once. Texts and static tables have to be set
 * before the rows are read, since names, values and the choice of rows come from them. Most row
 * names are set to their own text ids, which keeps the expected lines independent of any wording.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/UI/CardManager/CardManager.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/StaticTables.h"

namespace {

using Value = CardManager::PropertyValue;

// One row as a line that is easy to compare: "name|icon|value|next", with "|time" for a
// duration and "|bonus" when there is one.
std::string show(const Value& value) {
  // std::to_string writes six decimals, so 2.5 arrives as "2.500000" and is cut to "2.5", while 60
  // first becomes "60." and then loses the point. The point also stops the cut, so the zero of 60
  // itself is kept.
  if (auto* number = std::get_if<double>(&value)) {
    std::string text = std::to_string(*number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
  return std::get<std::string>(value);
}

// Rows are numbered from 1 without gaps. The first row not shown ends the list, so a candidate
// that is skipped must not use up a number, or the rows behind it would be lost here.
std::vector<std::string> rows(int kind, int id, int level) {
  std::vector<std::string> out;
  for (int n = 1;; ++n) {
    const CardManager::CardProperty row = CardManager_getModule().getCardProperty(kind, id, n, level);
    if (!row.shown) return out;
    // Keeps the file name of the icon. Without a slash rfind gives npos, and npos + 1 wraps to 0,
    // so the whole string is taken.
    std::string line = row.name + "|" + row.icon.substr(row.icon.rfind('/') + 1) + "|" +
                       show(row.value) + "|" + show(row.next);
    if (row.isTime) line += "|time";
    if (!row.bonus.empty()) line += "|" + row.bonus;
    out.push_back(line);
  }
}

// Row names are their text ids, so the rows read as which candidates were chosen; the value
// texts show their arguments.
void nameTexts(Harness& h) {
  for (int id : {15500, 15501, 15502, 15503, 15504, 15505, 15506, 15507, 15508, 15509, 15510,
                 15511, 15512, 15513, 15514, 15515, 15516, 15517, 30253, 55170, 55171, 55172,
                 55173, 55175, 55176, 55177, 55178}) {
    h.host().texts().texts[id] = std::to_string(id);
  }
  auto& texts = h.host().texts().texts;
  texts[55200] = "%ss";
  texts[30244] = "melee";
  texts[30026] = "slow";
  texts[30027] = "medium";
  texts[30028] = "fast";
  texts[30029] = "very fast";
  texts[30245] = "%d x%d";
  texts[30247] = "+%d";
  texts[55167] = "+%d";
  texts[15521] = "%s level";
  texts[15522] = "%s count";
  texts[15600] = "ground";
  texts[20001] = "Archer";
}

}  // namespace

TEST(CardPropertyRows, SoldierRowsWithNextLevel) {
  Harness h;
  nameTexts(h);
  // The units differ by column: EmployTime, attackSpeed and SpawnInterval are in milliseconds
  // (2500 shows as 2.5s), while ExistTime is in seconds (30 shows as 30s).
  setTable(h, "soldier",
           "id\tattackSpeed\tatkDisGridY\tmoveSpeed\tEmployTime\tGroupNum\tTargetResumeId\t"
           "damageGridX\tdamageGridY\tIsDeadthBomb\tSpawnInterval\tExistTime\tIsRealBuild\n"
           "1\t1500\t7\t181\t1000\t3\t15600\t0\t0\t1\t0\t0\t0\n"
           "2\t1000\t3\t480\t2000\t1\t0\t1\t0\t0\t0\t30\t0\n"
           "3\t0\t3\t999\t1000\t1\t0\t0\t0\t0\t2500\t0\t1\n");
  setTable(h, "soldierLvl",
           "id\tlevel\thp\tattack\tBombDamage\tSpawnSolLvl\n"
           "1\t1\t300\t90\t40\t0\n"
           "1\t2\t330\t99\t44\t0\n"
           "2\t1\t200\t0\t0\t0\n"
           "3\t1\t500\t0\t0\t2\n");
  // Damage per second is attack over attack speed in seconds: 90 / 1.5 = 60 now and 99 / 1.5 = 66
  // at level 2. The range is half the grid distance, 7 / 2 = 3.5. The number row appears for a
  // group of 3 and is left out for the groups of 1 below.
  EXPECT_EQ(rows(E_CardType_Soldier, 1, 1),
            (std::vector<std::string>{"15500|Hitpoints.png|300|330", "15501|Damage.png|90|99",
                                      "15502|DamagePerSecond.png|60|66", "15503|HitSpeed.png|1.5s|0",
                                      "15504|Targets.png|ground|0", "15505|Speed.png|fast|0",
                                      "15506|Range.png|3.5|0", "15507|DeployTime.png|1s|0",
                                      "15508|Number.png|3|0", "15511|DeathDamage.png|40|44"}));
  // Attack 0 skips damage and damage per second; range 3 is the short-range text; at the
  // maximum level every number's next value is 0.
  EXPECT_EQ(rows(E_CardType_Soldier, 2, 1),
            (std::vector<std::string>{"15500|Hitpoints.png|200|0", "15503|HitSpeed.png|1s|0",
                                      "15505|Speed.png|slow|0", "15506|Range.png|melee|0",
                                      "15507|DeployTime.png|2s|0", "15516|LifeTime.png|30s|0"}));
  // Attack speed 0 shows no damage per second (no division by zero); a real building has no
  // move speed row.
  EXPECT_EQ(rows(E_CardType_Soldier, 3, 1),
            (std::vector<std::string>{"15500|Hitpoints.png|500|0", "15503|HitSpeed.png|0s|0",
                                      "15506|Range.png|melee|0", "15507|DeployTime.png|1s|0",
                                      "15509|SpawnSpeed.png|2.5s|0",
                                      "15510|SoilderLevel.png|2|0"}));
  // Level 2 is the highest with a record and still has rows. Row number 0, level 3 without a
  // record and a card kind of none each give a row that is not shown.
  EXPECT_TRUE(CardManager_getModule().getCardProperty(E_CardType_Soldier, 1, 1, 2).shown);
  EXPECT_FALSE(CardManager_getModule().getCardProperty(E_CardType_Soldier, 1, 0, 1).shown);
  EXPECT_FALSE(CardManager_getModule().getCardProperty(E_CardType_Soldier, 1, 1, 3).shown);
  EXPECT_FALSE(CardManager_getModule().getCardProperty(E_CardType_None, 1, 1, 1).shown);
}

TEST(CardPropertyRows, MoveSpeedBands) {
  struct Case {
    int speed;
    const char* band;
  };
  // The column grows as the unit gets slower. 180 is still very fast and 181 already fast; 480 is
  // the last slow value, and 481 fits no band and ends up at text id 0, which is given a text here
  // to make that visible.
  for (const Case& k : {Case{180, "very fast"}, Case{181, "fast"}, Case{240, "fast"},
                        Case{360, "medium"}, Case{480, "slow"}, Case{481, "beyond"}}) {
    Harness h;
    nameTexts(h);
    h.host().texts().texts[0] = "beyond";
    setTable(h, "soldier", "id\tattackSpeed\tmoveSpeed\n1\t1000\t" + std::to_string(k.speed) + "\n");
    setTable(h, "soldierLvl", "id\tlevel\thp\n1\t1\t100\n");
    // Row 3 is the speed row because the table has no attack: hit points come first and hit speed
    // second.
    const auto row = CardManager_getModule().getCardProperty(E_CardType_Soldier, 1, 3, 1);
    EXPECT_EQ(row.name, "15505") << k.speed;
    EXPECT_EQ(show(row.value), k.band) << k.speed;
  }
}

TEST(CardPropertyRows, SpellRowsFromItsUnitSkill) {
  Harness h;
  nameTexts(h);
  // The summoned unit is named through this table: SummonSolID 1001 leads to name id 20001,
  // "Archer", which is then put into the "%s level" and "%s count" texts.
  setTable(h, "soldier", "id\tnameId\n1001\t20001\n");
  setTable(h, "skill",
           "ID\tSolSklID\tTargetResumeId\tAttackTimes\tSummonSolID\tSunmonSolNum\n"
           "1\t51\t15600\t3\t1001\t4\n"
           "2\t52\t0\t1\t0\t0\n");
  setTable(h, "skillLvl",
           "id\tlevel\tdurationTime\tSummonSolLvl\n"
           "1\t1\t0\t2\n"
           "1\t2\t0\t3\n"
           "2\t1\t0\t0\n");
  setTable(h, "soldierSkill", "id\tEffectGridY\n51\t5\n");
  setTable(h, "soldierSkillLvl",
           "id\tlevel\tEffectTime\tResultType[]\tResultParam2[]\tLimitLvl[]\n"
           "51\t1\t1500\t1\t250\t255;255;255;255\n"
           "51\t2\t2000\t1\t301\t255;255;255;255\n"
           "52\t1\t0\t3\t0\t4;255;6;0\n");
  // Skill 1 takes its numbers from unit skill 51 at the same level. Damage to buildings is 40
  // percent of the range damage, cut to a whole number: 250 gives 100, and 301 gives 120.4, shown
  // as 120. The effect range is 5 / 2 = 2.5, and 1500 ms of effect time become 1.5.
  EXPECT_EQ(rows(E_CardType_Skill, 1, 1),
            (std::vector<std::string>{
                "15512|RangeDamage.png|250|301", "15513|BuildDamage.png|100|120",
                "15504|Targets.png|ground|0", "15514|EffectRange.png|2.5|0",
                "15515|TargetsNum.png|3|0", "15516|LifeTime.png|1.5|2|time",
                "Archer level|TargetsNum.png|2|3", "Archer count|TargetsNum.png|4|0"}));
  // A changing skill shows only its limit levels; 255 and 0 hide their slots, and the rows
  // after them move up.
  EXPECT_EQ(rows(E_CardType_Skill, 2, 1),
            (std::vector<std::string>{"55170|card_1.png|4|0", "55172|card_3.png|6|0"}));
}

TEST(CardPropertyRows, BuildingRowsWithADamageMultiplier) {
  struct Case {
    const char* damageTimes;
    std::vector<std::string> rows;
  };
  // "100;300" are percentages, so attack 100 shows as 100 x300, and per second as 100 / 0.8 = 125
  // and 375. The next value becomes a gain for the larger figure: (110 - 100) x 3 = 30. Per second
  // the next level is cut to 137 before the gain is taken, so it is (137 - 125) x 3 = 36, where
  // 412 - 375 would be 37. An empty cell gives plain current and next values.
  for (const Case& k :
       {Case{"100;300",
             {"15500|Hitpoints.png|1000|1100", "15507|DeployTime.png|1s|0",
              "15516|LifeTime.png|40|45|time", "15501|Damage.png|100 x300|+30",
              "15502|DamagePerSecond.png|125 x375|+36", "15503|HitSpeed.png|0.8s|0",
              "15506|Range.png|6.5|0", "55175|card_1.png|2|3"}},
        Case{"",
             {"15500|Hitpoints.png|1000|1100", "15507|DeployTime.png|1s|0",
              "15516|LifeTime.png|40|45|time", "15501|Damage.png|100|110",
              "15502|DamagePerSecond.png|125|137", "15503|HitSpeed.png|0.8s|0",
              "15506|Range.png|6.5|0", "55175|card_1.png|2|3"}}}) {
    Harness h;
    nameTexts(h);
    setTable(h, "sceneBuild",
             std::string("ID\tSolSkillID\tEmployTime\tattackSpeed\tatkDisGridY\tvecDamageTimes[]\n"
                         "1\t61\t1000\t800\t13\t") +
                 k.damageTimes + "\n");
    setTable(h, "sceneBuildLvl",
             "id\tlevel\thp\tattack\tExistTime\n"
             "1\t1\t1000\t100\t40\n"
             "1\t2\t1100\t110\t45\n");
    setTable(h, "soldierSkillLvl",
             "id\tlevel\tResultType[]\tLimitLvl[]\n"
             "61\t1\t2\t2;255;255;255\n"
             "61\t2\t2\t3;255;255;255\n");
    EXPECT_EQ(rows(E_CardType_Build, 1, 1), k.rows) << k.damageTimes;
  }
  // Attack speed 0: neither damage per second nor hit speed; a spawner shows its spawn rows.
  Harness h;
  nameTexts(h);
  setTable(h, "sceneBuild", "ID\tEmployTime\tattackSpeed\tSpawnInterval\n2\t2000\t0\t5000\n");
  setTable(h, "sceneBuildLvl", "id\tlevel\thp\tspawnSolLvl\tExistTime\n2\t1\t800\t1\t60\n");
  // The spawn rows stand between hit points and deploy time. Without an attack or a range column
  // the damage and range rows are left out.
  EXPECT_EQ(rows(E_CardType_Build, 2, 1),
            (std::vector<std::string>{"15500|Hitpoints.png|800|0", "15517|SoilderLevel.png|1|0",
                                      "15509|SpawnSpeed.png|5s|0", "15507|DeployTime.png|2s|0",
                                      "15516|LifeTime.png|60|0|time"}));
}

TEST(CardPropertyRows, HeroRowsCarryTalentBonuses) {
  Harness h;
  nameTexts(h);
  setTable(h, "hero",
           "id\tattackSpeed\tatkDisGridY\tmoveSpeed\tEmployTime\tIsDeadthBomb\ttalentID[]\n"
           "1\t1000\t0\t200\t1000\t1\t11;12;13;14\n");
  setTable(h, "heroLvl",
           "id\tlevel\thp\tattack\tboomDamage\tcallSoldierLvl\n"
           "1\t2\t1000\t95\t10\t3\n");
  // Talent 11 is of another type; 12 raises hit points but is not learnt, so 13 counts; 14
  // raises attack.
  setTable(h, "talent",
           "id\tbattleEftType\n"
           "11\t" + std::to_string(eTalentType_BombDamage) + "\n"
           "12\t" + std::to_string(eTalentType_Hp) + "\n"
           "13\t" + std::to_string(eTalentType_Hp) + "\n"
           "14\t" + std::to_string(eTalentType_Attack) + "\n");
  // Talent 14 has a value in both columns. The 10 of EffectTimeAdd is the one used, and the 99
  // stays out; talent 13 has 0 there and uses its 15.
  setTable(h, "talentLvl",
           "id\tlevel\tEffectTimeAdd\tResultParamAdd\n"
           "13\t3\t0\t15\n"
           "14\t1\t10\t99\n");
  // The talent levels match the hero's talent list by position: 11 and 12 are at level 0, 13 at
  // level 3 and 14 at level 1. heroLvl has a row for level 2 alone, so the next values below are
  // 0.
  h.deliver(login_replies::heroLevelledUp({.id = 1, .level = 2, .talents = {0, 0, 3, 1}}));
  // Hit points 1000 x 15 % = 150; attack 95 x 10 % = 9.5, rounded up to 10; the death damage
  // talent is not learnt. Range 0 is skipped (no short-range text for heroes).
  EXPECT_EQ(rows(E_CardType_Hero, 1, 2),
            (std::vector<std::string>{"15500|Hitpoints.png|1000|0|+150", "15501|Damage.png|95|0|+10",
                                      "15502|DamagePerSecond.png|95|0", "15503|HitSpeed.png|1s|0",
                                      "15505|Speed.png|fast|0", "15507|DeployTime.png|1s|0",
                                      "15510|SoilderLevel.png|3|0", "15511|DeathDamage.png|10|0"}));
  // Another player's hero (not in the store) gets no bonus.
  h.host().heroes().heroes.clear();
  EXPECT_EQ(CardManager_getModule().getCardProperty(E_CardType_Hero, 1, 1, 2).bonus, "");
}
