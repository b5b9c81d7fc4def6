// The level-up rules and hero states of the card catalogue: answers read afresh from the static
// level records and the host's stores, nothing kept.
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"
#include "src/UI/CardManager/CardManager.h"

namespace {

// Null stands for an unknown card type as well as for a level without a record. Callers test the
// result, and isCardMaxLevel has to tell the two cases apart.
StaticRecordPtr levelRecord(int cardType, int cardId, int level) {
  StaticDataManager& data = StaticDataManager::instance();
  switch (cardType) {
    case E_CardType_Soldier:
      return data.getSoldierLvlInfo(cardId, level);
    case E_CardType_Skill:
      return data.getSkillLvlInfo(cardId, level);
    case E_CardType_Build:
      return data.getSceneBuildLvlInfo(cardId, level);
    case E_CardType_Hero:
      return data.getHeroLvlInfo(cardId, level);
    default:
      return nullptr;
  }
}

// The field of a level record holding the time its level-up takes.
const char* levelUpTimeField(int cardType) {
  switch (cardType) {
    case E_CardType_Soldier:
      return "upLevelTime";
    case E_CardType_Build:
      return "levelUpTime";
    // Heroes and skills share this field, and unknown types land here too.
    default:
      return "costTime";
  }
}

// `nums` of the record's first cost entry of that resource; 0 without one.
int firstCostOf(const StaticRecordPtr& record, int resourceType) {
  // Further entries of the same resource are not added up: entries of 100 and 50 give 100.
  for (const ResourceCost& cost : readCostList(record, "m_vecCost")) {
    if (cost.resourceType == resourceType) return cost.nums;
  }
  return 0;
}

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

}  // namespace

// Returns what the player has, then what is needed. For a hero that is a resource amount against a
// cost, for the other types the copies held against sameCard. Both sides can be compared directly,
// as getCanUpSoilderNums does.
CardManager::LevelUpNeed CardManager::getCardLevelUpNeed(int cardType, int cardId,
                                                         std::optional<int> level) const {
  StaticRecordPtr record =
      levelRecord(cardType, cardId, level.value_or(getCardLevel(cardType, cardId)));
  if (cardType == E_CardType_Hero) {
    return {NativePlayer::instance().getBlackWater(), firstCostOf(record, ItemType::stone)};
  }
  const int need = record ? static_cast<int>(record->getInt("sameCard")) : 0;
  // Ownership is settled before the result of isCardUnlock is dereferenced below. A card not owned
  // still reports its need, with 0 copies held.
  if (!isCardOwned(cardType, cardId)) return {0, need};
  return {isCardUnlock(cardType, cardId)->Num, need};
}

int CardManager::getCardLevelUpCost(int cardType, int cardId) const {
  // Takes the first cost entry whatever its resource, unlike firstCostOf, which looks for a given
  // one.
  const auto costs =
      readCostList(levelRecord(cardType, cardId, getCardLevel(cardType, cardId)), "m_vecCost");
  return costs.empty() ? 0 : costs.front().nums;
}

// The level comes from the caller, so costs of levels other than the hero's current one can be
// asked for. The result is 0 if the level has no gold entry.
int CardManager::getHeroLevelUpNeedGold(int heroId, int level) const {
  return firstCostOf(levelRecord(E_CardType_Hero, heroId, level), ItemType::gold);
}

int CardManager::getCardLevelUpExp(int cardType, int cardId) const {
  StaticRecordPtr record = levelRecord(cardType, cardId, getCardLevel(cardType, cardId));
  return record ? static_cast<int>(record->getInt("levelUpExp")) : 0;
}

bool CardManager::isCardMaxLevel(int cardType, int cardId) const {
  // Unknown types have to leave here: levelRecord returns null for them, which the last line would
  // take as the maximum level.
  if (cardType != E_CardType_Soldier && cardType != E_CardType_Skill &&
      cardType != E_CardType_Build && cardType != E_CardType_Hero) {
    return false;
  }
  // The maximum is not stored as a number; it is the level after which no record follows. A card
  // at 10 is at its maximum when level 11 has no record.
  return levelRecord(cardType, cardId, getCardLevel(cardType, cardId) + 1) == nullptr;
}

CardManager::CardLevelupInfo CardManager::getCardLevelupInfo(int cardType, int cardId) const {
  CardLevelupInfo info;
  info.card = isCardUnlock(cardType, cardId);
  info.staticRecord = getCardStaticDB(cardType, cardId);
  info.levelRecord = levelRecord(cardType, cardId, getCardLevel(cardType, cardId));
  // Without a level record, costs and levelUpTime keep their defaults, so levelRecord tells a
  // missing level from a free or instant level-up.
  if (info.levelRecord) {
    info.costs = readCostList(info.levelRecord, "m_vecCost");
    info.levelUpTime = info.levelRecord->getInt(levelUpTimeField(cardType));
  }
  return info;
}

