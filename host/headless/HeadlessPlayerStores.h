#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativeCardManager.h"
#include "host/NativeHeroManager.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/headless/HostStoreRecords.h"

// The player's cards and heroes in the headless host, kept as a native host keeps them from the
// server's messages (see HeadlessHost): the cards of the card updates, the heroes of the login
// data and of the hero answers, and an object for every hero of the static table.

class HeadlessCards final : public NativeCardManager {
 public:
  std::optional<NativeCard> getCardInfo(int cardType, int cardId) override {
    auto found = cards.find({cardType, cardId});
    if (found == cards.end()) return std::nullopt;
    return found->second;
  }
  // Records every call; a card already unlocked keeps its record, and only a newly unlocked
  // card is reported through `onUnlocked`.
  void unlockCard(int cardType, int cardId) override {
    unlocks.push_back({cardType, cardId});
    if (!cards.try_emplace({cardType, cardId}, NativeCard{cardType, cardId, 0, 0}).second) return;
    if (onUnlocked) onUnlocked();
  }
  // A card the store does not hold yet is unlocked at that level, without copies.
  void setCardLvl(int cardType, int cardId, int level) override {
    cards.try_emplace({cardType, cardId}, NativeCard{cardType, cardId, 0, 0}).first->second.Lvl = level;
  }
  bool isCardNew(int cardType, int cardId) override { return newCards.contains({cardType, cardId}); }
  void clearNewCardRecord() override {
    newCards.clear();
    ++newCardRecordClears;
  }
  bool isCardNoLook(int cardType, int cardId) override { return unseen.count({cardType, cardId}) != 0; }
  void eraseCardNoLook(int cardType, int cardId) override { unseen.erase({cardType, cardId}); }
  int getNoLookNums() override { return static_cast<int>(unseen.size()); }
  void add(NativeCard card) { cards[{card.Type, card.ID}] = card; }
  // A card update of the server: the card stands at its level with its count. A card that came
  // in (new, or more copies) is reported through `onAdded`; a record naming no card changes
  // nothing.
  void updated(const HostCardUpdate& card) {
    if (card.Type == 0 || card.ID == 0) return;
    const NativeCard now{card.Type, card.ID, card.Lvl, static_cast<int>(card.Num)};
    auto [entry, added] = cards.try_emplace({now.Type, now.ID}, now);
    const bool more = added || now.Num > entry->second.Num;
    entry->second = now;
    if (more && onAdded) onAdded();
  }

  std::map<std::pair<int, int>, NativeCard> cards;  // by (kind, id)
  std::set<std::pair<int, int>> newCards;           // (kind, id) marked new
  int newCardRecordClears = 0;
  std::set<std::pair<int, int>> unseen;             // (kind, id) of cards not looked at yet
  std::vector<std::pair<int, int>> unlocks;         // (kind, id) of every unlockCard call
  std::function<void()> onUnlocked;                 // the host fires its broadcast here
  std::function<void()> onAdded;                    // likewise
};

class HeadlessHeroes final : public NativeHeroManager {
 public:
  struct Entry {
    int level = 0;
    bool owned = true;
    int64_t reviveTime = 0;
    std::array<int, MAX_HERO_TALENT_NUM> talentLevels{};
    std::string name, description, title;
    std::map<int, int> skillLevels;  // by skill id
    int fighting = 0, hp = 0, attacking = 0, defence = 0;
    int stars = 0;
    int64_t starUpEnd = 0, starUpLength = 0;  // the running star-up's end (server time), length
    std::string starUpCost;
    std::optional<NextStarSkill> nextStarSkill;
  };

  // Every hero of the static table has an object, owned or not; an id the host knows nothing of
  // has none.
  std::shared_ptr<const NativeHero> getHero(int heroId) override {
    const Entry* entry = known(heroId);
    if (entry == nullptr) return nullptr;
    return std::make_shared<Hero>(heroId, *entry, now());
  }
  bool isHeroOwned(int heroId) override {
    auto found = heroes.find(heroId);
    return found != heroes.end() && found->second.owned;
  }
  int getOwnedHeroNums() override {
    int owned = 0;
    for (const auto& [id, entry] : heroes) owned += entry.owned ? 1 : 0;
    return owned;
  }
  // Owned heroes in the order of their ids.
  std::shared_ptr<const NativeHero> getHeroInfoByIndex(int index) override {
    for (const auto& [id, entry] : heroes) {
      if (entry.owned && index-- == 0) return std::make_shared<Hero>(id, entry, now());
    }
    return nullptr;
  }
  int getUpradeHeroID() override { return upgradingHeroId; }
  int64_t getUpgradeEndTime() override { return upgradeEndTime; }
  int getHeroReviveNums() override {
    int reviving = 0;
    for (const auto& [id, entry] : heroes) reviving += entry.owned && entry.reviveTime > now() ? 1 : 0;
    return reviving;
  }

