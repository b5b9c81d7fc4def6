#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/HostSingleton.h"

// The skill a hero's next star brings: its skill id and the text ids of its name and description.
struct NextStarSkill {
  int id{};
  int nameId{};
  int skillDesc{};
};

// One hero as the host's hero store holds it.
class NativeHero {
 public:
  virtual ~NativeHero() = default;
  virtual int getHeroId() const = 0;
  virtual int getLevel() const = 0;  // 0 while the hero is not owned
  // The server time at which a dead hero is alive again (in the past for a living hero).
  virtual int64_t getReviveTime() const = 0;
  // The level of the hero's talent in slot 0 to MAX_HERO_TALENT_NUM - 1; 0 while not learnt.
  virtual int getTalentLvl(int slot) const = 0;
  virtual std::string getHeroName() const = 0;
  virtual std::string getHeroDesc() const = 0;
  virtual std::string getHeroTitle() const = 0;
  // Fighting values: combat power, life, attack and defence.
  virtual int getHeroFighting() const = 0;
  virtual int getHeroHp() const = 0;
  virtual int getHeroAttacking() const = 0;
  virtual int getHeroDefence() const = 0;
  // Stars reached (5 or more: all); the running star-up's seconds left (0 or less: none), the
  // length of a star-up in seconds, the cost text of the next star and the skill it brings.
  virtual int getUpStarLevel() const = 0;
  virtual int64_t getStarUpLeftTime() const = 0;
  virtual int64_t getStarUpNeedTime() const = 0;
  virtual std::string getStarUpConsume() const = 0;
  virtual std::optional<NextStarSkill> getNextSkillRecord() const = 0;
  // The level the hero has of one of its skills; 0 for a skill it does not have.
  virtual int getSkillLevel(int skillId) const = 0;
};

// The host's authoritative store of the player's heroes.
class NativeHeroManager : public HostSingleton<NativeHeroManager> {
 public:
  virtual ~NativeHeroManager() = default;
  // The hero, or nullptr for an id the host knows nothing of.
  virtual std::shared_ptr<const NativeHero> getHero(int heroId) = 0;
  virtual bool isHeroOwned(int heroId) = 0;
  virtual int getOwnedHeroNums() = 0;
  // The owned hero at a 0-based index; nullptr past the end.
  virtual std::shared_ptr<const NativeHero> getHeroInfoByIndex(int index) = 0;
  // The hero whose timed upgrade is running (0 for none) and the server time it ends at.
  virtual int getUpradeHeroID() = 0;
  virtual int64_t getUpgradeEndTime() = 0;
  // Owned heroes still waiting for their revive time.
  virtual int getHeroReviveNums() = 0;
};