int CardManager::getCanUpSoilderNums() const {
  int count = 0;
  for (int index = 1; index <= getAllCardNums(); ++index) {
    const CardId card = getCardIdByIndex(index, eCardQuality_All);
    if (!isCardOwned(card.kind, card.id)) continue;
    const LevelUpNeed need = getCardLevelUpNeed(card.kind, card.id);
    // A need of 0 also comes from a missing record or cost, and without the first test such a card
    // would count as ready. Having exactly the needed amount is enough.
    if (need.need != 0 && need.need <= need.have) ++count;
  }
  return count;
}

std::string CardManager::getCardTypeDesc(int cardType, int cardId) const {
  switch (cardType) {
    case E_CardType_Hero:
      return text(50433);
    case E_CardType_Build:
      return text(15518);
    case E_CardType_Skill:
      return text(30243);
    case E_CardType_Soldier: {
      StaticRecordPtr record = getCardStaticDB(cardType, cardId);
      // A soldier flagged IsRealBuild is described with the same text as a building card.
      return text(record && record->getInt("IsRealBuild") != 0 ? 15518 : 50208);
    }
    default:
      return text(0);
  }
}

std::string CardManager::getCardIntroduce(int cardType, int cardId) const {
  StaticRecordPtr record = getCardStaticDB(cardType, cardId);
  // Each type keeps its text id under its own key, with soldiers and heroes sharing the last one.
  // A missing record falls back to text 0.
  const char* field = cardType == E_CardType_Skill ? "ResumeID"
                      : cardType == E_CardType_Build ? "introductionId"
                                                     : "introduce";
  return text(record ? static_cast<int>(record->getInt(field)) : 0);
}

// The tests run from the outside in: a hero that is not a card is NoOpen even if owned, and the
// timers are looked at only for owned heroes. Skill is what remains when neither timer is running.
int CardManager::getHeroState(int heroId) const {
  StaticRecordPtr record = getCardStaticDB(E_CardType_Hero, heroId);
  if (!record || record->getInt("isCard") != 1) return HeroState::NoOpen;
  if (!isHeroOwned(heroId)) return HeroState::None;
  NativeHeroManager& heroes = NativeHeroManager::instance();
  // Read once so that both timers are compared with the same moment. Each state ends when the
  // server time reaches its end time, since the comparisons are strict.
  const int64_t now = NativePlayer::instance().getServerTime();
  auto hero = heroes.getHero(heroId);
  const bool dead = hero && now < hero->getReviveTime();
  // The manager holds one upgrading hero and one end time, so the id has to match before the end
  // time says anything about this hero.
  const bool levelling = heroes.getUpradeHeroID() == heroId && now < heroes.getUpgradeEndTime();
  // The combined state has to be tested first, or the two single tests would hide it.
  if (dead && levelling) return HeroState::DieAndLvUp;
  if (dead) return HeroState::Die;
  if (levelling) return HeroState::LvUp;
  return HeroState::Skill;
}

// Despite the form of its name it returns the id of the first hero found levelling, dead or not,
// and 0 when there is none.
int CardManager::isHeroLvlUp() const {
  for (int index = 1; index <= getHeroCardNums(); ++index) {
    const int heroId = getHeroCardIdByIndex(index).id;
    const int state = getHeroState(heroId);
    if (state == HeroState::LvUp || state == HeroState::DieAndLvUp) return heroId;
  }
  return 0;
}

std::string CardManager::getHeroUnlockResume(int heroId) const {
  StaticRecordPtr record = getCardStaticDB(E_CardType_Hero, heroId);
  if (!record) return {};
  StaticDataManager& data = StaticDataManager::instance();
  std::string resume;
  auto conditions = record->getList("vecUnlockConditions");
  // The list is tested in the loop condition, so a record without conditions gives an empty text.
  for (int i = 0; conditions && i < conditions->getSize(); ++i) {
    StaticRecordPtr condition = conditions->at(i);
    if (!condition) continue;
    const int id = static_cast<int>(condition->getInt("id"));
    const long long level = condition->getInt("buildingLevel");
    // Each known type assigns the whole text, so the last known condition in the list determines
    // the result. Unknown types leave it as it was.
    switch (condition->getInt("unlockType")) {
      case e_UnlockConditionType_Building: {
        StaticRecordPtr building = data.getBuildInfo(id);
        // A missing building still gives a sentence, with text 0 in place of its name; the dungeon
        // case does the same.
        const int name = building ? static_cast<int>(building->getInt("name")) : 0;
        resume = formatText(text(30232), text(name), level);
        break;
      }
      case e_UnlockConditionType_DungeonId: {
        StaticRecordPtr dungeon = data.getDungeonInfo(id);
        resume = formatText(text(30233), text(dungeon ? static_cast<int>(dungeon->getInt("nameId")) : 0));
        break;
      }
      case e_UnlockConditionType_ArenaLv:
        resume = formatText(text(30234), level);
        break;
      default:
        break;
    }
  }
  return resume;
}

int CardManager::getHeroSkillId(int heroId) const {
  StaticRecordPtr record = getCardStaticDB(E_CardType_Hero, heroId);
  return record ? static_cast<int>(record->getInt("SolSkillID")) : 0;
}
