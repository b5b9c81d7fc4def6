#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>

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
  void add(NativeCard card) { cards[{card.Type, card.ID}] = card; }

  std::map<std::pair<int, int>, NativeCard> cards;  // by (kind, id)
};

class HeadlessHeroes final : public NativeHeroManager {
 public:
  std::shared_ptr<const NativeHero> getHero(int heroId) override {
    auto found = levels.find(heroId);
    if (found == levels.end()) return nullptr;
    return std::make_shared<Hero>(heroId, found->second);
  }

  std::map<int, int> levels;  // hero id -> level, 0 for a hero not owned

 private:
  class Hero final : public NativeHero {
   public:
    Hero(int id, int level) : id_(id), level_(level) {}
    int getHeroId() const override { return id_; }
    int getLevel() const override { return level_; }

   private:
    int id_, level_;
  };
};
