#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "host/Message.h"
#include "src/Runtime/ModuleTable.h"

// The older hero model: the player's heroes as hero records {BaseID, Lvl, Advance, Star}, in
// the order they arrived. The item grant feeds it, and the hero update answer keeps it true;
// the screens read the host's hero store instead.
class HeroManager final : public Module {
 public:
  // Binds the hero update answer to this model.
  bool initialise() override;
  void defineGlobals() override;

  // Every hero of the login record, in order.
  void setHerosInfo(const MSG_RESP_PLAYER_DATA_HERO& info);
  // Appends a copy of the hero's BaseID, Lvl, Advance and Star.
  void addHeroInfo(const MSG_HERO_DB& hero) { heroes_.push_back(hero); }
  // An update of Type 1: changes the hero's record (a level change is reported to analytics),
  // or appends it; other types change nothing.
  void setSingleHeroInfo(const MSG_RESP_UPDATE_HERO& update);
  // An update of Type 0: removes the hero's first record.
  void removeHeroInfo(const MSG_RESP_UPDATE_HERO& update);

  const MSG_HERO_DB* getHeroInfo(int heroId) const;
  // From 1; none outside the list.
  const MSG_HERO_DB* getHeroInfoByIndex(int index) const;
  const std::vector<MSG_HERO_DB>& getAllHerosInfo() const { return heroes_; }
  int getOwnedHeroNums() const { return static_cast<int>(heroes_.size()); }
  std::optional<int> getHeroLevel(int heroId) const;
  std::optional<int> getHeroAdvancedLevel(int heroId) const;
  std::optional<int> getHeroStar(int heroId) const;
  // The texts of the static hero record's nameId and titleId; none without a record.
  std::optional<std::string> getHeroName(int heroId) const;
  std::optional<std::string> getHeroTitle(int heroId) const;

  // HeroManager_NetCallback: the hero update answer.
  void onMessage(int msgId, const Message& message);

 private:
  std::vector<MSG_HERO_DB> heroes_;
};

HeroManager& HeroManager_getModule();
