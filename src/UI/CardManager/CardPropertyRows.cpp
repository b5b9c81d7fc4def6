// The property rows of a card at a level (hit points, damage, speed, range ...) that the card
// and hero detail screens list: each kind has its candidate rows in a fixed order, and a
// candidate with nothing to show is skipped.
#include <cmath>
#include <optional>
#include <vector>

#include "host/Texts.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"

namespace {

using Property = CardManager::CardProperty;

constexpr int kSecondsText = 55200;
constexpr long long kNoLimitLevel = 255;
constexpr int kLimitSlots = 4;

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

// A whole number goes into a text as an integer, anything else as it stands.
FormatArg numberArg(double value) {
  // The 1e15 bound keeps the cast inside the range of long long and below the point where a double
  // stops holding every integer. 3.0 goes in as 3, while 1.5, infinity and NaN stay doubles.
  if (value == std::floor(value) && std::abs(value) < 1e15) return static_cast<long long>(value);
  return value;
}

// Takes seconds, so callers with milliseconds divide by 1000 first: an attackSpeed of 1500 arrives
// as 1.5 and keeps its fraction through numberArg.
std::string seconds(double value) { return formatTextArgs(text(kSecondsText), {numberArg(value)}); }

// A missing record reads as 0. This lets the row builders read N without a check: where there is
// no next level, the next value simply becomes 0.
double field(const StaticRecordPtr& record, const char* name) {
  return record ? record->getNumber(name) : 0;
}

// The index counts from 0. A missing record and a missing list both give 0, so callers cannot tell
// them from a stored 0.
long long listEntry(const StaticRecordPtr& record, const char* name, int index) {
  if (!record) return 0;
  auto list = record->getList(name);
  return list ? list->numberAt(index) : 0;
}

// The records a card's rows read: the static record S, the level records R and N (level L and
// L + 1), and for spells and battle buildings the unit-skill level records K and K' and the
// unit-skill record E.
struct Records {
  // Once readRecords returns a value, S and R are not null, and buildingRows relies on that when
  // it dereferences S. N, K, K2 and E can be null and have to be read through field or listEntry,
  // or tested first.
  StaticRecordPtr S, R, N, K, K2, E;
};

// Sets only the icon and name. The builders assign a value when there is something to show and
// push the row either way, leaving the skipping to shows.
Property row(const char* icon, int nameText) {
  Property property;
  property.icon = std::string("icon/property/") + icon;
  property.name = text(nameText);
  return property;
}

// Only the value decides: a number must be above 0 and a text must not be empty. A next value or
// bonus alone does not make a row visible.
bool shows(const Property& property) {
  if (auto* number = std::get_if<double>(&property.value)) return *number > 0;
  return !std::get<std::string>(property.value).empty();
}

// Move speed bands; a speed above the last band has the text of text id 0.
std::string speedBand(double moveSpeed) {
  // Upper bounds are inclusive and each test relies on the earlier ones having returned: 240 gets
  // text 30028, 241 gets 30027.
  if (moveSpeed <= 180) return text(30029);
  if (moveSpeed <= 240) return text(30028);
  if (moveSpeed <= 360) return text(30027);
  if (moveSpeed <= 480) return text(30026);
  return text(0);
}

// attackSpeed is the time between attacks in milliseconds, so a larger figure is slower. 100
// damage every 1500 gives 66.67, shown as 66. It is a divisor, so callers test that it is above 0
// first.
double damagePerSecond(double attack, double attackSpeed) {
  return std::floor(attack / attackSpeed * 1000);
}

// Rows of soldiers, and of heroes with their differences (talent bonuses, range always a
// number, the hero level record's summoned-soldier level and death damage).
std::vector<Property> unitRows(const Records& r, bool hero, int heroId) {
  // The order of the push_back calls is the order on screen and the order getCardProperty counts
  // in, so moving one changes which row a given n returns.
  std::vector<Property> rows;
  // The talent figure is a percentage of the card's own value, rounded up: 250 with 5 percent
  // gives 12.5, shown as 13. Call it only after p.value holds a number, because std::get throws on
  // a text. Soldiers and a zero bonus leave p.bonus untouched.
  auto bonus = [&](Property& p, int effectType) {
    if (!hero) return;
    const double add = CardInfoRefresh_getModule().getHeroTalentPropertyAdd(heroId, effectType);
    const double b = std::ceil(std::get<double>(p.value) * add / 100);
    if (b != 0) p.bonus = formatTextArgs(text(55167), {numberArg(b)});
  };
  const double attack = field(r.R, "attack"), attackSpeed = field(r.S, "attackSpeed");

  Property hp = row("Hitpoints.png", 15500);
  hp.value = field(r.R, "hp"), hp.next = field(r.N, "hp");
  bonus(hp, eTalentType_Hp);
  rows.push_back(hp);

  // One nonzero grid dimension is enough to make it an area attack. That changes only the icon and
  // name; the damage figure is read the same way.
  const bool area = field(r.S, "damageGridX") != 0 || field(r.S, "damageGridY") != 0;
  Property damage = area ? row("RangeDamage.png", 15512) : row("Damage.png", 15501);
  if (attack > 0) {
    damage.value = attack, damage.next = field(r.N, "attack");
    bonus(damage, eTalentType_Attack);
  }
  rows.push_back(damage);

  Property dps = row("DamagePerSecond.png", 15502);
  if (attackSpeed > 0) {  // a unit that never attacks has no damage per second
    dps.value = damagePerSecond(attack, attackSpeed);
    // attackSpeed comes from the static record, so both levels use the same one and only the
    // attack differs between them.
    dps.next = r.N ? damagePerSecond(field(r.N, "attack"), attackSpeed) : 0.0;
  }
  rows.push_back(dps);

  Property hitSpeed = row("HitSpeed.png", 15503);
  hitSpeed.value = seconds(attackSpeed / 1000);
  rows.push_back(hitSpeed);

  Property targets = row("Targets.png", 15504);
  // The field holds a text id, not a number to show, so it is looked up like any other text.
  if (field(r.S, "TargetResumeId") > 0) targets.value = text(static_cast<int>(field(r.S, "TargetResumeId")));
  rows.push_back(targets);

  Property speed = row("Speed.png", 15505);
  // Without this test a soldier flagged IsRealBuild with a moveSpeed of 0 would fall into the
  // first band and show a speed text.
  if (field(r.S, "IsRealBuild") == 0) speed.value = speedBand(field(r.S, "moveSpeed"));
  rows.push_back(speed);

  Property range = row("Range.png", 15506);
  const double gridY = field(r.S, "atkDisGridY");
  // atkDisGridY is halved for display. A soldier at 3 or less, a shown range of up to 1.5, gets a
  // fixed text instead, whereas a hero at 3 shows 1.5.
  if (!hero && gridY <= 3) {
    range.value = text(30244);
  } else {
    range.value = gridY / 2;
  }
  rows.push_back(range);

  Property deploy = row("DeployTime.png", 15507);
  deploy.value = seconds(field(r.S, "EmployTime") / 1000);
  rows.push_back(deploy);

  Property count = row("Number.png", 15508);
  // A group of one is not worth a row, hence the test against 1 and not 0.
  if (field(r.S, "GroupNum") > 1) count.value = field(r.S, "GroupNum");
  rows.push_back(count);

  Property spawn = row("SpawnSpeed.png", 15509);
  if (field(r.S, "SpawnInterval") > 0) spawn.value = seconds(field(r.S, "SpawnInterval") / 1000);
  rows.push_back(spawn);

  // Hero and soldier level records hold this figure under different keys, as they do for the bomb
  // damage below. Reading the wrong key would not find the card's figure.
  const char* spawnLevel = hero ? "callSoldierLvl" : "SpawnSolLvl";
  Property spawned = row("SoilderLevel.png", 15510);
  if (field(r.R, spawnLevel) > 0) spawned.value = field(r.R, spawnLevel), spawned.next = field(r.N, spawnLevel);
  rows.push_back(spawned);

  const char* bombDamage = hero ? "boomDamage" : "BombDamage";
  Property bomb = row("DeathDamage.png", 15511);
  // The flag sits in the static record while the amounts sit in the level records. The bonus call
  // stays inside the branch because it needs the number assigned just above it.
  if (field(r.S, "IsDeadthBomb") != 0) {
    bomb.value = field(r.R, bombDamage), bomb.next = field(r.N, bombDamage);
    bonus(bomb, eTalentType_BombDamage);
  }
  rows.push_back(bomb);

  Property life = row("LifeTime.png", 15516);
  // ExistTime is passed on as it is, unlike EmployTime and SpawnInterval, which are divided by
  // 1000 first.
  if (field(r.S, "ExistTime") > 0) life.value = seconds(field(r.S, "ExistTime"));
  rows.push_back(life);
  return rows;
}

// Rows of the limit levels of a unit skill's four slots, for skills with that result.
void limitRows(std::vector<Property>& rows, const Records& r, long long result, int firstName) {
  // Only the first ResultType entry decides. Without a skill level record nothing applies, and the
  // four rows are still pushed but stay unfilled.
  const bool applies = r.K && listEntry(r.K, "ResultType", 0) == result;
  for (int slot = 0; slot < kLimitSlots; ++slot) {
    const std::string icon = "card_" + std::to_string(slot + 1) + ".png";
    // Icon and name advance together with the slot: with firstName 55175, slot 2 uses card_3.png
    // and text 55177.
    Property limit = row(icon.c_str(), firstName + slot);
    const long long level = listEntry(r.K, "LimitLvl", slot);
    // Both 0 and kNoLimitLevel leave the slot without a value. Letting the latter through would
    // show 255 as if it were a real level.
    if (applies && level > 0 && level != kNoLimitLevel) {
      limit.value = static_cast<double>(level);
      limit.next = static_cast<double>(listEntry(r.K2, "LimitLvl", slot));
    }
    rows.push_back(limit);
  }
}

std::vector<Property> buildingRows(const Records& r) {
  std::vector<Property> rows;
  auto damageTimes = r.S->getList("vecDamageTimes");
  const int times = damageTimes ? damageTimes->getSize() : 0;
  // The last list entry is the multiplier in percent: 250 gives 2.5. Without entries it is 1,
  // which makes fill show plain numbers.
  const double m = times > 0 ? static_cast<double>(damageTimes->numberAt(times - 1)) / 100 : 1;
  const double attack = field(r.R, "attack"), attackSpeed = field(r.S, "attackSpeed");
  // With a multiplier the value shows both figures and the next value the multiplied increase;
  // without a next level the next value is 0.
  auto fill = [&](Property& p, double value, std::optional<double> next) {
    if (m > 1) {
      p.value = formatTextArgs(text(30245), {numberArg(value), numberArg(value * m)});
      if (next) p.next = formatTextArgs(text(30247), {numberArg((*next - value) * m)});
    } else {
      p.value = value;
      p.next = next.value_or(0);
    }
  };
  // A missing level has to stay distinct from 0 here: with a multiplier, fill would turn a 0 into
  // a large negative increase at the top level.
  auto nextOf = [&](const char* name) -> std::optional<double> {
    return r.N ? std::optional(field(r.N, name)) : std::nullopt;
  };

  Property hp = row("Hitpoints.png", 15500);
  hp.value = field(r.R, "hp"), hp.next = field(r.N, "hp");
  rows.push_back(hp);

  Property spawned = row("SoilderLevel.png", 15517);
  if (field(r.R, "spawnSolLvl") > 0) {
    spawned.value = field(r.R, "spawnSolLvl"), spawned.next = field(r.N, "spawnSolLvl");
  }
  rows.push_back(spawned);

  Property spawn = row("SpawnSpeed.png", 15509);
  if (field(r.S, "SpawnInterval") > 0) spawn.value = seconds(field(r.S, "SpawnInterval") / 1000);
  rows.push_back(spawn);

  Property deploy = row("DeployTime.png", 15507);
  deploy.value = seconds(field(r.S, "EmployTime") / 1000);
  rows.push_back(deploy);

  Property life = row("LifeTime.png", 15516);
  // This stays a number with isTime set, not a finished seconds text, so the next level's time can
  // be given beside it.
  life.value = field(r.R, "ExistTime"), life.next = field(r.N, "ExistTime"), life.isTime = true;
  rows.push_back(life);

  const bool area = field(r.S, "damageGridX") != 0 || field(r.S, "damageGridY") != 0;
  Property damage = area ? row("RangeDamage.png", 15512) : row("Damage.png", 15501);
  if (attack > 0) fill(damage, attack, nextOf("attack"));
  rows.push_back(damage);

  Property dps = row("DamagePerSecond.png", 15502);
  Property hitSpeed = row("HitSpeed.png", 15503);
  if (attackSpeed > 0) {  // a building that never attacks shows neither row
    auto next = nextOf("attack");
    // Each level is rounded down before fill takes the difference: attack 100 and 110 at 1500 give
    // 66 and 73, an increase of 7 before the multiplier.
    if (next) next = damagePerSecond(*next, attackSpeed);
    fill(dps, damagePerSecond(attack, attackSpeed), next);
    hitSpeed.value = seconds(attackSpeed / 1000);
  }
  rows.push_back(dps);
  rows.push_back(hitSpeed);

  Property targets = row("Targets.png", 15504);
  if (field(r.S, "TargetResumeId") > 0) targets.value = text(static_cast<int>(field(r.S, "TargetResumeId")));
  rows.push_back(targets);

  Property range = row("Range.png", 15506);
  // Buildings have no fixed text for short ranges; the halved figure is used, and 0 hides the row.
  range.value = field(r.S, "atkDisGridY") / 2;
  rows.push_back(range);

  Property collect = row("SpawnSpeed.png", 30253);
  if (field(r.S, "CollectInterval") > 0) collect.value = seconds(field(r.S, "CollectInterval") / 1000);
  rows.push_back(collect);

  limitRows(rows, r, E_EffectResult_Bound, 55175);
  return rows;
}

std::vector<Property> spellRows(const Records& r) {
  std::vector<Property> rows;
  // False both without a skill level record and for a Change result. limitRows at the end takes
  // just the Change skills, so damage rows and limit rows are never filled for the same spell.
  const bool hits = r.K && listEntry(r.K, "ResultType", 0) != E_EffectResult_Change;
  const double damage = listEntry(r.K, "ResultParam2", 0);
  const double nextDamage = listEntry(r.K2, "ResultParam2", 0);

  Property area = row("RangeDamage.png", 15512);
  Property building = row("BuildDamage.png", 15513);
  if (hits) {
    area.value = damage, area.next = nextDamage;
    // Buildings take 40 percent of the damage, rounded down: 156 gives 62.4, shown as 62.
    building.value = std::floor(damage * 0.4), building.next = std::floor(nextDamage * 0.4);
  }
  rows.push_back(area);
  rows.push_back(building);

  Property targets = row("Targets.png", 15504);
  if (field(r.S, "TargetResumeId") > 0) targets.value = text(static_cast<int>(field(r.S, "TargetResumeId")));
  rows.push_back(targets);

  Property effectRange = row("EffectRange.png", 15514);
  if (r.E) effectRange.value = field(r.E, "EffectGridY") / 2;
  rows.push_back(effectRange);

  Property targetCount = row("TargetsNum.png", 15515);
  if (field(r.S, "AttackTimes") > 1) targetCount.value = field(r.S, "AttackTimes");
  rows.push_back(targetCount);

  Property life = row("LifeTime.png", 15516);
  life.isTime = true;
  // The card's own durationTime wins over the skill's EffectTime, which is used only for skills
  // that hit. Both are divided by 1000, and next is read from the same field as the value.
  if (field(r.R, "durationTime") > 0) {
    life.value = field(r.R, "durationTime") / 1000, life.next = field(r.N, "durationTime") / 1000;
  } else if (hits && field(r.K, "EffectTime") > 0) {
    life.value = field(r.K, "EffectTime") / 1000, life.next = field(r.K2, "EffectTime") / 1000;
  }
  rows.push_back(life);

  const std::string summoned = CardInfoRefresh_getModule().getCardName(
      E_CardType_Soldier, static_cast<int>(field(r.S, "SummonSolID")));
  // Text 0 only fills the name until the next line replaces it with one that contains the summoned
  // soldier's name. The summon count row does the same.
  Property summonLevel = row("TargetsNum.png", 0);
  summonLevel.name = formatText(text(15521), summoned);
  if (field(r.R, "SummonSolLvl") > 0) {
    summonLevel.value = field(r.R, "SummonSolLvl"), summonLevel.next = field(r.N, "SummonSolLvl");
  }
  rows.push_back(summonLevel);

  Property summonCount = row("TargetsNum.png", 0);
  summonCount.name = formatText(text(15522), summoned);
  if (field(r.S, "SunmonSolNum") > 0) summonCount.value = field(r.S, "SunmonSolNum");
  rows.push_back(summonCount);

  limitRows(rows, r, E_EffectResult_Change, 55170);
  return rows;
}

// The card's records at level L; no level record R means no rows.
std::optional<Records> readRecords(int cardType, int cardId, int level) {
  StaticDataManager& data = StaticDataManager::instance();
  Records r;
  const char* skillField = nullptr;
  switch (cardType) {
    case E_CardType_Soldier:
      r.S = data.getSoldierInfo(cardId);
      // A lookup at level + 1 gives null at the highest level, which the row builders take as
      // having no next value.
      r.R = data.getSoldierLvlInfo(cardId, level), r.N = data.getSoldierLvlInfo(cardId, level + 1);
      break;
    case E_CardType_Hero:
      r.S = data.getHeroInfo(cardId);
      r.R = data.getHeroLvlInfo(cardId, level), r.N = data.getHeroLvlInfo(cardId, level + 1);
      break;
    case E_CardType_Build:
      r.S = data.getSceneBuildInfo(cardId);
      r.R = data.getSceneBuildLvlInfo(cardId, level);
      r.N = data.getSceneBuildLvlInfo(cardId, level + 1);
      skillField = "SolSkillID";
      break;
    case E_CardType_Skill:
      r.S = data.getSkillInfo(cardId);
      r.R = data.getSkillLvlInfo(cardId, level), r.N = data.getSkillLvlInfo(cardId, level + 1);
      skillField = "SolSklID";
      break;
    default:
      return std::nullopt;
  }
  if (!r.R || !r.S) return std::nullopt;
  if (skillField) {
    const int skill = static_cast<int>(r.S->getInt(skillField));
    // The skill's level follows the card's level, so K and K2 pair with R and N.
    r.K = data.getSoldierSkillLvlInfo(skill, level);
    r.K2 = data.getSoldierSkillLvlInfo(skill, level + 1);
    if (cardType == E_CardType_Skill) r.E = data.getSoldierSkillInfo(skill);
  }
  return r;
}

}  // namespace

// n counts visible rows from 1. A caller can raise n until it gets a property without shown set,
// but each call reads the records and builds the whole list again.
CardManager::CardProperty CardManager::getCardProperty(int cardType, int cardId, int n,
                                                       std::optional<int> level) const {
  if (n <= 0) return {};
  auto records = readRecords(cardType, cardId, level.value_or(getCardLevel(cardType, cardId)));
  if (!records) return {};
  const std::vector<Property> rows =
      cardType == E_CardType_Build   ? buildingRows(*records)
      : cardType == E_CardType_Skill ? spellRows(*records)
                                     : unitRows(*records, cardType == E_CardType_Hero, cardId);
  int shown = 0;
  for (const Property& candidate : rows) {
    // The short circuit matters: shown goes up only for visible candidates. If the second of three
    // rows is empty, n = 2 returns the third.
    if (!shows(candidate) || ++shown < n) continue;
    Property result = candidate;
    result.shown = true;
    return result;
  }
  return {};
}
