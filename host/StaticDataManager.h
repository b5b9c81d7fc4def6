#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/HostSingleton.h"

class StaticRecord;

// A list field of a static record: entries from 0.
class StaticList {
 public:
  virtual ~StaticList() = default;
  virtual int getSize() const = 0;
  virtual std::shared_ptr<const StaticRecord> at(int index) const = 0;
  // A list of numbers (`talentID`, `LimitLvl`, `vecDamageTimes` ...): entry `index`; 0 outside
  // the list, and for every entry of a list of records.
  virtual long long numberAt(int index) const {
    (void)index;
    return 0;
  }
};

// One record of static game data; fields are read by name (absent fields read as 0 or "").
// A record is keyed by its "id" field ("ID" in the spell and battle-building tables), a level
// record by its id and "level".
// Cost and reward entries hold `resourceType`, `subType` and `nums`.
class StaticRecord {
 public:
  virtual ~StaticRecord() = default;
  virtual long long getInt(const std::string& field) const = 0;
  virtual double getNumber(const std::string& field) const = 0;
  virtual std::string getString(const std::string& field) const = 0;
  virtual std::shared_ptr<const StaticList> getList(const std::string& field) const = 0;
};

using StaticRecordPtr = std::shared_ptr<const StaticRecord>;

// The host's static game data. No record (nullptr): the id has none, or the level is past the
// maximum.
class StaticDataManager : public HostSingleton<StaticDataManager> {
 public:
  virtual ~StaticDataManager() = default;
  virtual void loadTipData() = 0;
  virtual std::string getRandomTip() = 0;
  virtual std::string getRandomName() = 0;  // a player name proposed to a new player
  virtual StaticRecordPtr getRecord(const std::string& table, int id) = 0;
  virtual StaticRecordPtr getLevelRecord(const std::string& table, int id, int level) = 0;
  virtual StaticRecordPtr getRecordByIndex(const std::string& table, int index) = 0;
  virtual int getRecordCount(const std::string& table) = 0;
  virtual std::string getAudioFile(int audioId) = 0;  // the sound file of an audio id; "" if none
  // One step of loading the sound files; true once they are all loaded.
  virtual bool loadAudioFile() = 0;
  virtual int getModelInfoSize() = 0;  // the number of model records
  // Parses a resource-condition text (mail attachments, gift-code contents) into entries of
  // `resourceType`, `subType` and `nums`; an entry written with a fourth value also holds it as
  // `reserved`. Malformed entries are left out, never an error.
  virtual std::shared_ptr<const StaticList> formatToResourceCondition(const std::string& text,
                                                                      const std::string& separator = ",") = 0;