  // --- What the host applies of the game server's messages ---

  // The heroes of the login data, each owned as it stands (level, stars, talents, skills, revive
  // and star-up), and the level-up running.
  void fill(const MSG_RESP_PLAYER_DATA_HERO& owned) {
    for (const auto& hero : owned.HeroDB) {
      Entry* entry = own(hero.BaseID, hero.Lvl, hero.Star);
      if (entry == nullptr) continue;
      std::copy(hero.TalentLvl.begin(), hero.TalentLvl.end(), entry->talentLevels.begin());
      entry->reviveTime = hero.ReviveTime;
      entry->starUpEnd = hero.StarUpEndTime;
      setSkillLevels(hero.BaseID, *entry, hero.InitiativeSklLvl, hero.PassiveSklLvl);
    }
    upgradingHeroId = owned.UpgradeHeroID;
    upgradeEndTime = owned.UpgradeEndTime;
  }
  // A hero record of an answer: the hero owned at its level, stars, talents and revive time.
  void apply(const HostHeroRecord& hero) {
    Entry* entry = own(hero.BaseID, hero.Lvl, hero.Star);
    if (entry == nullptr) return;
    std::copy(hero.TalentLvl.begin(), hero.TalentLvl.end(), entry->talentLevels.begin());
    entry->reviveTime = hero.ReviveTime;
  }
  // Ret 0: the hero as the answer gives it, and the timed upgrade the level-up started.
  void levelledUp(const HostHeroAnswer& answer) {
    if (answer.Ret != 0) return;
    apply(answer.HeroDB);
    upgradingHeroId = static_cast<int>(answer.UpgradeHeroID);
    upgradeEndTime = answer.UpgradeEndTime;
  }
  void talentChanged(const HostHeroAnswer& answer) {
    if (answer.Ret == 0) apply(answer.HeroDB);
  }
  // A hero bought (0: refused) is owned at level 1 at least; one revived at once lives now.
  void bought(int heroId) {
    const Entry* entry = known(heroId);
    if (heroId != 0 && entry != nullptr) own(heroId, std::max(entry->level, 1), entry->stars);
  }
  void revivedAtOnce(int heroId) {
    auto found = heroes.find(heroId);
    if (heroId != 0 && found != heroes.end()) found->second.reviveTime = 0;
  }
  // Ret 0: the hero's next star runs until the answer's end, from the server time it came at.
  void starUpStarted(const MSG_RESP_HERO_STARUP& answer) {
    auto found = heroes.find(answer.HeroDB.BaseID);
    if (answer.Ret != 0 || found == heroes.end() || !found->second.owned) return;
    found->second.starUpEnd = answer.StarUpEndTime;
    found->second.starUpLength = std::max<int64_t>(answer.StarUpEndTime - now(), 0);
  }
  // Ret 0: the skill asked for is a level higher.
  void skillRaised(uint8_t ret, int heroId, int skillId) {
    auto found = heroes.find(heroId);
    if (ret == 0 && found != heroes.end() && found->second.skillLevels.contains(skillId)) {
      ++found->second.skillLevels[skillId];
    }
  }
  // The server's word on one hero: Type 1 owned as given, Type 0 no longer owned.
  void updated(const MSG_RESP_UPDATE_HERO& update) {
    if (update.Type == 1) {
      own(update.HeroDB.BaseID, update.HeroDB.Lvl, update.HeroDB.Star);
    } else if (auto found = heroes.find(update.HeroDB.BaseID); update.Type == 0 && found != heroes.end()) {
      found->second.owned = false;
    }
  }

