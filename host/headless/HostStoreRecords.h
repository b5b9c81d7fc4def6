#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/HostConstants.h"
#include "host/Message.h"

// What the host keeps in its card and hero stores of the messages that change them, which the
// client reads with codecs of its own. The wire layouts are the protocol's; each decoder gives
// nothing for a message too short for its record.

// One card as the server reports it: kind, level, id and the count held.
struct HostCardUpdate {
  uint8_t Type{};
  uint8_t Lvl{};
  uint16_t ID{};
  uint32_t Num{};
};
std::optional<HostCardUpdate> decodeCardUpdate(const Message& message);

// One hero as the hero answers carry it.
struct HostHeroRecord {
  uint32_t ID{};
  uint16_t BaseID{};
  uint8_t Lvl{};
  uint8_t Advance{};
  uint8_t Star{};
  std::array<uint8_t, MAX_HERO_TALENT_NUM> TalentLvl{};  // by slot; 0 while not learnt
  int64_t ReviveTime{};                                  // dead until then
};

// The level-up answer (with the upgrade it started) and the two talent answers; Ret 0 done.
struct HostHeroAnswer {
  uint8_t Ret{};
  HostHeroRecord HeroDB;
  uint32_t UpgradeHeroID{};  // the level-up answer only
  int64_t UpgradeEndTime{};
};
std::optional<HostHeroAnswer> decodeHeroLevelUp(const Message& message);
std::optional<HostHeroAnswer> decodeHeroTalent(const Message& message);

// The answers that name only a hero (bought, bought at once, revived at once); 0 refused.
std::optional<uint16_t> decodeHeroIdAnswer(const Message& message);