  // The tutorial's presentation record of a sub-step, keyed "<step>_<sub>" (table "guide",
  // a level table: the step as id, the sub-step as level); none for any other key.
  StaticRecordPtr getGuideInfo(const std::string& key) {
    const size_t cut = key.find('_');
    if (cut == std::string::npos) return nullptr;
    auto number = [](const std::string& digits) -> int {
      if (digits.empty() || digits.size() > 4) return -1;
      int value = 0;
      for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
      }
      return value;
    };
    const int step = number(key.substr(0, cut)), sub = number(key.substr(cut + 1));
    if (step < 0 || sub < 0) return nullptr;
    return getLevelRecord("guide", step, sub);
  }

  // The static record of one dungeon (table "dungeon"); none for an id without one.
  StaticRecordPtr getDungeonInfo(int id) { return getRecord("dungeon", id); }
  // The story chapters (table "chapter"): by id, and walked by 0-based index.
  StaticRecordPtr getChapterInfo(int id) { return getRecord("chapter", id); }
  int getChapterSize() { return getRecordCount("chapter"); }
  StaticRecordPtr getChapterInfoByIndex(int index) { return getRecordByIndex("chapter", index); }
  // Items, heroes, soldiers, spells, battle buildings and arenas (by level), likewise.
  StaticRecordPtr getItemInfo(int id) { return getRecord("item", id); }
  StaticRecordPtr getHeroInfo(int id) { return getRecord("hero", id); }
  // A unit model: `vecActions`, per animation state from 1, the frame times (`frames`, ms).
  StaticRecordPtr getModelInfo(int id) { return getRecord("model", id); }
  StaticRecordPtr getSoldierInfo(int id) { return getRecord("soldier", id); }
  StaticRecordPtr getSkillInfo(int id) { return getRecord("skill", id); }
  // The hero shop's prices of a hero: `diamondPrice` and `powderPrice`, each {resourceType,
  // subType, nums}.
  StaticRecordPtr getHeroShopInfo(int heroId) { return getRecord("heroShop", heroId); }
  StaticRecordPtr getSceneBuildInfo(int id) { return getRecord("sceneBuild", id); }
  StaticRecordPtr getArenaInfo(int arenaLevel) { return getRecord("arena", arenaLevel); }
  // Every arena level, in the table's order.
  std::vector<int> getArenaAllId() {
    std::vector<int> levels;
    const int count = getRecordCount("arena");
    for (int i = 0; i < count; ++i) {
      if (StaticRecordPtr arena = getRecordByIndex("arena", i)) levels.push_back(static_cast<int>(arena->getInt("id")));
    }
    return levels;
  }
  // The record of a player level (`exp`: the experience it takes to the next).
  StaticRecordPtr getPlayerLvlUpInfo(int level) { return getRecord("playerLvl", level); }
  // The text id of a battle emoticon (table "battleChat", by emoticon index); 0 for none.
  int getRandomBattleChat(int index) {
    StaticRecordPtr record = getRecord("battleChat", index);
    return record ? static_cast<int>(record->getInt("textId")) : 0;
  }
  // The contents of an arena chest, keyed by chest kind * 100 + arena level.
  StaticRecordPtr getGetCardInfo(int chestKey) { return getRecord("chestContent", chestKey); }
  // The level records of soldiers, spells, battle buildings and heroes (costs of the next
  // level-up in `m_vecCost`); none past the maximum level.
  StaticRecordPtr getSoldierLvlInfo(int id, int level) {
    return getLevelRecord("soldierLvl", id, level);
  }
  StaticRecordPtr getSkillLvlInfo(int id, int level) {
    return getLevelRecord("skillLvl", id, level);
  }
  StaticRecordPtr getSceneBuildLvlInfo(int id, int level) {
    return getLevelRecord("sceneBuildLvl", id, level);
  }
  StaticRecordPtr getHeroLvlInfo(int id, int level) { return getLevelRecord("heroLvl", id, level); }

  // The card tables walked by 0-based index, with their counts.
  int getSkillInfoSize() { return getRecordCount("skill"); }
  StaticRecordPtr getSkillInfoByIndex(int index) { return getRecordByIndex("skill", index); }
  int getSoldierRecordNums() { return getRecordCount("soldier"); }
  StaticRecordPtr getSoldierInfoByIndex(int index) { return getRecordByIndex("soldier", index); }
  int getSceneBuildInfoSize() { return getRecordCount("sceneBuild"); }
  StaticRecordPtr getSceneBuildInfoByIndex(int index) {
    return getRecordByIndex("sceneBuild", index);
  }
  int getHeroInfoSize() { return getRecordCount("hero"); }
  StaticRecordPtr getHeroInfoByIndex(int index) { return getRecordByIndex("hero", index); }

  // The skills of units (what a spell or a battle building does in battle) and their levels.
  StaticRecordPtr getSoldierSkillInfo(int id) { return getRecord("soldierSkill", id); }
  StaticRecordPtr getSoldierSkillLvlInfo(int id, int level) {
    return getLevelRecord("soldierSkillLvl", id, level);
  }
  // Hero talents and their levels.
  StaticRecordPtr getTalentInfo(int id) { return getRecord("talent", id); }
  StaticRecordPtr getTalentLvlInfo(int id, int level) {
    return getLevelRecord("talentLvl", id, level);
  }
  // The highest level with a record, 0 for no talent; talent levels fit a byte on the wire.
  int getTalentMaxLvl(int id) {
    int level = 0;
    while (level < 255 && getTalentLvlInfo(id, level + 1)) ++level;
    return level;
  }
  // The buildings of the player's city by id (E_BuildID_*).
  StaticRecordPtr getBuildInfo(int id) { return getRecord("build", id); }
  StaticRecordPtr getBuildInfoByIndex(int index) { return getRecordByIndex("build", index); }

  // The explorer record of a relic kind (`nameId`, `costPeople`, `costResource`, `limitedTime`,
  // `frequency`).
  StaticRecordPtr getExplorerInfo(int kind) { return getRecord("explorer", kind); }

  // Tasks (main, daily, vitality) by id; `condition` is a one-entry list.
  StaticRecordPtr getTaskInfo(int id) { return getRecord("task", id); }
  // Vitality tier rewards, keyed player level x 1000 + the tier's points.
  StaticRecordPtr getActivityTaskRewardInfo(int key) { return getRecord("activityTaskReward", key); }
  // Achievements by id, one record per level of a mark (`type`, `level`).
  StaticRecordPtr getAchievementInfo(int id) { return getRecord("achievement", id); }
  int getAchievementNum() { return getRecordCount("achievement"); }
  StaticRecordPtr getAchievementInfoByMarkAndLvl(int mark, int level) {
    for (int i = 0, n = getAchievementNum(); i < n; ++i) {
      StaticRecordPtr record = getRecordByIndex("achievement", i);
      if (record && record->getInt("type") == mark && record->getInt("level") == level) return record;
    }
    return nullptr;
  }
  // The achievement marks, each once, in the order of the table.
  std::vector<int> getAchievementMark() {
    std::vector<int> marks;
    for (int i = 0, n = getAchievementNum(); i < n; ++i) {
      StaticRecordPtr record = getRecordByIndex("achievement", i);
      if (!record) continue;
      const int mark = static_cast<int>(record->getInt("type"));
      if (std::find(marks.begin(), marks.end(), mark) == marks.end()) marks.push_back(mark);
    }
    return marks;
  }
  // A city building's level record (`vecValue1`: its attributes as {resourceType, nums}).
  StaticRecordPtr getBuildLvlInfo(int id, int level) { return getLevelRecord("buildLvl", id, level); }
  // The statue keys of a statue type (table "statueType": `id` the key, `type`), in the table's
  // order; key k stands for statue (k - 1) / 100.
  std::vector<int> getStatueTypeID(int type) {
    std::vector<int> keys;
    for (int i = 0, n = getRecordCount("statueType"); i < n; ++i) {
      StaticRecordPtr record = getRecordByIndex("statueType", i);
      if (record && record->getInt("type") == type) keys.push_back(static_cast<int>(record->getInt("id")));
    }
    return keys;
  }
  // The goods of the shop (table "goods": `shopType`, `arena_Lvl`, `goodsName`, `goodsPng`, the
  // lists `goodsInfo` of items given and `vecConsume` of costs), and one tab's goods ids in the
  // table's order.
  StaticRecordPtr getGoodsInfo(int id) { return getRecord("goods", id); }
  std::vector<int> getShopGoodsId(int shopType) {
    std::vector<int> ids;
    for (int i = 0, n = getRecordCount("goods"); i < n; ++i) {
      StaticRecordPtr record = getRecordByIndex("goods", i);
      if (record && record->getInt("shopType") == shopType) ids.push_back(static_cast<int>(record->getInt("id")));
    }
    return ids;
  }
  // The card classes, n from 1 (`occupationId`, `resumeId`); none past the end.
  int getOccupationInfosNum() { return getRecordCount("occupation"); }
  StaticRecordPtr getOccupationInfo(int n) { return getRecordByIndex("occupation", n - 1); }
  // The questions and answers of the FAQ screen, n from 1 (`question`, `anster`); none past the
  // end.
  // A story step by its key "<storyId>_<step>" (table "story", field `key`); none without one.
  StaticRecordPtr getStoryInfo(const std::string& key) {
    for (int i = 0, n = getRecordCount("story"); i < n; ++i) {
      StaticRecordPtr record = getRecordByIndex("story", i);
      if (record && record->getString("key") == key) return record;
    }
    return nullptr;
  }
  int getFaqInfosNum() { return getRecordCount("faq"); }
  StaticRecordPtr getFaqInfo(int n) { return getRecordByIndex("faq", n - 1); }
};