  std::map<int, Entry> heroes;  // by hero id
  int upgradingHeroId = 0;
  int64_t upgradeEndTime = 0;
  std::function<int64_t()> clock;  // the server time revive times are read against
  // The tables heroes are described from; without them a hero has only what the server sent.
  StaticDataManager* statics = nullptr;
  MapResumeManager* texts = nullptr;

 private:
  int64_t now() const { return clock ? clock() : 0; }
  // The hero's entry, made from its static record for a hero the server has not named.
  Entry* known(int heroId) {
    if (auto found = heroes.find(heroId); found != heroes.end()) return &found->second;
    if (statics == nullptr || !statics->getHeroInfo(heroId)) return nullptr;
    Entry& entry = heroes[heroId];
    entry.owned = false;
    describe(heroId, entry);
    return &entry;
  }
  Entry* own(int heroId, int level, int stars) {
    if (heroId == 0) return nullptr;
    Entry& entry = heroes[heroId];
    entry.owned = true;
    entry.level = level;
    entry.stars = stars;
    describe(heroId, entry);
    return &entry;
  }
  // Name, description, title, skills and the fighting values of the hero's level, from its static
  // records; an owned hero has its skills from level 1.
  void describe(int heroId, Entry& entry) const {
    const StaticRecordPtr record = statics == nullptr ? nullptr : statics->getHeroInfo(heroId);
    if (!record) return;
    if (texts != nullptr) {
      entry.name = texts->getContent(static_cast<int>(record->getInt("nameId")));
      entry.description = texts->getContent(static_cast<int>(record->getInt("introduce")));
      entry.title = texts->getContent(static_cast<int>(record->getInt("titleId")));
    }
    for (const char* skill : {"initiativeSklID", "passiveSklID"}) {
      const int id = static_cast<int>(record->getInt(skill));
      if (id == 0) continue;
      int& level = entry.skillLevels[id];
      if (entry.owned) level = std::max(level, 1);
    }
    if (const StaticRecordPtr level = statics->getHeroLvlInfo(heroId, entry.level)) {
      entry.hp = static_cast<int>(level->getInt("hp"));
      entry.attacking = static_cast<int>(level->getInt("attack"));
    }
  }
  // The levels the server gives the hero's active and passive skill; 0 leaves one as it is.
  void setSkillLevels(int heroId, Entry& entry, int initiative, int passive) const {
    const StaticRecordPtr record = statics == nullptr ? nullptr : statics->getHeroInfo(heroId);
    if (!record) return;
    for (auto [skill, level] : {std::pair{"initiativeSklID", initiative}, std::pair{"passiveSklID", passive}}) {
      const int id = static_cast<int>(record->getInt(skill));
      if (id != 0 && level > 0) entry.skillLevels[id] = level;
    }
  }

  class Hero final : public NativeHero {
   public:
    Hero(int id, Entry entry, int64_t now) : id_(id), entry_(std::move(entry)), now_(now) {}
    int getHeroId() const override { return id_; }
    int getLevel() const override { return entry_.level; }
    int64_t getReviveTime() const override { return entry_.reviveTime; }
    int getTalentLvl(int slot) const override {
      if (slot < 0 || slot >= MAX_HERO_TALENT_NUM) return 0;
      return entry_.talentLevels[static_cast<size_t>(slot)];
    }
    std::string getHeroName() const override { return entry_.name; }
    std::string getHeroDesc() const override { return entry_.description; }
    std::string getHeroTitle() const override { return entry_.title; }
    int getHeroFighting() const override { return entry_.fighting; }
    int getHeroHp() const override { return entry_.hp; }
    int getHeroAttacking() const override { return entry_.attacking; }
    int getHeroDefence() const override { return entry_.defence; }
    int getUpStarLevel() const override { return entry_.stars; }
    int64_t getStarUpLeftTime() const override { return entry_.starUpEnd - now_; }
    int64_t getStarUpNeedTime() const override { return entry_.starUpLength; }
    std::string getStarUpConsume() const override { return entry_.starUpCost; }
    std::optional<NextStarSkill> getNextSkillRecord() const override { return entry_.nextStarSkill; }
    int getSkillLevel(int skillId) const override {
      auto found = entry_.skillLevels.find(skillId);
      return found == entry_.skillLevels.end() ? 0 : found->second;
    }

   private:
    int id_;
    Entry entry_;
    int64_t now_;  // the server time the object was taken at
  };
};
