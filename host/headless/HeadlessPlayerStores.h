#pragma once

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

// The player's cards and heroes in the headless host, as tests set them.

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

  std::map<std::pair<int, int>, NativeCard> cards;  // by (kind, id)
  std::set<std::pair<int, int>> newCards;           // (kind, id) marked new
  int newCardRecordClears = 0;
  std::set<std::pair<int, int>> unseen;             // (kind, id) of cards not looked at yet
  std::vector<std::pair<int, int>> unlocks;         // (kind, id) of every unlockCard call
  std::function<void()> onUnlocked;                 // the host fires its broadcast here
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
    int64_t starUpLeft = 0, starUpLength = 0;
    std::string starUpCost;
    std::optional<NextStarSkill> nextStarSkill;
  };

  std::shared_ptr<const NativeHero> getHero(int heroId) override {
    auto found = heroes.find(heroId);
    if (found == heroes.end()) return nullptr;
    return std::make_shared<Hero>(heroId, found->second);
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
      if (entry.owned && index-- == 0) return std::make_shared<Hero>(id, entry);
    }
    return nullptr;
  }
  int getUpradeHeroID() override { return upgradingHeroId; }
  int64_t getUpgradeEndTime() override { return upgradeEndTime; }
  int getHeroReviveNums() override {
    const int64_t now = clock ? clock() : 0;
    int reviving = 0;
    for (const auto& [id, entry] : heroes) reviving += entry.owned && entry.reviveTime > now ? 1 : 0;
    return reviving;
  }

  // The heroes of the login data, each owned at its level and stars.
  void fill(const MSG_RESP_PLAYER_DATA_HERO& owned) {
    for (const auto& hero : owned.HeroDB) {
      Entry& entry = heroes[hero.BaseID];
      entry.owned = true;
      entry.level = hero.Lvl;
      entry.stars = hero.Star;
    }
  }

  std::map<int, Entry> heroes;  // by hero id
  int upgradingHeroId = 0;
  int64_t upgradeEndTime = 0;
  std::function<int64_t()> clock;  // the server time revive times are read against

 private:
  class Hero final : public NativeHero {
   public:
    Hero(int id, Entry entry) : id_(id), entry_(entry) {}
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
    int64_t getStarUpLeftTime() const override { return entry_.starUpLeft; }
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
  };
};
